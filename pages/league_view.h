#pragma once
// The league as the pages show it, read once from the league folder (the
// current directory) and never written: the options, the teams with their
// rosters, the schedule, the owners, the transaction log, the season's
// history and the current week's scores.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/season_history.h"
#include "data/teamfile.h"
#include "league/transactions.h"
#include "league/week_games.h"
#include "league/week_scores.h"

namespace qrv {

// One listed slot of a team's week and the points its week record holds.
struct WeekLine {
  int slot = 0;
  int points = 0;
};
// A team's week as the Weekly Detail report lists and totals it.
struct WeekTeam {
  TeamWeek totals;
  std::vector<WeekLine> lines;  // in SlotKeys order
};

struct LeagueView {
  LeagueSettings settings;
  std::vector<TeamImage> teams;         // team t at t - 1, as many as the league has
  std::array<TeamImage, 2> schedule{};  // records 17 and 18
  std::array<TeamImage, 4> owners{};    // records 22 to 25
  // Team t's entries of the log and their totals at t - 1.
  std::vector<TeamLedger> ledgers;
  std::vector<SeasonRow> history;  // the closed weeks of the season
  // The scores of the week the weekly pages show (the current week's, or
  // the week just closed: WeekFileToShow), team t at t - 1, with the rosters
  // that week was played with; nothing without a week file.
  std::optional<std::vector<WeekTeam>> week;
  int weekShown = 0;
  std::vector<TeamImage> weekTeams;

  int TeamCount() const { return static_cast<int>(teams.size()); }
  // The team's name as the file holds it (20 characters); blanks for a
  // number outside the league.
  std::string TeamName(int team) const;
  // The week the standings are as of: the one before the current week.
  int ClosedWeek() const { return settings.currentWeek - 1; }
  // The opponent of `team` in `week` (0: none or a bye) and whether the
  // opponent is at home; weeks outside 1 to 20 have no games.
  int Opponent(int week, int team) const;
  bool OpponentIsHome(int week, int team) const;
  bool WeekScheduled(int week) const;
  // The games of `week` as the schedule holds them.
  WeekGames Games(int week) const;
  // The weeks of the history, each once, in order.
  std::vector<int> ClosedWeeks() const;
  ConstOwnerBlock Owner(int team) const;
};

// Reads the league of the current directory. Throws RunError when there is
// no team file (53) or it cannot be read.
LeagueView ReadLeagueView();

}  // namespace qrv
