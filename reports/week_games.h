#pragma once
// The week a report is about as its pages show it: which teams share a
// block of the page, and in which order a team's roster slots are listed.
// Shared by the weekly reports (detail, starting lineups, standings).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/teamfile.h"
#include "league/week_games.h"
#include "league/week_scores.h"
#include "platform/numeric_text.h"
#include "reports/report_program.h"

namespace qrv {

// Reads the week's schedule record (17 for weeks 1-10, 18 for 11-20)
// through the program's image; a week outside 1 to 20 has no schedule.
WeekGames ReadWeekGames(ReportProgram& program, int week);

// The teams of one block of a page: left always, right 0 for none.
struct Block {
  int left = 0;
  int right = 0;
  friend bool operator==(const Block&, const Block&) = default;
};
// A regular week: block k holds the k-th game, or without one teams 2k - 1
// and 2k, while 2k - 1 is a team of the league.
std::vector<Block> RegularBlocks(const WeekGames& games);
// Two teams a block, in the order given; the last may stand alone.
std::vector<Block> PairedBlocks(const std::vector<int>& teams);
// One team a block.
std::vector<Block> SingleBlocks(const std::vector<int>& teams);

// The teams of a block as record views over copies of their images.
struct BlockTeams {
  BlockTeams(const std::vector<TeamImage>& teams, const Block& block);
  BlockTeams(const BlockTeams&) = delete;
  BlockTeams& operator=(const BlockTeams&) = delete;

  TeamImage leftImage{};
  TeamImage rightImage{};
  TeamRecord left{leftImage};
  TeamRecord right{rightImage};
  bool hasRight = false;

  const TeamRecord* Right() const { return hasRight ? &right : nullptr; }
};

// The lines the slots of one team block are expected to take: under the
// lineup rules the required starters (and reserves when listed), else as
// many as team 1 lists.
int ExpectedSlotLines(const LeagueSettings& settings, const TeamRecord& firstTeam,
                      bool withReserves);

// A line of two sides, the left `leftWidth` characters wide; an empty text
// is a blank side. A blank left side becomes blanks, a blank right side
// adds nothing; nothing when both are blank.
std::optional<std::string> JoinSides(const std::string& left, const std::string& right,
                                     int leftWidth);

// The league's team records, 1 to the number of teams, as read now.
std::vector<TeamImage> ReadTeamImages(ReportProgram& program);

// The text with (80 - its length) / 2 blanks in front: the report titles.
std::string TitleLine(std::string_view text);
// The league name without its trailing blanks and the caption after it.
std::string LeagueTitle(const LeagueSettings& settings, std::string_view caption);
// The team's division name (15 characters), blanks outside divisions 1-4.
std::string DivisionOf(const LeagueSettings& settings, const TeamRecord& team);
// The header of a block of one or two teams side by side:
// "  **", the left name, 18 blanks, "**", the right name; with divisions
// "name - division" labels of 38 and 35 characters, the line's trailing
// blanks removed when there is a right team.
std::string PairHeader(const LeagueSettings& settings, const TeamRecord& left,
                       const TeamRecord* right);

}  // namespace qrv
