/*
 * Prints the starting lineups of the current week as blocks, each with one team on the left and,
 * where there is one, a second on the right. The lineups are checked before the output is opened,
 * then the team images are read once into a sheet that serves every copy. WriteStartingLineups
 * moves to a new page between blocks, judging by one block height worked out beforehand for the
 * whole sheet.
 */
#include "reports/starting_lineup.h"

#include <algorithm>
#include <optional>

#include "reports/lineup_check.h"
#include "reports/report_frame.h"
#include "reports/reports.h"

namespace qrv {

namespace {

constexpr int kLeftWidth = 44;
constexpr int kBlockFrame = 2;  // the header and the empty line after the slots

std::string Title(const LineupSheet& sheet) {
  return LeagueTitle(sheet.settings, " Starting Lineup For Week " + sheet.settings.weekText);
}

void WriteTitle(ReportOutput& output, const LineupSheet& sheet) {
  output.WriteReportLine(Title(sheet));
  output.WriteReportLine("");
}

// The right side's text; the left side is the same, indented and padded.
std::string SlotText(const PlayerSlot& slot) {
  return slot.slotName() + "  " + slot.slotPosition() + "  " + slot.slotNflTeam() + " " +
         slot.slotStatus();
}

std::string Side(const TeamRecord* team, const std::vector<SlotKey>& keys, std::size_t k,
                 bool left) {
  // An empty text stands for a missing right team or for a side that has run out of slots, so the
  // longer side can go on alone.
  if (team == nullptr || k >= keys.size()) return {};
  const std::string text = SlotText(team->Slot(keys[k].slot));
  return left ? "    " + text + std::string(9, ' ') : text;
}

void WriteBlock(ReportOutput& output, const LineupSheet& sheet, const Block& block) {
  const BlockTeams teams(sheet.teams, block);
  const TeamRecord* right = teams.Right();
  output.WriteReportLine(PairHeader(sheet.settings, teams.left, right));
  const std::vector<SlotKey> leftKeys = SlotKeys(teams.left);
  const std::vector<SlotKey> rightKeys =
      right != nullptr ? SlotKeys(*right) : std::vector<SlotKey>();
  // Runs to the longer of the two sides: 9 slots on the left and 7 on the right take 9 passes, the
  // last two with an empty right side.
  for (std::size_t k = 0; k < std::max(leftKeys.size(), rightKeys.size()); ++k) {
    const std::optional<std::string> line = JoinSides(Side(&teams.left, leftKeys, k, true),
                                                      Side(right, rightKeys, k, false), kLeftWidth);
    // JoinSides may return no line at all; that pass then prints nothing and counts nothing
    // towards the page.
    if (line) output.WriteReportLine(*line);
  }
  output.WriteReportLine("");
}

std::vector<Block> BlocksOf(const WeekGames& games) {
  // Playoff weeks pair up the teams that are playing, while other weeks take their blocks from the
  // games themselves.
  return games.playoffWeek ? PairedBlocks(PlayingTeams(games)) : RegularBlocks(games);
}

}  // namespace

LineupSheet ReadLineupSheet(ReportProgram& program, const WeekGames& games) {
  LineupSheet sheet{program.settings, games, ReadTeamImages(program), 0};
  TeamImage first = sheet.teams.empty() ? TeamImage{} : sheet.teams.front();
  // The height is taken from the first team and applied to every block; a league without teams
  // uses a blank image, so there is still a record to measure.
  sheet.blockLines = kBlockFrame + ExpectedSlotLines(program.settings, TeamRecord(first), true);
  return sheet;
}

void WriteStartingLineups(ReportOutput& output, const LineupSheet& sheet) {
  output.linesOnPage = 0;
  WriteTitle(output, sheet);
  for (const Block& block : BlocksOf(sheet.games)) {
    // The whole block is asked for at once so that it is not split. With a blockLines of 22, a
    // page holding 57 lines still takes it (79), while one holding 58 would reach 80 and breaks.
    // The new page starts its count at 1, and the title and empty line bring it to 3.
    if (output.BreakPageFor(sheet.blockLines, 1)) WriteTitle(output, sheet);
    WriteBlock(output, sheet, block);
  }
}

void StartingLineupReport(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::StartingLineup);
  const WeekGames games = ReadWeekGames(program, program.settings.currentWeek);
  // A false result ends the report before the output questions are asked, so no device has been
  // opened that would need closing.
  if (!CheckPlayingLineups(program, games)) return;
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::StartingLineup);
  if (!output) return;
  const LineupSheet sheet = ReadLineupSheet(program, games);
  WriteReportCopies(program, ReportItem::StartingLineup, *output,
                    [&sheet](ReportOutput& out) { WriteStartingLineups(out, sheet); });
}

}  // namespace qrv
