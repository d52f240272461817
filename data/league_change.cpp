/*
 * Saves roster records and log entries through one file step, with each replacement prepared
 * before Commit is reached. A part without records adds nothing to the step, and when both are
 * empty no step is made.
 */
#include "data/league_change.h"

#include "data/league_step.h"
#include "platform/error_label.h"
#include "platform/replace_file.h"

namespace qrv {

namespace {

constexpr char kTeamLabel[] = "VORTANE";
constexpr char kLogLabel[] = "QRVLOG";

// The log anew with the change's records placed, written beside the old one.
FileReplacement PrepareLog(const LogRecords& records, std::string_view logName) {
  ErrorLabelScope label(kLogLabel);
  // The opened log is a temporary that ends with this statement; only its bytes go on to
  // PlaceTransactions.
  const std::string bytes = OpenTransactionLog(logName).file.ReadAll();
  FileReplacement log(logName);
  log.Write(PlaceTransactions(bytes, records));
  return log;
}

}  // namespace

void SaveLeagueChange(TeamFile& teamFile, const LeagueChange& change, std::string_view logName) {
  if (change.teamRecords.empty() && change.logRecords.empty()) return;
  FileStep step = LeagueStep();
  if (!change.teamRecords.empty()) {
    step.Replace(PrepareTeamRecords(teamFile, change.teamRecords), teamFile.file.handle().get(),
                 kTeamLabel);
  }
  if (!change.logRecords.empty())
    step.Replace(PrepareLog(change.logRecords, logName), nullptr, kLogLabel);
  step.Commit();
}

}  // namespace qrv
