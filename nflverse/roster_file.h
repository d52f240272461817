#pragma once
// The nflverse roster (a season's roster_<season>.csv or the weekly
// roster_weekly_<season>.csv): a player's name and position by the player
// id that the play-by-play rows carry (gsis_id).

#include <string>
#include <unordered_map>

namespace qrv::stats {

struct RosterPlayer {
  std::string firstName;
  std::string lastName;
  std::string position;
  std::string team;  // the nflverse code of his team; empty when the file has none
};

using Roster = std::unordered_map<std::string, RosterPlayer>;

// Reads the roster. A player listed for several weeks takes the row of
// `week`, else of the latest week before it, else of the earliest after.
// `needTeam` refuses a file without the team column (the player pool shows
// each player's team).
Roster ReadRoster(const std::string& path, int week, bool needTeam = false);

}  // namespace qrv::stats
