/*
 * Turns team records into ranked standings tables. StandingsTeams copies out what ranking needs,
 * and StandingsGroups splits those teams by division and has RankTeams order each group by the key
 * RankOf builds. WinPercentage stands apart: the ranking does not use it.
 */
#include "league/standings.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qrv {

namespace {

constexpr int kPerfect = 1000;

// The rank of a team as full numbers, compared as a whole: a key of fixed
// widths would rank 998 points above 1005, and -5 above 3.
std::array<long, 3> RankOf(const StandingsTeam& team, bool byPoints) {
  const TeamTotals& t = team.totals;
  if (byPoints) return {t.pointsFor, team.number, 0};
  // Five wins and a tie make 11, level with four wins and three ties; points for then decide.
  return {2L * t.wins + t.ties, t.pointsFor, team.number};
}

}  // namespace

std::vector<StandingsTeam> StandingsTeams(const std::vector<TeamImage>& teams) {
  std::vector<StandingsTeam> result;
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const ConstTeamRecord record(teams[i]);
    result.push_back(
        {static_cast<int>(i) + 1, record.teamName(), record.division(), record.totals()});
  }
  return result;
}

int WinPercentage(const TeamTotals& totals) {
  // Games are counted in tenths so that a tie's half stays whole: 7 wins, 5 losses and 1 tie give
  // 75000 / 130 = 576, the fraction dropped.
  const std::int32_t games = 10 * (totals.wins + totals.losses + totals.ties);
  if (games == 0) return 0;
  const std::int32_t won = (10 * totals.wins + 5 * totals.ties) * 1000;
  return std::clamp(won / games, 0, kPerfect);
}

int DivisionCount(const LeagueSettings& settings) {
  switch (settings.numberOfTeams) {
    case 8:
    case 10:
    case 14:
      return 2;
    case 12: {
      const char stored = settings.numberOfDivisions;
      return stored >= '1' && stored <= '4' ? stored - '0' : 2;
    }
    default:
      return 4;
  }
}

std::vector<StandingsTeam> RankTeams(std::vector<StandingsTeam> teams, char standingsSort) {
  const bool byPoints = standingsSort == '2';
  std::sort(teams.begin(), teams.end(), [byPoints](const StandingsTeam& a, const StandingsTeam& b) {
    // The team number in the key separates otherwise equal teams, so the unstable sort still gives
    // one fixed order.
    return RankOf(a, byPoints) > RankOf(b, byPoints);
  });
  return teams;
}

std::vector<StandingsGroup> StandingsGroups(const LeagueSettings& settings,
                                            const std::vector<StandingsTeam>& teams) {
  if (!settings.HasDivisions()) return {{0, RankTeams(teams, settings.standingsSort)}};
  std::vector<StandingsGroup> groups;
  for (int d = 1; d <= DivisionCount(settings); ++d) {
    std::vector<StandingsTeam> members;
    for (const StandingsTeam& team : teams) {
      // The division is stored as a digit character. A division without members still yields an
      // empty group.
      if (team.division == static_cast<char>('0' + d)) members.push_back(team);
    }
    groups.push_back({d, RankTeams(std::move(members), settings.standingsSort)});
  }
  return groups;
}

}  // namespace qrv
