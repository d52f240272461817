// QRVIMPRT: imports a week's statistics file into QRVWEEK.DAT. Started by
// QRV with the file's path in the hand-off; returns to QRV when done.

#include <iostream>
#include <string>

#include "data/league_step.h"
#include "import/import_run.h"
#include "platform/terminal_console.h"

int main() {
  if (qrv::RefuseWithoutHandOff(std::cout)) return 1;
  // A step or a save cut short by a kill is finished or cleared away
  // before anything reads the league.
  if (!qrv::TidyLeagueFolder("QRVIMPRT")) return 1;
  std::string error;
  std::unique_ptr<qrv::Console> console = qrv::OpenTerminalConsole(error);
  if (!console) {
    std::cerr << "QRVIMPRT: " << error << '\n';
    return 1;
  }
  qrv::ImportProgram program(*console);
  qrv::RunImport(program);
  return qrv::ReturnFromImport(program);
}
