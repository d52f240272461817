// Writing the transaction log: new entries against bytes laid out by hand
// from the record layout, amounts in the five characters, the header's
// number and its limit.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/transaction_log.h"
#include "platform/run_error.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Bytes(const TransactionRecord& record) {
  return std::string(record.image().data(), record.image().size());
}

TEST(LogWrites, EntryAsLaidOut) {
  const std::string expected = " 712" + Padded("Added Randy Moss, WR MIN", 50) + "10.00" + "N" +
                               Padded("paid at the draft", 50) + std::string(18, ' ');
  EXPECT_EQ(Bytes(MakeTransaction(7, 12, "Added Randy Moss, WR MIN", "10.00", "paid at the draft")),
            expected);
  // Too long a text is cut at its field, so the amount stays in place.
  const TransactionRecord cut = MakeTransaction(16, 1, std::string(60, 'x'), " 2.5");
  EXPECT_EQ(Bytes(cut), "16 1" + std::string(50, 'x') + "  2.5N" + std::string(68, ' '));
}

TEST(LogWrites, AppendsAfterHeaderNumber) {
  ScratchDir dir;
  const std::string header = "00003" + std::string(123, 'h');  // its unused bytes kept
  dir.WriteFile("QRVLOG.DAT", header + std::string(2 * 128, 'e'));
  const TransactionLog log = OpenTransactionLog();
  const LogRecords records = AppendedTransactions(
      log, {MakeTransaction(1, 1, "one", "1.00"), MakeTransaction(2, 1, "two", "2.00")});
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(Bytes(records.at(1)), "00005" + std::string(123, 'h'));
  EXPECT_EQ(records.at(4).team(), 1);
  EXPECT_EQ(records.at(5).team(), 2);
  // Record 3 (the old last one) stays; the file grows by the two entries.
  const std::string placed = PlaceTransactions(dir.ReadFile("QRVLOG.DAT"), records);
  EXPECT_EQ(placed.size(), 5u * 128u);
  EXPECT_EQ(placed.substr(256, 128), std::string(128, 'e'));
  EXPECT_EQ(placed.substr(384, 128), Bytes(records.at(4)));
}

TEST(LogWrites, NewLogFirstIsRecord2) {
  ScratchDir dir;
  const TransactionLog log = OpenTransactionLog();  // "00002", record 2 not there yet
  const LogRecords records = AppendedTransactions(log, {MakeTransaction(1, 1, "one", "1.00")});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Bytes(records.at(1)), "00002" + std::string(123, ' '));
  EXPECT_EQ(records.at(2).team(), 1);
}

TEST(LogWrites, PastTheEndPadsBlank) {
  TransactionRecord one = MakeTransaction(3, 2, "late", "1.00");
  const std::string placed = PlaceTransactions("00002", {{3, one}});
  EXPECT_EQ(placed.substr(0, 256), "00002" + std::string(251, ' '));
  EXPECT_EQ(placed.substr(256), Bytes(one));
}

TEST(LogWrites, RefusedPast99999) {
  ScratchDir dir;
  dir.WriteFile("QRVLOG.DAT", "99998" + std::string(123, ' '));
  std::filesystem::resize_file(dir.path() / "QRVLOG.DAT", 99998 * 128);  // sparse, no team's
  const TransactionLog log = OpenTransactionLog();
  const TransactionRecord entry = MakeTransaction(1, 1, "x", "1.00");
  EXPECT_EQ(AppendedTransactions(log, {entry}).at(1).Get(TransactionRecord::kLastRecord), 99999);
  try {
    AppendedTransactions(log, {entry, entry});
    FAIL() << "the header would have passed 99,999";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

}  // namespace
}  // namespace qrv
