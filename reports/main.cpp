// QRVRPT: the league's reports to the printer, a file or the screen,
// started by QRV through the hand-off file; every way out starts QRV again.

#include <cstdio>
#include <memory>
#include <string>

#include "data/league_step.h"
#include "platform/terminal_console.h"
#include "reports/report_program.h"
#include "reports/reports_menu.h"
#include "ui/menu_program.h"

int main() {
  // A step or a save cut short by a kill is finished or cleared away
  // before anything reads the league.
  if (!qrv::TidyLeagueFolder("QRVRPT")) return 1;
  std::string error;
  std::unique_ptr<qrv::Console> console = qrv::OpenTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "QRVRPT: %s\n", error.c_str());
    return 1;
  }
  qrv::ReportProgram program(*console);
  return qrv::RunMenuProgram(program.ui, program.handOff, [&] { qrv::RunReportsProgram(program); });
}
