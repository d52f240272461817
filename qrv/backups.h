#pragma once
// The week backups: the state of the league before the next week's work,
// which the utilities can restore and the reports fall back on.

#include <string>

namespace qrv {

struct BackupResult {
  bool leagueFound = false;             // there was a QRVTEAM.DAT to back up
  bool weekFileCopied = false;          // QRVWEEK.DAT went to QRVWEEK.BKP
  bool staleWeekBackupRemoved = false;  // no week file: the older QRVWEEK.BKP went
};

// Copies the team file's first 25 records to QRVTEAM.BKP and the week
// file's 352 records to QRVWEEK.BKP, in the current directory. Without a
// week file an older QRVWEEK.BKP is removed, so that the two backups always
// describe the same week. Each backup is written beside its final name and
// then put in place, so a failure leaves the previous backup whole. Failures
// throw RunError.
BackupResult MakeWeekBackups();

// What the commissioner is told afterwards (ShowInfo adds ".  [ENTER]").
std::string BackupMessage(const BackupResult& result);

}  // namespace qrv
