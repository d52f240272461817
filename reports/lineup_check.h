#pragma once
// The weekly reports check the lineup of every team that plays before they
// print anything.

#include <optional>
#include <string>

#include "league/lineup.h"
#include "reports/report_program.h"
#include "reports/week_games.h"

namespace qrv {

// Reads the team's record and checks it; an illegal lineup is shown as an
// error with "  Team" and the team number after its message.
bool CheckLineup(ReportProgram& program, int team);

// When the lineup rules are in force: "Checking lineups - please wait..."
// and the check of every team that plays this week, in team order, up to
// the first illegal one. True when the report may go on.
bool CheckPlayingLineups(ReportProgram& program, const WeekGames& games);

}  // namespace qrv
