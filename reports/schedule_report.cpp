#include "reports/schedule_report.h"

#include <algorithm>
#include <optional>

#include "platform/numeric_text.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/week_games.h"
#include "ui/messages.h"

namespace qrv {

namespace {

// The two empty lines, the week heading and the column heading.
constexpr int kWeekHeadingLines = 4;
// The title counts as two lines on every page.
constexpr int kTitleLines = 2;
constexpr int kNameWidth = 20;
constexpr std::size_t kLabelNameStart = 5;  // after "01 - "

int LeagueTeams(const ReportSettings& settings) {
  return std::clamp(settings.numberOfTeams, 0, kMaxTeams);
}

std::string Title(const ReportSettings& settings) {
  return LeagueTitle(settings, " Schedule Report");
}

void WriteTitle(ReportOutput& output, const ReportSettings& settings) {
  output.WriteReportLine(Title(settings));
  output.linesOnPage = kTitleLines;
}

// The 20-character name of a team of the league; blanks for a number
// outside it, so a stray opponent number prints nobody.
std::string NameOf(const ReportSettings& settings, int team) {
  if (team < 1 || team > static_cast<int>(settings.teamLabels.size())) {
    return std::string(kNameWidth, ' ');
  }
  const std::string& label = settings.teamLabels[static_cast<std::size_t>(team - 1)];
  return LeftAligned(
      label.size() > kLabelNameStart ? label.substr(kLabelNameStart, kNameWidth) : std::string(),
      kNameWidth);
}

// A week always takes half the league's number of lines, so a week entered
// only in part still fills the page as a full one: the lines without a
// game show no names.
void WriteWeek(ReportOutput& output, const ReportSettings& settings, int week,
               const WeekEntries& entries) {
  const int teams = LeagueTeams(settings);
  const std::vector<ScheduleGame> games = ScheduleGames(entries, teams);
  if (output.BreakPageFor(teams / 2 + kWeekHeadingLines, 1)) WriteTitle(output, settings);
  output.WriteReportLine("");
  output.WriteReportLine("");
  output.WriteReportLine("                       Schedule For Week" + NumberText(week));
  output.WriteReportLine("            ***Visitor***                 ***Home***");
  for (std::size_t g = 0; g < static_cast<std::size_t>(teams / 2); ++g) {
    const ScheduleGame game = g < games.size() ? games[g] : ScheduleGame{};
    output.WriteReportLine(std::string(12, ' ') + NameOf(settings, game.visitor) +
                           std::string(10, ' ') + NameOf(settings, game.home));
  }
}

}  // namespace

std::vector<WeekEntries> ReadSeasonSchedule(ReportProgram& program) {
  const int weeks = std::clamp(program.settings.regularWeeks, 0, ScheduleRecord::kMaxWeeks);
  std::vector<WeekEntries> season(static_cast<std::size_t>(weeks));
  for (int w = 1; w <= weeks; ++w) {
    const int record = ScheduleRecord::RecordFor(w);
    if ((w - 1) % ScheduleRecord::kWeeksPerRecord == 0) ReadRecord(program, record);
    const ScheduleRecord schedule(program.teamFile.image, record);
    for (int t = 1; t <= kMaxTeams; ++t) {
      season[static_cast<std::size_t>(w - 1)][static_cast<std::size_t>(t - 1)] =
          schedule.Entry(w, t);
    }
  }
  return season;
}

int EntryOpponent(const std::string& entry) {
  return static_cast<int>(ReadWholeNumber(std::string_view(entry).substr(0, 2)));
}

bool ScheduleSetUp(const std::vector<WeekEntries>& season) {
  return season.empty() || EntryOpponent(season.front()[0]) != 0;
}

std::vector<ScheduleGame> ScheduleGames(const WeekEntries& week, int teams) {
  std::vector<ScheduleGame> games;
  for (int t = 1; t <= std::min(teams, kMaxTeams); ++t) {
    const std::string& entry = week[static_cast<std::size_t>(t - 1)];
    const int opponent = EntryOpponent(entry);
    if (opponent <= t) continue;
    const bool lowerVisits = entry.size() > 2 && entry[2] == '*';
    games.push_back(lowerVisits ? ScheduleGame{t, opponent} : ScheduleGame{opponent, t});
  }
  return games;
}

void WriteSchedule(ReportOutput& output, const ReportSettings& settings,
                   const std::vector<WeekEntries>& season) {
  WriteTitle(output, settings);
  for (std::size_t w = 0; w < season.size(); ++w) {
    // The season as scheduled ends at the first week without team 1's game.
    if (EntryOpponent(season[w][0]) == 0) break;
    WriteWeek(output, settings, static_cast<int>(w) + 1, season[w]);
  }
}

void ScheduleReport(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::Schedule);
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::Schedule);
  if (!output) return;
  const std::vector<WeekEntries> season = ReadSeasonSchedule(program);
  if (ScheduleSetUp(season)) {
    WriteReportCopies(program, ReportItem::Schedule, *output,
                      [&](ReportOutput& out) { WriteSchedule(out, program.settings, season); });
    return;
  }
  output->WriteReportLine(Title(program.settings));
  ShowError(program.ui, "Schedule has not been set up!");
  if (!program.PlainOutput()) output->WriteFormFeed();
  // The screen's scratch file is never shown on this road: dropped unclosed
  // it leaves nothing behind in the league folder.
  if (output->destination() != kToScreen) output->Close();
}

}  // namespace qrv
