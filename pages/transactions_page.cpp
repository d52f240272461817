// transactions.html and transactions.csv: every team's entries of the
// transaction log, with the paid and unpaid totals the Transaction report
// sums.

#include <string>
#include <vector>

#include "league/transactions.h"
#include "pages/html.h"
#include "pages/pages.h"
#include "pages/text.h"

namespace qrv {

namespace {

// Anything but a capital Y, a blank included, reads as unpaid.
std::string PaidText(char paid) { return paid == 'Y' ? "yes" : "no"; }

// Each line is escaped on its own and the break added afterwards, so the tag stays markup while a
// "<" in the log shows as text.
std::string DescriptionHtml(const TransactionLine& line) {
  std::string html = HtmlOf(line.description());
  if (line.HasSecondLine()) html += "<br>" + HtmlOf(line.description2());
  return html;
}

}  // namespace

std::string TransactionsPage(const LeagueView& league) {
  std::string body;
  if (league.teams.empty()) body = ParagraphHtml("The league has no teams yet.");
  for (int t = 1; t <= league.TeamCount(); ++t) {
    // Teams count from 1 and ledgers from 0: team 1 reads ledgers[0]. There must be a ledger for
    // every team up to TeamCount().
    const TeamLedger& ledger = league.ledgers[static_cast<std::size_t>(t - 1)];
    const std::string name = HtmlOf(league.TeamName(t));
    body += "<section>\n<h2>" + name + "</h2>\n";
    HtmlTable table;
    table.caption = "Transactions of " + name;
    table.headings = {"Week", "Amount", "Paid", "Description"};
    table.numeric = {true, true, false, false};
    for (const TransactionLine& line : ledger.lines) {
      table.rows.push_back({HtmlOf(line.week()), HtmlOf(line.amount()), PaidText(line.paid()),
                            DescriptionHtml(line)});
    }
    body += table.rows.empty() ? ParagraphHtml("No transactions.") : TableHtml(table);
    // The totals come ready from the ledger and are not summed from the rows above; Utf8Of drops
    // blanks at either end of the amounts.
    body += ParagraphHtml("Total paid: " + Utf8Of(MoneyText(ledger.totalPaid)) +
                          ", unpaid: " + Utf8Of(MoneyText(ledger.totalUnpaid)));
    body += "</section>\n";
  }
  return PageHtml(league, "transactions.html", "Transactions", body);
}

// One row for each transaction, so a team without any does not appear, and a league without teams
// gives the heading row alone. Values are converted but not HTML-escaped; CsvRow does the quoting.
std::string TransactionsCsv(const LeagueView& league) {
  std::string csv =
      CsvRow({"team", "name", "week", "amount", "paid", "description", "description_2"});
  for (int t = 1; t <= league.TeamCount(); ++t) {
    const std::string name = Utf8Of(league.TeamName(t));
    for (const TransactionLine& line : league.ledgers[static_cast<std::size_t>(t - 1)].lines) {
      // The second description is written without asking HasSecondLine, which keeps every row at
      // the heading's seven columns.
      csv +=
          CsvRow({std::to_string(t), name, Utf8Of(line.week()), Utf8Of(line.amount()),
                  PaidText(line.paid()), Utf8Of(line.description()), Utf8Of(line.description2())});
    }
  }
  return csv;
}

}  // namespace qrv
