/*
 * Keeps log entries paired with their record numbers, filters them by team and week and formats or
 * alters single records; ListedEntries returns positions in the vector from NumberEntries, which a
 * caller indexes to reach an entry and the number it is saved under.
 */
#include "qrv/transaction_entries.h"

#include "platform/numeric_text.h"

namespace qrv {

std::vector<LoggedEntry> NumberEntries(const std::vector<TransactionRecord>& records) {
  std::vector<LoggedEntry> entries;
  int number = 2;  // record 1 is the header
  for (const TransactionRecord& record : records) entries.push_back({number++, record});
  return entries;
}

std::vector<int> ListedEntries(const std::vector<LoggedEntry>& entries, int team, int week) {
  std::vector<int> listed;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const TransactionRecord& record = entries[static_cast<std::size_t>(i)].record;
    // Tested before the filters, because a requested team of 0 means all teams and would let void
    // entries through.
    if (record.team() == 0) continue;
    if (team != 0 && record.team() != team) continue;
    if (week != 0 && record.week() != week) continue;
    listed.push_back(i);
  }
  return listed;
}

std::string ListLine(const TransactionRecord& record) {
  return record.Get(TextField{0, 2}) + " " + record.Get(TextField{2, 2}) + " " +
         record.Get(TransactionRecord::kDescription1) + " " +
         record.Get(TextField{TransactionRecord::kAmount.offset, 5}) + " " +
         (record.paid() ? 'Y' : 'N');
}

void SetPaid(TransactionRecord& record, bool paid) {
  record.Set(TransactionRecord::kPaid, paid ? 'Y' : 'N');
}

void VoidEntry(TransactionRecord& record) { record.Set(TransactionRecord::kTeam, 0); }

}  // namespace qrv
