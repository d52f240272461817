#pragma once
// The league as QRV's team and transaction screens work on it: the team
// file open, its options, the NFL table and every team's record.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "qrv/roster.h"

namespace qrv {

struct LeagueTeams {
  TeamFile file;
  LeagueSettings settings;
  std::vector<NflTeam> nflTable;
  std::vector<TeamImage> teams;  // records 1 to the number of teams

  int teamCount() const { return static_cast<int>(teams.size()); }
  // The 20-character name of team t (1-based).
  std::string TeamName(int team) const;
  // "01 - " and the name, for each team: the team list's entries.
  std::vector<std::string> TeamLabels() const;
  std::vector<Roster> Rosters() const;
  // "CODE - Name" for each NFL team: the NFL team list's entries.
  std::vector<std::string> NflLabels() const;
  // Whether the code (left-aligned in 4 after its blanks are trimmed) is
  // one of the table's.
  bool KnowsNflCode(std::string_view code) const;
  // The amount a new entry takes: the league's default, "00.00" when the
  // options never set it.
  std::string DefaultAmount() const;
};

// Opens the league of the current folder. Without a team file, or without
// a league set up in it, the reason to tell the user instead (the team
// file is not created: that is League Options' work).
struct LeagueOpening {
  std::optional<LeagueTeams> league;
  std::string refusal;
};
LeagueOpening OpenLeagueTeams();

// What the message line says of a failure: `lead` ("Not saved - "), the
// error number and as much of its cause as the line holds.
std::string FailureMessage(std::string_view lead, const std::exception& error);

// The message for a league file this program may not change (a read-only
// file, or one the user lacks the rights to write); nothing when it may,
// or when the file is not there yet.
std::optional<std::string> ReadOnlyRefusal(std::string_view name);

}  // namespace qrv
