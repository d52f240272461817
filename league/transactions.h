#pragma once
// A team's transactions as the league sums them: the entries of QRVLOG.DAT
// of one week or all, in the order of their texts, and the paid and unpaid
// totals over the whole season. The Transaction report and the league
// pages read the log with these same functions.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/transaction_log.h"

namespace qrv {

// A total in hundredths as the totals line shows it: "  12.50", "    .05",
// "    .00"; a negative total keeps its sign ("   -.05"), and a total too
// wide for the 7 characters is printed whole, wider.
std::string MoneyText(long long hundredths);

// One listed entry of the log: the bytes of its record from the week to
// the second description, NUL bytes read as blanks, kept in place so that
// a long log's entries cost no allocation each.
class TransactionLine {
 public:
  explicit TransactionLine(const TransactionRecord& record);

  // As the log holds them: the week (2), the description (50), the amount
  // (5), the paid flag ("Y" paid) and the second description (50; blank:
  // the entry takes one line).
  std::string_view week() const { return Text(TransactionRecord::kWeek); }
  std::string_view description() const { return Text(TransactionRecord::kDescription1); }
  std::string_view amount() const { return Text(TransactionRecord::kAmount); }
  char paid() const { return text_[kPaidAt]; }
  std::string_view description2() const { return Text(TransactionRecord::kDescription2); }
  bool HasSecondLine() const { return hasSecondLine_; }

  // The week, description, amount and paid flag as they stand in a row,
  // at fixed widths: the joined text up to the second description.
  std::string_view FixedText() const {
    return {text_.data(), static_cast<std::size_t>(kPaidAt + 1)};
  }

 private:
  static constexpr int kFirst = TransactionRecord::kWeek.offset;
  static constexpr int kLength = TransactionRecord::kDescription2.end() - kFirst;
  static constexpr int kPaidAt = TransactionRecord::kPaid.offset - kFirst;
  template <class Field>
  std::string_view Text(Field field) const {
    return {text_.data() + (field.offset - kFirst), static_cast<std::size_t>(field.width)};
  }

  std::array<char, kLength> text_;
  bool hasSecondLine_;
};

// The order the report lists the lines in: their texts joined (week,
// description, amount, paid flag and the second description when there is
// one) compared in byte order, bytes as unsigned; below 0, 0 or above 0.
int Compare(const TransactionLine& a, const TransactionLine& b);

// One team's entries and totals.
struct TeamLedger {
  // In the order of Compare; entries of the same text in log order.
  std::vector<TransactionLine> lines;
  // Hundredths, over every week of the team's entries.
  long long totalPaid = 0;
  long long totalUnpaid = 0;
};

// Teams 1 to `teams`, each with its entries of `week` (0: every week),
// sorted, and its totals (element t - 1 for team t), gathered as the log
// is read: entries of no team or a team beyond are left out, and only the
// entries listed are kept.
std::vector<TeamLedger> CollectLedgers(const TransactionLog& log, int teams, int week);
// CollectLedgers over QRVLOG.DAT when the league has a log; a league
// without one has no transactions yet, and the folder is left as it was
// found.
std::vector<TeamLedger> CollectLedgersIfLogged(int teams, int week);

}  // namespace qrv
