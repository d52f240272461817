#include "qrv/backups.h"

#include <string>

#include "data/teamfile.h"
#include "data/week_file.h"
#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv {

namespace {

// Copies records 1 to `records` of `from` into `to`, written beside and
// renamed in (a run killed half way leaves last week's backup whole); records
// the source lacks come out as NUL bytes, which every reader takes as blank.
void CopyRecords(const char* from, const char* to, int recordLength, int records) {
  std::string bytes =
      RecordFile::OpenForReading(ResolveFileName(from), recordLength).ReadRecords(1, records);
  bytes.resize(static_cast<std::size_t>(records) * static_cast<std::size_t>(recordLength), '\0');
  ReplaceFileWith(ResolveFileName(to), bytes);
}

}  // namespace

BackupResult MakeWeekBackups() {
  BackupResult result;
  if (!FilePresent(kTeamFileName)) return result;
  result.leagueFound = true;
  {
    ErrorLabelScope label(kTeamBackupName);
    CopyRecords(kTeamFileName, kTeamBackupName, kTeamRecordLength, kTeamFileRecords);
  }
  ErrorLabelScope label(kWeekBackupName);
  if (FilePresent(kWeekFileName)) {
    CopyRecords(kWeekFileName, kWeekBackupName, kWeekRecordLength, kWeekRecordCount);
    result.weekFileCopied = true;
  } else {
    result.staleWeekBackupRemoved = DeleteFileIfExists(kWeekBackupName);
  }
  return result;
}

std::string BackupMessage(const BackupResult& result) {
  if (!result.leagueFound) return "There is no league in this folder to back up";
  if (result.weekFileCopied) return "QRVTEAM.BKP and QRVWEEK.BKP have been made";
  if (result.staleWeekBackupRemoved) {
    return "QRVTEAM.BKP made; no QRVWEEK.DAT, so the old QRVWEEK.BKP was removed";
  }
  return "QRVTEAM.BKP has been made (there is no QRVWEEK.DAT yet)";
}

}  // namespace qrv
