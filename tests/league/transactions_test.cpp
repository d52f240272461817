// A team's entries in the order of their joined texts, and its totals.

#include "league/transactions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace qrv {
namespace {

std::string Joined(const TransactionLine& line) {
  std::string text = std::string(line.week()) + std::string(line.description()) +
                     std::string(line.amount()) + line.paid();
  if (line.HasSecondLine()) text += line.description2();
  return text;
}

// The records as QRVLOG.DAT in the scratch folder, records 2 on, and the
// log opened on it.
TransactionLog LogOf(const test::ScratchDir& dir, const std::vector<TransactionRecord>& records) {
  TransactionRecord header;
  Blank(header.image());
  std::string bytes;
  for (const TransactionRecord& r : records) bytes.append(r.image().data(), r.image().size());
  const TransactionRecord first = HeaderWithLast(header, static_cast<int>(records.size()) + 1);
  dir.WriteFile("QRVLOG.DAT", std::string(first.image().data(), first.image().size()) + bytes);
  return OpenTransactionLog();
}

TransactionRecord Entry(int team, int week, const std::string& d1, const std::string& amount,
                        char paid, const std::string& d2) {
  TransactionRecord record = MakeTransaction(team, week, d1, amount, d2);
  record.Set(TransactionRecord::kPaid, paid);
  return record;
}

// The record's joined text as the report orders them, read through the
// record's own fields (NUL bytes as blanks).
std::string JoinedOf(const TransactionRecord& r) {
  const auto text = [&r](NumberField f) { return r.Get(TextField{f.offset, f.width}); };
  std::string joined = text(TransactionRecord::kWeek) + r.Get(TransactionRecord::kDescription1) +
                       text(TransactionRecord::kAmount) + r.Get(TransactionRecord::kPaid);
  if (!r.IsBlank(TransactionRecord::kDescription2))
    joined += r.Get(TransactionRecord::kDescription2);
  return joined;
}

// Few letters, some above 127 and a NUL, so that equal prefixes and bytes
// that sort differently as signed and unsigned are common. Each team's
// lines are its entries of the week asked (every week for 0) in the order
// of their joined texts; its totals are over every week.
TEST(Ledger, OrderOfJoinedTexts) {
  std::mt19937 random(7);
  const std::string letters("AB a\xE9\x82\0", 7);
  auto text = [&](int most) {
    std::string t;
    for (int n = static_cast<int>(random() % (most + 1)); n > 0; --n) {
      t += letters[random() % letters.size()];
    }
    return t;
  };
  std::vector<TransactionRecord> records;
  for (int i = 0; i < 3000; ++i) {
    records.push_back(Entry(1 + static_cast<int>(random() % 3), 1 + static_cast<int>(random() % 3),
                            text(3), random() % 2 ? "10.00" : " 5.00", "YN\xE9"[random() % 3],
                            random() % 3 ? "" : text(2)));
  }
  const test::ScratchDir dir;
  for (const int week : {0, 2}) {
    const std::vector<TeamLedger> ledgers = CollectLedgers(LogOf(dir, records), 3, week);
    ASSERT_EQ(ledgers.size(), 3u);
    for (int team = 1; team <= 3; ++team) {
      const TeamLedger& ledger = ledgers[static_cast<std::size_t>(team - 1)];
      std::vector<std::string> expected;
      long long paid = 0, unpaid = 0;
      for (const TransactionRecord& r : records) {
        if (r.team() != team) continue;
        (r.paid() ? paid : unpaid) += r.amountCents();
        if (week == 0 || r.week() == week) expected.push_back(JoinedOf(r));
      }
      std::sort(expected.begin(), expected.end());
      std::vector<std::string> got;
      for (const TransactionLine& line : ledger.lines) got.push_back(Joined(line));
      EXPECT_EQ(got, expected) << team << " week " << week;
      EXPECT_EQ(ledger.totalPaid, paid);
      EXPECT_EQ(ledger.totalUnpaid, unpaid);
    }
  }
}

// Records as written read their team and week through the quick path, and
// any other bytes as numeric text reads them.
TEST(Ledger, TeamAndWeekAsNumericText) {
  struct Case {
    const char* field;
    int value;
  };
  const Case cases[] = {{" 7", 7}, {"07", 7}, {"7 ", 7}, {"  ", 0}, {"-3", -3}, {"1x", 1}};
  for (const Case& c : cases) {
    TransactionRecord record;
    record.Set(TextField{TransactionRecord::kTeam.offset, 2}, std::string(c.field));
    record.Set(TextField{TransactionRecord::kWeek.offset, 2}, std::string(c.field));
    EXPECT_EQ(record.team(), c.value) << c.field;
    EXPECT_EQ(record.week(), c.value) << c.field;
  }
}

}  // namespace
}  // namespace qrv
