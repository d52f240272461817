#pragma once
// Week points typed by hand, for a week without a statistics file or to
// correct one: the players of one NFL team or of one fantasy team (the
// league's score entry option), each with the points of his record in
// QRVWEEK.DAT. The records are those the import numbers, so every report
// finds the points; a missing week file is first made as the import makes
// a fresh one.

#include <optional>
#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "data/week_file.h"

namespace qrv {

// The league and its week file as hand entry reads them.
struct HandWeek {
  LeagueSettings settings;
  std::vector<TeamImage> teams;  // 1 to the number of teams
  PlayerTable players;
  std::vector<WeekRecord> records;  // the week file's 352
};

// The week ready for entry, or why not: no league, a week file of the
// wrong size. A missing week file is made (352 records, every rostered
// player's identity, points 0). Failures throw RunError.
std::optional<std::string> OpenHandWeek(HandWeek& week);

// One player of the list: his record and his points as typed so far.
struct HandEntry {
  int record = 0;  // 1-352
  std::string name;
  char position = ' ';
  std::string nflTeam;
  int points = 0;
};

struct HandList {
  std::vector<HandEntry> entries;
  // Rostered players the week file has no record of (added to a roster
  // after the week file was made).
  int missing = 0;
};

// The NFL team codes of the rostered players, sorted.
std::vector<std::string> RosteredNflTeams(const HandWeek& week);
// Every rostered player of the NFL team, each record once, in roster order.
HandList NflTeamList(const HandWeek& week, const std::string& nflTeam);
// The fantasy team's players, each record once, in slot order.
HandList FantasyTeamList(const HandWeek& week, int team);

// The week's points of a 3-character field: "-99" to "999"; a blank is 0.
std::optional<int> HandPoints(std::string_view typed);

// Puts the entries' points into their records and writes the week file
// anew (beside the old one, swapped in whole).
void SaveHandPoints(HandWeek& week, const std::vector<HandEntry>& entries);

}  // namespace qrv
