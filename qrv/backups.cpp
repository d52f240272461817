/*
 * Makes the two week backups by copying fixed-length records, then words the outcome for the user.
 * MakeWeekBackups looks for the team file first and returns at once without it; it then copies the
 * team file and either copies the week file or deletes its old backup. The flags it sets in
 * BackupResult are what BackupMessage picks its sentence from.
 */
#include "qrv/backups.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include "data/teamfile.h"
#include "data/week_file.h"
#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "platform/run_error.h"

namespace qrv {

namespace {

// Copies records 1 to `records` of `from` into a fresh `to`; records the
// source lacks come out as NUL bytes, which every reader takes as blank.
template <int kLength>
void CopyRecords(const char* from, const char* to, int records) {
  const std::string target = ResolveFileName(to);
  const std::string partial = target + ".NEW";
  try {
    RecordFile source = RecordFile::Open(ResolveFileName(from), kLength);
    RecordFile copy = RecordFile::Create(partial, kLength);
    std::array<char, kLength> record{};
    for (int n = 1; n <= records; ++n) {
      source.Read(n, record);
      copy.Write(n, record);
    }
    // Closing inside the try means that a RunError from Close also removes the partial file and
    // leaves the old backup alone.
    copy.Close();
    source.Close();
  } catch (const RunError&) {
    std::remove(partial.c_str());
    throw;
  }
  if (std::rename(partial.c_str(), target.c_str()) != 0) {
    // std::remove may change errno, so the rename's code is kept for ThrowErrno.
    const int err = errno;
    std::remove(partial.c_str());
    errno = err;
    ThrowErrno(target);
  }
}

}  // namespace

BackupResult MakeWeekBackups() {
  BackupResult result;
  if (!FilePresent(kTeamFileName)) return result;
  result.leagueFound = true;
  {
    // The inner block ends this label's scope before the week file's label begins.
    ErrorLabelScope label(kTeamBackupName);
    CopyRecords<kTeamRecordLength>(kTeamFileName, kTeamBackupName, kTeamFileRecords);
  }
  ErrorLabelScope label(kWeekBackupName);
  if (FilePresent(kWeekFileName)) {
    CopyRecords<kWeekRecordLength>(kWeekFileName, kWeekBackupName, kWeekRecordCount);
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
