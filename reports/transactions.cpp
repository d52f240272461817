/*
 * Asks for a team and a week, gathers the matching log entries into a sheet and prints it team by
 * team. TransactionReport runs the steps in order: the questions, the output, the collecting, then
 * the copies. The sheet is complete before the first copy is written, so the writing functions
 * only read it and move the page's line count on. TeamNameOfLabel also serves the Top 10 report.
 */
#include "reports/transactions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/numeric_text.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/week_games.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr std::size_t kLabelNameStart = 5;  // after "01 - "
constexpr int kTeamNameWidth = 20;

constexpr char kColumnHeading[] = "  Week #   Amount   Paid   Description";
constexpr char kNoTransactions[] = "  **** No Transactions To Report For This Team ****";

constexpr FieldSpec kTeamField{
    9, 27, 2, "XYYN", "Enter team number, blank for window, or 0 for ALL teams.", "TEAM"};
constexpr FieldSpec kWeekField{11, 27, 2, "9YYN", "Enter week number or 0 for ALL weeks.", "WEEK"};

void WriteTitle(ReportOutput& output, const TransactionSheet& sheet) {
  output.WriteReportLine(sheet.title);
  output.WriteReportLine("");
}

void WriteTeamHeading(ReportOutput& output, const TeamTransactions& team) {
  output.WriteReportLine("  Transactions For " + team.name);
  output.WriteReportLine(kColumnHeading);
}

// The page-break step once the page is full: the title and the team's
// heading on the new page, counted from 0.
bool BreakFullPage(ReportOutput& output, const TransactionSheet& sheet,
                   const TeamTransactions& team) {
  // True tells the caller that the team's heading is already on the new page and must not be
  // written again.
  if (!output.BreakPageFor(0, 0)) return false;
  WriteTitle(output, sheet);
  WriteTeamHeading(output, team);
  return true;
}

// An entry's line, its fields at their columns: four blanks, the week,
// five blanks, the amount, six blanks, the paid flag, four blanks and the
// description; the second description under the first.
constexpr std::size_t kWeekColumn = 4;
// Each column is the one before plus its field and the gap: 4 + 2 + 5 = 11 here, 11 + 5 + 6 = 22
// for the paid flag, 22 + 1 + 4 = 27 for the description.
constexpr std::size_t kAmountColumn = 11;
constexpr std::size_t kPaidColumn = 22;
constexpr std::size_t kDescriptionColumn = 27;
constexpr std::size_t kLineWidth = kDescriptionColumn + 50;
using EntryText = std::array<char, kLineWidth>;

// Cuts a field at the end of the line: at column 27 at most 50 characters are copied. The column
// must not exceed kLineWidth, since the unsigned subtraction would wrap. A short field leaves the
// rest as it was, so the text has to be filled with blanks first.
void Put(EntryText& text, std::size_t column, std::string_view field) {
  std::copy_n(field.begin(), std::min(field.size(), kLineWidth - column), text.begin() + column);
}

// Put together in place, not in a text of its own: a long log's lines are
// most of what the report writes.
void WriteLine(ReportOutput& output, const TransactionLine& line) {
  EntryText text;
  text.fill(' ');
  Put(text, kWeekColumn, line.week());
  Put(text, kAmountColumn, line.amount());
  text[kPaidColumn] = line.paid();
  Put(text, kDescriptionColumn, line.description());
  output.WriteReportLine(std::string_view(text.data(), text.size()));
  if (!line.HasSecondLine()) return;
  // Clears the first line's week, amount and paid flag, which would otherwise show again beside
  // the second description.
  text.fill(' ');
  Put(text, kDescriptionColumn, line.description2());
  output.WriteReportLine(std::string_view(text.data(), text.size()));
}

void WriteTeam(ReportOutput& output, const TransactionSheet& sheet, const TeamTransactions& team) {
  // On a full page the break writes the heading itself, so it is written here only when no break
  // came.
  if (!BreakFullPage(output, sheet, team)) WriteTeamHeading(output, team);
  const std::vector<TransactionLine>& lines = team.ledger.lines;
  for (const TransactionLine& line : lines) {
    // Tested once an entry, before its first line, so an entry's two lines are not parted here.
    BreakFullPage(output, sheet, team);
    WriteLine(output, line);
  }
  // The totals line follows even when no entry was listed.
  if (lines.empty()) output.WriteReportLine(kNoTransactions);
  output.WriteReportLine("  *****" + Blanks(20) +
                         "Total Paid: " + MoneyText(team.ledger.totalPaid) +
                         "    Unpaid: " + MoneyText(team.ledger.totalUnpaid));
  output.WriteReportLine("");
}

// --- The questions.

struct TeamRange {
  // As it stands the range is empty, last being below first; ALL in a league of no teams gives the
  // same 1 to 0, and the report is then a title alone.
  int first = 1;
  int last = 0;
};

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The team chosen in the window; nothing when it is closed with Esc (or
// the league has no teams to list).
std::optional<int> PickTeamFromWindow(ReportProgram& program) {
  const std::vector<std::string>& labels = program.settings.teamLabels;
  if (labels.empty()) return std::nullopt;
  const PickListResult choice = ShowPickList(program.ui, PickMode::TeamList, labels);
  if (choice.Cancelled()) return std::nullopt;
  return choice.selection;
}

// Repeats until it has a valid team or Esc. With 12 teams, 0 gives 1 to 12, 7 gives 7 to 7, and 13
// sounds the tone and asks again.
std::optional<TeamRange> AskTeams(ReportProgram& program) {
  const int teams = std::clamp(program.settings.numberOfTeams, 0, kMaxTeams);
  std::string value = "  ";
  for (;;) {
    const int key = AskField(program.ui, kTeamField, value);
    if (key == exit_key::kEsc) return std::nullopt;
    if (key != exit_key::kEnter) continue;
    // Tested before the number is read, so that a blank opens the window and is not taken for a
    // number. Closing the window returns to the question; Esc in the field leaves the report.
    if (IsBlank(value)) {
      const std::optional<int> team = PickTeamFromWindow(program);
      if (!team) continue;
      value = TwoDigits(*team);
      ShowValue(program.ui, kTeamField.row, kTeamField.column, value);
      return TeamRange{*team, *team};
    }
    const long number = ReadWholeNumber(value);
    if (number == 0) return TeamRange{1, teams};
    if (number >= 1 && number <= teams) {
      return TeamRange{static_cast<int>(number), static_cast<int>(number)};
    }
    ErrorTone(program.ui);
  }
}

// Starts from the settings' own week, so Enter alone accepts it. The number is passed on without a
// range check, and 0 stands for all weeks.
std::optional<int> AskWeek(ReportProgram& program) {
  std::string value = program.settings.weekText;
  for (;;) {
    const int key = AskField(program.ui, kWeekField, value);
    if (key == exit_key::kEsc) return std::nullopt;
    if (key == exit_key::kEnter) return static_cast<int>(ReadWholeNumber(value));
  }
}

std::string Title(const ReportSettings& settings, int week) {
  return LeagueTitle(settings,
                     " Transaction Report For " +
                         (week == 0 ? std::string("ALL Weeks") : "Week" + NumberText(week)));
}

}  // namespace

// Drops the five characters of the number and dash, so "01 - ACES" gives "ACES" filled up to 20. A
// label of five characters or fewer gives blanks, which keeps the columns after the name in place.
std::string TeamNameOfLabel(const ReportSettings& settings, int team) {
  const std::vector<std::string>& labels = settings.teamLabels;
  if (team < 1 || team > static_cast<int>(labels.size())) return Blanks(kTeamNameWidth);
  const std::string& label = labels[static_cast<std::size_t>(team - 1)];
  return LeftAligned(label.size() > kLabelNameStart ? label.substr(kLabelNameStart) : "",
                     kTeamNameWidth);
}

TransactionSheet CollectTransactions(const ReportSettings& settings, const TransactionLog& log,
                                     int firstTeam, int lastTeam, int week) {
  TransactionSheet sheet{Title(settings, week), {}};
  std::vector<TeamLedger> ledgers = CollectLedgers(log, lastTeam, week);
  // The ledgers are indexed from team 1 even when one team is wanted: team 7 alone takes
  // ledgers[6]. Starting no lower than 1 keeps the index from going below zero. Each ledger is
  // moved out once and not used again.
  for (int team = std::max(firstTeam, 1); team <= lastTeam; ++team) {
    sheet.teams.push_back(
        {TeamNameOfLabel(settings, team), std::move(ledgers[static_cast<std::size_t>(team - 1)])});
  }
  return sheet;
}

void WriteTransactions(ReportOutput& output, const TransactionSheet& sheet) {
  // The count starts over with each copy, so lines counted earlier do not bring the first page
  // break too soon.
  output.linesOnPage = 0;
  WriteTitle(output, sheet);
  for (const TeamTransactions& team : sheet.teams) WriteTeam(output, sheet, team);
}

void TransactionReport(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::Transactions);
  PrintLabel(program.ui, 9, 20, "Team #       (0 for ALL)");
  PrintLabel(program.ui, 11, 20, "Week #       (0 for ALL)");
  const std::optional<TeamRange> teams = AskTeams(program);
  if (!teams) return;
  const std::optional<int> week = AskWeek(program);
  if (!week) return;
  // Set up before the log is opened, so leaving at a question or here does not touch the log.
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::Transactions);
  if (!output) return;
  // A league without a log gets one holding its header alone, as QRV would
  // have begun it, and so has no transactions yet.
  const TransactionSheet sheet =
      CollectTransactions(program.settings, OpenTransactionLog(), teams->first, teams->last, *week);
  WriteReportCopies(program, ReportItem::Transactions, *output,
                    [&sheet](ReportOutput& out) { WriteTransactions(out, sheet); });
}

}  // namespace qrv
