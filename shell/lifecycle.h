#pragma once
// How a side program runs from QRV's start to QRV again: main's start, the
// hand-off taken, the run with any failure no screen handles shown with the
// run-time error message, and the hand-off written back before QRV starts.

#include <functional>

#include "platform/console.h"
#include "shell/program_rows.h"
#include "shell/program_state.h"
#include "ui/ui_session.h"

namespace qrv {

// What main does for every side program: the league folder tidied (a step
// or a save cut short by a kill is finished or cleared away before anything
// reads the league), the terminal opened, then `run` on it. Returns what
// `run` returns, or 1 when there is no league folder to work in or no
// terminal (the reason on standard error).
int SideProgramMain(ProgramKind kind, const std::function<int(Console&)>& run);

// The start after QRV's hand-over: the program's screen readied where it
// has one of its own, sound, the hand-off file read (and deleted) and the
// colours it asks for. False when there is no usable screen: the program
// ends at once (back to QRV). A missing or damaged hand-off file throws
// RunError.
bool TakeHandOff(ProgramState& program);

// Thrown where the user asks to leave the program at once (Esc at a
// printer error): the run ends and QRV is started.
struct LeaveProgram {};

// Runs `run`; a failure no screen handled is shown with the run-time error
// message, LeaveProgram ends the run quietly.
void RunReportingErrors(UiSession& ui, const std::function<void()>& run);

// Rows 5 to 21 blanked and "Now returning to main menu - please wait..."
// on row 12: what the user sees while QRV is being started.
void ShowReturnMessage(UiSession& ui);

// Writes the hand-off back and starts QRV; a failure to write it is shown
// as a run-time error before QRV is started regardless. Returns only when
// QRV could not be started, with the exit status for main.
int ReturnToQrv(ProgramState& program);

// A program with a menu (the utilities, the reports): the run, the return
// message and the return to QRV.
int RunMenuProgram(ProgramState& program, const std::function<void()>& run);

}  // namespace qrv
