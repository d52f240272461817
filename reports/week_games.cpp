/*
 * Builds what the weekly reports share: the grouping of teams into page blocks, copies of the team
 * records, and the header and title text. Schedule and team records are both read through the
 * program's one team file image, so a read replaces what the image held before. ReadTeamImages
 * therefore copies each record out, and BlockTeams takes its teams from those copies without going
 * back to the file.
 */
#include "reports/week_games.h"

#include <algorithm>

#include "platform/numeric_text.h"
#include "platform/text_services.h"

namespace qrv {

namespace {

constexpr int kPageWidth = 80;
constexpr int kDivisionNameWidth = OptionsRecord::kDivisionNameWidth;
// "  **" and the left label fill 4 + 38 = 42 characters, which puts the right "**" in column 43;
// the line then ends at 42 + 2 + 35 = 79, inside the page width.
constexpr int kLeftLabelWidth = 38;
constexpr int kRightLabelWidth = 35;
constexpr int kNameGap = 18;  // after the left name, so the right one starts in column 43

// "name - division" in `width` characters.
std::string DivisionLabel(const LeagueSettings& settings, const TeamRecord& team, int width) {
  return LeftAligned(WithoutTrailingBlanks(team.teamName()) + " - " + DivisionOf(settings, team),
                     width);
}

// A schedule left from a larger league (the league options only warn to
// adjust it) pairs a team with a number beyond the league: that side of
// the block stands empty, a team record never written.
TeamImage BlockTeamImage(const std::vector<TeamImage>& teams, int t) {
  if (t >= 1 && t <= static_cast<int>(teams.size())) return teams[static_cast<std::size_t>(t - 1)];
  return EmptyTeamImage(1);
}

}  // namespace

WeekGames ReadWeekGames(ReportProgram& program, int week) {
  const bool scheduled = week >= 1 && week <= ScheduleRecord::kMaxWeeks;
  if (scheduled) ReadRecord(program, ScheduleRecord::RecordFor(week));
  return WeekGamesOf(program.settings, program.teamFile.image, week);
}

std::vector<Block> RegularBlocks(const WeekGames& games) {
  const std::vector<Game> list = GameList(games);
  std::vector<Block> blocks;
  // The number of teams sets the number of blocks, not the games: 7 teams give k = 1 to 4, and
  // with 3 games listed the fourth block is {7, 0}, since team 8 is beyond the league.
  for (std::size_t k = 1; 2 * static_cast<int>(k) - 1 <= games.teams; ++k) {
    if (k <= list.size()) {
      blocks.push_back({list[k - 1].higher, list[k - 1].lower});
    } else {
      const int left = 2 * static_cast<int>(k) - 1;
      blocks.push_back({left, left + 1 <= games.teams ? left + 1 : 0});
    }
  }
  return blocks;
}

std::vector<Block> PairedBlocks(const std::vector<int>& teams) {
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < teams.size(); i += 2) {
    blocks.push_back({teams[i], i + 1 < teams.size() ? teams[i + 1] : 0});
  }
  return blocks;
}

std::vector<Block> SingleBlocks(const std::vector<int>& teams) {
  std::vector<Block> blocks;
  for (const int team : teams) blocks.push_back({team, 0});
  return blocks;
}

// The views left and right are tied to the member images before this body runs, so filling
// rightImage here shows through right. A copied view would still look at the first object's
// images, which is why copying is deleted.
BlockTeams::BlockTeams(const std::vector<TeamImage>& teams, const Block& block)
    : leftImage(BlockTeamImage(teams, block.left)), hasRight(block.right != 0) {
  if (hasRight) rightImage = BlockTeamImage(teams, block.right);
}

int ExpectedSlotLines(const LeagueSettings& settings, const TeamRecord& firstTeam,
                      bool withReserves) {
  const LineupCounts& c = settings.lineup;
  if (settings.LineupRulesInForce()) {
    return c.quarterbacks + c.wideReceivers + c.runningBacks + c.tightEnds + c.kickers +
           c.defenses + c.coaches + c.potpourri + (withReserves ? c.reserves : 0);
  }
  int lines = 0;
  for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
    const char status = firstTeam.Slot(k).slotStatus();
    // With 9 slots marked 'S' and 5 holding another status, this counts 14 lines with reserves and
    // 9 without.
    if (status == 'S' || (withReserves && status != ' ')) ++lines;
  }
  return lines;
}

std::optional<std::string> JoinSides(const std::string& left, const std::string& right,
                                     int leftWidth) {
  if (left.empty() && right.empty()) return std::nullopt;
  // Only an empty left side is widened; other text goes in as it is, so the caller must already
  // have made it leftWidth long.
  return (left.empty() ? std::string(static_cast<std::size_t>(leftWidth), ' ') : left) + right;
}

std::vector<TeamImage> ReadTeamImages(ReportProgram& program) {
  std::vector<TeamImage> images;
  const int teams = std::clamp(program.settings.numberOfTeams, 0, kMaxTeams);
  for (int t = 1; t <= teams; ++t) {
    ReadRecord(program, t);
    images.push_back(program.teamFile.image);
  }
  return images;
}

std::string TitleLine(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // The division rounds down: 51 characters get (80 - 51) / 2 = 14 blanks. Text of 80 or more
  // starts in column 1, uncut.
  const int indent = length < kPageWidth ? (kPageWidth - length) / 2 : 0;
  return std::string(static_cast<std::size_t>(indent), ' ') + std::string(text);
}

std::string LeagueTitle(const LeagueSettings& settings, std::string_view caption) {
  return TitleLine(WithoutTrailingBlanks(settings.leagueName) + std::string(caption));
}

std::string DivisionOf(const LeagueSettings& settings, const TeamRecord& team) {
  const char d = team.division();
  // Guards the array index, as '1' to '4' become 0 to 3.
  if (d < '1' || d > '4') return std::string(kDivisionNameWidth, ' ');
  return LeftAligned(settings.divisionNames[static_cast<std::size_t>(d - '1')], kDivisionNameWidth);
}

std::string PairHeader(const LeagueSettings& settings, const TeamRecord& left,
                       const TeamRecord* right) {
  if (!settings.HasDivisions()) {
    std::string line = "  **" + left.teamName() + std::string(kNameGap, ' ');
    if (right != nullptr) line += "**" + right->teamName();
    return line;
  }
  std::string line = "  **" + DivisionLabel(settings, left, kLeftLabelWidth);
  if (right == nullptr) return line;
  return WithoutTrailingBlanks(line + "**" + DivisionLabel(settings, *right, kRightLabelWidth));
}

}  // namespace qrv
