#pragma once
// What every report does around its own lines: the frame with its title
// and key line, the help name, the output dialog, the printer codes, the
// "Now printing" message, the copies, and the completion message or the
// viewer. The texts are one table row per menu item.

#include <functional>
#include <optional>
#include <string_view>

#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

// The menu items, numbered as the menu and the hand-off number them.
enum class ReportItem : int {
  WeeklyDetail = 1,
  Standings = 2,
  TeamRoster = 3,
  StartingLineup = 4,
  Transactions = 5,
  Top10 = 6,
  Owners = 7,
  Schedule = 8,
  Notes = 9,
  PrinterSetup = 10,
};
inline constexpr int kReportItems = 10;

struct ReportInfo {
  ReportItem item;
  std::string_view menuText;    // 34 characters: two blanks, the text, blanks
  std::string_view helpScreen;  // empty: the name in force stays
  std::string_view title;       // 40 characters, for the title band
  std::string_view nowPrinting;
  std::string_view completion;
  void (*run)(ReportProgram&);
};

const ReportInfo& InfoOf(ReportItem item);
// The row of menu item 1 to 10; nullptr for any other number.
const ReportInfo* InfoOfMenuItem(int menuItem);

// The frame, the report's key line and title, the help screen name; row 25
// cleared.
void ShowReportFrame(ReportProgram& program, ReportItem item);

// The output dialog, the opened output, the printer codes for the printer
// (unless asked to leave them out) and the "Now printing" message. Nothing
// after Esc in the dialog.
std::optional<ReportOutput> BeginReportOutput(ReportProgram& program, ReportItem item,
                                              bool printerCodes = true);
// Writes the body once per copy (each copy from its first heading, with
// linesOnPage back at 0), then closes the output and shows the completion
// message, or the report in the viewer for the screen.
void WriteReportCopies(ReportProgram& program, ReportItem item, ReportOutput& output,
                       const std::function<void(ReportOutput&)>& body, bool closingFormFeed = true);

}  // namespace qrv
