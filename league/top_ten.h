#pragma once
// The top-10 order: every rostered player ranked by his year-to-date
// points within his position group. The Top 10 report and the league pages
// rank with these same functions.

#include <string>
#include <string_view>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"

namespace qrv {

// The group a position is ranked in: '7' quarterbacks, '6' running backs,
// '5' wide receivers (tight ends too under the flex option "Y"), '4' tight
// ends, '3' kickers, '2' defenses, '1' coaches and any other letter.
char PositionGroup(char position, char flexOption);
// "Quarterbacks", "Running Backs", ... "Coaches" (any other group).
std::string_view PositionGroupName(char group);

struct TopTenPlayer {
  char group = '1';
  int points = 0;       // year to date
  std::string name;     // 20
  int team = 0;         // the fantasy team, 1 to 16
  std::string nflTeam;  // 4
};

// Every player of teams 1 to the number of teams, slots up to the first
// empty one, best first: groups from '7' down, points high to low, equal
// points by name from Z to A, then the higher team number first.
std::vector<TopTenPlayer> RankPlayers(const LeagueSettings& settings,
                                      const std::vector<TeamImage>& teams);

// How many of a group are listed.
inline constexpr int kTopTenListed = 10;

}  // namespace qrv
