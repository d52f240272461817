#pragma once
// Lineups: per team, the status of each player for the current week (S a
// starter, 1-9 a reserve in that order, blank not active), with the counts
// the lineup check compares and its first problem shown as they change.

#include <optional>
#include <string>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "ui/ui_session.h"

namespace qrv {

// The message with which the Weekly Detail report of `week` would stop at
// this lineup (the check's problem, "  Team" and the number), or nothing:
// it checks only while the league sets lineup counts, and only the teams
// that play that week (`schedule`, the image of the week's schedule
// record).
std::optional<std::string> RefusedByWeeklyReport(const LeagueSettings& settings,
                                                 const TeamImage& schedule, int week, int team,
                                                 const TeamRecord& lineup);

// The screen, from QRV's menu: the team list, then the team's lineup; back
// to the list after F10 or Esc, to the menu after Esc on the list.
void EditLineups(UiSession& ui);

}  // namespace qrv
