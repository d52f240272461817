/*
 * Holds the texts and the entry function of each menu item and runs the steps the reports share. A
 * report shows its frame, asks for and opens its output, and then hands over a function that
 * writes one copy. That function is called until the copies are done, after which the output is
 * closed and the user sees the viewer or the completion message.
 */
#include "reports/report_frame.h"

#include "platform/numeric_text.h"
#include "reports/output_dialog.h"
#include "reports/reports.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

// The rows must stay in the order of the ReportItem numbers: both lookups below go by position and
// do not compare the item field. An empty help name leaves the one in force.
constexpr ReportInfo kReports[kReportItems] = {
    {ReportItem::WeeklyDetail, "  Current Week's Detail Report    ", "PRINT WEEK",
     "        Print Detail For Week           ", "Now printing weekly stats - please wait...",
     "Stats have been printed", WeeklyDetailReport},
    {ReportItem::Standings, "  Standings Report                ", "STANDINGS",
     "           Print Standings              ",
     "Now printing standings - please wait...                       ",
     "Standings have been printed", StandingsReport},
    {ReportItem::TeamRoster, "  Team Roster Report              ", "TEAM ROSTER",
     "        Print  Team  Roster             ", "Now printing team roster - please wait...",
     "Team rosters have been printed", TeamRosterReport},
    {ReportItem::StartingLineup, "  Starting Lineup Report          ", "",
     "        Print  Starting  Lineup         ", "Now printing starting lineup - please wait...",
     "Starting lineups have been printed", StartingLineupReport},
    {ReportItem::Transactions, "  Transaction Report              ", "TRAN REPORT",
     "        Print  Transaction  Report      ", "Now printing transaction report - please wait...",
     "Transaction report has been printed", TransactionReport},
    {ReportItem::Top10, "  Top 10 Report                   ", "TOP 10",
     "          Print  Top 10   Report        ", "Now printing top 10 report - please wait...",
     "Top 10 has been printed", Top10Report},
    {ReportItem::Owners, "  Owner Report                    ", "",
     "          Print  Owner  Report          ", "Now printing owner report - please wait...",
     "Owner report has been printed", OwnerReport},
    {ReportItem::Schedule, "  Schedule Report                 ", "PRINT SCHEDULE",
     "             Print  Schedule            ", "Now printing schedule - please wait...",
     "Schedule has been printed", ScheduleReport},
    {ReportItem::Notes, "  Notes File(s)                   ", "PRINT NOTES",
     "        Print  Note  File               ", "Now printing note file - please wait...",
     "Note file has been printed", NotesReport},
    {ReportItem::PrinterSetup, "  Printer Setup                   ", "PRINTER SETUP",
     "             Printer Setup              ", "", "Printer setup options have been saved",
     PrinterSetup},
};

// The job name a print queue shows: the title without its blanks around.
std::string JobName(std::string_view title) {
  // Only the outer blanks go, so the roster title becomes "Print  Team  Roster" with its double
  // blanks inside.
  const std::string name = WithoutBlanksAround(title);
  return name.empty() ? "Quorvin report" : name;
}

}  // namespace

// Items count from 1 and rows from 0: StartingLineup, 4, is row 3. There is no range check, so a
// plain number belongs in InfoOfMenuItem.
const ReportInfo& InfoOf(ReportItem item) { return kReports[static_cast<int>(item) - 1]; }

const ReportInfo* InfoOfMenuItem(int menuItem) {
  if (menuItem < 1 || menuItem > kReportItems) return nullptr;
  return &kReports[menuItem - 1];
}

void ShowReportFrame(ReportProgram& program, ReportItem item) {
  const ReportInfo& info = InfoOf(item);
  UiSession& ui = program.ui;
  DrawScreenFrame(ui);
  WriteTitle(ui, info.title);
  if (!info.helpScreen.empty()) ui.screenName = std::string(info.helpScreen);
  ClearMessageLine(ui);
}

std::optional<ReportOutput> BeginReportOutput(ReportProgram& program, ReportItem item,
                                              bool printerCodes) {
  const std::optional<OutputChoice> choice = AskOutputDestination(program);
  // Esc ends here before an output is opened, so no file has been created or truncated.
  if (!choice) return std::nullopt;
  const ReportInfo& info = InfoOf(item);
  ReportOutput output = OpenReportOutput(program, *choice, JobName(info.title));
  // The codes must go out before the first report line, while raw text is still passed on write by
  // write.
  if (output.destination() == kToPrinter && printerCodes) {
    output.SendPrinterCodes(program.settings);
  }
  // Shown only after the opening and the codes, since a printer error in either clears the message
  // line.
  PrintMessage(program.ui, info.nowPrinting, program.ui.palette.labelColor);
  return output;
}

void WriteReportCopies(ReportProgram& program, ReportItem item, ReportOutput& output,
                       const std::function<void(ReportOutput&)>& body, bool closingFormFeed) {
  // The body runs before the copies are counted, so at least one copy is written. The line count
  // starts at 0 each time, which keeps a page break at the very start of a copy from sending a
  // form feed.
  do {
    output.linesOnPage = 0;
    body(output);
  } while (output.FinishCopy(closingFormFeed));
  // Closing sends the lines still held in memory and finishes the device. It has to come before
  // the viewer, which reads the scratch file, and before the message that says the report is
  // printed.
  output.Close();
  ClearMessageLine(program.ui);
  if (output.destination() == kToScreen) {
    ShowReportOnScreen(program);
  } else {
    ShowInfo(program.ui, InfoOf(item).completion);
  }
}

}  // namespace qrv
