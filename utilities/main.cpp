// QRVUTL: league set-up and maintenance, started by QRV through the
// hand-off file; every way out starts QRV again.

#include "shell/lifecycle.h"
#include "shell/notes.h"
#include "utilities/utility_menu.h"
#include "utilities/utility_program.h"

int main() {
  return qrv::SideProgramMain(qrv::ProgramKind::Utilities, [](qrv::Console& console) {
    qrv::UtilityProgram program(console);
    program.ui.notesHook = qrv::NotesFunction;
    return qrv::RunMenuProgram(program, [&] { qrv::RunUtilities(program); });
  });
}
