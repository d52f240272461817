// The standings report: its notes question, the table with its ranking and
// division groups, the percentages, the notes and last-week lines, next
// week's schedule, the playoffs, copies and the bare output the hand-off
// can ask for. Expected lines are built from the column layout.

#include "reports/standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::Padded;
using test::ReportFixture;

// The three heading strings share the column layout of the team lines below. W, L and T end in
// columns 26, 30 and 34, the same columns in which Line ends wins, losses and ties.
const std::string kHeadingTop = Blanks(45) + "Pts.  Pts.    Division   High";
const std::string kHeadingColumns =
    "   Team                  W   L   T   Pct.    For   Agnst   W   L   T  Pts.";
// 3 blanks and 71 signs make 74 columns, the width of kHeadingColumns. Order looks for this exact
// string to find where the table starts.
const std::string kHeadingRule = "   " + std::string(71, '=');
const std::string kScheduleTitle = "                       Next Week's Schedule";
const std::string kScheduleColumns = "            ***Visitor***                 ***Home***";

// Points against and high points default to 0 because ranking depends on the won-lost record and
// points for alone, so a ranking case needs to give no more than those.
TeamTotals Record(int wins, int losses, int ties, int pointsFor, int pointsAgainst = 0,
                  int highPoints = 0) {
  TeamTotals t;
  t.wins = wins;
  t.losses = losses;
  t.ties = ties;
  t.pointsFor = pointsFor;
  t.pointsAgainst = pointsAgainst;
  t.highPoints = highPoints;
  return t;
}

// Takes the totals by value and returns the changed copy, so it can wrap a Record(...) call inside
// a Totals(...) argument.
TeamTotals DivisionRecord(TeamTotals t, int wins, int losses, int ties) {
  t.divisionWins = wins;
  t.divisionLosses = losses;
  t.divisionTies = ties;
  return t;
}

// "Test League" of `teams` teams with a 13-week season, in week `week`.
LeagueBuilder League(int teams, int week) {
  // The report covers the weeks already played: a league in week 5 gives standings as of week 4
  // and the schedule of week 5.
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League").CurrentWeek(week);
  league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 13); });
  return league;
}

// The option is the stored character, not a number. '2' ranks by points for, and any other
// character ranks by record.
LeagueBuilder& StandingsSort(LeagueBuilder& league, char option) {
  return league.Options(
      [option](const OptionsRecord& o) { o.Set(OptionsRecord::kStandingsSort, option); });
}

// Centres the text in 80 columns, with an odd blank going to the right. "Test League  Standings as
// of Week 4" has 35 characters, so (80 - 35) / 2 = 22 blanks precede it.
std::string Title(int asOfWeek) {
  const std::string text = "Test League  Standings as of Week " + std::to_string(asOfWeek);
  return Blanks((80 - static_cast<int>(text.size())) / 2) + text;
}

// The value with its sign must fit the width, as the blanks are counted by subtracting the digits'
// length from it.
std::string Right(long value, int width) {
  const std::string digits = std::to_string(value);
  return Blanks(width - static_cast<int>(digits.size())) + digits;
}

// A team line without divisions: name, W L T, percentage, for, against,
// 14 blanks, high points.
std::string Line(std::string_view name, const TeamTotals& t, std::string_view percentage) {
  // The widths add up to 3 + 20 + 3 + 4 + 4 + 7 + 7 + 6 + 14 + 4 = 72, provided the percentage
  // text has 7 characters. The 14 blanks stand where a league with divisions prints its division
  // record.
  return "   " + Padded(name, 20) + Right(t.wins, 3) + Right(t.losses, 4) + Right(t.ties, 4) +
         std::string(percentage) + Right(t.pointsFor, 7) + Right(t.pointsAgainst, 6) + Blanks(14) +
         Right(t.highPoints, 4);
}

// The home name keeps its padding, so a game line has 12 + 20 + 10 + 20 = 62 characters, trailing
// blanks included. Expected lines must carry those blanks to match.
std::string GameLine(std::string_view visitor, std::string_view home) {
  return Blanks(12) + Padded(visitor, 20) + Blanks(10) + Padded(home, 20);
}

// The lines one copy writes, from the league as the fixture holds it.
std::vector<std::string> Copy(ReportFixture& f) {
  // Skips the notes question and the output dialog and calls the reading and writing steps
  // directly. The result therefore has no closing form feed, unlike the lines RunToFile returns.
  // Files such as LASTWEEK.DAT must be in the folder before the call, since the sheet is read
  // here.
  const StandingsSheet sheet = ReadStandingsSheet(f.program, f.program.settings.currentWeek - 1);
  return f.Lines([&sheet](ReportOutput& out) { WriteStandings(out, sheet); });
}

// The team names of the table as listed, top to bottom.
std::vector<std::string> Order(const std::vector<std::string>& lines) {
  // An output without the heading rule, such as the playoffs page, gives an empty list instead of
  // an error.
  std::vector<std::string> names;
  auto at = std::find(lines.begin(), lines.end(), kHeadingRule);
  if (at == lines.end()) return names;
  // Stops at the first empty line. With divisions an empty line separates the groups, so a whole
  // report yields the first group's teams and no others.
  for (++at; at != lines.end() && !at->empty(); ++at) {
    // Team lines are told from division headings by their length alone. A change to the width of a
    // team line must change this number too, or every name is skipped.
    if (at->size() != 72) continue;  // a division heading
    std::string name = at->substr(3, 20);
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> RunToFile(ReportFixture& f, std::string_view notesAnswer = "N") {
  // The answer goes to the notes question, and the keys from ToFile then serve the output dialog
  // and the completion message. With "Y" the editor would take the next keys, so tests that edit
  // notes write their own script.
  f.Run(StandingsReport, std::string(notesAnswer) + "<Enter>" + ReportFixture::ToFile("OUT.TXT"));
  return f.FileLines("OUT.TXT");
}

// --- The whole report.

TEST(Standings, NotesTableWeeksInOrder) {
  LeagueBuilder league = League(4, 5);
  league.Totals(1, Record(3, 1, 0, 300, 250, 1))
      .Totals(2, Record(2, 2, 0, 310, 290))
      .Totals(3, Record(4, 0, 0, 280, 200, 2))
      .Totals(4, Record(0, 3, 1, 200, 350, 1))
      .Game(5, 1, 2)
      .Game(5, 3, 4);
  ReportFixture f(league);
  // Both files are written after the fixture is built, because the fixture owns the scratch
  // folder. The notes come out indented by three blanks, the last-week lines as they stand.
  f.dir.WriteFile("COMMISH.NOT", "Dues by Friday\r\nTrade deadline week 9\r\n");
  f.dir.WriteFile("LASTWEEK.DAT", "Week 4: Team 2 scored 88, the high\r\n");

  const std::vector<std::string> expected = {
      Blanks(22) + "Test League  Standings as of Week 4",
      "",
      "   Dues by Friday",
      "   Trade deadline week 9",
      "",
      kHeadingTop,
      kHeadingColumns,
      kHeadingRule,
      "   Team 3" + Blanks(16) + "4   0   0  1.000    280   200" + Blanks(17) + "2",
      Line("Team 1", Record(3, 1, 0, 300, 250, 1), "   .750"),
      Line("Team 2", Record(2, 2, 0, 310, 290), "   .500"),
      Line("Team 4", Record(0, 3, 1, 200, 350, 1), "   .125"),
      "Week 4: Team 2 scored 88, the high",
      "",
      "",
      kScheduleTitle,
      kScheduleColumns,
      GameLine("Team 2", "Team 1"),
      GameLine("Team 4", "Team 3"),
      "\f",
  };
  // Team 2 has the most points for, 310, but stays third because the record ranks first. Team 4's
  // 0-3-1 is half a win in four games, hence .125.
  EXPECT_EQ(RunToFile(f, "N"), expected);
  EXPECT_EQ(expected[8].size(), 72u);
  // The completion message is gone once its key is pressed, and output to a file leaves no scratch
  // report behind.
  EXPECT_EQ(f.Message(), "");
  EXPECT_FALSE(f.dir.Exists(kReportScratchName));
}

TEST(Standings, WeekOneAllAtZero) {
  // In week 1 no game has been played, so the title says week 0. Without a notes file the heading
  // follows the title's empty line directly, which puts the first team at index 5.
  ReportFixture f(League(4, 1));
  const std::vector<std::string> lines = RunToFile(f);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], Title(0));
  EXPECT_EQ(lines[2], kHeadingTop);
  const std::vector<std::string> table(lines.begin() + 5, lines.begin() + 9);
  // With every record and score equal, the higher team number is listed first.
  EXPECT_EQ(table, (std::vector<std::string>{
                       Line("Team 4", Record(0, 0, 0, 0), "   .000"),
                       Line("Team 3", Record(0, 0, 0, 0), "   .000"),
                       Line("Team 2", Record(0, 0, 0, 0), "   .000"),
                       Line("Team 1", Record(0, 0, 0, 0), "   .000"),
                   }));
  // No schedule for week 1: the closing form feed follows the table.
  EXPECT_EQ(lines.size(), 10u);
  // Title, empty line, three heading lines, four teams and the form feed make the 10 lines.
  EXPECT_EQ(lines.back(), "\f");
}

// --- Percentages.

TEST(StandingsPct, TiesCountingHalf) {
  struct Case {
    int wins, losses, ties;
    int percentage;
    const char* text;
  };
  // The percentage is in thousandths, cut off and not rounded: 1-20 is 1 / 21 = 47.6, giving 47,
  // and 2-1 gives 666. A tie adds half a win, so 6-3-1 is 6.5 / 10 = 650. Impossible records are
  // held to the range: 3 wins and -1 losses would be 1500 and become 1000.
  const Case cases[] = {
      {6, 3, 1, 650, "   .650"},
      {8, 0, 0, 1000, "  1.000"},
      {1, 20, 0, 47, "   .047"},
      {0, 0, 0, 0, "   .000"},
      {0, 5, 0, 0, "   .000"},
      {0, 0, 3, 500, "   .500"},
      {2, 1, 0, 666, "   .666"},
      {0, 1, 1, 250, "   .250"},
      {9, 1, 0, 900, "   .900"},
      // Records that cannot be: no division by zero, no share past 0 to 1000.
      {1, -1, 0, 0, "   .000"},
      {3, -1, 0, 1000, "  1.000"},
      {-2, 3, 0, 0, "   .000"},
      {32767, 32767, 32767, 500, "   .500"},
  };
  for (const Case& c : cases) {
    const int percentage = WinPercentage(Record(c.wins, c.losses, c.ties, 0));
    EXPECT_EQ(percentage, c.percentage) << c.wins << "-" << c.losses << "-" << c.ties;
    // The text has 7 characters for each case here. A value below 1000 has no leading zero, and
    // 1000 takes one blank less, which keeps the decimal points in one column.
    EXPECT_EQ(PercentageText(percentage), c.text) << c.percentage;
  }
}

// --- Ranking.

struct RankCase {
  // Describes the case in the failure message, since the order alone would not tell which rule
  // broke.
  const char* what;
  char option;
  std::vector<TeamTotals> teams;  // team 1 first
  std::vector<std::string> order;
};

TEST(StandingsRank, ByRecordOrPoints) {
  // Worked example for ties: 6-3-2 is 7 / 11 and so is 7-4, while 6-4-1 is 6.5 / 11. The two level
  // teams are then separated by their points, 100 above 90, and the third team's 999 points do not
  // lift it.
  const RankCase cases[] = {
      {"more points for first at the same record",
       '1',
       {Record(7, 3, 0, 610), Record(7, 3, 0, 655)},
       {"Team 2", "Team 1"}},
      {"equal records and points: higher team number first",
       '1',
       {Record(7, 3, 0, 610), Record(7, 3, 0, 610), Record(7, 3, 0, 610)},
       {"Team 3", "Team 2", "Team 1"}},
      {"the record before the points",
       '1',
       {Record(8, 2, 0, 500), Record(7, 3, 0, 900)},
       {"Team 1", "Team 2"}},
      {"a tie is half a win: 6-3-2 and 7-4 stand level, 6-4-1 below",
       '1',
       {Record(6, 4, 1, 999), Record(6, 3, 2, 100), Record(7, 4, 0, 90)},
       {"Team 2", "Team 3", "Team 1"}},
      // A key of three characters of points for would hold 005 against 998
      // and list 998 first.
      {"1005 points above 998 at the same record",
       '1',
       {Record(7, 3, 0, 1005), Record(7, 3, 0, 998)},
       {"Team 1", "Team 2"}},
      // As text " -5" sorts above "  3".
      {"negative points below positive ones",
       '1',
       {Record(5, 5, 0, 3), Record(5, 5, 0, -5)},
       {"Team 1", "Team 2"}},
      {"any option but 2 ranks by record",
       ' ',
       {Record(8, 2, 0, 500), Record(2, 8, 0, 900)},
       {"Team 1", "Team 2"}},
      {"option 2: points for alone",
       '2',
       {Record(8, 2, 0, 500), Record(2, 8, 0, 900), Record(5, 5, 0, 700)},
       {"Team 2", "Team 3", "Team 1"}},
      {"option 2: equal points, higher team number first",
       '2',
       {Record(8, 2, 0, 500), Record(2, 8, 0, 500)},
       {"Team 2", "Team 1"}},
      {"option 2: negative points below positive ones",
       '2',
       {Record(0, 0, 0, 4), Record(0, 0, 0, -12)},
       {"Team 1", "Team 2"}},
      {"option 2: 10050 above 9990",
       '2',
       {Record(0, 0, 0, 10050), Record(0, 0, 0, 9990)},
       {"Team 1", "Team 2"}},
  };
  for (const RankCase& c : cases) {
    // The league has just as many teams as the case lists, and no divisions, so Order sees one
    // unbroken table.
    LeagueBuilder league = League(static_cast<int>(c.teams.size()), 5);
    StandingsSort(league, c.option);
    for (std::size_t i = 0; i < c.teams.size(); ++i) {
      // Team numbers start at 1 and the vector at 0, so teams[0] belongs to "Team 1".
      league.Totals(static_cast<int>(i) + 1, c.teams[i]);
    }
    ReportFixture f(league);
    EXPECT_EQ(Order(Copy(f)), c.order) << c.what;
  }
}

TEST(StandingsRank, ByPointsKeepsWonLost) {
  // Ranking by points changes the order of the lines and nothing in them: the .200 team stands
  // above the .800 team, each with its own record and percentage.
  LeagueBuilder league = League(2, 5);
  StandingsSort(league, '2')
      .Totals(1, Record(8, 2, 0, 500, 400, 3))
      .Totals(2, Record(2, 8, 0, 900));
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[5], Line("Team 2", Record(2, 8, 0, 900), "   .200"));
  EXPECT_EQ(lines[6], Line("Team 1", Record(8, 2, 0, 500, 400, 3), "   .800"));
}

// --- Divisions.

TEST(StandingsDiv, NamedGroupsAndRecords) {
  LeagueBuilder league = League(8, 5);
  // The blanks stored after "Lakeshore" must not reach the heading, which is expected as "
  // Lakeshore Division".
  test::WithDivisions(league, {"Lakeshore      ", "Hillside"});
  // The division is stored per team as a character, counting from '1'.
  for (int t = 1; t <= 8; ++t) league.Division(t, t <= 4 ? '1' : '2');
  // Each group is ranked by itself. Team 6 heads Hillside with 1.5 wins in 4 games, .375, and the
  // teams without games follow by falling team number.
  league.Totals(2, DivisionRecord(Record(3, 1, 0, 300, 250, 2), 2, 1, 0))
      .Totals(6, DivisionRecord(Record(1, 2, 1, 150, 220), 0, 2, 1));
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  // The division record fills the 14 columns that are blank in Line: "     2   1   0" takes the
  // place of the blanks and the high points stay at the line's end.
  const std::string team2 =
      "   Team 2" + Blanks(16) + "3   1   0   .750    300   250     2   1   0   2";
  const std::string team6 =
      "   Team 6" + Blanks(16) + "1   2   1   .375    150   220     0   2   1   0";
  const std::string zero = "   0   0   .000      0     0     0   0   0   0";
  const std::vector<std::string> expected = {
      Title(4),
      "",
      kHeadingTop,
      kHeadingColumns,
      kHeadingRule,
      "   Lakeshore Division",
      team2,
      "   Team 4" + Blanks(16) + "0" + zero,
      "   Team 3" + Blanks(16) + "0" + zero,
      "   Team 1" + Blanks(16) + "0" + zero,
      "",
      "   Hillside Division",
      team6,
      "   Team 8" + Blanks(16) + "0" + zero,
      "   Team 7" + Blanks(16) + "0" + zero,
      "   Team 5" + Blanks(16) + "0" + zero,
  };
  EXPECT_EQ(lines, expected);
  // Division figures must leave the line at 72 characters, or Order would no longer recognise it.
  EXPECT_EQ(team2.size(), 72u);
}

TEST(StandingsDiv, GroupsByLeagueSize) {
  struct Case {
    int teams;
    char stored;
    int groups;
  };
  // In these cases the stored character decides only for 12 teams: '3' gives 3 groups, '4' gives
  // 4, and '2', a blank or '9' give 2. Leagues of 8, 10 and 14 get 2 even when 3 or 4 is stored,
  // while 16 and 6 get 4 with '2' stored.
  const Case cases[] = {
      {8, '4', 2},  {10, '3', 2}, {14, '4', 2}, {12, '3', 3}, {12, '2', 2},
      {12, '4', 4}, {12, ' ', 2}, {12, '9', 2}, {16, '2', 4}, {6, '2', 4},
  };
  for (const Case& c : cases) {
    LeagueSettings settings;
    settings.numberOfTeams = c.teams;
    settings.numberOfDivisions = c.stored;
    EXPECT_EQ(DivisionCount(settings), c.groups) << c.teams << " '" << c.stored << "'";
  }
}

TEST(StandingsDiv, TwelveInThreeGroups) {
  LeagueBuilder league = League(12, 5);
  test::WithDivisions(league, {"North", "Middle", "South"});
  // Integer division puts four teams in a row into each group: team 4 gives 3 / 4 = 0 and '1',
  // team 5 gives 1 and '2', team 12 gives 2 and '3'.
  for (int t = 1; t <= 12; ++t) league.Division(t, static_cast<char>('1' + (t - 1) / 4));
  ReportFixture f(league);
  std::vector<std::string> headings;
  for (const std::string& line : Copy(f)) {
    // The column heading also contains "Division" but goes on after it, so testing the end of the
    // line picks out the group headings.
    if (line.ends_with(" Division")) headings.push_back(line);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"   North Division", "   Middle Division",
                                                "   South Division"}));
}

TEST(StandingsDiv, SixteenInFourGroups) {
  LeagueBuilder league = League(16, 5);
  test::WithDivisions(league, {"A", "B", "C", "D"});
  for (int t = 1; t <= 16; ++t) league.Division(t, static_cast<char>('1' + (t - 1) / 4));
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "   D Division"), 1);
  const auto d = std::find(lines.begin(), lines.end(), "   D Division");
  // The last group is its heading and four teams, with nothing after them. The check also keeps d
  // + 4 inside the lines.
  ASSERT_EQ(lines.end() - d, 5);
  // The heading rule is put in front because Order starts there; given the whole report it would
  // stop after division A.
  EXPECT_EQ(Order({kHeadingRule, *(d + 1), *(d + 2), *(d + 3), *(d + 4)}),
            (std::vector<std::string>{"Team 16", "Team 15", "Team 14", "Team 13"}));
}

// --- Season's end.

TEST(StandingsEnd, PlayoffsAndLastWeek) {
  // As of week 14 is past the 13 regular weeks, so the playoffs page replaces the table. The game
  // of week 15, the notes and the totals are set up to prove that none of them is printed; the
  // last-week file still is.
  LeagueBuilder league = League(4, 15);
  league.Game(15, 1, 2).Totals(1, Record(9, 4, 0, 1200));
  ReportFixture f(league);
  f.dir.WriteFile("COMMISH.NOT", "Not printed in the playoffs\r\n");
  f.dir.WriteFile("LASTWEEK.DAT", "Semi-finals:\r\nTeam 1 beat Team 2\r\n");
  const std::vector<std::string> expected = {
      Title(14), "", "   Playoffs", "", "Semi-finals:", "Team 1 beat Team 2", "", "\f",
  };
  EXPECT_EQ(RunToFile(f, "N"), expected);
}

TEST(StandingsEnd, LastRegularWeekTable) {
  // The other side of that limit: as of week 13 equals the regular weeks, so the table is still
  // printed, and so is the schedule of week 14, although that week lies beyond the regular season.
  LeagueBuilder league = League(4, 14);
  league.Game(14, 1, 2).Game(14, 4, 3);
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  EXPECT_EQ(lines[0], Title(13));
  EXPECT_EQ(Order(lines).size(), 4u);
  const std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"", kScheduleTitle, kScheduleColumns,
                                      GameLine("Team 2", "Team 1"), GameLine("Team 3", "Team 4")}));
}

TEST(StandingsEnd, PastRecordsNoSchedule) {
  // The season's 20 weeks are over and the next week would be 21. The table as of week 20 is still
  // printed, without a schedule heading.
  LeagueBuilder league = League(4, 21);
  league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 20); });
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  EXPECT_EQ(lines[0], Title(20));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kScheduleTitle), 0);
}

// --- Next week and last week.

TEST(StandingsNext, MarkedIsVisitor) {
  // Team 2 visits team 1; team 3 visits team 4, marked in team 3's entry;
  // team 6 visits team 5, marked in team 6's entry only.
  LeagueBuilder league = League(6, 3);
  // Game takes the home team before the visitor, while GameLine takes the visitor first. The lines
  // follow the lower team number of each pair, whichever side it plays on.
  league.Game(3, 1, 2).Game(3, 4, 3).Game(3, 5, 6);
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  const std::vector<std::string> tail(lines.end() - 3, lines.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{GameLine("Team 2", "Team 1"), GameLine("Team 3", "Team 4"),
                                      GameLine("Team 6", "Team 5")}));
}

TEST(StandingsNext, NoOpponentForTeam1) {
  LeagueBuilder league = League(4, 3);
  // Team 1's entry decides whether the schedule is printed at all. Its entry is empty here, so the
  // game of teams 3 and 4 is left out too and the table's last line ends the copy.
  league.Game(3, 4, 3);
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kScheduleTitle), 0);
  EXPECT_EQ(lines.back(), Line("Team 1", Record(0, 0, 0, 0), "   .000"));
}

TEST(StandingsNext, OutsiderPassedOver) {
  LeagueBuilder league = League(4, 3);
  // Record 17 holds week 3's entries. Team 12 does not exist in a league of 4, and the standings
  // leave such a game out, whereas the schedule report prints it with a blank name.
  league.Game(3, 1, 2).Record(
      17, [](TeamImage& image) { ScheduleRecord(image, 17).SetEntry(3, 3, "12*"); });
  ReportFixture f(league);
  const std::vector<std::string> lines = Copy(f);
  const std::vector<std::string> tail(lines.end() - 3, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{kScheduleTitle, kScheduleColumns,
                                            GameLine("Team 2", "Team 1")}));
}

TEST(StandingsLastWeek, EmptyFileOneLine) {
  ReportFixture f(League(2, 1));
  const std::vector<std::string> without = Copy(f);
  f.dir.WriteFile("LASTWEEK.DAT", "");
  std::vector<std::string> with = Copy(f);
  // An empty last-week file is not the same as a missing one: it adds one empty line and changes
  // nothing else.
  ASSERT_EQ(with.size(), without.size() + 1);
  EXPECT_EQ(with.back(), "");
  with.pop_back();
  EXPECT_EQ(with, without);
}

// Lines longer than any line the programs hold, in the notes and the
// last-week file, come out whole, the notes' with their indent; the page's
// line count takes each as one line.
TEST(StandingsLastWeek, OverLimitWhole) {
  ReportFixture f(League(2, 1));
  const std::string note = std::string(50000, 'n') + "end of note";
  const std::string last = std::string(70000, 'l') + "end of last week";
  f.dir.WriteFile("COMMISH.NOT", note + "\r\n");
  f.dir.WriteFile("LASTWEEK.DAT", last + "\r\nsecond\r\n");
  std::string bytes;
  // The output is built here instead of through Copy because its line count is read after writing.
  // The bytes are declared first, as the device writes into them.
  ReportOutput out = f.MemoryOutput(bytes);
  const StandingsSheet sheet = ReadStandingsSheet(f.program, f.program.settings.currentWeek - 1);
  WriteStandings(out, sheet);
  out.Close();
  EXPECT_NE(bytes.find("\r\n   " + note + "\r\n\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n" + last + "\r\nsecond\r\n\r\n"), std::string::npos);
  // The count can be compared with the split lines because this output ends in CR LF without a
  // form feed, so SplitLines adds no remainder as an extra line.
  EXPECT_EQ(out.linesOnPage, static_cast<int>(ReportFixture::SplitLines(bytes).size()));
}

TEST(StandingsLastWeek, LongLinesCopied) {
  ReportFixture f(League(2, 1));
  // The line is 104 characters, wider than the page's 80 columns, with blanks at both ends; it
  // must be neither cut nor trimmed.
  const std::string wide = "  " + std::string(100, '*') + "  ";
  f.dir.WriteFile("LASTWEEK.DAT", wide + "\r\n\r\nend");
  const std::vector<std::string> lines = Copy(f);
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  // "end" has no CR LF in the file but still becomes a full line, and the empty line that closes
  // the last-week text follows it.
  EXPECT_EQ(tail, (std::vector<std::string>{wide, "", "end", ""}));
}

// --- The notes question.

TEST(StandingsAsk, AsksToEditNotes) {
  struct Case {
    bool notesExist;
    const char* initial;
  };
  // The question starts with "Y" if a notes file exists and with "N" if not.
  for (const Case c : {Case{false, "N"}, Case{true, "Y"}}) {
    ReportFixture f(League(4, 8));
    if (c.notesExist) f.dir.WriteFile("COMMISH.NOT", "x\r\n");
    // No keys are queued, so the report stops with ScriptExhausted as it waits for the first
    // answer. That leaves the question on the screen for the checks that follow.
    EXPECT_THROW(StandingsReport(f.program), ScriptExhausted);
    EXPECT_EQ(f.Text(3, 23, 40), "           Print Standings              ");
    EXPECT_EQ(f.Text(8, 25, 29), "Standings as of week number 7");
    EXPECT_EQ(f.Text(10, 25, 24), "Edit commissioner notes?");
    EXPECT_EQ(f.Text(10, 50, 1), c.initial);
    EXPECT_EQ(f.Message(), "[Y] to edit commissioner notes, else enter [N].");
    EXPECT_EQ(f.program.ui.screenName, "STANDINGS");
  }
}

TEST(StandingsAsk, EscAtQuestionNoOutput) {
  ReportFixture f(League(4, 8));
  // Esc here ends the whole report, unlike Esc in the notes editor. The inside of the window area
  // must be blank again, and neither a notes file nor a report may have been made.
  f.Run(StandingsReport, "<Esc>");
  for (int row = 5; row <= 21; ++row) {
    EXPECT_EQ(f.Text(row, 2, 78), Blanks(78)) << row;
  }
  EXPECT_FALSE(f.dir.Exists("COMMISH.NOT"));
  EXPECT_FALSE(f.dir.Exists(kReportScratchName));
}

TEST(StandingsAsk, EscInDialogNoOutput) {
  ReportFixture f(League(4, 8));
  // Esc comes at the number of copies, after the name has been entered. The file must not be
  // created until the dialog is complete.
  f.Run(StandingsReport, "N<Enter>F<Enter>OUT.TXT<Enter><Esc>");
  EXPECT_FALSE(f.dir.Exists("OUT.TXT"));
}

TEST(StandingsAsk, OnlyYOrNWithEnter) {
  ReportFixture f(League(4, 8));
  // X is refused, and F10 answers nothing.
  f.Run(StandingsReport, "X<Enter>N<F10>N<Enter>" + ReportFixture::ToFile("OUT.TXT"));
  // The report went on only after the last "N<Enter>"; week 8 gives standings as of week 7.
  EXPECT_EQ(f.FileLines("OUT.TXT").front(), Title(7));
  EXPECT_FALSE(f.dir.Exists("COMMISH.NOT"));
}

TEST(StandingsNotes, EditedNotesPrinted) {
  ReportFixture f(League(4, 8));
  f.Run(StandingsReport, "Y<Enter>Bring snacks<Enter>Playoffs in week 14<Enter><Enter>   <F10>" +
                             ReportFixture::ToFile("OUT.TXT"));
  // The empty line and the line of three blanks at the end of the typed text are dropped when F10
  // saves.
  EXPECT_EQ(f.dir.ReadFile("COMMISH.NOT"), "Bring snacks\r\nPlayoffs in week 14\r\n");
  const std::vector<std::string> lines = f.FileLines("OUT.TXT");
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 2, lines.begin() + 6),
      (std::vector<std::string>{"   Bring snacks", "   Playoffs in week 14", "", kHeadingTop}));
}

TEST(StandingsNotes, EditorEscKeepsFile) {
  ReportFixture f(League(4, 8));
  f.dir.WriteFile("COMMISH.NOT", "Old note\r\n");
  // Esc in the editor discards the typed text but not the report, which goes on to the output
  // dialog and prints the old note.
  f.Run(StandingsReport, "Y<Enter>Changed<Esc>" + ReportFixture::ToFile("OUT.TXT"));
  EXPECT_EQ(f.dir.ReadFile("COMMISH.NOT"), "Old note\r\n");
  EXPECT_EQ(f.FileLines("OUT.TXT")[2], "   Old note");
}

TEST(StandingsNotes, NewEmptyFileOneLine) {
  ReportFixture f(League(4, 8));
  f.Run(StandingsReport, "Y<Enter><Esc>" + ReportFixture::ToFile("OUT.TXT"));
  // Opening the editor leaves an empty notes file behind even when it is left with Esc.
  EXPECT_EQ(f.dir.ReadFile("COMMISH.NOT"), "");
  const std::vector<std::string> lines = f.FileLines("OUT.TXT");
  ASSERT_GE(lines.size(), 4u);
  // That file prints as a single empty line, so the heading moves from index 2 to index 3. Notes
  // with text would take their own lines and an empty one after them.
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], kHeadingTop);
}

// --- Copies, printer and screen.

LeagueBuilder PrinterLeague() {
  LeagueBuilder league = League(2, 2);
  // The device name becomes an ordinary file in the scratch folder, where the tests read back what
  // was sent to the printer.
  league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kPrinterDevice, "PRTR"); });
  return league;
}

std::string OneCopy(ReportFixture& f) {
  // Gives the raw bytes of one copy as a reference for the tests below, without printer codes or
  // form feed. The tests can then check exactly what the real output adds around each copy.
  const StandingsSheet sheet = ReadStandingsSheet(f.program, f.program.settings.currentWeek - 1);
  std::string bytes;
  ReportOutput out = f.MemoryOutput(bytes, kToScreen);
  WriteStandings(out, sheet);
  // Closing comes before the return so that anything it still writes is part of the result.
  out.Close();
  return bytes;
}

TEST(StandingsOut, TwoCopiesAfterCodes) {
  ReportFixture f(PrinterLeague());
  const std::string copy = OneCopy(f);
  f.Run(StandingsReport, "N<Enter>P<Enter>2<Enter><Enter>");
  // The codes are sent once, before the first copy, and a form feed follows each copy. The literal
  // is split because "\x1b0" would be read as one longer hexadecimal escape.
  EXPECT_EQ(f.dir.ReadFile("PRTR"),
            "\x1b"
            "0" +
                copy + "\f" + copy + "\f");
}

TEST(StandingsOut, BareNoCodesNoFormFeed) {
  ReportFixture f(PrinterLeague());
  // The value -1 in the hand-off asks for bare output: no codes, no form feeds, and the copies
  // directly one after the other. It applies to a file as well as to the printer.
  f.program.handOff.mainValue4 = -1;
  const std::string copy = OneCopy(f);
  f.Run(StandingsReport, "N<Enter>P<Enter>2<Enter><Enter>");
  EXPECT_EQ(f.dir.ReadFile("PRTR"), copy + copy);
  f.Run(StandingsReport, "N<Enter>" + ReportFixture::ToFile("OUT.TXT"));
  EXPECT_EQ(f.dir.ReadFile("OUT.TXT"), copy);
}

TEST(StandingsOut, ViewerWithoutFormFeed) {
  ReportFixture f(League(2, 2));
  const std::string copy = OneCopy(f);
  // The keys run out while the viewer waits, so the scratch report still exists and the viewer is
  // still on the screen.
  f.Keys("N<Enter>S<Enter><Enter>");
  EXPECT_THROW(StandingsReport(f.program), ScriptExhausted);
  EXPECT_EQ(f.dir.ReadFile(kReportScratchName), copy);
  bool shown = false;
  // Every row above the message line is searched, as the title's position in the viewer is not
  // what this test fixes.
  for (int row = 1; row <= 24; ++row) {
    shown = shown || f.Row(row).find("Test League  Standings as of Week 1") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(f.Message(), "Press [Esc] to exit.");
}

TEST(StandingsOut, FileDoneMessage) {
  ReportFixture f(League(2, 2));
  // These are the keys of ToFile without the last Enter, so the run stops at the completion
  // message instead of clearing it.
  f.Keys("N<Enter>F<Enter>OUT.TXT<Enter><Enter>");
  EXPECT_THROW(StandingsReport(f.program), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Standings have been printed.  [ENTER]");
}

// --- Bad data.

TEST(StandingsBadData, GarbagePrints) {
  LeagueBuilder league = League(4, 3);
  // The options are set after the records are filled, which turns divisions on for teams whose
  // division character is '\xff' and matches no group.
  league.Record(1, [](TeamImage& image) { image.fill('\xff'); })
      .Record(17, [](TeamImage& image) { image.fill('9'); })
      .Options([](const OptionsRecord& o) {
        o.Set(OptionsRecord::kDivisionsUsed, 'Y');
        o.Set(OptionsRecord::kStandingsSort, '\xff');
      });
  ReportFixture f(league);
  const std::vector<std::string> lines = RunToFile(f);
  // Four teams with an unknown division number belong to no group.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kHeadingRule), 1);
  // Opponent 99 for every team: the schedule heading and no game.
  const std::vector<std::string> tail(lines.end() - 3, lines.end());
  // Team 1's entry is not empty, so the heading is printed, but 99 is outside the league and every
  // game is passed over.
  EXPECT_EQ(tail, (std::vector<std::string>{kScheduleTitle, kScheduleColumns, "\f"}));
}

}  // namespace
}  // namespace qrv
