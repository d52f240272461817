#pragma once
// The result of a week's games and what it posts to the team records: a
// team's score under the reserve points option, the tie-breaker when two
// scores are equal, the won-lost figures, points and high points of a
// regular week, and every rostered player's year-to-date points.

#include <optional>
#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "league/week_games.h"
#include "league/week_scores.h"

namespace qrv {

// What decided an equal game.
enum class DecidedBy { kScores, kSuddenDeath, kReserveTotal, kTie };

struct GameResult {
  int score[2] = {0, 0};
  char result[2] = {'T', 'T'};  // W, L or T
  DecidedBy decidedBy = DecidedBy::kTie;
};

// Side 0 against side 1: each scores its starters, plus its reserves when
// the reserve points option is "3", or "2" and the starter totals are
// equal. Equal scores go to the tie-breaker method: "1" reserve 1 against
// reserve 1, then reserve 2 ... up to the league's reserve count; "2" the
// reserve totals; "3" the reserve totals, then as "1". Still equal: a tie.
GameResult DecideGame(const LeagueSettings& settings, const TeamWeek& side0, const TeamWeek& side1);

struct PlayedGame {
  int home = 0;  // team numbers
  int away = 0;
  GameResult result;  // side 0 home, side 1 away
};

struct WeekOutcome {
  int week = 0;
  bool playoffWeek = false;
  std::vector<TeamWeek> teams;  // team t at t - 1
  std::vector<PlayedGame> games;
  int highScore = 0;  // of the week's games; 0 without any
  // The team's game of the week, or nothing (a bye, no game).
  const PlayedGame* GameOf(int team) const;
  // The team's score of the week: its game's, or without one its starters.
  int ScoreOf(int team) const;
};

// Why the week's schedule cannot be closed, or nothing: a team that plays
// itself or a team beyond the league, a pairing the other side does not
// enter back, and in a regular week a team with a blank entry (neither an
// opponent nor a bye).
std::optional<std::string> ScheduleProblem(const WeekGames& games);

// The week's games decided, each pairing once. `teams` are the league's
// team records 1 to the number of teams; the schedule must have no
// ScheduleProblem.
WeekOutcome DecideWeek(const WeekSource& week, const WeekGames& games,
                       const std::vector<TeamImage>& teams);

// Posts the week to the team records: in a regular week the results, the
// points for and against and the high points; in every week each rostered
// player's week points to his year-to-date points. A field that would pass
// the 16-bit limits stops at them; the returned notes name each such field.
std::vector<std::string> PostWeek(const WeekSource& week, const WeekOutcome& outcome,
                                  std::vector<TeamImage>& teams);

}  // namespace qrv
