/*
 * Ranks rostered players by year-to-date points within position groups and prints the ten best of
 * each. RankPlayers turns the team records into one list in which a group's players stand
 * together, best first. WriteTopTen walks that list once and starts a heading whenever the group
 * changes, so it depends on that order. The writers share the line count in ReportOutput, which
 * decides where a page ends.
 */
#include "reports/top10.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>

#include "data/numeric_text.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/transactions.h"
#include "reports/week_games.h"

namespace qrv {

namespace {

constexpr int kPageLines = 80;
constexpr int kGroupLines = 10;
constexpr int kListed = 10;
constexpr int kPointsWidth = 5;

struct PositionGroupInfo {
  char group;
  std::string_view name;
};
// Listed in the order the groups print. GroupName falls back on the last entry, so Coaches must
// stay at the end.
constexpr PositionGroupInfo kGroups[] = {
    {'7', "Quarterbacks"}, {'6', "Running Backs"}, {'5', "Wide Receivers"}, {'4', "Tight Ends"},
    {'3', "Kickers"},      {'2', "Defenses"},      {'1', "Coaches"},
};

std::string_view GroupName(char group) {
  for (const PositionGroupInfo& info : kGroups) {
    if (info.group == group) return info.name;
  }
  return kGroups[std::size(kGroups) - 1].name;
}

// Right-aligned in 5 characters; the few totals that need more (below
// -9999) keep every digit and their sign.
std::string PointsText(int points) {
  const std::string text = std::to_string(points);
  const int width = static_cast<int>(text.size());
  return width < kPointsWidth
             ? std::string(static_cast<std::size_t>(kPointsWidth - width), ' ') + text
             : text;
}

// The order of the ranking: the higher group, points, name (in byte
// order), team number and NFL code come first.
bool RanksAbove(const TopTenPlayer& a, const TopTenPlayer& b) {
  // The strict > matters to std::stable_sort: of two players alike in all five keys, neither may
  // rank above the other.
  return std::tie(a.group, a.points, a.name, a.team, a.nflTeam) >
         std::tie(b.group, b.points, b.name, b.team, b.nflTeam);
}

void WriteTitle(ReportOutput& output, const TopTenSheet& sheet) {
  output.WriteReportLine(
      LeagueTitle(sheet.settings, " Top 10 Report As Of Week " + sheet.settings.weekText));
  output.WriteReportLine("");
}

void WriteGroupHeading(ReportOutput& output, const TopTenSheet& sheet, char group) {
  // Room is tested once per group, before its heading: with 70 lines on the page 70 + 10 reaches
  // 80 and a new page starts, with 69 it does not.
  if (output.linesOnPage + kGroupLines >= kPageLines) {
    output.WriteFormFeed();
    output.linesOnPage = 1;
    WriteTitle(output, sheet);
  }
  output.WriteReportLine("");
  output.WriteReportLine("      Top 10 " + std::string(GroupName(group)));
}

void WritePlayer(ReportOutput& output, const TopTenSheet& sheet, int rank,
                 const TopTenPlayer& player) {
  output.WriteReportLine("    " + RightAligned(rank, 2) + ".  " + player.name + "  " +
                         player.nflTeam + " " + PointsText(player.points) + "  " +
                         TeamNameOfLabel(sheet.settings, player.team));
}

}  // namespace

char PositionGroup(char position, char flexOption) {
  switch (position) {
    case 'Q':
      return '7';
    case 'R':
      return '6';
    case 'W':
      return '5';
    case 'T':
      // Under the flex option tight ends compete with wide receivers in '5'; group '4' then has no
      // players and gets no heading.
      return flexOption == 'Y' ? '5' : '4';
    case 'K':
      return '3';
    case 'D':
      return '2';
    default:
      return '1';
  }
}

std::vector<TopTenPlayer> RankPlayers(const ReportSettings& settings,
                                      const std::vector<TeamImage>& teams) {
  std::vector<TopTenPlayer> players;
  for (std::size_t t = 0; t < teams.size(); ++t) {
    const ConstTeamRecord team(teams[t]);
    const int roster = team.RosterSize();
    for (int k = 1; k <= roster; ++k) {
      const ConstPlayerSlot slot = team.Slot(k);
      players.push_back({PositionGroup(slot.slotPosition(), settings.flexOption), slot.ytdPoints(),
                         slot.slotName(), static_cast<int>(t) + 1, slot.slotNflTeam()});
    }
  }
  std::stable_sort(players.begin(), players.end(), RanksAbove);
  return players;
}

void WriteTopTen(ReportOutput& output, const TopTenSheet& sheet) {
  output.linesOnPage = 0;
  WriteTitle(output, sheet);
  // Empty at first, so the first player opens a heading whatever his group.
  std::optional<char> group;
  int rank = 0;
  for (const TopTenPlayer& player : sheet.ranked) {
    if (player.group != group) {
      group = player.group;
      WriteGroupHeading(output, sheet, player.group);
      rank = 0;
    }
    // The rank goes on counting past ten, which skips the rest of the group until the next group
    // sets it back to 0.
    if (++rank <= kListed) WritePlayer(output, sheet, rank, player);
  }
}

void Top10Report(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::Top10);
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::Top10);
  if (!output) return;
  // Ranked once, before the first copy, so the copies share one list. The sheet refers to the
  // program's settings and must not outlive them.
  const TopTenSheet sheet{program.settings, RankPlayers(program.settings, ReadTeamImages(program))};
  WriteReportCopies(program, ReportItem::Top10, *output,
                    [&sheet](ReportOutput& out) { WriteTopTen(out, sheet); });
}

}  // namespace qrv
