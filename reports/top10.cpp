/*
 * Prints the Top 10 report from a ranked player list. Top10Report sets up the output, reads and
 * ranks the teams once, and passes WriteTopTen on as the writer of a copy. WriteTopTen walks the
 * list a single time and starts a heading at each change of group, so the players of a group must
 * stand together, best first.
 */
#include "reports/top10.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/numeric_text.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/transactions.h"
#include "reports/week_games.h"

namespace qrv {

namespace {

constexpr int kGroupLines = 10;
constexpr int kPointsWidth = 5;

// Right-aligned in 5 characters; the few totals that need more (below
// -9999) keep every digit and their sign.
std::string PointsText(int points) {
  const std::string text = std::to_string(points);
  const int width = static_cast<int>(text.size());
  return width < kPointsWidth
             ? std::string(static_cast<std::size_t>(kPointsWidth - width), ' ') + text
             : text;
}

void WriteTitle(ReportOutput& output, const TopTenSheet& sheet) {
  output.WriteReportLine(
      LeagueTitle(sheet.settings, " Top 10 Report As Of Week " + sheet.settings.weekText));
  output.WriteReportLine("");
}

void WriteGroupHeading(ReportOutput& output, const TopTenSheet& sheet, char group) {
  // Tested before the blank line and the heading, so a group that moves to a new page takes its
  // heading along, under a fresh title.
  if (output.BreakPageFor(kGroupLines, 1)) WriteTitle(output, sheet);
  output.WriteReportLine("");
  output.WriteReportLine("      Top 10 " + std::string(PositionGroupName(group)));
}

void WritePlayer(ReportOutput& output, const TopTenSheet& sheet, int rank,
                 const TopTenPlayer& player) {
  output.WriteReportLine("    " + RightAligned(rank, 2) + ".  " + player.name + "  " +
                         player.nflTeam + " " + PointsText(player.points) + "  " +
                         TeamNameOfLabel(sheet.settings, player.team));
}

}  // namespace

void WriteTopTen(ReportOutput& output, const TopTenSheet& sheet) {
  output.linesOnPage = 0;
  WriteTitle(output, sheet);
  // Empty at first, so it differs from the first player's group whatever that is.
  std::optional<char> group;
  int rank = 0;
  for (const TopTenPlayer& player : sheet.ranked) {
    if (player.group != group) {
      group = player.group;
      WriteGroupHeading(output, sheet, player.group);
      rank = 0;
    }
    // The rank counts on past the limit without printing until the next group resets it; a player
    // tied with the last one listed is still left out.
    if (++rank <= kTopTenListed) WritePlayer(output, sheet, rank, player);
  }
}

void Top10Report(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::Top10);
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::Top10);
  if (!output) return;
  const TopTenSheet sheet{program.settings, RankPlayers(program.settings, ReadTeamImages(program))};
  WriteReportCopies(program, ReportItem::Top10, *output,
                    [&sheet](ReportOutput& out) { WriteTopTen(out, sheet); });
}

}  // namespace qrv
