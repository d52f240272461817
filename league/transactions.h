#pragma once
// A team's transactions as the league sums them: the entries of QRVLOG.DAT
// of one week or all, in the order of their texts, and the paid and unpaid
// totals over the whole season. The Transaction report and the league
// pages read the log with these same functions.

#include <string>
#include <vector>

#include "data/transaction_log.h"

namespace qrv {

// A total in hundredths as the totals line shows it: "  12.50", "    .05",
// "    .00"; a negative total keeps its sign ("   -.05"), and a total too
// wide for the 7 characters is printed whole, wider.
std::string MoneyText(long long hundredths);

// One listed entry of the log, in the order the report sorts them.
struct TransactionLine {
  std::string week;          // 2, as the log holds it
  std::string description;   // 50
  std::string amount;        // 5, as the log holds it
  char paid = ' ';           // "Y" paid
  std::string description2;  // 50; blank: the entry takes one line

  bool HasSecondLine() const;
};

// One team's entries and totals.
struct TeamLedger {
  // In byte order of their texts: the week, description, amount, paid
  // flag and the second description when there is one, joined; entries of
  // the same text in log order.
  std::vector<TransactionLine> lines;
  // Hundredths, over every week of the team's entries.
  long long totalPaid = 0;
  long long totalUnpaid = 0;
};

// The transaction records of QRVLOG.DAT (ReadTransactionRecords) when the
// league has a log; a league without one has no transactions yet, and the
// folder is left as it was found.
std::vector<TransactionRecord> ReadTransactionLogIfPresent();

// Teams 1 to `teams`, each with its entries of `week` (0: every week),
// sorted, and its totals, in one pass over the log (element t - 1 for team
// t); entries of no team or a team beyond are left out.
std::vector<TeamLedger> CollectLedgers(const std::vector<TransactionRecord>& records, int teams,
                                       int week);

}  // namespace qrv
