/*
 * Takes a side program from its start to the return to QRV. SideProgramMain provides the console,
 * TakeHandOff fills the program's hand-off and colours, and RunMenuProgram does the work and then
 * returns. ReturnToQrv passes on the same hand-off that TakeHandOff read, so that call has to come
 * first.
 */
#include "shell/lifecycle.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "data/league_step.h"
#include "platform/error_label.h"
#include "platform/run_error.h"
#include "platform/sound.h"
#include "shell/return_to_main.h"
#include "terminal/terminal_console.h"
#include "ui/runtime_error_handler.h"
#include "ui/screen_frame.h"
#include "ui/ui_modules.h"

namespace qrv {

namespace {

void ReportRunError(UiSession& ui, int number) { RuntimeErrorHandler(ui, number, ErrorLabel()); }

}  // namespace

int SideProgramMain(ProgramKind kind, const std::function<int(Console&)>& run) {
  const char* name = RowOf(kind).name;
  // Nothing is opened yet if this fails, so returning 1 leaves nothing to undo.
  if (!TidyLeagueFolder(name)) return 1;
  std::string error;
  std::unique_ptr<Console> console = OpenTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return 1;
  }
  return run(*console);
}

bool TakeHandOff(ProgramState& program) {
  UiSession& ui = program.ui;
  const ProgramRow& row = RowOf(program.kind);
  if (row.initialisesScreen) {
    // The colours asked for are known only once the hand-off is read, so the screen starts in
    // monochrome and gets its final palette below.
    ui.palette = Palette::Monochrome();
    if (!UIINIT(ui.console, ui.context)) return false;
  }
  EnableSound(ui.console);
  program.handOff = ReadHandOff(row.handOffLines);
  ui.monochromeFlag = program.handOff.monochrome;
  ui.palette = Palette::ForFlag(program.handOff.monochrome);
  if (program.handOff.IsMonochrome()) UseMonochromeForms(program.forms);
  return true;
}

void RunReportingErrors(UiSession& ui, const std::function<void()>& run) {
  // The order of the handlers matters: std::bad_alloc derives from std::exception, so placed after
  // it, running out of memory would be reported as an illegal function call.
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

void ShowReturnMessage(UiSession& ui) {
  ClearWorkArea(ui);
  ui.Screen().Write(12, 20, "Now returning to main menu - please wait...", kValueAttr);
}

int ReturnToQrv(ProgramState& program) {
  try {
    return ReturnToMain(program.handOff, &program.ui.console);
  } catch (const RunError& failure) {
    // The hand-off file could not be written: said, then QRV starts anyway.
    ReportRunError(program.ui, failure.number());
    return ReturnToMain(program.handOff, &program.ui.console);
  }
}

int RunMenuProgram(ProgramState& program, const std::function<void()>& run) {
  // The failures caught in there do not reach this function, so the message and the return to QRV
  // still follow a failed run.
  RunReportingErrors(program.ui, run);
  ShowReturnMessage(program.ui);
  return ReturnToQrv(program);
}

}  // namespace qrv
