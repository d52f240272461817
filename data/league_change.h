#pragma once
// A roster change and its entries in the transaction log, saved as one: a
// kill at any moment leaves both files as they were or both changed, never
// a log entry without its roster change or the reverse.
//
// Two files cannot be renamed in one step, so the change goes through a
// journal, QRVCHNG.DAT, that holds every record it writes:
//
//   1. the new team file and the new log are written and synced beside the
//      old ones (a full disk or a read-only file fails here: nothing of
//      the league has changed);
//   2. the journal is put in whole (renamed in): from here the change is
//      decided;
//   3. the team file is swapped in, then the log;
//   4. the journal is removed.
//
// A kill before step 2 leaves the old files (and scratch files that the
// next start removes); a kill after it leaves the journal, and
// FinishLeagueChange, run by QRV before anything else reads the league,
// writes its records again (writing them twice changes nothing) and
// removes it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/teamfile.h"
#include "data/transaction_log.h"

namespace qrv {

inline constexpr char kChangeJournalName[] = "QRVCHNG.DAT";

struct LeagueChange {
  std::map<int, TeamImage> teamRecords;  // by record number
  LogRecords logRecords;                 // the header among them when entries are added
};

// Saves the change whole, as above. A journal left by an earlier change is
// finished first. Failures throw RunError; one before the journal is in
// leaves everything as it was, one after it leaves the journal for
// FinishLeagueChange.
void SaveLeagueChange(TeamFile& teamFile, const LeagueChange& change,
                      std::string_view logName = kTransactionLogName);

// Finishes the change of a journal left behind; false when there is none.
// A journal that is not one (cut short, or not written by this program) is
// refused with RunError 62 and left where it is, for the user to look at.
bool FinishLeagueChange(TeamFile& teamFile, std::string_view logName = kTransactionLogName);

// The journal's bytes for a change, and the change they hold (nothing for
// bytes that are not a whole journal).
std::string JournalBytes(const LeagueChange& change);
std::optional<LeagueChange> ReadJournal(std::string_view bytes);

}  // namespace qrv
