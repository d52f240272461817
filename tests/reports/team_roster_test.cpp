// The team roster report through its questions into a file: two teams a
// block with their points, the boxed layout of three teams, the listing by
// NFL team, the bye markers from QRVBYE.DAT and their legends, page breaks
// and copies. Expected lines are built from the column layouts.

#include "reports/team_roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::Padded;
using test::ReportFixture;

// A fixed day handed to TeamRosterReportOn, so that the NFL listing's title does not depend on the
// day the tests run. kNflTitle spells the same day as 03-07-2024, so the two must change together.
constexpr CalendarDate kReportDay{2024, 3, 7};
constexpr char kThisWeekLegend[] = "  # indicates players whose team is on a bye this week.";
constexpr char kNextWeekLegend[] = "  @ indicates players whose team is on a bye next week.";

// "Test League" of `teams` teams in week `week`.
LeagueBuilder League(int teams, int week) {
  // The league name is written out again in Title() and the options hold the week, so a test that
  // passes another week must also pass Title() the matching two-character text.
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League").CurrentWeek(week);
  return league;
}

// QRVBYE.DAT as the maintenance screen writes it: 20 records of ten
// 4-character places, the given weeks' codes from place 1.
std::string ByeFileBytes(const std::map<int, std::vector<std::string>>& weeks) {
  // A week missing from the map leaves its record empty, and padding turns it into 40 blanks, so
  // later weeks keep their place: week 6 starts at byte 200 of 800. An empty code makes a blank
  // place in the middle of a record.
  std::string bytes;
  for (int w = 1; w <= 20; ++w) {
    std::string record;
    if (const auto at = weeks.find(w); at != weeks.end()) {
      for (const std::string& code : at->second) record += Padded(code, 4);
    }
    bytes += Padded(record, 40);
  }
  return bytes;
}

// Has to run before the report does. Tests that leave it out cover a data directory without a bye
// file.
void WriteByes(ReportFixture& f, const std::map<int, std::vector<std::string>>& weeks) {
  f.dir.WriteFile("QRVBYE.DAT", ByeFileBytes(weeks));
}

// Runs the report, dated kReportDay, on the listing's letter into a file.
std::vector<std::string> RunRoster(ReportFixture& f, std::string_view listing = "F") {
  // The lambda fixes the date, since the run passes the program alone. The listing letter answers
  // the first question, and the keys from ToFile answer the output questions after it.
  f.Run([](ReportProgram& p) { TeamRosterReportOn(p, kReportDay); },
        std::string(listing) + "<Enter>" + ReportFixture::ToFile("ROSTER.TXT"));
  return f.FileLines("ROSTER.TXT");
}

// Centres the text on 80 columns, with the odd blank going to the right. The week is passed as two
// characters: " 3" gives 33 characters and (80 - 33) / 2 = 23 blanks, while "3" would give 32
// characters and 24 blanks.
std::string Title(std::string_view week) {
  const std::string text = "Test League Team Rosters  Week " + std::string(week);
  return Blanks((80 - static_cast<int>(text.size())) / 2) + text;
}

// The labels stand above the names of the slot lines: the left one after 4 characters, the right
// one after 2 + 2 + 20 + 16 + 2 = 42, which is the 41 characters of Left() plus the right side's
// marker.
std::string Header(std::string_view left, std::string_view right) {
  return "  **" + Padded(left, 20) + Blanks(16) + "**" + Padded(right, 20);
}

// A side of a slot line: marker, name, position, NFL team, points (the
// 4-character text as it should print).
std::string Right(char marker, std::string_view name, char position, std::string_view nfl,
                  std::string_view points) {
  // With points of four characters a side is 1 + 20 + 2 + 1 + 2 + 4 + 1 + 4 = 35 wide. The points
  // go in as given, so the caller supplies the leading blanks, as in "  -4".
  return marker + Padded(name, 20) + "  " + position + "  " + Padded(nfl, 4) + " " +
         std::string(points);
}
std::string Left(char marker, std::string_view name, char position, std::string_view nfl,
                 std::string_view points) {
  // The line's left part is 3 + 35 + 3 = 41 characters, and its last three blanks stay even when
  // no right side follows. Tests of a line with an empty left side use Blanks(41) for the same
  // width.
  return "   " + Right(marker, name, position, nfl, points) + Blanks(3);
}

std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t from,
                               std::size_t count) {
  // Both ends are held to the number of lines, so a report that comes out too short gives a
  // shorter slice and a readable mismatch instead of an iterator past the end.
  from = std::min(from, lines.size());
  return {lines.begin() + static_cast<long>(from),
          lines.begin() + static_cast<long>(std::min(from + count, lines.size()))};
}

// A line that is not found gives lines.size(), so callers must check the result before they index
// with it or subtract from it.
std::size_t IndexOf(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// --- By fantasy team

TEST(RosterByTeam, TeamPairsWithPoints) {
  LeagueBuilder league = League(4, 3);
  // Teams are paired in number order, 1 with 2 and 3 with 4. Status 'S', '1' and blank are all
  // used here, because the roster lists reserves and bench players along with starters.
  league.Player(1, "Joe Thrower", "Q", "DAL", 'S', "", 112)
      .Player(1, "Kick Man", "K", "NYG", '1', "", -4)
      .Player(2, "Al Runner", "R", "MIA", 'S', "", 7)
      .Player(3, "Bench Guy", "W", "SEA", ' ', "", 0)
      .TeamName(4, "Last Place Club");
  ReportFixture f(league);
  EXPECT_EQ(RunRoster(f), (std::vector<std::string>{
                              Blanks(23) + "Test League Team Rosters  Week  3",
                              "",
                              Header("Team 1", "Team 2"),
                              Left(' ', "Joe Thrower", 'Q', "DAL", " 112") +
                                  Right(' ', "Al Runner", 'R', "MIA", "   7"),
                              Left(' ', "Kick Man", 'K', "NYG", "  -4"),
                              "",
                              Header("Team 3", "Last Place Club"),
                              Left(' ', "Bench Guy", 'W', "SEA", "   0"),
                              "",
                              "\f",
                          }));
  // Looking for the bye file must not create it.
  EXPECT_FALSE(f.dir.Exists("QRVBYE.DAT"));
}

TEST(RosterByTeam, WidePointsPrintWhole) {
  LeagueBuilder league = League(2, 1);
  // "12345" and "-1234" are one character wider than the field. They are printed whole and push
  // the right side one column over, from 41 to 42, while "-999" just fits in four.
  league.Player(1, "Big Scorer", "Q", "DAL", 'S', "", 12345)
      .Player(1, "Big Loser", "K", "NYG", 'S', "", -1234)
      .Player(2, "Al Runner", "R", "MIA", 'S', "", -999);
  ReportFixture f(league);
  EXPECT_EQ(
      Slice(RunRoster(f), 3, 2),
      (std::vector<std::string>{"   " + Right(' ', "Big Scorer", 'Q', "DAL", "12345") + Blanks(3) +
                                    Right(' ', "Al Runner", 'R', "MIA", "-999"),
                                "   " + Right(' ', "Big Loser", 'K', "NYG", "-1234") + Blanks(3)}));
}

TEST(RosterByTeam, LongerRightRosterRuns) {
  // The right roster is two players longer than the left, so the block has to run to the longer of
  // the two. Slot k is at index k + 2, which puts the 18th pair at 20 and the right side's last
  // two players at 21 and 22.
  LeagueBuilder league = League(2, 1);
  for (int k = 1; k <= 18; ++k) league.Player(1, "Left " + std::to_string(k), "R", "MIA");
  for (int k = 1; k <= 20; ++k) league.Player(2, "Right " + std::to_string(k), "W", "SEA");
  ReportFixture f(league);
  const std::vector<std::string> lines = RunRoster(f);
  // Title, empty line, header, 20 slot lines, empty line, form feed.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[20],
            Left(' ', "Left 18", 'R', "MIA", "   0") + Right(' ', "Right 18", 'W', "SEA", "   0"));
  EXPECT_EQ(lines[21], Blanks(41) + Right(' ', "Right 19", 'W', "SEA", "   0"));
  EXPECT_EQ(lines[22], Blanks(41) + Right(' ', "Right 20", 'W', "SEA", "   0"));
  EXPECT_EQ(lines[23], "");
}

TEST(RosterByTeam, DivisionHeadersCut) {
  struct Entry {
    const char* name;
    char division;
  };
  LeagueBuilder league = League(4, 1);
  test::WithDivisions(league, {"Mountain Region", "West"});
  int t = 0;
  // Teams are numbered from 1 in the order of this list. The first label has 4 + 20 + 3 + 15 = 42
  // characters, two more than fit, so "Region" loses its last two letters.
  for (const Entry e : {Entry{"Rocky Ridge Climbers", '1'}, Entry{"Coasters", '2'},
                        Entry{"Dune", '2'}, Entry{"Nowhere", '7'}}) {
    ++t;
    league.TeamName(t, e.name).Division(t, e.division);
  }
  ReportFixture f(league);
  const std::vector<std::string> lines = RunRoster(f);
  // No team has players, so a block is just its header and an empty line, and the second header is
  // at index 4.
  ASSERT_GE(lines.size(), 6u);
  // The left label is cut at 40 characters, the right one padded to 39,
  // then the line loses its trailing blanks.
  EXPECT_EQ(lines[2], "  **Rocky Ridge Climbers - Mountain Regi**Coasters - West");
  // A division outside 1 to 4 has a blank name.
  EXPECT_EQ(lines[4], Padded("  **Dune - West", 40) + "**Nowhere -");
}

TEST(RosterByTeam, UsaTodayCodesInName) {
  LeagueBuilder league = League(2, 1);
  // With this import option the last four of the name's 20 places hold the player's code. The name
  // keeps 16: "Bartholomew Johnsons" is cut to "Bartholomew John", and "Al Runner" is filled up
  // with seven blanks before its code.
  league.ImportOption('U')
      .Player(1, "Bartholomew Johnsons", "R", "MIA", 'S', "A123", 9)
      .Player(2, "Al Runner", "W", "SEA", 'S', "0042", 3);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunRoster(f);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], Left(' ', "Bartholomew JohnA123", 'R', "MIA", "   9") +
                          Right(' ', "Al Runner       0042", 'W', "SEA", "   3"));
}

TEST(RosterByTeam, ByesMarkedInLegend) {
  LeagueBuilder league = League(2, 6);
  league.Player(1, "Dallas Back", "R", "DAL")
      .Player(1, "Giants End", "T", "NYG")
      .Player(2, "Niner Kicker", "K", "SF")
      .Player(2, "Dolphin Back", "R", "MIA");
  ReportFixture f(league);
  // The league is in week 6, so weeks 6 and 7 count and week 5 does not: the Miami player stays
  // unmarked. SF is in both weeks, to show which marker wins and that both legend lists still name
  // it.
  WriteByes(f, {{5, {"MIA"}}, {6, {"DAL", "SF"}}, {7, {"NYG", "SF"}}});
  const std::vector<std::string> lines = RunRoster(f);
  EXPECT_EQ(Slice(lines, 3, 8), (std::vector<std::string>{
                                    Left('#', "Dallas Back", 'R', "DAL", "   0") +
                                        // On a bye both weeks: next week's marker wins.
                                        Right('@', "Niner Kicker", 'K', "SF", "   0"),
                                    Left('@', "Giants End", 'T', "NYG", "   0") +
                                        Right(' ', "Dolphin Back", 'R', "MIA", "   0"),
                                    "",
                                    kThisWeekLegend,
                                    "  This Week Bye Teams: DAL-SF",
                                    kNextWeekLegend,
                                    "  Next Week Bye Teams: NYG-SF",
                                    "\f",
                                }));
}

TEST(RosterByTeam, LegendWeeksAsInFile) {
  struct Case {
    const char* what;
    std::map<int, std::vector<std::string>> byes;
    std::vector<std::string> after;  // the lines after the block's empty line
  };
  // The one player is from MIA and the week is 4. Legends need at least one marked player: byes of
  // other teams alone print nothing. Once a player is marked, a week gets its two lines if its
  // record lists teams, even when that week marked nobody.
  const std::vector<Case> cases = {
      {"no rostered player affected", {{4, {"SEA"}}, {5, {"GB"}}}, {"\f"}},
      {"only next week marked: this week's teams are still listed",
       {{4, {"SEA"}}, {5, {"MIA"}}},
       {kThisWeekLegend, "  This Week Bye Teams: SEA", kNextWeekLegend,
        "  Next Week Bye Teams: MIA", "\f"}},
      {"a week without byes has no lines",
       {{4, {"MIA"}}},
       {kThisWeekLegend, "  This Week Bye Teams: MIA", "\f"}},
      // Players of a team after the gap are marked, the list stops at it.
      {"the list ends at the first blank place",
       {{4, {"GB", "", "MIA"}}},
       {kThisWeekLegend, "  This Week Bye Teams: GB", "\f"}},
  };
  for (const Case& c : cases) {
    LeagueBuilder league = League(2, 4);
    league.Player(1, "Dolphin Back", "R", "MIA");
    ReportFixture f(league);
    WriteByes(f, c.byes);
    const std::vector<std::string> lines = RunRoster(f);
    // The title, empty line, header, one slot line and empty line take indexes 0 to 4. Ten lines
    // are asked for, more than can follow, so an extra line after the form feed would fail the
    // comparison too.
    EXPECT_EQ(Slice(lines, 5, 10), c.after) << c.what;
  }
}

TEST(RosterByTeam, NoRecordWeeksUnmarked) {
  struct Case {
    int week;
    char marker;
  };
  // Week 0 and below have no record (week 0's next week is week 1); after
  // week 20 the file has none.
  for (const Case c : {Case{0, '@'}, Case{-3, ' '}, Case{20, '#'}, Case{21, ' '}}) {
    LeagueBuilder league = League(2, c.week);
    league.Player(1, "Dolphin Back", "R", "MIA");
    ReportFixture f(league);
    // MIA is in the first and the last record, so a week number wrongly moved to either end of the
    // file would show up as a marker.
    WriteByes(f, {{1, {"MIA"}}, {20, {"MIA"}}});
    const std::vector<std::string> lines = RunRoster(f);
    ASSERT_GE(lines.size(), 4u) << c.week;
    // The first four characters are the three leading blanks and the left player's marker.
    EXPECT_EQ(lines[3].substr(0, 4), "   " + std::string(1, c.marker)) << c.week;
  }
}

TEST(RosterByTeam, ShortByeFileBlanks) {
  LeagueBuilder league = League(2, 1);
  league.Player(1, "Dolphin Back", "R", "MIA").Player(1, "Giants End", "T", "NYG");
  ReportFixture f(league);
  // The first record is complete and the second breaks off after three of its 40 bytes. The
  // missing bytes count as blanks, so the code still matches NYG in week 2.
  f.dir.WriteFile("QRVBYE.DAT", Padded("MIA", 40) + "NYG");
  const std::vector<std::string> lines = RunRoster(f);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(0, 4), "   #");
  EXPECT_EQ(lines[4].substr(0, 4), "   @");
  // 40 + 3 bytes: reading the short file must not fill it up.
  EXPECT_EQ(f.dir.ReadFile("QRVBYE.DAT").size(), 43u);
}

TEST(RosterByTeam, PastLine79NewPage) {
  // Team 1 lists 10 players, so a block is reckoned at 10 rows whatever
  // the others hold. Blocks of 24, 24 and (team 6) 19 or 20 lines bring
  // the page to line 69 or 70 before the fourth block.
  struct Case {
    int team6Players;
    bool newPage;
  };
  // The title and its empty line, two blocks of 1 + 22 + 1 = 24 lines and a third of 19 or 20 make
  // 69 or 70 printed lines. With the 10 rows reckoned for the next block, 69 + 10 = 79 stays on
  // the page and 70 + 10 = 80 goes to a new one.
  for (const Case c : {Case{17, false}, Case{18, true}}) {
    LeagueBuilder league = League(8, 2);
    for (int k = 1; k <= 10; ++k) league.Player(1, "One " + std::to_string(k), "R", "MIA");
    for (int k = 1; k <= 22; ++k) league.Player(2, "Two " + std::to_string(k), "R", "MIA");
    for (int k = 1; k <= 22; ++k) league.Player(4, "Four " + std::to_string(k), "R", "MIA");
    for (int k = 1; k <= c.team6Players; ++k) {
      league.Player(6, "Six " + std::to_string(k), "R", "MIA");
    }
    ReportFixture f(league);
    const std::vector<std::string> lines = RunRoster(f);
    const std::size_t header = IndexOf(lines, Header("Team 7", "Team 8"));
    // This must hold before the subtractions below, which would otherwise compare lines that have
    // nothing to do with the header.
    ASSERT_LT(header, lines.size()) << c.team6Players;
    if (c.newPage) {
      // The form feed shares a line with the new title, so a break adds two lines and moves the
      // header from index 70 to 72. The line at header - 3 is the end of the third block.
      EXPECT_EQ(Slice(lines, header - 2, 2), (std::vector<std::string>{"\f" + Title(" 2"), ""}));
      EXPECT_EQ(lines[header - 3], "");
      EXPECT_EQ(header, 72u);
    } else {
      EXPECT_EQ(lines[header - 1], "");
      EXPECT_EQ(header, 69u);
    }
    // One form feed ends the report, and the page break adds the second.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("\f"); }),
              c.newPage ? 2 : 1);
  }
}

TEST(RosterByTeam, CopiesEndInFormFeed) {
  LeagueBuilder league = League(2, 6);
  league.Player(1, "Dallas Back", "R", "DAL");
  ReportFixture f(league);
  WriteByes(f, {{6, {"DAL"}}});
  // The keys are written out here instead of going through RunRoster, to answer 2 for the number
  // of copies. The last Enter acknowledges the completion message.
  f.Run([](ReportProgram& p) { TeamRosterReportOn(p, kReportDay); },
        "F<Enter>F<Enter>ROSTER.TXT<Enter>2<Enter><Enter>");
  const std::vector<std::string> copy = {Title(" 6"),
                                         "",
                                         Header("Team 1", "Team 2"),
                                         Left('#', "Dallas Back", 'R', "DAL", "   0"),
                                         "",
                                         kThisWeekLegend,
                                         "  This Week Bye Teams: DAL"};
  std::vector<std::string> expected = copy;
  // The second copy starts with a form feed on its title line, in the same way as a page break, so
  // the first copy has no form feed line of its own. The one at the end closes the whole output.
  expected.push_back("\f" + copy.front());
  expected.insert(expected.end(), copy.begin() + 1, copy.end());
  expected.push_back("\f");
  EXPECT_EQ(f.FileLines("ROSTER.TXT"), expected);
}

TEST(RosterByTeam, PrinterCodesFirst) {
  LeagueBuilder league = League(2, 1);
  // The codes are decimal texts of three characters: 27 is the escape character and 64 is '@'.
  league.Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kPrinterDevice, "PRT");
    o.Set(OptionsRecord::PrinterInitCode(1), " 27");
    o.Set(OptionsRecord::PrinterInitCode(2), " 64");
  });
  ReportFixture f(league);
  // TeamRosterReport takes no date, which does no harm here because the title of this listing
  // shows none.
  f.Run(TeamRosterReport, "F<Enter>P<Enter><Enter><Enter>");
  // The codes from the options come first, then the report's own escape and '0', then the title.
  // The literal is split before "0" because a hex escape takes in every hex digit that follows:
  // "\x1b0" would be read as a single number.
  EXPECT_TRUE(
      f.dir.ReadFile("PRT").starts_with("\x1b@\x1b"
                                        "0" +
                                        Title(" 1") + "\r\n"));
}

// --- The boxed layout of three teams

constexpr char kV = '\xBA';  // double vertical
// The box characters are single bytes of code page 437, so the length of a string equals its
// printed width. As UTF-8 text they would be longer and the width checks below would not hold.
constexpr char kS = '\xB3';  // single vertical
constexpr char kH = '\xCD';  // double horizontal

// 1 + 43 + 1 + 43 + 1 + 37 + 1 = 127 characters. The third column is six narrower than the others,
// and BoxHeader() and BoxLine() have to keep the same widths.
std::string Rule(char left, char join, char right) {
  return left + std::string(43, kH) + join + std::string(43, kH) + join + std::string(37, kH) +
         right;
}
// The top rule opens the box, the middle rule stands between two blocks and the bottom rule closes
// it. They differ in the corners and joins alone.
const std::string kTopRule = Rule('\xC9', '\xD1', '\xBB');
const std::string kMiddleRule = Rule('\xCC', '\xD8', '\xB9');
const std::string kBottomRule = Rule('\xC8', '\xCF', '\xBC');

std::string BoxHeader(std::string_view a, std::string_view b, std::string_view c) {
  // The columns add up to 5 + 2 + 20 + 16 = 43 characters, and the third to 37 with its 10 blanks.
  // The first parentheses are needed: kV + "     **" would add a char to a pointer instead of
  // joining text.
  return kV + ("     **" + Padded(a, 20) + Blanks(16)) + kS + ("     **" + Padded(b, 20)) +
         Blanks(16) + kS + "     **" + Padded(c, 20) + Blanks(10) + kV;
}

// A column's player: marker, name, position, NFL team; blanks for none.
std::string Cell(char marker, std::string_view name, char position, std::string_view nfl) {
  // 1 + 20 + 2 + 1 + 2 + 4 = 30 characters. Unlike a side of the two-team layout, a cell carries
  // no points.
  return marker + Padded(name, 20) + "  " + position + "  " + Padded(nfl, 4);
}
// As wide as a filled cell, so that the column lines stay in place beside a longer roster.
const std::string kNoCell = Blanks(30);

std::string BoxLine(const std::string& a, const std::string& b, const std::string& c) {
  // A 30-character cell with 4 blanks before and 9 after fills a column of 43. The third column
  // has 3 after it, which makes 37.
  return kV + Blanks(4) + a + Blanks(9) + kS + Blanks(4) + b + Blanks(9) + kS + Blanks(4) + c +
         Blanks(3) + kV;
}

std::vector<std::string> RunPlain(ReportFixture& f, std::string_view listing = "F") {
  // This value switches the report to its plain form: three boxed teams for the fantasy listing,
  // and no form feed for the NFL listing. It has to be set before the report runs.
  f.program.handOff.mainValue4 = -1;
  return RunRoster(f, listing);
}

TEST(RosterBoxed, ThreeTeamsInABox) {
  LeagueBuilder league = League(4, 6);
  // The 50 points are given to show that the box leaves them out.
  league.Player(1, "Dallas Back", "R", "DAL", 'S', "", 50)
      .Player(2, "Giants End", "T", "NYG")
      .Player(3, "Dolphin Back", "R", "MIA")
      .Player(4, "Niner Kicker", "K", "SF")
      .Player(4, "Seattle Wide", "W", "SEA");
  ReportFixture f(league);
  WriteByes(f, {{6, {"DAL"}}, {7, {"NYG"}}});
  const std::vector<std::string> lines = RunPlain(f);
  // All lines are compared, so this also shows that the markers come without legends and that no
  // form feed ends the output.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                Blanks(60) + "Team Rosters",
                "",
                "",
                kTopRule,
                BoxHeader("Team 1", "Team 2", "Team 3"),
                BoxLine(Cell('#', "Dallas Back", 'R', "DAL"), Cell('@', "Giants End", 'T', "NYG"),
                        Cell(' ', "Dolphin Back", 'R', "MIA")),
                kMiddleRule,
                // Teams above the league's number are empty columns.
                BoxHeader("Team 4", "", ""),
                BoxLine(Cell(' ', "Niner Kicker", 'K', "SF"), kNoCell, kNoCell),
                BoxLine(Cell(' ', "Seattle Wide", 'W', "SEA"), kNoCell, kNoCell),
                kBottomRule,
            }));
  ASSERT_EQ(lines[4].size(), 127u);
  EXPECT_EQ(lines[5].size(), 127u);
  EXPECT_EQ(lines[3].size(), 127u);
}

TEST(RosterBoxed, BlockFitsLongestRoster) {
  // Listing only as long as the first team's roster would drop Team 2's
  // second and third players and Team 3's second.
  LeagueBuilder league = League(4, 1);
  league.Player(1, "Solo One", "Q", "DAL")
      .Player(2, "Two A", "R", "MIA")
      .Player(2, "Two B", "R", "MIA")
      .Player(2, "Two C", "R", "MIA")
      .Player(3, "Three A", "W", "SEA")
      .Player(3, "Three B", "W", "SEA");
  ReportFixture f(league);
  // The title, two empty lines, the top rule and the header come first, so index 5 is the first
  // player row. Team 2's three players set the height of the block, and Team 4 starts the next one
  // after the middle rule.
  EXPECT_EQ(Slice(RunPlain(f), 5, 4),
            (std::vector<std::string>{
                BoxLine(Cell(' ', "Solo One", 'Q', "DAL"), Cell(' ', "Two A", 'R', "MIA"),
                        Cell(' ', "Three A", 'W', "SEA")),
                BoxLine(kNoCell, Cell(' ', "Two B", 'R', "MIA"), Cell(' ', "Three B", 'W', "SEA")),
                BoxLine(kNoCell, Cell(' ', "Two C", 'R', "MIA"), kNoCell),
                kMiddleRule,
            }));
}

TEST(RosterBoxed, FourteenTeamsLastEmpty) {
  ReportFixture f(League(14, 1));
  const std::vector<std::string> lines = RunPlain(f);
  // Fourteen teams need five blocks of three columns, with the 15th column left empty. Without
  // players a block is a header and a rule, so the report has 3 + 1 + 5 * 2 = 14 lines.
  EXPECT_EQ(Slice(lines, 3, 11), (std::vector<std::string>{
                                     kTopRule, BoxHeader("Team 1", "Team 2", "Team 3"), kMiddleRule,
                                     BoxHeader("Team 4", "Team 5", "Team 6"), kMiddleRule,
                                     BoxHeader("Team 7", "Team 8", "Team 9"), kMiddleRule,
                                     BoxHeader("Team 10", "Team 11", "Team 12"), kMiddleRule,
                                     BoxHeader("Team 13", "Team 14", ""), kBottomRule}));
  EXPECT_EQ(lines.size(), 14u);
}

TEST(RosterBoxed, NoCodesNoFormFeeds) {
  LeagueBuilder league = League(2, 1);
  league.Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kPrinterDevice, "PRT");
    o.Set(OptionsRecord::PrinterInitCode(1), " 27");
  });
  league.Player(1, "Solo One", "Q", "DAL");
  ReportFixture f(league);
  // Set directly because RunPlain sends the report to a file, and this test needs the printer and
  // two copies.
  f.program.handOff.mainValue4 = -1;
  f.Run(TeamRosterReport, "F<Enter>P<Enter>2<Enter><Enter>");
  const std::string copy = Blanks(60) + "Team Rosters\r\n\r\n\r\n" + kTopRule + "\r\n" +
                           BoxHeader("Team 1", "Team 2", "") + "\r\n" +
                           BoxLine(Cell(' ', "Solo One", 'Q', "DAL"), kNoCell, kNoCell) + "\r\n" +
                           kBottomRule + "\r\n";
  // The code 27 from the options does not reach the printer, and the second copy follows the first
  // with nothing in between.
  EXPECT_EQ(f.dir.ReadFile("PRT"), copy + copy);
}

// --- By NFL team

const std::string kNflTitle = Blanks(20) + "Roster Report By NFL Team  03-07-2024";
constexpr char kNflHeading[] = "  NFL Team    Name             Pos Fantasy Team         YTD Points";

std::string NflLine(char marker, std::string_view nfl, std::string_view name, char position,
                    std::string_view team, std::string_view points) {
  // 55 characters come before the points, which callers pass six wide, as in "   120", where the
  // fantasy listing has four. The marker is made a string first, because a literal plus a char
  // would move the pointer instead of joining text.
  return "   " + std::string(1, marker) + Padded(nfl, 4) + "  " + Padded(name, 20) + "  " +
         position + "  " + Padded(team, 20) + std::string(points);
}

TEST(RosterByNfl, SortedByNflSlotTeam) {
  LeagueBuilder league = League(10, 6);
  // Players take a team's slots in the order they are added, which sets up the sort. Among the DAL
  // players, team 9's is in slot 1 and comes first; those of teams 2 and 5 are both in slot 3, so
  // the team number decides.
  league.Player(2, "Miami One", "R", "MIA")
      .Player(2, "Miami Two", "W", "MIA", 'S', "", 31)
      .Player(2, "Dallas Two", "Q", "DAL", 'S', "", 120)
      .Player(5, "Seattle One", "K", "SEA")
      .Player(5, "Seattle Two", "T", "SEA")
      .Player(5, "Dallas Five", "R", "DAL", 'S', "", -2)
      .Player(9, "Dallas Nine", "D", "DAL", 'S', "", 7)
      .TeamName(9, "Ninth Wonders");
  ReportFixture f(league);
  // An empty line separates two NFL teams, and none follows the last one before the form feed.
  EXPECT_EQ(RunRoster(f, "N"),
            (std::vector<std::string>{
                kNflTitle,
                "",
                kNflHeading,
                NflLine(' ', "DAL", "Dallas Nine", 'D', "Ninth Wonders", "     7"),
                NflLine(' ', "DAL", "Dallas Two", 'Q', "Team 2", "   120"),
                NflLine(' ', "DAL", "Dallas Five", 'R', "Team 5", "    -2"),
                "",
                NflLine(' ', "MIA", "Miami One", 'R', "Team 2", "     0"),
                NflLine(' ', "MIA", "Miami Two", 'W', "Team 2", "    31"),
                "",
                NflLine(' ', "SEA", "Seattle One", 'K', "Team 5", "     0"),
                NflLine(' ', "SEA", "Seattle Two", 'T', "Team 5", "     0"),
                "\f",
            }));
}

TEST(RosterByNfl, NamedSlotAfterGap) {
  LeagueBuilder league = League(2, 1);
  // Slots 1 to 3 are empty, so the listing has to look past them and not stop at the first slot
  // without a name.
  league.Slot(1, 4, "Late Slot", "R", "MIA");
  ReportFixture f(league);
  const std::vector<std::string> lines = RunRoster(f, "N");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], NflLine(' ', "MIA", "Late Slot", 'R', "Team 1", "     0"));
}

TEST(RosterByNfl, MarkersAndBothLegends) {
  LeagueBuilder league = League(2, 6);
  league.Player(1, "Dallas Back", "R", "DAL").Player(2, "Dolphin Back", "R", "MIA");
  ReportFixture f(league);
  WriteByes(f, {{6, {"DAL"}}});
  // Week 7 has no byes and nobody is marked '@', yet both legends are printed. This listing also
  // leaves out the lines that name the bye teams, unlike the one by fantasy team.
  EXPECT_EQ(Slice(RunRoster(f, "N"), 3, 7),
            (std::vector<std::string>{
                NflLine('#', "DAL", "Dallas Back", 'R', "Team 1", "     0"),
                "",
                NflLine(' ', "MIA", "Dolphin Back", 'R', "Team 2", "     0"),
                "",
                kThisWeekLegend,
                kNextWeekLegend,
                "\f",
            }));
}

TEST(RosterByNfl, PastLine79NewPage) {
  LeagueBuilder league = League(4, 1);
  // Equal NFL teams sort by slot and then by team, so the order is P1-1, P2-1, P3-1, P4-1, P1-2
  // and so on. Slots 1 to 19 give 76 players, which makes P1-20 the 77th and P2-20 the 78th.
  for (int t = 1; t <= 4; ++t) {
    for (int k = 1; k <= 20; ++k) {
      std::string name = "P";
      name += std::to_string(t) + "-" + std::to_string(k);
      league.Player(t, name, "R", "DAL");
    }
  }
  league.Player(4, "Miami Last", "R", "MIA");
  ReportFixture f(league);
  const std::vector<std::string> lines = RunRoster(f, "N");
  // The headings and 77 players fill lines 1 to 80; the 78th player starts
  // the next page below the headings again.
  ASSERT_EQ(lines.size(), 3u + 77u + 3u + 3u + 2u + 1u);
  EXPECT_EQ(lines[79], NflLine(' ', "DAL", "P1-20", 'R', "Team 1", "     0"));
  EXPECT_EQ(Slice(lines, 80, 4),
            (std::vector<std::string>{"\f" + kNflTitle, "", kNflHeading,
                                      NflLine(' ', "DAL", "P2-20", 'R', "Team 2", "     0")}));
  EXPECT_EQ(Slice(lines, 86, 3),
            (std::vector<std::string>{
                "", NflLine(' ', "MIA", "Miami Last", 'R', "Team 4", "     0"), "\f"}));
}

TEST(RosterByNfl, PlainHasNoFormFeed) {
  LeagueBuilder league = League(2, 1);
  league.Player(1, "Dallas Back", "R", "DAL");
  ReportFixture f(league);
  EXPECT_EQ(RunPlain(f, "N"), (std::vector<std::string>{
                                  kNflTitle, "", kNflHeading,
                                  NflLine(' ', "DAL", "Dallas Back", 'R', "Team 1", "     0")}));
}

// --- The questions

TEST(RosterAsk, ListingAskedUntilFOrN) {
  LeagueBuilder league = League(2, 1);
  league.Player(1, "Dallas Back", "R", "DAL");
  ReportFixture f(league);
  // X is refused with the message and the question is asked again. The keys then end after N
  // without an Enter, so the exception stops the report inside the field and the screen can be
  // checked as it stands.
  f.Keys("X<Enter>N");
  EXPECT_THROW(TeamRosterReportOn(f.program, kReportDay), ScriptExhausted);
  EXPECT_EQ(f.Text(12, 20, 33), "List by Fantasy team or NFL team?");
  EXPECT_EQ(f.Text(12, 55, 1), "N");
  EXPECT_EQ(f.Message(), "[F]=fantasy team,  [N]=NFL team.");
  EXPECT_EQ(f.Text(3, 23, 40), "        Print  Team  Roster             ");
}

TEST(RosterAsk, EscWritesNothing) {
  // Esc is pressed at the listing question, at the first output question and at the question after
  // it.
  for (const char* keys : {"<Esc>", "F<Enter><Esc>", "N<Enter>F<Enter><Esc>"}) {
    ReportFixture f(League(2, 1));
    f.Run(TeamRosterReport, keys);
    EXPECT_FALSE(f.dir.Exists("ROSTER.TXT")) << keys;
    EXPECT_FALSE(f.dir.Exists("QRVBYE.DAT")) << keys;
  }
}

TEST(RosterAsk, CompletionMessage) {
  ReportFixture f(League(2, 1));
  // There is no Enter for the final message, so the keys run out while it is still on the screen.
  f.Keys("F<Enter>F<Enter>ROSTER.TXT<Enter><Enter>");
  EXPECT_THROW(TeamRosterReportOn(f.program, kReportDay), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Team rosters have been printed.  [ENTER]");
}

// --- Pieces

TEST(RosterPieces, DatesAsMonthDayYear) {
  EXPECT_EQ(DateText({2024, 3, 7}), "03-07-2024");
  EXPECT_EQ(DateText({1999, 12, 31}), "12-31-1999");
  // A year below 1000 is filled with zeros to four digits, as months and days are to two.
  EXPECT_EQ(DateText({987, 1, 1}), "01-01-0987");
}

TEST(RosterPieces, ByeMarkers) {
  // The first list is this week's teams and the second next week's, with codes kept at four
  // characters. Both include blank places, so that a player without an NFL team is shown to stay
  // unmarked; "DALL" shows that all four characters are compared.
  const ByeTeams byes{{"DAL ", "SF  ", "    ", "    "}, {"SF  ", "NYG ", "    "}};
  struct Case {
    const char* code;
    char marker;
  };
  for (const Case c : {Case{"DAL ", '#'}, Case{"NYG ", '@'}, Case{"SF  ", '@'}, Case{"MIA ", ' '},
                       Case{"    ", ' '}, Case{"DALL", ' '}}) {
    EXPECT_EQ(byes.Marker(c.code), c.marker) << c.code;
  }
  EXPECT_EQ(ByeTeams{}.Marker("DAL "), ' ');
}

TEST(RosterPieces, AtMostSixteenTeams) {
  LeagueBuilder league = League(16, 1);
  // The options claim 40 teams, but the sheet must stop at 16.
  league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kNumberOfTeams, 40); });
  ReportFixture f(league);
  const RosterSheet sheet = ReadRosterSheet(f.program, kReportDay);
  EXPECT_EQ(sheet.teams.size(), 16u);
  EXPECT_EQ(sheet.today, "03-07-2024");
  const std::vector<std::string> lines =
      f.Lines([&](ReportOutput& out) { WriteBoxedRosters(out, sheet); });
  EXPECT_EQ(lines.back(), kBottomRule);
  // Five blocks hold teams 1 to 15, which leaves Team 16 alone in the sixth. Nobody has players,
  // so its header is directly above the bottom rule.
  EXPECT_EQ(lines[lines.size() - 2], BoxHeader("Team 16", "", ""));
}

}  // namespace
}  // namespace qrv
