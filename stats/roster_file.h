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
};

using Roster = std::unordered_map<std::string, RosterPlayer>;

// Reads the roster. A player listed for several weeks takes the row of
// `week`, else of the latest week before it, else of the earliest after.
Roster ReadRoster(const std::string& path, int week);

}  // namespace qrv::stats
