// QRVRPT: the league's reports to the printer, a file or the screen,
// started by QRV through the hand-off file; every way out starts QRV again.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/replace_file.h"
#include "platform/terminal_console.h"
#include "reports/report_program.h"
#include "reports/reports_menu.h"
#include "ui/menu_program.h"

int main() {
  // A save cut short by a kill leaves its new file beside the old one.
  qrv::RemoveLeftoverReplacements();
  std::string error;
  std::unique_ptr<qrv::Console> console = qrv::OpenTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "QRVRPT: %s\n", error.c_str());
    return 1;
  }
  qrv::ReportProgram program(*console);
  return qrv::RunMenuProgram(program.ui, program.handOff, [&] { qrv::RunReportsProgram(program); });
}
