/*
 * Ranks the rostered players of all teams in one list. RankPlayers gives each player a group digit
 * from PositionGroup, then sorts on that digit first, so each group forms one run with its best
 * players in front. PositionGroupName turns the digit back into a heading.
 */
#include "league/top_ten.h"

#include <algorithm>
#include <tuple>

namespace qrv {

namespace {

struct PositionGroupInfo {
  char group;
  std::string_view name;
};
// Coaches must stay last: PositionGroupName falls back on the final entry.
constexpr PositionGroupInfo kGroups[] = {
    {'7', "Quarterbacks"}, {'6', "Running Backs"}, {'5', "Wide Receivers"}, {'4', "Tight Ends"},
    {'3', "Kickers"},      {'2', "Defenses"},      {'1', "Coaches"},
};

// The order of the ranking: the higher group, points, name (in byte
// order), team number and NFL code come first.
bool RanksAbove(const TopTenPlayer& a, const TopTenPlayer& b) {
  // Greater-than on the whole tuple sorts downwards, so a '7' with 10 points still precedes a '6'
  // with 300.
  return std::tie(a.group, a.points, a.name, a.team, a.nflTeam) >
         std::tie(b.group, b.points, b.name, b.team, b.nflTeam);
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
      // Under flex the tight ends share the receivers' digit, so the two are ranked together and
      // '4' is not given out.
      return flexOption == 'Y' ? '5' : '4';
    case 'K':
      return '3';
    case 'D':
      return '2';
    default:
      return '1';
  }
}

std::string_view PositionGroupName(char group) {
  for (const PositionGroupInfo& info : kGroups) {
    if (info.group == group) return info.name;
  }
  return kGroups[std::size(kGroups) - 1].name;
}

std::vector<TopTenPlayer> RankPlayers(const LeagueSettings& settings,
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
  // Players equal in all five fields keep their team and slot order.
  std::stable_sort(players.begin(), players.end(), RanksAbove);
  return players;
}

}  // namespace qrv
