#pragma once
// How a program with a menu (the utilities, the reports) runs from QRV's
// start to QRV again: the run, any failure no screen handles shown with the
// run-time error message, the return message, and the hand-off written
// before QRV starts.

#include <functional>

#include "data/handoff.h"
#include "ui/ui_session.h"

namespace qrv {

// Thrown where the user asks to leave the program at once (Esc at a
// printer error): the run ends and QRV is started.
struct LeaveProgram {};

// Rows 5 to 21 blanked and "Now returning to main menu - please wait..."
// on row 12: what the user sees while QRV is being started.
void ShowReturnMessage(UiSession& ui);

// Runs the program and returns to QRV; returns only when QRV could not be
// started, with the exit status for main.
int RunMenuProgram(UiSession& ui, const HandOff& handOff, const std::function<void()>& run);

}  // namespace qrv
