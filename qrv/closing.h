#pragma once
// Closing the week: the week's games decided from the week file and the
// rosters, the results posted to the team records, LASTWEEK.DAT and the
// season's history written, and the league moved on to the next week.
//
// The backups QRVTEAM.BKP and QRVWEEK.BKP are made first, each whole, so
// that Restore Previous Week undoes the close. The rest is one step of the
// league's files (data/league_step.h): QRVSEASN.CSV with the week's rows,
// LASTWEEK.DAT with its results, QRVTEAM.DAT with every team and the next
// week, and QRVWEEK.DAT removed (the closed week lives on in QRVWEEK.BKP,
// where the reports find it, and cannot be posted twice). The new files are
// complete and durable before the step's journal is written; a kill before
// that leaves the week unclosed, a kill after it leaves a journal that the
// next start of any program carries out, closing the week whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

struct CloseResult {
  // Why the week was not closed; then no league file was changed.
  std::optional<std::string> refusal;
  int week = 0;                    // the week closed
  std::vector<std::string> lines;  // the results, as LASTWEEK.DAT has them
  std::vector<std::string> notes;  // the 16-bit fields that stopped at a limit
};

// Closes the current week of the league in the current folder, for the
// season of that year (the rows of QRVSEASN.CSV carry it). Refused, with
// nothing changed: no league, a read-only folder, a current week beyond
// 20, no QRVWEEK.DAT or one of the wrong size, a schedule that cannot be
// played (league/week_results.h), an illegal lineup of a team with a game.
CloseResult CloseWeek(int season);

// The season a close on this day belongs to: the year, or the year before
// up to June (the season's last games are played in the new year).
int SeasonOfToday();

// The current week of a team file (or its backup), or nothing without the
// file. Failures throw RunError.
std::optional<int> StoredWeek(std::string_view name);

}  // namespace qrv
