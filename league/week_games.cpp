/*
 * Turns one week's schedule record into opponent and home marker fields per team, which the
 * predicates and the list builders then read. Team numbers start at 1 and index the arrays at team
 * - 1, so callers must keep them within 1 to kMaxTeams.
 */
#include "league/week_games.h"

#include <algorithm>

#include "platform/numeric_text.h"

namespace qrv {

bool WeekGames::Plays(int team) const {
  return opponent[static_cast<std::size_t>(team - 1)].find_first_not_of(' ') != std::string::npos;
}

int WeekGames::OpponentNumber(int team) const {
  return static_cast<int>(ReadWholeNumber(opponent[static_cast<std::size_t>(team - 1)]));
}

bool WeekGames::IsBye(int team) const {
  return opponent[static_cast<std::size_t>(team - 1)] == " B";
}

WeekGames WeekGamesOf(const LeagueSettings& settings, const TeamImage& schedule, int week) {
  WeekGames games;
  games.week = week;
  games.playoffWeek = settings.regularWeeks < week;
  games.teams = std::clamp(settings.numberOfTeams, 0, kMaxTeams);
  // Filled before the week is checked, so that a week out of range returns blank fields and Plays
  // is false for its teams.
  games.opponent.fill("  ");
  games.homeMarker.fill(' ');
  if (week < 1 || week > ScheduleRecord::kMaxWeeks) return games;
  const ConstScheduleRecord record(schedule, ScheduleRecord::RecordFor(week));
  for (int t = 1; t <= games.teams; ++t) {
    const std::string entry = record.Entry(week, t);
    games.opponent[static_cast<std::size_t>(t - 1)] = entry.substr(0, 2);
    games.homeMarker[static_cast<std::size_t>(t - 1)] = entry[2];
  }
  return games;
}

std::vector<Game> GameList(const WeekGames& games) {
  std::vector<Game> list;
  for (int t = 1; t <= games.teams; ++t) {
    const int opponent = games.OpponentNumber(t);
    // A game of 3 against 7 stands in both entries; only team 3 sees a higher opponent, so it is
    // listed once, as {7, 3}.
    if (opponent > t) list.push_back({opponent, t});
  }
  return list;
}

std::vector<int> PlayingTeams(const WeekGames& games) {
  std::vector<int> teams;
  for (int t = 1; t <= games.teams; ++t) {
    if (games.Plays(t)) teams.push_back(t);
  }
  return teams;
}

std::vector<int> AllTeams(const WeekGames& games) {
  std::vector<int> teams;
  for (int t = 1; t <= games.teams; ++t) teams.push_back(t);
  return teams;
}

}  // namespace qrv
