// QRVRPT: the league's reports to the printer, a file or the screen,
// started by QRV through the hand-off file; every way out starts QRV again.

#include "reports/report_program.h"
#include "reports/reports_menu.h"
#include "shell/lifecycle.h"

int main() {
  return qrv::SideProgramMain(qrv::ProgramKind::Reports, [](qrv::Console& console) {
    qrv::ReportProgram program(console);
    return qrv::RunMenuProgram(program, [&] { qrv::RunReportsProgram(program); });
  });
}
