#pragma once
// The Top 10 report's pages, apart from its questions: every rostered
// player ranked by his year-to-date points within his position group, the
// ten best of each group printed with his NFL team and fantasy team.

#include <string>
#include <vector>

#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

// The group a position is ranked in: '7' quarterbacks, '6' running backs,
// '5' wide receivers (tight ends too under the flex option "Y"), '4' tight
// ends, '3' kickers, '2' defenses, '1' coaches and any other letter.
char PositionGroup(char position, char flexOption);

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
std::vector<TopTenPlayer> RankPlayers(const ReportSettings& settings,
                                      const std::vector<TeamImage>& teams);

struct TopTenSheet {
  const ReportSettings& settings;
  std::vector<TopTenPlayer> ranked;
};

// One copy: the title, then each group that has players, its heading and
// its ten best; a group that would reach line 80 starts a new page.
void WriteTopTen(ReportOutput& output, const TopTenSheet& sheet);

}  // namespace qrv
