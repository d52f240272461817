// The transaction report through its questions into a file: the team and
// week choices, the entry lines and their order, the totals over every
// week, the page breaks, the copies and a league without a log. The log is
// written byte by byte from its record layout.

#include "reports/transactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/league_change.h"
#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::Padded;
using test::ReportFixture;

constexpr char kColumns[] = "  Week #   Amount   Paid   Description";
constexpr char kNone[] = "  **** No Transactions To Report For This Team ****";

// One log record as QRV writes it: team and week right-aligned in 2, the
// first description in 50, the amount in 5, the paid flag, the second
// description in 50, 18 bytes unused.
struct Entry {
  std::string team;
  std::string week;
  std::string description;
  std::string amount;
  char paid;
  std::string description2 = "";
};

std::string RecordBytes(const Entry& e) {
  return e.team + e.week + Padded(e.description, 50) + e.amount + e.paid +
         Padded(e.description2, 50) + Blanks(18);
}

// The header names the last record: the entries are records 2 on.
std::string LogBytes(const std::vector<Entry>& entries) {
  std::string header = std::to_string(entries.size() + 1);
  header = std::string(5 - header.size(), '0') + header + Blanks(123);
  for (const Entry& e : entries) header += RecordBytes(e);
  return header;
}

void WriteLog(ReportFixture& f, const std::vector<Entry>& entries) {
  f.dir.WriteFile("QRVLOG.DAT", LogBytes(entries));
}

LeagueBuilder League(int teams, int week = 5) {
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League").CurrentWeek(week);
  return league;
}

// The two questions, then the output dialog for a file.
std::vector<std::string> RunReport(ReportFixture& f, std::string_view answers) {
  f.Run(TransactionReport, std::string(answers) + ReportFixture::ToFile("TRAN.TXT"));
  return f.FileLines("TRAN.TXT");
}

std::string TeamHeading(std::string_view name) { return "  Transactions For " + Padded(name, 20); }

// An entry line: week, amount, flag and the description under their
// column headings.
std::string EntryLine(std::string_view week, std::string_view amount, char paid,
                      std::string_view description) {
  return Blanks(4) + std::string(week) + Blanks(5) + std::string(amount) + Blanks(6) + paid +
         Blanks(4) + Padded(description, 50);
}

std::string Totals(std::string_view paid, std::string_view unpaid) {
  return "  *****" + Blanks(20) + "Total Paid: " + std::string(paid) +
         "    Unpaid: " + std::string(unpaid);
}

std::vector<std::string> LinesStarting(const std::vector<std::string>& lines,
                                       std::string_view start) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with(start)) found.push_back(line);
  }
  return found;
}

// "Entry 007": descriptions that sort in their number's order.
std::string Numbered(int n) { return "Entry " + std::to_string(1000 + n).substr(1); }

// "Test League Transaction Report For Week 5" is 41 characters.
const std::string kWeek5Title = Blanks(19) + "Test League Transaction Report For Week 5";
// "Test League Transaction Report For ALL Weeks" is 44 characters.
const std::string kAllWeeksTitle = Blanks(18) + "Test League Transaction Report For ALL Weeks";

TEST(Transactions, OneTeamOneWeekTotals) {
  ReportFixture f(League(4));
  WriteLog(f, {{" 3", " 4", "Trade fee", "25.00", 'Y'},
               {" 2", " 5", "Other team", " 7.00", 'N'},
               {" 3", " 5", "Late lineup fee", "10.00", 'N'},
               {" 0", " 5", "Nobody's", " 1.00", 'N'}});
  const std::vector<std::string> expected = {
      kWeek5Title,
      "",
      TeamHeading("Team 3"),
      kColumns,
      EntryLine(" 5", "10.00", 'N', "Late lineup fee"),
      Totals("  25.00", "  10.00"),
      "",
      "\f",
  };
  EXPECT_EQ(RunReport(f, "3<Enter>5<Enter>"), expected);
  EXPECT_EQ(f.Message(), "");
}

// Entries as QRV's screens write them (appended to a new log and saved
// with the league change) print as they were entered.
TEST(Transactions, PrintsWhatQrvWrote) {
  ReportFixture f(League(4));
  LeagueChange change;
  change.logRecords = AppendedTransactions(
      OpenTransactionLog(),
      {MakeTransaction(1, 3, "Added Randy Moss, WR MIN", "10.00", "from waivers"),
       MakeTransaction(1, 4, "Dropped Cris Carter, WR MIN", " 7.50")});
  SaveLeagueChange(f.program.teamFile, change);
  const std::vector<std::string> expected = {
      kAllWeeksTitle,
      "",
      TeamHeading("Team 1"),
      kColumns,
      EntryLine(" 3", "10.00", 'N', "Added Randy Moss, WR MIN"),
      Blanks(27) + Padded("from waivers", 50),
      EntryLine(" 4", " 7.50", 'N', "Dropped Cris Carter, WR MIN"),
      Totals("    .00", "  17.50"),
      "",
      "\f",
  };
  EXPECT_EQ(RunReport(f, "1<Enter>0<Enter>"), expected);
}

TEST(Transactions, AllTeamsWeeksSorted) {
  ReportFixture f(League(3));
  WriteLog(f, {{" 1", " 5", "Waiver pickup", " 2.00", 'Y'},
               {" 1", " 5", "Add/drop", " 1.50", 'N', "Second line of it"},
               {" 1", " 4", "Trade fee", "25.00", 'Y'},
               {" 3", "12", "Playoff fee", "40.00", 'N'}});
  const std::vector<std::string> expected = {
      kAllWeeksTitle,
      "",
      TeamHeading("Team 1"),
      kColumns,
      EntryLine(" 4", "25.00", 'Y', "Trade fee"),
      EntryLine(" 5", " 1.50", 'N', "Add/drop"),
      Blanks(27) + Padded("Second line of it", 50),
      EntryLine(" 5", " 2.00", 'Y', "Waiver pickup"),
      Totals("  27.00", "   1.50"),
      "",
      TeamHeading("Team 2"),
      kColumns,
      kNone,
      Totals("    .00", "    .00"),
      "",
      TeamHeading("Team 3"),
      kColumns,
      EntryLine("12", "40.00", 'N', "Playoff fee"),
      Totals("    .00", "  40.00"),
      "",
      "\f",
  };
  EXPECT_EQ(RunReport(f, "0<Enter>0<Enter>"), expected);
}

// The team question: the teams the keys select, and how often the tone
// sounds.
struct TeamCase {
  const char* keys;
  std::vector<int> teams;
  int beeps;
};

std::vector<int> AllOf16() {
  std::vector<int> teams;
  for (int t = 1; t <= 16; ++t) teams.push_back(t);
  return teams;
}

TEST(Transactions, TeamQuestion) {
  const TeamCase cases[] = {
      {"0<Enter>", AllOf16(), 0},
      {" 0<Enter>", AllOf16(), 0},
      {"0 <Enter>", AllOf16(), 0},
      {"16<Enter>", {16}, 0},
      {"17<Enter>2<Enter>", {2}, 1},
      {"<Up><F10>4<Enter>", {4}, 0},
      // A blank field opens the team window.
      {"<Enter><Down><Enter>", {2}, 0},
      {"<Enter><Esc>3<Enter>", {3}, 0},
  };
  for (const TeamCase& c : cases) {
    ReportFixture f(League(16));
    WriteLog(f, {});
    std::vector<std::string> expected;
    for (int t : c.teams) expected.push_back(TeamHeading("Team " + std::to_string(t)));
    EXPECT_EQ(LinesStarting(RunReport(f, std::string(c.keys) + "<Enter>"), "  Transactions For "),
              expected)
        << c.keys;
    EXPECT_EQ(f.console.beeps(), c.beeps) << c.keys;
  }
}

TEST(Transactions, WindowChoiceTwoDigits) {
  ReportFixture f(League(4));
  WriteLog(f, {});
  f.Keys("<Enter><Down><Down><Enter>");
  f.Keys("<Esc>");  // the week question
  TransactionReport(f.program);
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
  EXPECT_EQ(f.Text(9, 27, 2), "03");
  EXPECT_EQ(f.console.Screen().At(9, 27).attr, 0x0F);
}

TEST(Transactions, WeekStartsAtCurrent) {
  ReportFixture f(League(2, 4));
  WriteLog(f, {{" 1", " 3", "Week three", " 3.00", 'Y'}, {" 1", " 4", "Week four", " 4.00", 'Y'}});
  const std::vector<std::string> lines = RunReport(f, "1<Enter><Up><F10><Enter>");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], Blanks(19) + "Test League Transaction Report For Week 4");
  EXPECT_EQ(lines[4], EntryLine(" 4", " 4.00", 'Y', "Week four"));
  EXPECT_EQ(lines[5], Totals("   7.00", "    .00"));
}

TEST(Transactions, EscLeavesNoOutput) {
  for (const char* keys : {"<Esc>", "1<Enter><Esc>", "1<Enter>5<Enter><Esc>"}) {
    ReportFixture f(League(2));
    WriteLog(f, {{" 1", " 5", "Fee", " 1.00", 'Y'}});
    f.Run(TransactionReport, keys);
    EXPECT_FALSE(f.dir.Exists("TRAN.TXT")) << keys;
    EXPECT_EQ(f.Message(), "") << keys;
  }
}

TEST(Transactions, MissingLogCreated) {
  ReportFixture f(League(2));
  const std::vector<std::string> expected = {
      kAllWeeksTitle,
      "",
      TeamHeading("Team 1"),
      kColumns,
      kNone,
      Totals("    .00", "    .00"),
      "",
      TeamHeading("Team 2"),
      kColumns,
      kNone,
      Totals("    .00", "    .00"),
      "",
      "\f",
  };
  EXPECT_EQ(RunReport(f, "0<Enter>0<Enter>"), expected);
  EXPECT_EQ(f.dir.ReadFile("QRVLOG.DAT"), "00002" + std::string(123, ' '));
}

// The literal rule kept the last six characters of the hundredths: 12000.00
// came out as 2000.00, and -0.05 as "    .-5".
TEST(Transactions, BigAndNegativeTotals) {
  ReportFixture f(League(2));
  WriteLog(f, {{" 1", " 1", "Franchise fee", "12000", 'Y'},
               {" 1", " 2", "Refund", "-0.05", 'N'},
               {" 2", " 1", "Refund", "-5.00", 'Y'}});
  EXPECT_EQ(
      LinesStarting(RunReport(f, "0<Enter>0<Enter>"), "  *****"),
      (std::vector<std::string>{Totals("12000.00", "   -.05"), Totals("  -5.00", "    .00")}));
}

struct MoneyCase {
  long long hundredths;
  const char* text;
};

TEST(TransactionMoney, AlignedInSeven) {
  const MoneyCase cases[] = {
      {1250, "  12.50"}, {5, "    .05"},      {0, "    .00"},        {10, "    .10"},
      {100, "   1.00"},  {999999, "9999.99"}, {1000000, "10000.00"}, {123456789, "1234567.89"},
      {-5, "   -.05"},   {-1250, " -12.50"},  {-99999, "-999.99"},   {-100000, "-1000.00"},
  };
  for (const MoneyCase& c : cases) EXPECT_EQ(MoneyText(c.hundredths), c.text) << c.hundredths;
}

// The literal rule kept 300 lines a team, each further line replacing the
// 300th: of 302 entries, the 300th and 301st were lost.
TEST(Transactions, AllEntriesPagesAt80) {
  ReportFixture f(League(2));
  std::vector<Entry> entries;
  for (int n = 302; n >= 1; --n) entries.push_back({" 1", " 1", Numbered(n), " 1.00", 'Y'});
  WriteLog(f, entries);
  const std::vector<std::string> lines = RunReport(f, "1<Enter>0<Enter>");
  std::vector<std::string> listed = LinesStarting(lines, Blanks(4) + " 1");
  ASSERT_EQ(listed.size(), 302u);
  for (int n = 1; n <= 302; ++n) {
    EXPECT_EQ(listed[static_cast<std::size_t>(n - 1)], EntryLine(" 1", " 1.00", 'Y', Numbered(n)));
  }
  // 4 heading lines and 76 entries fill the first page; each further page
  // holds the repeated headings and 76 entries more.
  const std::vector<std::string> breaks = {"\f" + kAllWeeksTitle, "", TeamHeading("Team 1"),
                                           kColumns};
  for (std::size_t page : {1u, 2u, 3u}) {
    const std::size_t at = 80 * page;
    ASSERT_GT(lines.size(), at + 4);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(at),
                                       lines.begin() + static_cast<long>(at + 4)),
              breaks)
        << page;
    EXPECT_EQ(lines[at + 4],
              EntryLine(" 1", " 1.00", 'Y', Numbered(static_cast<int>(76 * page + 1))));
  }
  EXPECT_EQ(LinesStarting(lines, "  *****"),
            std::vector<std::string>{Totals(" 302.00", "    .00")});
}

TEST(Transactions, TeamOnFullPageNewPage) {
  ReportFixture f(League(2));
  // Team 1's 74 entries with its headings and totals fill 80 lines.
  std::vector<Entry> entries;
  for (int n = 1; n <= 74; ++n) entries.push_back({" 1", " 5", Numbered(n), " 1.00", 'N'});
  entries.push_back({" 2", " 5", "Only one", " 2.00", 'N', "and its second line"});
  WriteLog(f, entries);
  const std::vector<std::string> lines = RunReport(f, "0<Enter>5<Enter>");
  ASSERT_EQ(lines.size(), 89u);
  EXPECT_EQ(lines[78], Totals("    .00", "  74.00"));
  EXPECT_EQ(lines[79], "");
  const std::vector<std::string> secondPage(lines.begin() + 80, lines.end());
  EXPECT_EQ(secondPage, (std::vector<std::string>{
                            "\f" + kWeek5Title,
                            "",
                            TeamHeading("Team 2"),
                            kColumns,
                            EntryLine(" 5", " 2.00", 'N', "Only one"),
                            Blanks(27) + Padded("and its second line", 50),
                            Totals("    .00", "   2.00"),
                            "",
                            "\f",
                        }));
}

TEST(Transactions, CopiesWithFormFeeds) {
  ReportFixture f(League(2));
  WriteLog(f, {{" 2", " 5", "Fee", " 1.00", 'Y'}});
  f.Run(TransactionReport, "2<Enter><Enter>F<Enter>TRAN.TXT<Enter>2<Enter><Enter>");
  const std::vector<std::string> one = {
      kWeek5Title,
      "",
      TeamHeading("Team 2"),
      kColumns,
      EntryLine(" 5", " 1.00", 'Y', "Fee"),
      Totals("   1.00", "    .00"),
      "",
  };
  std::vector<std::string> expected = one;
  expected.push_back("\f" + one[0]);
  expected.insert(expected.end(), one.begin() + 1, one.end());
  expected.push_back("\f");
  EXPECT_EQ(f.FileLines("TRAN.TXT"), expected);
}

TEST(Transactions, BadRecordsInNoTeam) {
  ReportFixture f(League(2));
  std::string bytes = LogBytes({{" 1", " 5", "Good one", " 3.00", 'Y'},
                                {"-1", " 5", "Negative team", " 9.00", 'Y'},
                                {"  ", " 5", "Blank team", " 9.00", 'Y'},
                                {"99", " 5", "Team beyond the league", " 9.00", 'Y'}});
  // A header naming far more records than the file holds, a garbage
  // record of NULs and high bytes, and a short last record of team 2.
  bytes.replace(0, 5, "99999");
  bytes += std::string(64, '\0') + std::string(64, '\xFE');
  bytes += " 2 5Short";
  f.dir.WriteFile("QRVLOG.DAT", bytes);
  const std::vector<std::string> lines = RunReport(f, "0<Enter>0<Enter>");
  EXPECT_EQ(LinesStarting(lines, Blanks(4) + " 5"),
            (std::vector<std::string>{EntryLine(" 5", " 3.00", 'Y', "Good one"),
                                      EntryLine(" 5", Blanks(5), ' ', "Short")}));
  EXPECT_EQ(LinesStarting(lines, "  *****"),
            (std::vector<std::string>{Totals("   3.00", "    .00"), Totals("    .00", "    .00")}));
  EXPECT_EQ(f.dir.ReadFile("QRVLOG.DAT"), bytes);
}

}  // namespace
}  // namespace qrv
