#pragma once
// The standings order: how the league's teams rank, by their won-lost
// record or by points, in their divisions when the league has them. The
// Standings report and the league pages rank with these same functions.

#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"

namespace qrv {

struct StandingsTeam {
  int number = 0;
  std::string name;  // 20 characters
  char division = ' ';
  TeamTotals totals;
};

// Teams 1 to the number of teams as their records hold them, team t at
// t - 1.
std::vector<StandingsTeam> StandingsTeams(const std::vector<TeamImage>& teams);

// Thousandths of games won, a tie counting half; 0 without a game. Records
// that add up to no sensible share (negative counts) stay within 0 to 1000.
int WinPercentage(const TeamTotals& totals);

// The division groups of a league with divisions: 2 for 8, 10 and 14
// teams, the stored number (1 to 4, else 2) for 12, 4 for any other size.
int DivisionCount(const LeagueSettings& settings);

// Best first. By record (any standings option but "2"): 2 x wins + ties,
// then points for; by points ("2"): points for. Equal teams list the higher
// team number first.
std::vector<StandingsTeam> RankTeams(std::vector<StandingsTeam> teams, char standingsSort);

// One group of the table: a division (1 to 4) or, without divisions, the
// whole league (division 0).
struct StandingsGroup {
  int division = 0;
  std::vector<StandingsTeam> teams;  // ranked
};
// The table as the report lists it: without divisions one group of every
// team, else one group a division, each ranked.
std::vector<StandingsGroup> StandingsGroups(const LeagueSettings& settings,
                                            const std::vector<StandingsTeam>& teams);

}  // namespace qrv
