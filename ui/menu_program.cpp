/*
 * Runs the body of a menu program, reports the errors that escape it, and then hands control back
 * to the main program. The return happens whether the body ended normally, left early or failed
 * with a standard exception.
 */
#include "ui/menu_program.h"

#include <new>

#include "platform/error_label.h"
#include "platform/run_error.h"
#include "ui/runtime_error_handler.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

void ReportRunError(UiSession& ui, int number) { RuntimeErrorHandler(ui, number, ErrorLabel()); }

// LeaveProgram is an ordinary early exit and is not reported. bad_alloc must be caught before
// std::exception, its base class, or it would be reported as an illegal function call.
void RunReportingErrors(UiSession& ui, const std::function<void()>& run) {
  try {
    run();
  } catch (const LeaveProgram&) {
  } catch (const RunError& error) {
    ReportRunError(ui, error.number());
  } catch (const std::bad_alloc&) {
    ReportRunError(ui, error::kOutOfMemory);
  } catch (const std::exception&) {
    ReportRunError(ui, error::kIllegalFunctionCall);
  }
}

}  // namespace

void ShowReturnMessage(UiSession& ui) {
  ClearWorkArea(ui);
  ui.Screen().Write(12, 20, "Now returning to main menu - please wait...", kValueAttr);
}

int RunMenuProgram(UiSession& ui, const HandOff& handOff, const std::function<void()>& run) {
  RunReportingErrors(ui, run);
  ShowReturnMessage(ui);
  try {
    return ReturnToMain(handOff, &ui.console);
  } catch (const RunError& failure) {
    // The hand-off file could not be written: said, then QRV starts anyway.
    ReportRunError(ui, failure.number());
    // Outside the try block, so a second RunError passes to the caller.
    return ReturnToMain(handOff, &ui.console);
  }
}

}  // namespace qrv
