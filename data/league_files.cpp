/*
 * Tells whether the last part of a path is a name reserved in the league folder, and what that
 * name stands for. A table pairs wildcard patterns with role texts, and the lookup walks it from
 * the top. Most patterns are the constants the other headers define, so a changed constant carries
 * over here.
 */
#include "data/league_files.h"

#include "data/bye_file.h"
#include "data/handoff.h"
#include "data/last_week.h"
#include "data/league_step.h"
#include "data/schedule_template.h"
#include "data/season_history.h"
#include "data/teamfile.h"
#include "data/transaction_log.h"
#include "data/week_file.h"
#include "platform/files.h"
#include "platform/trimmed.h"

namespace qrv {

namespace {

struct OwnName {
  std::string_view pattern;  // a DOS wildcard
  std::string_view role;
};

// The first match wins, so where two patterns overlap the narrower one has to come first.
constexpr OwnName kOwnNames[] = {
    {kTeamFileName, "the team file"},
    {kTeamBackupName, "the team file's backup"},
    {kWeekFileName, "the week detail file"},
    {kWeekBackupName, "the week detail file's backup"},
    {kByeFileName, "the bye-week file"},
    {kTransactionLogName, "the transaction log"},
    {kLastWeekFileName, "the last-week file"},
    {kSeasonHistoryName, "the season's history"},
    {kHandOffFileName, "the hand-off file"},
    {kScheduleTemplateName, "the schedule templates"},
    {kStepJournalName, "the step journal"},
    {"QRV.HLP", "a help file"},
    {"QRVDRAFT.HLP", "a help file"},
    {"*.NOT", "a note file"},
    {kReportScratchName, "the report viewer's scratch file"},
    {kHelpScratchName, "the help viewer's scratch file"},
    {kPoolPathFileName, "the player pool's roster path"},
    {kPagesFolderFileName, "the league pages' folder note"},
    {"QRV", "a program"},
    {"QRVUTL", "a program"},
    {"QRVRPT", "a program"},
    {"QRVIMPRT", "a program"},
    {"QRVSTATS", "a program"},
};

}  // namespace

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string_view LeagueOwnNameRole(std::string_view path) {
  // The printer and report files are opened without the blanks around
  // their names.
  const std::string_view name = Trimmed(path.substr(path.find_last_of('/') + 1));
  for (const OwnName& own : kOwnNames) {
    if (WildcardMatch(own.pattern, name)) return own.role;
  }
  return {};
}

}  // namespace qrv
