// QRVUTL: league set-up and maintenance, started by QRV through the
// hand-off file; every way out starts QRV again.

#include <cstdio>
#include <memory>
#include <string>

#include "data/league_step.h"
#include "platform/terminal_console.h"
#include "ui/menu_program.h"
#include "ui/notes.h"
#include "utilities/utility_menu.h"
#include "utilities/utility_program.h"

int main() {
  // A step or a save cut short by a kill is finished or cleared away
  // before anything reads the league.
  if (!qrv::TidyLeagueFolder("QRVUTL")) return 1;
  std::string error;
  std::unique_ptr<qrv::Console> console = qrv::OpenTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "QRVUTL: %s\n", error.c_str());
    return 1;
  }
  qrv::UtilityProgram program(*console);
  program.ui.notesHook = qrv::NotesFunction;
  return qrv::RunMenuProgram(program.ui, program.handOff, [&] { qrv::RunUtilities(program); });
}
