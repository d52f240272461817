#pragma once
// Closing the week: the week's games decided from the week file and the
// rosters, the results posted to the team records, LASTWEEK.DAT and the
// season's history written, and the league moved on to the next week.
//
// The files change in this order, each one whole (written beside its name,
// synced, renamed in):
//   1. QRVTEAM.BKP, QRVWEEK.BKP: the league as it was, for Restore.
//   2. QRVSEASN.CSV with this week's rows: rows of the current week are
//      not part of the season until the week is closed, so they change
//      nothing yet.
//   3. LASTWEEK.NEW, the new last-week lines, kept apart.
//   4. QRVTEAM.DAT, every team's record and the week + 1 in one save: the
//      moment the week is closed.
//   5. QRVWEEK.DAT removed (the closed week lives on in QRVWEEK.BKP, where
//      the reports find it, and cannot be posted twice).
//   6. LASTWEEK.DAT from LASTWEEK.NEW, and LASTWEEK.NEW removed.
// A kill before 4 leaves the week unclosed: FinishInterruptedClose drops
// LASTWEEK.NEW. A kill after 4 leaves it closed: FinishInterruptedClose,
// run at every start of QRV, does 5 and 6 again, telling the two apart by
// the team file's week against that of QRVTEAM.BKP made in step 1.

#include <functional>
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

// The steps of the close in order, for a test that stops it after one.
enum class CloseStep { kBackups, kHistory, kLastWeekPrepared, kTeamFile, kWeekFile, kDone };
using CloseProbe = std::function<void(CloseStep)>;

// The step of that name ("backups", "history", "lastweek", "teamfile",
// "weekfile", "done"), or nothing.
std::optional<CloseStep> CloseStepNamed(std::string_view name);

// Closes the current week of the league in the current folder, for the
// season of that year (the rows of QRVSEASN.CSV carry it). Refused, with
// nothing changed: no league, a read-only folder, a current week beyond
// 20, no QRVWEEK.DAT or one of the wrong size, a schedule that cannot be
// played (league/week_results.h), an illegal lineup of a team with a game.
// `probe` is told of each step done.
CloseResult CloseWeek(int season, const CloseProbe& probe = {});

// The season a close on this day belongs to: the year, or the year before
// up to June (the season's last games are played in the new year).
int SeasonOfToday();

// The current week of a team file (or its backup), or nothing without the
// file. Failures throw RunError.
std::optional<int> StoredWeek(std::string_view name);

// Finishes or drops what a close cut short left (see above).
void FinishInterruptedClose();

}  // namespace qrv
