#include "league/transactions.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/error_label.h"
#include "platform/files.h"

namespace qrv {

namespace {

constexpr int kMoneyWidth = 7;

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string TextOf(const TransactionRecord& record, NumberField field) {
  return record.Get(TextField{field.offset, field.width});
}

TransactionLine LineOf(const TransactionRecord& record) {
  return {TextOf(record, TransactionRecord::kWeek), record.Get(TransactionRecord::kDescription1),
          TextOf(record, TransactionRecord::kAmount), record.Get(TransactionRecord::kPaid),
          record.Get(TransactionRecord::kDescription2)};
}

std::string_view SecondText(const TransactionLine& line) {
  return line.HasSecondLine() ? std::string_view(line.description2) : std::string_view();
}

// The order of the entries' joined texts without joining them: the week,
// description and amount have fixed widths, so comparing the fields in
// turn is comparing the joined texts (bytes as unsigned, as strings
// compare).
bool SortsBefore(const TransactionLine& a, const TransactionLine& b) {
  if (const int c = a.week.compare(b.week)) return c < 0;
  if (const int c = a.description.compare(b.description)) return c < 0;
  if (const int c = a.amount.compare(b.amount)) return c < 0;
  if (a.paid != b.paid) {
    return static_cast<unsigned char>(a.paid) < static_cast<unsigned char>(b.paid);
  }
  return SecondText(a) < SecondText(b);
}

// Sorted by their texts in byte order: by week, then description.
void SortLines(std::vector<TransactionLine>& lines) {
  std::stable_sort(lines.begin(), lines.end(), SortsBefore);
}

}  // namespace

std::string MoneyText(long long hundredths) {
  const bool negative = hundredths < 0;
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(hundredths)
                                                : static_cast<unsigned long long>(hundredths);
  const unsigned long long units = magnitude / 100;
  const auto cents = static_cast<int>(magnitude % 100);
  // No digit before the point for less than one unit: "    .05".
  std::string text = negative ? "-" : "";
  if (units > 0) text += std::to_string(units);
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  const int width = static_cast<int>(text.size());
  return width < kMoneyWidth
             ? std::string(static_cast<std::size_t>(kMoneyWidth - width), ' ') + text
             : text;
}

bool TransactionLine::HasSecondLine() const { return !IsBlank(description2); }

std::vector<TransactionRecord> ReadTransactionLogIfPresent() {
  if (!FilePresent(kTransactionLogName)) return {};
  ErrorLabelScope label("QRVLOG");
  // Read only: a league folder (or log) that may not be written is still
  // reported on.
  const TransactionLog log{
      RecordFile::OpenForReading(kTransactionLogName, kTransactionRecordLength)};
  return ReadTransactionRecords(log);
}

std::vector<TeamLedger> CollectLedgers(const std::vector<TransactionRecord>& records, int teams,
                                       int week) {
  std::vector<TeamLedger> ledgers(static_cast<std::size_t>(std::max(teams, 0)));
  for (const TransactionRecord& record : records) {
    const int team = record.team();
    if (team < 1 || team > teams) continue;
    TeamLedger& ledger = ledgers[static_cast<std::size_t>(team - 1)];
    (record.paid() ? ledger.totalPaid : ledger.totalUnpaid) += record.amountCents();
    if (week == 0 || record.week() == week) ledger.lines.push_back(LineOf(record));
  }
  for (TeamLedger& ledger : ledgers) SortLines(ledger.lines);
  return ledgers;
}

}  // namespace qrv
