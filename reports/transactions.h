#pragma once
// The transaction report's pages, apart from its questions: the entries of
// QRVLOG.DAT for one team or all, for one week or all, with each team's
// paid and unpaid totals over the whole season.

#include <string>
#include <string_view>
#include <vector>

#include "data/transaction_log.h"
#include "league/transactions.h"
#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

// The 20-character team name of the team's label ("01 - " and the name);
// blanks for a team without a label.
std::string TeamNameOfLabel(const ReportSettings& settings, int team);

struct TeamTransactions {
  std::string name;  // 20
  TeamLedger ledger;
};

struct TransactionSheet {
  std::string title;
  std::vector<TeamTransactions> teams;
};

// The teams firstTeam to lastTeam with their entries of `week` (0: every
// week) sorted, and their totals.
TransactionSheet CollectTransactions(const ReportSettings& settings, const TransactionLog& log,
                                     int firstTeam, int lastTeam, int week);

// One copy: the title, then each team's heading, entries and totals, a new
// page (form feed, title and the team's heading) once 80 lines are on it.
void WriteTransactions(ReportOutput& output, const TransactionSheet& sheet);

}  // namespace qrv
