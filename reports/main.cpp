// QRVRPT: the league's reports to the printer, a file or the screen,
// started by QRV through the hand-off file; every way out starts QRV again.

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "data/handoff.h"
#include "platform/error_label.h"
#include "platform/run_error.h"
#include "platform/terminal_console.h"
#include "reports/report_program.h"
#include "reports/reports_menu.h"
#include "ui/runtime_error_handler.h"

namespace {

using qrv::ReportProgram;

void ReportRunError(ReportProgram& program, int number) {
  qrv::RuntimeErrorHandler(program.ui, number, qrv::ErrorLabel());
}

// Runs the program; a failure no screen handles ends it with the run-time
// error message, Esc at a printer error ends it at once.
void Run(ReportProgram& program) {
  try {
    qrv::RunReportsProgram(program);
  } catch (const qrv::LeaveReports&) {
  } catch (const qrv::RunError& error) {
    ReportRunError(program, error.number());
  } catch (const std::bad_alloc&) {
    ReportRunError(program, qrv::error::kOutOfMemory);
  } catch (const std::exception&) {
    ReportRunError(program, qrv::error::kIllegalFunctionCall);
  }
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<qrv::Console> console = qrv::OpenTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "QRVRPT: %s\n", error.c_str());
    return 1;
  }
  ReportProgram program(*console);
  Run(program);

  qrv::ShowReturnMessage(program);
  try {
    return qrv::ReturnToMain(program.handOff, console.get());
  } catch (const qrv::RunError& failure) {
    // The hand-off file could not be written: said, then QRV starts anyway.
    ReportRunError(program, failure.number());
    return qrv::ReturnToMain(program.handOff, console.get());
  }
}
