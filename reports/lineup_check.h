#pragma once
// Whether a fantasy team's lineup for the week keeps the league's rules:
// the starters each position must have (potpourri players taking the
// excess of the others), the number of reserves and, under Sudden Death,
// reserves numbered 1, 2, 3 ... each once. The weekly reports check every
// team that plays before they print anything.

#include <optional>
#include <string>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "reports/report_program.h"
#include "reports/week_games.h"

namespace qrv {

// The message of the first rule the lineup breaks, without the team
// number; nothing for a legal lineup. Under the flex option the required
// tight ends move to the wide receivers in the settings themselves, where
// they stay until the settings are loaded again.
std::optional<std::string> LineupProblem(LeagueSettings& settings, const TeamRecord& team);

// Reads the team's record and checks it; an illegal lineup is shown as an
// error with "  Team" and the team number after its message.
bool CheckLineup(ReportProgram& program, int team);

// When the lineup rules are in force: "Checking lineups - please wait..."
// and the check of every team that plays this week, in team order, up to
// the first illegal one. True when the report may go on.
bool CheckPlayingLineups(ReportProgram& program, const WeekGames& games);

}  // namespace qrv
