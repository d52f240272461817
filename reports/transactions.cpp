#include "reports/transactions.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/numeric_text.h"
#include "platform/error_label.h"
#include "platform/files.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/week_games.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr int kPageLines = 80;
constexpr int kMoneyWidth = 7;
constexpr std::size_t kLabelNameStart = 5;  // after "01 - "
constexpr int kTeamNameWidth = 20;
constexpr int kSecondLineIndent = 27;

constexpr char kColumnHeading[] = "  Week #   Amount   Paid   Description";
constexpr char kNoTransactions[] = "  **** No Transactions To Report For This Team ****";

constexpr FieldSpec kTeamField{
    9, 27, 2, "XYYN", "Enter team number, blank for window, or 0 for ALL teams.", "TEAM"};
constexpr FieldSpec kWeekField{11, 27, 2, "9YYN", "Enter week number or 0 for ALL weeks.", "WEEK"};

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string TextOf(const TransactionRecord& record, NumberField field) {
  return record.Get(TextField{field.offset, field.width});
}

TransactionLine LineOf(const TransactionRecord& record) {
  return {TextOf(record, TransactionRecord::kWeek), record.Get(TransactionRecord::kDescription1),
          TextOf(record, TransactionRecord::kAmount), record.Get(TransactionRecord::kPaid),
          record.Get(TransactionRecord::kDescription2)};
}

// Sorted by their texts in byte order: by week, then description.
void SortLines(std::vector<TransactionLine>& lines) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) keys.emplace_back(lines[i].SortText(), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TransactionLine> sorted;
  sorted.reserve(lines.size());
  for (const auto& key : keys) sorted.push_back(std::move(lines[key.second]));
  lines = std::move(sorted);
}

TeamTransactions CollectTeam(const ReportSettings& settings,
                             const std::vector<TransactionRecord>& records, int team, int week) {
  TeamTransactions listed{TeamNameOfLabel(settings, team), {}, 0, 0};
  for (const TransactionRecord& record : records) {
    if (record.team() != team) continue;
    (record.paid() ? listed.totalPaid : listed.totalUnpaid) += record.amountCents();
    if (week == 0 || record.week() == week) listed.lines.push_back(LineOf(record));
  }
  SortLines(listed.lines);
  return listed;
}

void WriteTitle(ReportOutput& output, const TransactionSheet& sheet) {
  output.WriteReportLine(sheet.title);
  output.WriteReportLine("");
}

void WriteTeamHeading(ReportOutput& output, const TeamTransactions& team) {
  output.WriteReportLine("  Transactions For " + team.name);
  output.WriteReportLine(kColumnHeading);
}

void BreakPage(ReportOutput& output, const TransactionSheet& sheet, const TeamTransactions& team) {
  output.WriteFormFeed();
  output.linesOnPage = 0;
  WriteTitle(output, sheet);
  WriteTeamHeading(output, team);
}

void WriteLine(ReportOutput& output, const TransactionLine& line) {
  output.WriteReportLine(Blanks(4) + line.week + Blanks(5) + line.amount + Blanks(6) + line.paid +
                         Blanks(4) + line.description);
  if (line.HasSecondLine()) output.WriteReportLine(Blanks(kSecondLineIndent) + line.description2);
}

void WriteTeam(ReportOutput& output, const TransactionSheet& sheet, const TeamTransactions& team) {
  if (output.linesOnPage >= kPageLines) {
    BreakPage(output, sheet, team);
  } else {
    WriteTeamHeading(output, team);
  }
  for (const TransactionLine& line : team.lines) {
    if (output.linesOnPage >= kPageLines) BreakPage(output, sheet, team);
    WriteLine(output, line);
  }
  if (team.lines.empty()) output.WriteReportLine(kNoTransactions);
  output.WriteReportLine("  *****" + Blanks(20) + "Total Paid: " + MoneyText(team.totalPaid) +
                         "    Unpaid: " + MoneyText(team.totalUnpaid));
  output.WriteReportLine("");
}

// --- The questions.

struct TeamRange {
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

std::optional<TeamRange> AskTeams(ReportProgram& program) {
  const int teams = std::clamp(program.settings.numberOfTeams, 0, kMaxTeams);
  std::string value = "  ";
  for (;;) {
    const int key = AskField(program.ui, kTeamField, value);
    if (key == exit_key::kEsc) return std::nullopt;
    if (key != exit_key::kEnter) continue;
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

// A league without a log gets one holding its header alone, as QRV would
// have begun it, and so has no transactions yet.
std::vector<TransactionRecord> ReadLog() {
  const TransactionLog log = OpenTransactionLog();
  return ReadTransactionRecords(log);
}

}  // namespace

std::string MoneyText(long long hundredths) {
  const bool negative = hundredths < 0;
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(hundredths)
                                                : static_cast<unsigned long long>(hundredths);
  const unsigned long long units = magnitude / 100;
  const auto cents = static_cast<int>(magnitude % 100);
  // No digit before the point for less than one unit: "    .05".
  std::string text = negative ? "-" : "";
  if (units > 0) text += std::to_string(units);
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  const int width = static_cast<int>(text.size());
  return width < kMoneyWidth ? Blanks(kMoneyWidth - width) + text : text;
}

std::string TeamNameOfLabel(const ReportSettings& settings, int team) {
  const std::vector<std::string>& labels = settings.teamLabels;
  if (team < 1 || team > static_cast<int>(labels.size())) return Blanks(kTeamNameWidth);
  const std::string& label = labels[static_cast<std::size_t>(team - 1)];
  return LeftAligned(label.size() > kLabelNameStart ? label.substr(kLabelNameStart) : "",
                     kTeamNameWidth);
}

std::string TransactionLine::SortText() const {
  std::string text = week + description + amount + paid;
  if (HasSecondLine()) text += description2;
  return text;
}

bool TransactionLine::HasSecondLine() const { return !IsBlank(description2); }

TransactionSheet CollectTransactions(const ReportSettings& settings,
                                     const std::vector<TransactionRecord>& records, int firstTeam,
                                     int lastTeam, int week) {
  TransactionSheet sheet{Title(settings, week), {}};
  for (int team = firstTeam; team <= lastTeam; ++team) {
    sheet.teams.push_back(CollectTeam(settings, records, team, week));
  }
  return sheet;
}

void WriteTransactions(ReportOutput& output, const TransactionSheet& sheet) {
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
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::Transactions);
  if (!output) return;
  const TransactionSheet sheet =
      CollectTransactions(program.settings, ReadLog(), teams->first, teams->last, *week);
  WriteReportCopies(program, ReportItem::Transactions, *output,
                    [&sheet](ReportOutput& out) { WriteTransactions(out, sheet); });
}

}  // namespace qrv
