#pragma once
// The reports of the menu, one procedure each: each asks its questions,
// writes its lines through the output channel and ends at the menu.

namespace qrv {

struct ReportProgram;

void WeeklyDetailReport(ReportProgram& program);    // item 1
void StartingLineupReport(ReportProgram& program);  // item 4
void PrinterSetup(ReportProgram& program);          // item 10

}  // namespace qrv
