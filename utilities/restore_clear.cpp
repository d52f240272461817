/*
 * Brings back the previous week from the backup files, or empties the league for a new season,
 * each after a Y/N question whose default is N. The restore leaves the file work to
 * RestoreFromBackups and then reloads the NFL table. The clearing rewrites the team records and
 * the current week and removes the season's files in one step, and then loads the league state
 * anew from the result.
 */
#include "utilities/restore_clear.h"

#include "data/bye_file.h"
#include "data/last_week.h"
#include "data/transaction_log.h"
#include "data/week_file.h"
#include "platform/files.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

// These tie each position in kSeasonFiles to the name its own module uses, so that a renamed or
// reordered file stops the build instead of surviving the clearing.
static_assert(std::string_view(kSeasonFiles[0]) == kWeekFileName);
static_assert(std::string_view(kSeasonFiles[1]) == kWeekBackupName);
static_assert(std::string_view(kSeasonFiles[2]) == kTeamBackupName);
static_assert(std::string_view(kSeasonFiles[3]) == kTransactionLogName);
static_assert(std::string_view(kSeasonFiles[4]) == kLastWeekFileName);
static_assert(std::string_view(kSeasonFiles[5]) == kByeFileName);

// Blanking comes first because it covers the whole image; the zeros must be set after it or they
// would be wiped.
void ClearTeamImage(TeamImage& image) {
  Blank(image);
  const TeamRecord team(image);
  team.SetTotals(TeamTotals{});
  for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
    const PlayerSlot slot = team.Slot(k);
    slot.Set(PlayerSlot::kMainSlotValue, 0);
    slot.Set(PlayerSlot::kYtdPoints, 0);
  }
}

void RestorePreviousWeek(UtilityProgram& program) {
  UiSession& ui = program.ui;
  ClearWorkArea(ui);
  ui.screenName = "RESTORE WEEK";
  const FieldSpec confirm{
      25, 56, 1, "AYNY", "Are you sure you wish to restore previous week's data?", "CONFIRM"};
  if (AskLetter(program.ui, confirm, "YN", "N") != 'Y') return;
  Print(ui, 25, 1, "Now restoring previous week - please wait...              ");

  // Both failures return before the league state is touched, so what is in memory still belongs to
  // the files.
  switch (RestoreFromBackups(program.teamFile)) {
    case RestoreResult::kNoTeamBackup:
      ShowError(ui, "Backup file(s) could not be found for restore!");
      return;
    case RestoreResult::kIncompleteBackup:
      ShowError(ui, "Backup file(s) are incomplete - nothing was restored!");
      return;
    case RestoreResult::kTeamFileOnly:
    case RestoreResult::kTeamAndWeekFile:
      break;
  }
  // The whole league is as it was at the backup, team names and NFL table
  // included.
  program.league.refreshTeamList = true;
  LoadNflTable(program);
  ShowInfo(ui, "Data file(s) have been restored");
}

void ClearForNewSeason(UtilityProgram& program) {
  UiSession& ui = program.ui;
  ui.screenName = "CLEAR FILE";
  ClearWorkArea(ui);
  PrintLabel(ui, 12, 15, "Are you sure you wish to reset the file?");
  const FieldSpec confirm{12, 56, 1, "AYNY", "[Y] to reset, [N] to abort.", "CONFIRM"};
  if (AskLetter(program.ui, confirm, "YN", "N") != 'Y') return;
  Print(ui, 25, 1, "Now resetting file - please wait...                      ");

  // The teams, the week and the season's files are cleared as one step: a
  // failure or a kill part-way must not leave half a league, nor a new
  // season beside last season's backups, log and results.
  TeamFileSave save(program.teamFile);
  for (int t = 1; t <= kMaxTeams; ++t) {
    ReadRecord(program, t);
    ClearTeamImage(program.record);
    WriteRecord(program, t);
  }
  // The options record is read and written back with the current week set to 1, so the league's
  // options and scoring carry over into the new season.
  ReadRecord(program, kOptionsRecord);
  program.teamFile.Options().SetCurrentWeek(1);
  WriteRecord(program, kOptionsRecord);
  FileStep step = LeagueStep();
  // The save hands its changes to the step instead of committing alone. The removals join the same
  // step, and the Commit below must come last to carry out both together.
  save.CommitWith(step);
  for (const char* name : kSeasonFiles) step.Remove(name);
  step.Commit();

  program.league.refreshTeamList = true;
  LoadLeague(program);
  ShowInfo(ui, "File has been cleared");
}

}  // namespace qrv
