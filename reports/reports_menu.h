#pragma once
// The reports program's start, its menu screen and menu loop, and the way
// from a menu item to its report.

namespace qrv {

struct ReportProgram;

// The menu frame: title, banner on row 21, key line.
void ShowReportsMenuScreen(ReportProgram& program);
// Runs the report of menu item 1 to 10 with the settings loaded afresh;
// any other item does nothing.
void RunReport(ReportProgram& program, int menuItem);
// Offers the menu until Esc.
void RunReportsMenu(ReportProgram& program);

// The whole run as QRV starts it: the hand-off, the team file, the asked
// report or the menu, until Esc on the menu. Run-time errors propagate to
// the caller, which reports them and returns to QRV.
void RunReportsProgram(ReportProgram& program);

}  // namespace qrv
