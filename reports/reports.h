#pragma once
// The reports of the menu, one procedure each: each asks its questions,
// writes its lines through the output channel and ends at the menu.

namespace qrv {

struct ReportProgram;

void WeeklyDetailReport(ReportProgram& program);    // item 1
void StandingsReport(ReportProgram& program);       // item 2
void TeamRosterReport(ReportProgram& program);      // item 3
void StartingLineupReport(ReportProgram& program);  // item 4
void TransactionReport(ReportProgram& program);     // item 5
void Top10Report(ReportProgram& program);           // item 6
void OwnerReport(ReportProgram& program);           // item 7
void ScheduleReport(ReportProgram& program);        // item 8
void NotesReport(ReportProgram& program);           // item 9
void PrinterSetup(ReportProgram& program);          // item 10

}  // namespace qrv
