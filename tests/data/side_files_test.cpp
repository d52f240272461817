// The small files beside the team file: bye weeks, the transaction log and
// the last-week lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/bye_file.h"
#include "data/last_week.h"
#include "data/transaction_log.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// A missing file is created at full size: 20 weeks of 10 codes, 4 characters each, make 800 bytes.
// It is closed before the bytes are read back from disk.
TEST(ByeFile, MissingGets20BlankWeeks) {
  ScratchDir dir;
  ByeFile bye = OpenByeFile();
  bye.file.Close();
  EXPECT_EQ(dir.ReadFile("QRVBYE.DAT"), std::string(800, ' '));
}

TEST(ByeFile, TenCodePlacesPerWeek) {
  ScratchDir dir;
  std::string bytes(800, ' ');
  // Week w starts at 40 * (w - 1), so week 3 starts at byte 80.
  bytes.replace(40 * 2, 8, "DAL NYG ");  // week 3
  dir.WriteFile("QRVBYE.DAT", bytes);
  ByeFile bye = OpenByeFile();
  // Blank places are left out of the list, so a week has as many entries as codes, not always ten.
  EXPECT_EQ(ReadByeWeek(bye, 3), (std::vector<std::string>{"DAL ", "NYG "}));
  EXPECT_TRUE(ReadByeWeek(bye, 1).empty());
  EXPECT_TRUE(ReadByeWeek(bye, 20).empty());
  // The short code is padded to 4 characters, and the eight places not given are blanked, which
  // clears codes left from an earlier write. Week 20 starts at 760.
  WriteByeWeek(bye, 20, {"SF", "KC  "});
  bye.file.Close();
  const std::string after = dir.ReadFile("QRVBYE.DAT");
  EXPECT_EQ(after.substr(0, 760), bytes.substr(0, 760));  // other weeks untouched
  EXPECT_EQ(after.substr(760), "SF  KC  " + std::string(32, ' '));
}

// The first 128-byte record is a header that starts with the number of the last record in five
// digits. A new log says 2 although no record 2 exists yet, so a reader going up to that number
// must accept a record with team 0.
TEST(TransactionLog, MissingIsHeaderOnly) {
  ScratchDir dir;
  TransactionLog log = OpenTransactionLog();
  EXPECT_EQ(dir.ReadFile("QRVLOG.DAT"), "00002" + std::string(123, ' '));
  EXPECT_EQ(LastTransactionRecord(log), 2);
  EXPECT_EQ(ReadTransaction(log, 2).team(), 0);  // past the end: no team's
}

TEST(TransactionLog, ReadsHandMadeBytes) {
  ScratchDir dir;
  std::string header = "00003" + std::string(123, ' ');
  // The parts add up to 128: team 2, week 2, first description 50, amount 5, paid flag 1, second
  // description 50 and 18 unused.
  std::string one = " 712" + std::string("Traded for a kicker").append(31, ' ') + "25.00Y" +
                    std::string("second line").append(39, ' ') + std::string(18, ' ');
  std::string two = "1601" + std::string(50, ' ') + "12.50N" + std::string(68, ' ');
  dir.WriteFile("QRVLOG.DAT", header + one + two);
  TransactionLog log = OpenTransactionLog();
  EXPECT_EQ(LastTransactionRecord(log), 3);
  // Transactions begin at record 2, after the header.
  const TransactionRecord first = ReadTransaction(log, 2);
  EXPECT_EQ(first.team(), 7);
  EXPECT_EQ(first.week(), 12);
  EXPECT_EQ(first.amountCents(), 2500);
  EXPECT_TRUE(first.paid());
  EXPECT_EQ(first.Get(TransactionRecord::kDescription1),
            std::string("Traded for a kicker").append(31, ' '));
  EXPECT_EQ(first.Get(TransactionRecord::kDescription2),
            std::string("second line").append(39, ' '));
  const TransactionRecord second = ReadTransaction(log, 3);
  EXPECT_EQ(second.team(), 16);
  EXPECT_EQ(second.amountCents(), 1250);
  EXPECT_FALSE(second.paid());
  EXPECT_EQ(dir.ReadFile("QRVLOG.DAT").size(), 3u * 128u);  // an existing log is not rewritten
}

// The log read whole, in blocks, gives the records up to the header's
// number or the file's end, whichever comes first; a last record cut short
// reads as far as it goes.
TEST(TransactionLog, ReadInBlocks) {
  struct Case {
    int header;
    int whole;     // records after the header
    int cutBytes;  // of one more, cut short
    int read;
  };
  const Case cases[] = {
      {1500, 1499, 0, 1499}, {1500, 1200, 70, 1201}, {9, 1200, 0, 8}, {2, 0, 0, 0}, {1, 5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ScratchDir dir;
    char header[6];
    std::snprintf(header, sizeof header, "%05d", c.header);
    std::string bytes = header + std::string(123, ' ');
    for (int n = 0; n <= c.whole; ++n) {
      char record[129];
      std::snprintf(record, sizeof record, "%2d%2d%-124d", 1 + n % 16, 1 + n % 20, n);
      bytes.append(record, n < c.whole ? 128 : static_cast<std::size_t>(c.cutBytes));
    }
    dir.WriteFile("QRVLOG.DAT", bytes);
    const TransactionLog log = OpenTransactionLog();
    const std::vector<TransactionRecord> records = ReadTransactionRecords(log);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(c.read));
    for (int n = 0; n < c.read; ++n) {
      EXPECT_EQ(records[static_cast<std::size_t>(n)].image(), ReadTransaction(log, n + 2).image())
          << n;
    }
  }
}

// LASTWEEK.DAT's lines, each put together from its pieces, or nothing
// when the file is missing.
std::optional<std::vector<std::string>> LastWeekLines() {
  std::vector<std::string> lines(1);
  if (!CopyLastWeekLines([&lines](std::string_view piece, bool lineEnds) {
        EXPECT_LE(piece.size(), TextReader::kLongestLine);  // only a piece is held
        lines.back() += piece;
        if (lineEnds) lines.emplace_back();
      })) {
    return std::nullopt;
  }
  lines.pop_back();
  return lines;
}

TEST(LastWeekFile, LinesOrNoneIfMissing) {
  ScratchDir dir;
  EXPECT_FALSE(LastWeekLines().has_value());
  dir.WriteFile("LASTWEEK.DAT", "");
  ASSERT_TRUE(LastWeekLines().has_value());
  EXPECT_TRUE(LastWeekLines()->empty());
  const std::string wide(120, 'w');
  dir.WriteFile("LASTWEEK.DAT", "  Team 1  34\r\n\r\n" + wide + "\r\nlast without end");
  EXPECT_EQ(*LastWeekLines(),
            (std::vector<std::string>{"  Team 1  34", "", wide, "last without end"}));
}

// A line longer than any line is held comes whole, whatever falls at the
// pieces' edges: a CR of the line end, a CR of the text, the file's end.
TEST(LastWeekFile, LongLinesWhole) {
  ScratchDir dir;
  const std::size_t limit = TextReader::kLongestLine;
  const std::string longLine = std::string(limit, 'a') + std::string(limit, 'b') + "tail";
  const std::string crAtCut = std::string(limit - 1, 'c') + "\r";
  const std::string crInText = std::string(limit - 1, 'd') + "\rmore";
  const struct {
    std::string file;
    std::vector<std::string> lines;
  } cases[] = {
      {longLine + "\r\nnext\r\n", {longLine, "next"}},
      {longLine, {longLine}},
      {std::string(2 * limit, 'g'), {std::string(2 * limit, 'g')}},
      {std::string(limit + 1, 'e') + "\n", {std::string(limit + 1, 'e')}},
      {std::string(limit, 'f') + "\r\n", {std::string(limit, 'f')}},
      {crAtCut + "\n" + crAtCut + "x\n", {std::string(limit - 1, 'c'), crAtCut + "x"}},
      {crInText + "\r\n", {crInText}},
  };
  for (const auto& c : cases) {
    dir.WriteFile("LASTWEEK.DAT", c.file);
    const auto lines = LastWeekLines();
    ASSERT_TRUE(lines.has_value());
    EXPECT_TRUE(*lines == c.lines) << c.file.size() << " bytes";
  }
}

}  // namespace
}  // namespace qrv
