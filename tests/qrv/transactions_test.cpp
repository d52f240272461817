// The Transactions screen and its model: entries listed by team and week,
// amounts typed, an entry changed, paid or voided, and the log's bytes
// after F10 against records laid out by hand.

#include <gtest/gtest.h>

#include "qrv/transaction_entries.h"
#include "qrv/transactions_screen.h"
#include "qrv_screen_fixture.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::Padded;
using test::QrvScreenFixture;

// Lays out a transaction log by hand and checks it through the model functions and through the
// screen. Record joins four characters of team and week, 50 of text, five of amount, one paid
// flag, 50 more of text and 18 blanks, 128 bytes in all. The team and week and the amount are not
// padded here, so a shorter value would shift everything after it. Records cuts the bytes into
// records for the model test. The screen tests write a log into the fixture's folder before Run,
// except the one that needs it missing, then read the screen or the file.
std::string Record(const std::string& teamWeek, const std::string& line1, const char* amount,
                   char paid, const std::string& line2 = "") {
  return teamWeek + Padded(line1, 50) + amount + paid + Padded(line2, 50) + std::string(18, ' ');
}

// Team 1 week 2, team 2 week 2, a void entry, team 1 week 3.
std::string LogBytes() {
  // The header fills 128 bytes like any entry, 5 + 123, so the entries start at offset 128 and
  // count as records 2 to 5.
  return "00005" + std::string(123, ' ') + Record(" 1 2", "Added A", "10.00", 'N') +
         Record(" 2 2", "Added B", "10.00", 'Y') + Record(" 0 2", "Void one", "10.00", 'N') +
         Record(" 1 3", "Dropped A", " 5.00", 'N');
}

std::vector<TransactionRecord> Records(const std::string& bytes) {
  std::vector<TransactionRecord> records;
  // Starting at 128 skips the header, and the bound leaves out a last piece shorter than a record.
  for (std::size_t at = 128; at + 128 <= bytes.size(); at += 128) {
    TransactionRecord record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 128, record.image().begin());
    records.push_back(record);
  }
  return records;
}

TEST(LogEntries, ListedByTeamAndWeek) {
  const std::vector<LoggedEntry> entries = NumberEntries(Records(LogBytes()));
  ASSERT_EQ(entries.size(), 4u);
  // The fourth entry is record 5: the header takes number 1, and the void entry keeps its number.
  EXPECT_EQ(entries[3].number, 5);
  struct Case {
    int team, week;
    std::vector<int> listed;
  };
  // A 0 for team or week matches any, yet index 2, the void entry with team 0, is not listed even
  // for 0/0.
  const Case cases[] = {{0, 0, {0, 1, 3}}, {1, 0, {0, 3}}, {0, 2, {0, 1}}, {1, 3, {3}}, {3, 0, {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(ListedEntries(entries, c.team, c.week), c.listed) << c.team << "/" << c.week;
  }
  EXPECT_EQ(ListLine(entries[1].record), " 2  2 " + Padded("Added B", 50) + " 10.00 Y");
}

LeagueBuilder League() {
  LeagueBuilder league;
  league.Teams(2).CurrentWeek(2);
  return league;
}

TEST(TranScreen, ListsTheTeamsEntries) {
  QrvScreenFixture f(League());
  f.dir.WriteFile("QRVLOG.DAT", LogBytes());
  EXPECT_FALSE(f.Run(TransactionsScreen, "1<Enter>0<Enter>"));
  EXPECT_EQ(f.Text(9, 5, 13), " 1  2 Added A");
  EXPECT_EQ(f.Text(10, 5, 15), " 1  3 Dropped A");
  // The blank third row shows that the list ends there, without team 2's entry or the void one.
  EXPECT_EQ(f.Text(11, 5, 10), std::string(10, ' '));
}

TEST(TranScreen, ChangePaidVoidAndSave) {
  QrvScreenFixture f(League());
  f.dir.WriteFile("QRVLOG.DAT", LogBytes());
  // Team 0, week 0: entries of records 2, 3, 5. The first gets a note, an
  // amount and is paid; the second (record 3) is voided.
  EXPECT_TRUE(f.Run(TransactionsScreen,
                    "0<Enter>0<Enter><Enter><Enter>at the draft<Enter>12.5<Enter>y<Enter><Enter>"
                    "<Down><Enter><Enter><Enter><Enter><Enter>Y<Enter>Y<Enter>"
                    "<F10><Enter><Esc><Esc>"));
  const std::string log = f.dir.ReadFile("QRVLOG.DAT");
  std::string expected = LogBytes();
  expected.replace(128, 128, Record(" 1 2", "Added A", "12.50", 'Y', "at the draft"));
  // Voiding sets the team to 0 and keeps week, text, amount and paid flag. The record stays in its
  // place, so the header still says 5.
  expected.replace(256, 128, Record(" 0 2", "Added B", "10.00", 'Y'));
  EXPECT_EQ(log, expected);
}

TEST(TranScreen, BadAmountSaysWhy) {
  QrvScreenFixture f(League());
  f.dir.WriteFile("QRVLOG.DAT", LogBytes());
  EXPECT_FALSE(f.Run(TransactionsScreen, "1<Enter>2<Enter><Enter><Enter><Enter>1.2.3<Enter>"));
  EXPECT_EQ(f.Row(25), "Amount must be at most 99.99, with two decimals at most   [ENTER]");
}

TEST(TranScreen, EscAsksWhenChanged) {
  QrvScreenFixture f(League());
  f.dir.WriteFile("QRVLOG.DAT", LogBytes());
  // F10 is followed here by Esc instead of the Enter that saves, so the paid flag typed before it
  // must not reach the file.
  EXPECT_FALSE(f.Run(TransactionsScreen,
                     "1<Enter>2<Enter><Enter><Enter><Enter><Enter>Y<Enter><F10><Esc><Esc>"));
  EXPECT_EQ(f.Row(25).substr(0, 44), "Warning - any changes will not be saved! Ok?");
  EXPECT_EQ(f.dir.ReadFile("QRVLOG.DAT"), LogBytes());
}

TEST(TranScreen, ReadOnlyLogSaysWhy) {
  QrvScreenFixture f(League());
  f.dir.WriteFile("QRVLOG.DAT", LogBytes());
  // Others may now write the team file but are given no such right to the log, so the message is
  // about the log.
  std::filesystem::permissions(f.dir.path() / "QRVTEAM.DAT", std::filesystem::perms::others_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(f.MessageAsNobody(TransactionsScreen, ""),
            "QRVLOG.DAT is read-only - nothing in it can be changed   [ENTER]");
  EXPECT_EQ(f.dir.ReadFile("QRVLOG.DAT"), LogBytes());
}

TEST(TranScreen, MissingLogCreated) {
  QrvScreenFixture f(League());
  EXPECT_FALSE(f.Run(TransactionsScreen, "0<Enter>0<Enter>"));
  EXPECT_EQ(f.Row(25), "No transactions to list for this team and week.  [ENTER]");
  // The new log is a bare 128-byte header that starts with 2, with no entry after it.
  EXPECT_EQ(f.dir.ReadFile("QRVLOG.DAT"), "00002" + std::string(123, ' '));
}

}  // namespace
}  // namespace qrv
