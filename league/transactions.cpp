#include "league/transactions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

#include "platform/error_label.h"
#include "platform/files.h"

namespace qrv {

namespace {

constexpr int kMoneyWidth = 7;

// A line's place in the order: the first bytes of its joined text as
// big-endian numbers, which compare as the bytes do (most lines differ
// there), and the line it stands for.
struct SortKey {
  std::array<std::uint64_t, 3> leading;
  std::uint32_t index;
};

static_assert(sizeof(SortKey::leading) <=
              TransactionRecord::kPaid.end() - TransactionRecord::kWeek.offset);

SortKey KeyOf(const TransactionLine& line, std::uint32_t index) {
  const std::string_view text = line.FixedText();
  SortKey key{{}, index};
  std::size_t at = 0;
  for (std::uint64_t& word : key.leading) {
    for (std::size_t end = at + sizeof word; at < end; ++at) {
      word = word << 8 | static_cast<unsigned char>(text[at]);
    }
  }
  return key;
}

// Moves each line once to where `order` (the log index of the line that
// belongs at each place) puts it, following the cycles of the permutation.
void Arrange(std::vector<TransactionLine>& lines, std::vector<std::uint32_t>& order) {
  for (std::uint32_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    const TransactionLine held = lines[start];
    std::uint32_t place = start;
    for (std::uint32_t from = order[place]; from != start; from = order[place]) {
      lines[place] = lines[from];
      order[place] = place;
      place = from;
    }
    lines[place] = held;
    order[place] = place;
  }
}

// In the order of Compare, equal texts in log order: the keys are sorted,
// not the lines (a hundred bytes each), by a merge sort, which took half
// the time of std::sort on a long log's keys.
void SortLines(std::vector<TransactionLine>& lines) {
  std::vector<SortKey> keys;
  keys.reserve(lines.size());
  for (std::uint32_t i = 0; i < lines.size(); ++i) keys.push_back(KeyOf(lines[i], i));
  std::stable_sort(keys.begin(), keys.end(), [&lines](const SortKey& a, const SortKey& b) {
    for (std::size_t w = 0; w < a.leading.size(); ++w) {
      if (a.leading[w] != b.leading[w]) return a.leading[w] < b.leading[w];
    }
    return Compare(lines[a.index], lines[b.index]) < 0;
  });
  std::vector<std::uint32_t> order;
  order.reserve(keys.size());
  for (const SortKey& key : keys) order.push_back(key.index);
  Arrange(lines, order);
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

TransactionLine::TransactionLine(const TransactionRecord& record) {
  std::copy_n(record.image().begin() + kFirst, kLength, text_.begin());
  if (std::memchr(text_.data(), '\0', text_.size()) != nullptr) {
    std::replace(text_.begin(), text_.end(), '\0', ' ');
  }
  const std::string_view second = description2();
  hasSecondLine_ = second.find_first_not_of(' ') != std::string_view::npos;
}

int Compare(const TransactionLine& a, const TransactionLine& b) {
  if (const int c = a.FixedText().compare(b.FixedText())) return c;
  const std::string_view secondA = a.HasSecondLine() ? a.description2() : std::string_view();
  const std::string_view secondB = b.HasSecondLine() ? b.description2() : std::string_view();
  return secondA.compare(secondB);
}

std::vector<TeamLedger> CollectLedgers(const TransactionLog& log, int teams, int week) {
  std::vector<TeamLedger> ledgers(static_cast<std::size_t>(std::max(teams, 0)));
  // Room for an even share of the log: a long log's lines then find their
  // place without being copied as a team's list grows (room never written
  // costs address space, not memory).
  if (teams > 0) {
    const auto share = static_cast<std::size_t>(TransactionRecordsToRead(log) / teams + 1);
    for (TeamLedger& ledger : ledgers) ledger.lines.reserve(share);
  }
  ForEachTransactionRecord(log, [&ledgers, teams, week](const TransactionRecord& record) {
    const int team = record.team();
    if (team < 1 || team > teams) return;
    TeamLedger& ledger = ledgers[static_cast<std::size_t>(team - 1)];
    (record.paid() ? ledger.totalPaid : ledger.totalUnpaid) += record.amountCents();
    if (week == 0 || record.week() == week) ledger.lines.emplace_back(record);
  });
  for (TeamLedger& ledger : ledgers) SortLines(ledger.lines);
  return ledgers;
}

std::vector<TeamLedger> CollectLedgersIfLogged(int teams, int week) {
  if (!FilePresent(kTransactionLogName)) {
    return std::vector<TeamLedger>(static_cast<std::size_t>(std::max(teams, 0)));
  }
  ErrorLabelScope label("QRVLOG");
  // Read only: a league folder (or log) that may not be written is still
  // reported on.
  const TransactionLog log{
      RecordFile::OpenForReading(kTransactionLogName, kTransactionRecordLength)};
  return CollectLedgers(log, teams, week);
}

}  // namespace qrv
