#pragma once
// The transaction log as the Transactions screen lists and changes it:
// plain functions on its records, numbered as the log numbers them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/transaction_log.h"

namespace qrv {

// One entry as the screen holds it: its record number in the log.
struct LoggedEntry {
  int number;
  TransactionRecord record;
};

// The log's entries (records 2 to the header's number) numbered.
std::vector<LoggedEntry> NumberEntries(const std::vector<TransactionRecord>& records);

// The entries of `team` (0: every team's; a void entry is no team's and
// never listed) in `week` (0: every week), in log order.
std::vector<int> ListedEntries(const std::vector<LoggedEntry>& entries, int team, int week);

// The list line of an entry: team, week, first description line, amount,
// paid flag.
std::string ListLine(const TransactionRecord& record);

void SetPaid(TransactionRecord& record, bool paid);
// A void entry belongs to no team: its team number becomes 0.
void VoidEntry(TransactionRecord& record);

}  // namespace qrv
