#include "league/transactions.h"

#include <algorithm>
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

// Sorted by their texts in byte order: by week, then description.
void SortLines(std::vector<TransactionLine>& lines) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) keys.emplace_back(lines[i].SortText(), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TransactionLine> sorted;
  sorted.reserve(lines.size());
  for (const auto& key : keys) sorted.push_back(std::move(lines[key.second]));
  lines = std::move(sorted);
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

std::string TransactionLine::SortText() const {
  std::string text = week + description + amount + paid;
  if (HasSecondLine()) text += description2;
  return text;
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

TeamLedger CollectTeamLedger(const std::vector<TransactionRecord>& records, int team, int week) {
  TeamLedger ledger;
  for (const TransactionRecord& record : records) {
    if (record.team() != team) continue;
    (record.paid() ? ledger.totalPaid : ledger.totalUnpaid) += record.amountCents();
    if (week == 0 || record.week() == week) ledger.lines.push_back(LineOf(record));
  }
  SortLines(ledger.lines);
  return ledger;
}

}  // namespace qrv
