#pragma once
// Who plays whom in a week, as the schedule records hold it: read by the
// weekly reports and by the close of the week alike.

#include <array>
#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"

namespace qrv {

// The schedule entry of one week: per team its 2-character opponent field.
struct WeekGames {
  int week = 0;
  // After the regular season each team is shown on its own.
  bool playoffWeek = false;
  int teams = 0;  // the league's number of teams, 0 to 16
  std::array<std::string, kMaxTeams> opponent;
  // "*" when the team's entry names the home team: the team plays away.
  std::array<char, kMaxTeams> homeMarker{};

  // A blank opponent field: no game this week. A bye (" B") counts as one.
  bool Plays(int team) const;
  int OpponentNumber(int team) const;
  bool IsBye(int team) const;
  bool PlaysAway(int team) const { return homeMarker[static_cast<std::size_t>(team - 1)] == '*'; }
};

// The week's games from `schedule`, the image of the schedule record that
// holds the week (ScheduleRecord::RecordFor); a week outside 1 to 20 has
// none, and its image is not looked at.
WeekGames WeekGamesOf(const LeagueSettings& settings, const TeamImage& schedule, int week);

struct Game {
  int higher = 0;  // shown on the left
  int lower = 0;
};
// Each game once, at its lower-numbered team, in the order of that team.
std::vector<Game> GameList(const WeekGames& games);
// The teams whose opponent field is not blank, in team order.
std::vector<int> PlayingTeams(const WeekGames& games);
// Teams 1 to the league's number of teams.
std::vector<int> AllTeams(const WeekGames& games);

}  // namespace qrv
