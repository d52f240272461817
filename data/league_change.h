#pragma once
// A roster change and its entries in the transaction log, saved as one: a
// kill at any moment leaves both files as they were or both changed, never
// a log entry without its roster change or the reverse.
//
// The change is a step of the league's files (data/league_step.h), its
// journal QRVSTEP.DAT:
//
//   1. the new team file and the new log are written and synced beside the
//      old ones (a full disk or a read-only file fails here: nothing of
//      the league has changed);
//   2. the journal, naming both new files, is put in whole: from here the
//      change is decided;
//   3. the team file is renamed in, then the log;
//   4. the journal is removed.
//
// A kill before step 2 leaves the old files (and new files that the next
// start removes); a kill after it leaves the journal, and TidyLeagueFolder,
// run first by every program that opens the league, renames in what is left
// of it. A change of one file alone is that file's replacement, no journal.

#include <map>
#include <string_view>

#include "data/teamfile.h"
#include "data/transaction_log.h"

namespace qrv {

struct LeagueChange {
  std::map<int, TeamImage> teamRecords;  // by record number
  LogRecords logRecords;                 // the header among them when entries are added
};

// Saves the change whole, as above. Failures throw RunError; one before the
// journal is in leaves everything as it was, one after it leaves the
// journal for the next start to finish.
void SaveLeagueChange(TeamFile& teamFile, const LeagueChange& change,
                      std::string_view logName = kTransactionLogName);

}  // namespace qrv
