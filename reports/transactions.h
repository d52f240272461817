#pragma once
// The transaction report's pages, apart from its questions: the entries of
// QRVLOG.DAT for one team or all, for one week or all, with each team's
// paid and unpaid totals over the whole season.

#include <string>
#include <string_view>
#include <vector>

#include "data/transaction_log.h"
#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

// A total in hundredths as the totals line shows it: "  12.50", "    .05",
// "    .00"; a negative total keeps its sign ("   -.05"), and a total too
// wide for the 7 characters is printed whole, wider.
std::string MoneyText(long long hundredths);

// The 20-character team name of the team's label ("01 - " and the name);
// blanks for a team without a label.
std::string TeamNameOfLabel(const ReportSettings& settings, int team);

// One listed entry of the log, in the order the report sorts them.
struct TransactionLine {
  std::string week;          // 2, as the log holds it
  std::string description;   // 50
  std::string amount;        // 5, as the log holds it
  char paid = ' ';           // "Y" paid
  std::string description2;  // 50; blank: the entry takes one line

  // The week, description, amount, paid flag and the second description
  // when there is one: the text the lines are sorted by.
  std::string SortText() const;
  bool HasSecondLine() const;
};

struct TeamTransactions {
  std::string name;  // 20
  std::vector<TransactionLine> lines;
  // Hundredths, over every week of the team's entries.
  long long totalPaid = 0;
  long long totalUnpaid = 0;
};

struct TransactionSheet {
  std::string title;
  std::vector<TeamTransactions> teams;
};

// The teams firstTeam to lastTeam with their entries of `week` (0: every
// week) sorted, and their totals.
TransactionSheet CollectTransactions(const ReportSettings& settings,
                                     const std::vector<TransactionRecord>& records, int firstTeam,
                                     int lastTeam, int week);

// One copy: the title, then each team's heading, entries and totals, a new
// page (form feed, title and the team's heading) once 80 lines are on it.
void WriteTransactions(ReportOutput& output, const TransactionSheet& sheet);

}  // namespace qrv
