#pragma once
// The schedule report's pages, apart from its questions: the regular
// season week by week, each game with its visitor and home team.

#include <array>
#include <string>
#include <vector>

#include "data/teamfile.h"
#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

// The schedule of one week: team t's 3 characters (opponent and home
// marker) at t - 1, for all 16 teams.
using WeekEntries = std::array<std::string, kMaxTeams>;

// Weeks 1 to the number of regular weeks (at most the 20 the file holds).
std::vector<WeekEntries> ReadSeasonSchedule(ReportProgram& program);

// The opponent number of an entry; 0 for none, a bye or no digits.
int EntryOpponent(const std::string& entry);

// Week 1 without an opponent for team 1: the schedule was never entered.
bool ScheduleSetUp(const std::vector<WeekEntries>& season);

struct ScheduleGame {
  int visitor = 0;
  int home = 0;
  friend bool operator==(const ScheduleGame&, const ScheduleGame&) = default;
};

// The games of a week among teams 1 to `teams`, each taken at its lower
// team (whose opponent number is above its own), in team order. The lower
// team visits when its own entry carries "*"; otherwise the opponent is
// taken as the visitor, whatever the opponent's entry says.
std::vector<ScheduleGame> ScheduleGames(const WeekEntries& week, int teams);

// One copy: the title, then the weeks up to the first one without an
// opponent for team 1, a new page (form feed and title) before a week that
// would reach line 80.
void WriteSchedule(ReportOutput& output, const ReportSettings& settings,
                   const std::vector<WeekEntries>& season);

}  // namespace qrv
