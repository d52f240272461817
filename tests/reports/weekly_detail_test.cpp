// The weekly detail report through its questions into a file: the week
// file it reads, the layouts of the three scoring methods, the totals and
// the page breaks. Expected lines are built from the column layouts.

#include "reports/weekly_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "reports/reports.h"
#include "reports/week_games.h"
#include "support/week_file_builder.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::Padded;
using test::ReportFixture;
using test::WeekFileBuilder;

// The two halves repeat one layout 43 characters apart: the left "Name" starts in column 4 and the
// right one in column 44, just where the 43 characters of BasicLeft place the right side's player.
constexpr char kBasicHeading[] =
    "   Name               Pos Team Points      Name               Pos Team Points";
constexpr char kPerformanceHeading[] =
    "   Name               Pos Team   Pass.   Recv.   Rush.    Misc.    Points";
constexpr char kDistanceHeading[] =
    "   Name               Pos Team  Scoring Detail                     Points";

// A league named "Test League" of `teams` teams with a 13-week season, in
// week `week`, under the scoring method.
LeagueBuilder League(int teams, int week, char scoring = '1') {
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League").CurrentWeek(week).ScoringMethod(scoring);
  // With 13 regular weeks, a league in week 14 gets the playoff layout. The number of reserves is
  // left unset here, so a test that wants the reserves in its totals has to call Reserves as well.
  league.Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kRegularWeeks, 13);
    o.Set(OptionsRecord::kPrintReserveDetail, 'Y');
  });
  return league;
}

// Changes the builder it is given, so a caller may ignore the result. A later call replaces the
// values of an earlier one, which HiddenReserveCounted uses to turn off the detail that BasicGame
// turned on.
LeagueBuilder& Reserves(LeagueBuilder& league, char count, char detail = 'Y') {
  return league.Options([=](const OptionsRecord& o) {
    o.Set(OptionsRecord::kLineupReserves, count);
    o.Set(OptionsRecord::kPrintReserveDetail, detail);
  });
}

std::vector<std::string> RunDetail(ReportFixture& f) {
  // With a week file and a legal lineup in place the report asks nothing of its own, so the keys
  // sent answer the output dialog alone.
  f.Run(WeeklyDetailReport, ReportFixture::ToFile("OUT.TXT"));
  return f.FileLines("OUT.TXT");
}

// The lines of the report that start with the text.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines,
                                       std::string_view start) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with(start)) found.push_back(line);
  }
  return found;
}

// The line after the first one that starts with the text.
std::vector<std::string> LinesAfter(const std::vector<std::string>& lines, std::string_view start,
                                    std::size_t count) {
  // Without a matching line the result is empty, and both ends are held to the size of the report.
  // A report that is too short therefore fails its comparison with fewer lines instead of reading
  // past the end.
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.starts_with(start); });
  if (at == lines.end()) return {};
  const std::size_t from = static_cast<std::size_t>(at - lines.begin()) + 1;
  return {lines.begin() + static_cast<long>(std::min(from, lines.size())),
          lines.begin() + static_cast<long>(std::min(from + count, lines.size()))};
}

std::string Header(std::string_view left, std::string_view right) {
  // The left label fills 38 characters after its stars, so the second pair of stars stands in
  // columns 43 and 44 and the right name starts in column 45, one to the right of the player names
  // below it.
  return "  **" + Padded(left, 20) + Blanks(18) + "**" + Padded(right, 20);
}

// A Basic side: name, position or reserve number, NFL team, points.
std::string BasicSide(std::string_view name, char position, std::string_view nfl,
                      std::string_view points) {
  // The points are passed as text, already right-aligned in 3, which makes a side 20 + 1 + 1 + 1 +
  // 4 + 2 + 3 = 32 characters wide.
  return Padded(name, 20) + " " + position + " " + Padded(nfl, 4) + "  " + std::string(points);
}
std::string BasicLeft(std::string_view name, char position, std::string_view nfl,
                      std::string_view points) {
  // 3 + 32 + 8 = 43 characters. Lines with an empty left side are written with Blanks(43) in the
  // tests for the same reason, so both numbers have to change together.
  return "   " + BasicSide(name, position, nfl, points) + Blanks(8);
}

// The totals of a league with reserves: reserves and starters of each side.
std::string BasicTotals(std::string_view leftReserves, std::string_view leftStarters,
                        std::string_view rightReserves, std::string_view rightStarters) {
  // The starters' totals stand under the points of their side: 13 + 11 + 3 + 5 = 32 characters
  // come before the left one, as in BasicLeft, and 72 before the right one, which is 43 + 29.
  return Blanks(13) + "Reserves = " + std::string(leftReserves) + Blanks(5) +
         std::string(leftStarters) + Blanks(18) + "Reserves = " + std::string(rightReserves) +
         Blanks(5) + std::string(rightStarters);
}

// Each rule is 5 wide and ends with the points above it, in columns 35 and 75.
const std::string kBasicClosing = Blanks(30) + "=====" + Blanks(35) + "=====";

// Team 2 visits team 1 in week 1: team 2 is on the left.
LeagueBuilder BasicGame() {
  // Of the four teams only 1 and 2 have a game, which leaves 3 and 4 to be paired by the report
  // itself. The bench player belongs to team 1, so the two sides differ in both of their totals.
  LeagueBuilder league = League(4, 1);
  Reserves(league, '1');
  league.Player(1, "Joe Thrower", "Q", "DAL")
      .Player(1, "Kick Man", "K", "NYG")
      .Player(1, "Bench Back", "R", "DAL", '1')
      .Player(2, "Al Runner", "R", "MIA")
      .Game(1, 1, 2);
  return league;
}

WeekFileBuilder BasicWeek() {
  // The names, positions and NFL teams match the rosters of BasicGame, since a player's points are
  // found through them. Tests with smaller rosters use the same file; its other players then
  // appear in no lineup and must add nothing.
  WeekFileBuilder week;
  week.Player("Joe Thrower", 's', "Q", "DAL", 21)
      .Player("Kick Man", 's', "K", "NYG", 7)
      .Player("Bench Back", 'r', "R", "DAL", 6)
      .Player("Al Runner", 's', "R", "MIA", 12);
  return week;
}

TEST(WeeklyBasic, SideBySideWithTotals) {
  ReportFixture f(BasicGame());
  BasicWeek().WriteTo(f.dir.path());
  const std::vector<std::string> lines = RunDetail(f);
  const std::vector<std::string> expected = {
      Blanks(20) + "Test League Detail Scoring for Week #  1",
      "",
      kBasicHeading,
      "",
      Header("Team 2", "Team 1"),
      BasicLeft("Al Runner", 'R', "MIA", " 12") + BasicSide("Joe Thrower", 'Q', "DAL", " 21"),
      Blanks(43) + BasicSide("Kick Man", 'K', "NYG", "  7"),
      Blanks(43) + BasicSide("Bench Back", '1', "DAL", "  6"),
      kBasicClosing,
      BasicTotals("  0", " 12", "  6", " 28"),
      "",
      // No game for teams 3 and 4: they share the second block.
      Header("Team 3", "Team 4"),
  };
  // The expected lines are only the start of the report, up to the header of the second block. The
  // size is asserted first because the loop indexes the report. Team 1's starters total 21 + 7 =
  // 28, with the 6 of the bench player kept apart as reserves.
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(f.Message(), "");
}

TEST(WeeklyBasic, NoReservesTotalsAlone) {
  // Reserves is not called, and the totals line then has no "Reserves = " text. The starters'
  // totals keep their columns: 32 characters before the left one and 32 + 3 + 18 + 19 = 72 before
  // the right one.
  LeagueBuilder league = League(2, 1);
  league.Player(1, "Joe Thrower", "Q", "DAL").Player(2, "Al Runner", "R", "MIA").Game(1, 1, 2);
  ReportFixture f(league);
  BasicWeek().WriteTo(f.dir.path());
  EXPECT_EQ(
      LinesAfter(RunDetail(f), "  **", 3),
      (std::vector<std::string>{
          BasicLeft("Al Runner", 'R', "MIA", " 12") + BasicSide("Joe Thrower", 'Q', "DAL", " 21"),
          kBasicClosing, Blanks(32) + " 12" + Blanks(18) + Blanks(19) + " 21"}));
}

TEST(WeeklyBasic, HiddenReserveCounted) {
  LeagueBuilder league = BasicGame();
  // Hiding the detail drops only the line of Bench Back. His 6 points stay in the reserves' total,
  // so the totals line is the same as in SideBySideWithTotals.
  Reserves(league, '1', 'N');
  ReportFixture f(league);
  BasicWeek().WriteTo(f.dir.path());
  EXPECT_EQ(LinesAfter(RunDetail(f), "  **Team 2", 4),
            (std::vector<std::string>{BasicLeft("Al Runner", 'R', "MIA", " 12") +
                                          BasicSide("Joe Thrower", 'Q', "DAL", " 21"),
                                      Blanks(43) + BasicSide("Kick Man", 'K', "NYG", "  7"),
                                      kBasicClosing, BasicTotals("  0", " 12", "  6", " 28")}));
}

TEST(WeeklyBasic, TenTeamsByLowerTeam) {
  LeagueBuilder league = League(10, 3);
  // Games 1-6, 2-7, 3-8, 4-9 and 5-10. The blocks follow the lower team number of each game
  // although that team is printed on the right.
  for (int t = 1; t <= 5; ++t) league.Game(3, t, t + 5);
  ReportFixture f(league);
  // A week file without players is enough for a test of the headers, but the file has to exist:
  // without it the report stops at a message, as in NoWeekFileDoesNothing.
  WeekFileBuilder().WriteTo(f.dir.path());
  EXPECT_EQ(LinesStarting(RunDetail(f), "  **"),
            (std::vector<std::string>{Header("Team 6", "Team 1"), Header("Team 7", "Team 2"),
                                      Header("Team 8", "Team 3"), Header("Team 9", "Team 4"),
                                      Header("Team 10", "Team 5")}));
}

// Eight teams left of a ten-team schedule: team 4 met team 9, so team 4
// stands on the right of an empty left side and still scores.
TEST(WeeklyBasic, OpponentPastLeague) {
  LeagueBuilder league = League(8, 3);
  for (int t = 1; t <= 5; ++t) league.Game(3, t, t + 5);
  // The player on team 4 shows that a side whose opponent is missing is still looked up and
  // totalled. The empty left side gets a total of 0 and not a blank.
  league.Player(4, "Joe Thrower", "Q", "DAL");
  ReportFixture f(league);
  WeekFileBuilder().Player("Joe Thrower", 's', "Q", "DAL", 21).WriteTo(f.dir.path());
  const std::vector<std::string> lines = RunDetail(f);
  EXPECT_EQ(LinesStarting(lines, "  **"),
            (std::vector<std::string>{Header("Team 6", "Team 1"), Header("Team 7", "Team 2"),
                                      Header("Team 8", "Team 3"), Header("", "Team 4")}));
  EXPECT_EQ(LinesAfter(lines, Header("", "Team 4"), 3),
            (std::vector<std::string>{Blanks(43) + BasicSide("Joe Thrower", 'Q', "DAL", " 21"),
                                      kBasicClosing,
                                      Blanks(32) + "  0" + Blanks(18) + Blanks(19) + " 21"}));
}

TEST(WeeklyBasic, NoSchedulePairsInOrder) {
  // No game is set for week 2, so the teams pair off by number with the lower one on the left. A
  // scheduled game such as 1-2 in BasicGame puts team 2 there instead.
  ReportFixture f(League(6, 2));
  WeekFileBuilder().WriteTo(f.dir.path());
  EXPECT_EQ(LinesStarting(RunDetail(f), "  **"),
            (std::vector<std::string>{Header("Team 1", "Team 2"), Header("Team 3", "Team 4"),
                                      Header("Team 5", "Team 6")}));
}

TEST(WeeklyBasic, LabelsCutAndPadded) {
  LeagueBuilder league = League(4, 1);
  // Both division names are 15 characters long. "Hometown Heroes Club - Eastern Seaboar" makes 20
  // + 3 + 15 = 38 and loses its last three on the right, where 35 are kept. On the left, "Visitors
  // - Western Hills X" makes 26 and takes 12 blanks to reach 38.
  test::WithDivisions(league, {"Eastern Seaboar", "Western Hills X"})
      .TeamName(1, "Hometown Heroes Club")
      .Division(1, '1')
      .TeamName(2, "Visitors")
      .Division(2, '2')
      .TeamName(3, "Short")
      .Division(3, '2')
      .Division(4, '1')
      .Game(1, 1, 2)
      .Game(1, 3, 4);
  ReportFixture f(league);
  WeekFileBuilder().WriteTo(f.dir.path());
  // The left label padded to 38, the right one cut at 35, the line's
  // trailing blanks removed.
  EXPECT_EQ(
      LinesStarting(RunDetail(f), "  **"),
      (std::vector<std::string>{
          "  **Visitors - Western Hills X" + Blanks(12) + "**Hometown Heroes Club - Eastern Seab",
          "  **Team 4 - Eastern Seaboar" + Blanks(14) + "**Short - Western Hills X"}));
}

TEST(WeeklyBasic, PlayoffCutAtColumn42) {
  // Week 14 lies past the 13 regular weeks, so the two teams of the game get a block each, both on
  // the left side, and the four teams without a game get none.
  LeagueBuilder league = League(6, 14);
  league.Player(2, "Joe Thrower", "Q", "DAL").Player(5, "Al Runner", "R", "MIA").Game(14, 2, 5);
  ReportFixture f(league);
  BasicWeek().WriteTo(f.dir.path());
  const std::vector<std::string> lines = RunDetail(f);
  // The heading, labels, rule and totals end at column 42: here 37 characters and 5 blanks. The
  // player lines are expected one longer, at the 43 of BasicLeft.
  EXPECT_EQ(lines[2], "   Name               Pos Team Points" + Blanks(5));
  EXPECT_EQ(LinesStarting(lines, "  **"),
            (std::vector<std::string>{"  **" + Padded("Team 2", 20) + Blanks(18),
                                      "  **" + Padded("Team 5", 20) + Blanks(18)}));
  EXPECT_EQ(
      LinesAfter(lines, "  **Team 2", 3),
      (std::vector<std::string>{BasicLeft("Joe Thrower", 'Q', "DAL", " 21"),
                                Blanks(30) + "=====" + Blanks(7), Blanks(32) + " 21" + Blanks(7)}));
}

TEST(WeeklyBasic, AbsentPlayerScoresZero) {
  LeagueBuilder league = League(2, 1);
  // New Signing is on the roster but not in the week file. He must still be listed, with 0 points,
  // and leave the total at 21. The game is given as 2, 1 here and as 1, 2 in BasicGame, yet team 2
  // stands on the left in both.
  league.Player(1, "Joe Thrower", "Q", "DAL").Player(1, "New Signing", "W", "SEA").Game(1, 2, 1);
  ReportFixture f(league);
  BasicWeek().WriteTo(f.dir.path());
  EXPECT_EQ(LinesAfter(RunDetail(f), "  **Team 2", 4),
            (std::vector<std::string>{Blanks(43) + BasicSide("Joe Thrower", 'Q', "DAL", " 21"),
                                      Blanks(43) + BasicSide("New Signing", 'W', "SEA", "  0"),
                                      kBasicClosing,
                                      Blanks(32) + "  0" + Blanks(18) + Blanks(19) + " 21"}));
}

TEST(WeeklyOrder, StartersThenReserves) {
  LeagueBuilder league;
  // The slots are filled out of order so that the result has to come from the sort. Slot 12 has a
  // blank lineup status, neither starter nor reserve, and must not appear at all.
  league.Teams(2)
      .Slot(1, 2, "Kick Man", "K", "NYG", 'S')
      .Slot(1, 4, "Second Res", "R", "DAL", '2')
      .Slot(1, 9, "Joe Thrower", "Q", "DAL", 'S')
      .Slot(1, 11, "First Res", "W", "DAL", '1')
      .Slot(1, 12, "Bench Guy", "T", "DAL", ' ')
      .Slot(1, 13, "Runner", "R", "DAL", 'S');
  TeamImage image = league.Image(1);
  std::vector<std::string> keys;
  std::vector<int> slots;
  for (const SlotKey& key : SlotKeys(TeamRecord(image))) {
    keys.push_back(key.key);
    slots.push_back(key.slot);
  }
  // A starter's key is a digit for his position, a blank and the slot in 2: "1  9" is the
  // quarterback in slot 9. A reserve's is 8, his reserve number and the slot: "8111" is reserve 1
  // in slot 11. Compared as text, the 8 puts reserves after these starters, whatever their
  // position.
  EXPECT_EQ(keys, (std::vector<std::string>{"1  9", "2 13", "5  2", "8111", "82 4"}));
  EXPECT_EQ(slots, (std::vector<int>{9, 13, 2, 11, 4}));
}

// --- Finding a slot's week record

// A roster slot for the lookup: name, position, NFL team, player code.
struct SlotDescription {
  const char* name;
  const char* position;
  const char* nflTeam;
  // An empty code stands for a player without one; under USA Today his name is then compared
  // instead.
  const char* playerCode;
};

struct LookupCase {
  const char* what;
  // The import option, then "Q" for team quarterbacks and "K" for team
  // kickers, "-" where the option is off.
  const char* options;
  std::vector<std::string> table;  // bytes 1-26 of the records from 1
  SlotDescription slot;
  // Counts from 1, so a table of two records without a match gives 3. In the case of two equal
  // names the answer is 1 although that record has another position and NFL team, since a plain
  // name match looks at neither.
  int record;
};

// Bytes 1-26 of a week record: name, lineup status, position, NFL team.
std::string Identity(std::string_view name, char position, std::string_view nfl) {
  // 20 + 1 + 1 + 4 = 26 bytes, the part of the record that the lookup cases describe. The status
  // is fixed at "s", as no case depends on it.
  return Padded(name, 20) + "s" + position + Padded(nfl, 4);
}

// clang-format off
const LookupCase kLookups[] = {
    {"by name, whatever the team", "N--",
     {Identity("Al Runner", 'R', "MIA"), Identity("Joe Thrower", 'Q', "DAL")},
     {"Joe Thrower", "Q", "NYG", ""}, 2},
    {"the first of two names", "N--",
     {Identity("Joe Thrower", 'W', "SEA"), Identity("Joe Thrower", 'Q', "DAL")},
     {"Joe Thrower", "Q", "DAL", ""}, 1},
    {"a defence by its NFL team", "N--",
     {Identity("Al Runner", 'R', "DAL"), Identity("Dallas", 'D', "DAL")},
     {"Cowboys Defense", "D", "DAL", ""}, 2},
    {"a coach by his NFL team", "N--",
     {Identity("Coach One", 'C', "DAL")},
     {"Coach Two", "C", "DAL", ""}, 1},
    {"team quarterbacks by NFL team", "NQ-",
     {Identity("Other Passer", 'Q', "DAL")},
     {"Joe Thrower", "Q", "DAL", ""}, 1},
    {"without team quarterbacks a name is needed", "N-K",
     {Identity("Other Passer", 'Q', "DAL")},
     {"Joe Thrower", "Q", "DAL", ""}, 2},
    {"team kickers by NFL team", "N-K",
     {Identity("Other Kicker", 'K', "NYG")},
     {"Kick Man", "K", "NYG", ""}, 1},
    {"USA Today: the player code in the name's last four", "U--",
     {Identity("Joe Thrower     0042", 'Q', "DAL")},
     {"J. Thrower", "Q", "DAL", "0042"}, 1},
    {"USA Today without a code: the first 16 characters", "U--",
     {Identity("Joseph Thrower  0042", 'Q', "DAL")},
     {"Joseph Thrower", "Q", "DAL", ""}, 1},
    {"a code counts only under USA Today", "N--",
     {Identity("Joe Thrower     0042", 'Q', "DAL")},
     {"J. Thrower", "Q", "DAL", "0042"}, 2},
    {"nothing matches: the record after the last", "N--",
     {Identity("Al Runner", 'R', "MIA"), Identity("Kick Man", 'K', "NYG")},
     {"Nobody", "W", "SEA", ""}, 3},
};
// clang-format on

TEST(FindWeekRecord, FirstRecordMatched) {
  for (const LookupCase& c : kLookups) {
    LeagueSettings settings;
    // The three characters of the options are read by place: the import option, the team
    // quarterbacks, the team kickers. "N-K" therefore turns on the kickers alone.
    settings.importOption = c.options[0];
    settings.teamQuarterback = c.options[1] == 'Q' ? 'Y' : 'N';
    settings.teamKicker = c.options[2] == 'K' ? 'Y' : 'N';
    PlayerTable table;
    for (const std::string& identity : c.table) table.push_back({identity});
    LeagueBuilder league;
    // The league's single player lands in slot 1, the slot looked up below.
    league.Teams(1).Player(1, c.slot.name, c.slot.position, c.slot.nflTeam, 'S', c.slot.playerCode);
    TeamImage image = league.Image(1);
    EXPECT_EQ(FindWeekRecord(table, settings, TeamRecord(image).Slot(1)), c.record) << c.what;
  }
}

TEST(WeeklyBasic, FullFileUnmatchedZero) {
  LeagueBuilder league = League(2, 1);
  league.Player(1, "Nobody Known", "W", "SEA").Game(1, 2, 1);
  ReportFixture f(league);
  WeekFileBuilder week;
  // With the file full, the record after the last, which the lookup gives for an unknown player,
  // lies past the end of the file. It has to count as 0; the 9 points of all the others would show
  // up if some real record were taken instead.
  for (int n = 1; n <= kWeekRecordCount; ++n)
    week.Player("Player " + std::to_string(n), 's', "R", "DAL", 9);
  week.WriteTo(f.dir.path());
  EXPECT_EQ(LinesAfter(RunDetail(f), "  **Team 2", 1),
            (std::vector<std::string>{Blanks(43) + BasicSide("Nobody Known", 'W', "SEA", "  0")}));
}

// --- Performance

std::string PerformanceLine(std::string_view name, char position, std::string_view nfl,
                            std::string_view pass, std::string_view recv, std::string_view rush,
                            std::string_view misc, std::string_view points) {
  // The points start after 3 + 20 + 1 + 1 + 1 + 4 + 4 + 3 + 5 + 3 + 5 + 3 + 5 + 3 + 7 = 68
  // characters. Yards and misc. points are passed as text in 3, so that a kicker's yards can be
  // given as blanks.
  return "   " + Padded(name, 20) + " " + position + " " + Padded(nfl, 4) + Blanks(4) +
         std::string(pass) + Blanks(5) + std::string(recv) + Blanks(5) + std::string(rush) +
         Blanks(5) + std::string(misc) + Blanks(7) + std::string(points);
}

TEST(WeeklyPerf, YardsMiscPointsColumns) {
  LeagueBuilder league = League(2, 1, '2');
  Reserves(league, '1');
  league.Player(1, "Joe Thrower", "Q", "DAL")
      .Player(1, "Kick Man", "K", "NYG")
      .Player(1, "Bench Back", "R", "DAL", '1');
  ReportFixture f(league);
  // The number after the points is the misc. value, and With sets a field of the player added
  // last. The kicker has no yards set, yet his three yard columns must be blank and not 0, while
  // his misc. column does show the 0.
  WeekFileBuilder()
      .Player("Joe Thrower", 's', "Q", "DAL", 22, 6)
      .With(WeekRecord::kPassYards, 250)
      .With(WeekRecord::kRushYards, 12)
      .Player("Kick Man", 's', "K", "NYG", 8)
      .Player("Bench Back", 'r', "R", "DAL", 5)
      .With(WeekRecord::kRecvYards, 31)
      .WriteTo(f.dir.path());
  const std::vector<std::string> lines = RunDetail(f);
  EXPECT_EQ(lines[2], kPerformanceHeading);
  const std::vector<std::string> expected = {
      "  **" + Padded("Team 1", 20),
      PerformanceLine("Joe Thrower", 'Q', "DAL", "250", "  0", " 12", "  6", " 22"),
      PerformanceLine("Kick Man", 'K', "NYG", "   ", "   ", "   ", "  0", "  8"),
      PerformanceLine("Bench Back", '1', "DAL", "  0", " 31", "  0", "  0", "  5"),
      Blanks(66) + "=====",
      Blanks(45) + "Reserves =   5" + Blanks(9) + " 30",
      "",
      // Every team, game or not.
      "  **" + Padded("Team 2", 20),
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 12), expected);
  EXPECT_EQ(lines[5].substr(68, 3), " 22");  // the points in columns 69 to 71
}

TEST(WeeklyPerf, BigTotalsKeepLastThree) {
  LeagueBuilder league = League(1, 1, '2');
  WeekFileBuilder week;
  for (int i = 1; i <= 4; ++i) {
    const std::string name = "Scorer " + std::to_string(i);
    league.Player(1, name, "R", "DAL");
    // Four starters of 300 make 1200, of which the column of 3 shows "200".
    week.Player(name, 's', "R", "DAL", 300);
  }
  ReportFixture f(league);
  week.WriteTo(f.dir.path());
  EXPECT_EQ(LinesAfter(RunDetail(f), Blanks(66) + "=====", 1),
            (std::vector<std::string>{Blanks(68) + "200"}));
}

TEST(WeeklyPerf, HeaderNameAndDivision) {
  LeagueBuilder league = League(1, 1, '2');
  // Division "2" picks the second name of the list. The blanks after it stay in the line: "North"
  // and 10 blanks make 15 characters, where the right-hand labels in LabelsCutAndPadded end
  // without any.
  test::WithDivisions(league, {"South", "North"}).Division(1, '2');
  ReportFixture f(league);
  WeekFileBuilder().WriteTo(f.dir.path());
  EXPECT_EQ(LinesStarting(RunDetail(f), "  **"),
            (std::vector<std::string>{"  **Team 1 - North" + Blanks(10)}));
}

TEST(WeeklyPerf, PlayoffOnlyPlayingTeams) {
  LeagueBuilder league = League(4, 14, '2');
  // A bye counts as taking part in the playoff week. Teams 1, 2 and 4 have neither a game nor a
  // bye and are left out, unlike in the regular season, where each team has its block.
  league.Bye(14, 3);
  ReportFixture f(league);
  WeekFileBuilder().WriteTo(f.dir.path());
  EXPECT_EQ(LinesStarting(RunDetail(f), "  **"),
            (std::vector<std::string>{"  **" + Padded("Team 3", 20)}));
}

// --- Distance

std::string DistanceStart(std::string_view name, char position, std::string_view nfl) {
  // 32 characters, and the detail takes 34 more. Five characters of points after that end in
  // column 71, as in the Performance layout. A continuation line begins with 32 blanks for the
  // same reason.
  return "   " + Padded(name, 20) + " " + position + " " + Padded(nfl, 4) + "  ";
}

TEST(WeeklyDistance, RunnerKickerDefence) {
  LeagueBuilder league = League(1, 1, '3');
  league.Player(1, "Al Runner", "R", "MIA")
      .Player(1, "Kick Man", "K", "NYG")
      .Player(1, "Dallas Defense", "D", "DAL");
  ReportFixture f(league);
  // The misc. points come first, then the details in the order they were recorded. The label
  // depends on the position as well as on the code: for the kicker "2" gives FG and "1" gives PAT.
  // The defence's line is made from its own counts and leaves out the safeties, which are 0. The
  // total is 24 + 6 + 15 = 45.
  WeekFileBuilder()
      .Player("Al Runner", 's', "R", "MIA", 24, 6)
      .Detail('3', 45)
      .Detail('3', 12)
      .Detail('3', 3)
      .Player("Kick Man", 's', "K", "NYG", 6)
      .Detail('2', 38)
      .Detail('2', 0)  // a value of 0 is passed over
      .Detail('1', 3)
      .Player("Dallas Defense", 's', "D", "DAL", 15)
      .With(WeekRecord::kDefTouchdowns, 1)
      .With(WeekRecord::kDefSafeties, 0)
      .With(WeekRecord::kDefFumbles, 2)
      .With(WeekRecord::kDefInterceptions, 1)
      .With(WeekRecord::kDefSacks, 4)
      .WriteTo(f.dir.path());
  const std::vector<std::string> lines = RunDetail(f);
  EXPECT_EQ(lines[2], kDistanceHeading);
  EXPECT_EQ(
      LinesAfter(lines, "  **Team 1", 5),
      (std::vector<std::string>{
          DistanceStart("Al Runner", 'R', "MIA") + Padded("MISC-6 R-45 R-12 R-3 ", 34) + "   24",
          DistanceStart("Kick Man", 'K', "NYG") + Padded("FG-38 PAT-3 ", 34) + "    6",
          DistanceStart("Dallas Defense", 'D', "DAL") + Padded("T-1 F-2 I-1 SX-4", 34) + "   15",
          Blanks(66) + "=====", Blanks(68) + " 45"}));
}

TEST(WeeklyDistance, LongDetailWraps) {
  LeagueBuilder league = League(1, 1, '3');
  league.Player(1, "Joe Thrower", "Q", "DAL");
  ReportFixture f(league);
  WeekFileBuilder week;
  week.Player("Joe Thrower", 's', "Q", "DAL", 61);
  // Six entries of 5 characters and "P-3 " of 4 make 34, counting the blank after each. "PR-19 "
  // no longer fits and opens a second line, which carries no points. For a quarterback the codes
  // "1" and "2" give P and PR.
  for (const long yards : {45, 12, 33, 21, 18, 40, 3}) week.Detail('1', yards);
  week.Detail('2', 19).Detail('1', 27).Detail('1', 11);
  week.WriteTo(f.dir.path());
  // The first line's detail takes exactly 34 characters.
  EXPECT_EQ(
      LinesAfter(RunDetail(f), "  **Team 1", 3),
      (std::vector<std::string>{
          DistanceStart("Joe Thrower", 'Q', "DAL") + "P-45 P-12 P-33 P-21 P-18 P-40 P-3 " + "   61",
          Blanks(32) + Padded("PR-19 P-27 P-11 ", 34), Blanks(66) + "====="}));
}

TEST(WeeklyDistance, DefenceAndReserves) {
  LeagueBuilder league = League(1, 1, '3');
  Reserves(league, '1');
  // The player is a reserve, but his line shows the position D, where the Basic and Performance
  // layouts print the reserve number. His 99 points go to the reserves and leave the starters at
  // 0.
  league.Player(1, "Dallas Defense", "D", "DAL", '1');
  ReportFixture f(league);
  WeekFileBuilder()
      .Player("Dallas Defense", 'r', "D", "DAL", 99, 123)
      .With(WeekRecord::kDefTouchdowns, 100)
      .With(WeekRecord::kDefSafeties, 101)
      .With(WeekRecord::kDefFumbles, 102)
      .With(WeekRecord::kDefInterceptions, 103)
      .With(WeekRecord::kDefSacks, 104)
      .WriteTo(f.dir.path());
  // The detail of a defence is not wrapped: these 39 characters run past the 34 of the column and
  // push the points 5 columns to the right.
  EXPECT_EQ(LinesAfter(RunDetail(f), "  **Team 1", 3),
            (std::vector<std::string>{
                DistanceStart("Dallas Defense", 'D', "DAL") +
                    "MISC-123 T-100 S-101 F-102 I-103 SX-104" + "   99",
                Blanks(66) + "=====", Blanks(45) + "Reserves =  99" + Blanks(9) + "  0"}));
}

// Only a first line whose first ten characters are not all blank carries
// a starter's points, and only then do they count: three blanks and a
// name of seven leading blanks show none and add none.
TEST(WeeklyDistance, BlankStartNoPoints) {
  LeagueBuilder league = League(1, 1, '3');
  // After the three blanks of the line the first name begins at character 11 and the second at
  // character 10. Only the 7 points of the second are shown and counted, so the total is 7 and not
  // 12.
  league.Player(1, "       Blank Seven", "R", "MIA").Player(1, "      Blank Six", "W", "MIA");
  ReportFixture f(league);
  WeekFileBuilder()
      .Player("       Blank Seven", 's', "R", "MIA", 5)
      .Player("      Blank Six", 's', "W", "MIA", 7)
      .WriteTo(f.dir.path());
  EXPECT_EQ(
      LinesAfter(RunDetail(f), "  **Team 1", 4),
      (std::vector<std::string>{DistanceStart("       Blank Seven", 'R', "MIA") + Blanks(34),
                                DistanceStart("      Blank Six", 'W', "MIA") + Blanks(34) + "    7",
                                Blanks(66) + "=====", Blanks(68) + "  7"}));
}

// --- Which week file, which team file

TEST(WeeklyFile, NoWeekFileDoesNothing) {
  ReportFixture f(League(2, 3));
  // No keys are scripted, so the report runs out of them while it waits at the message, which
  // leaves the message on the screen to be compared. The second run answers it with Enter and has
  // to return without asking for an output.
  EXPECT_THROW(WeeklyDetailReport(f.program), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Current week detail file not found!   [ENTER]");
  f.Run(WeeklyDetailReport, "<Enter>");
  EXPECT_FALSE(f.dir.Exists("QRVWEEK.DAT"));
  EXPECT_EQ(f.Text(14, 20, 9), Blanks(9));  // no output question
}

TEST(WeeklyFile, BackupsGivePreviousWeek) {
  LeagueBuilder league = League(2, 6);
  league.Player(1, "New Signing", "Q", "DAL");
  ReportFixture f(league);
  // The backup differs from the league in week, team name and roster, so the report shows which
  // file each part came from. All of them must be last week's: the old name and Joe Thrower, not
  // New Signing.
  LeagueBuilder before = League(2, 5);
  before.TeamName(1, "Old Name").Player(1, "Joe Thrower", "Q", "DAL").Game(5, 1, 2);
  before.WriteFile(f.dir.path() / "QRVTEAM.BKP");
  BasicWeek().WriteFile(f.dir.path() / "QRVWEEK.BKP");

  const std::vector<std::string> lines = RunDetail(f);
  EXPECT_EQ(f.Text(10, 25, 25), "Current week number is  5");
  EXPECT_EQ(lines[0], Blanks(20) + "Test League Detail Scoring for Week #  5");
  EXPECT_EQ(LinesAfter(lines, "  **", 1),
            (std::vector<std::string>{Blanks(43) + BasicSide("Joe Thrower", 'Q', "DAL", " 21")}));
  EXPECT_EQ(LinesStarting(lines, "  **"), (std::vector<std::string>{Header("Team 2", "Old Name")}));
  // The league's own file and settings are back for the next report.
  EXPECT_EQ(f.program.settings.weekText, " 6");
  // Reading team 1 again shows that the program's team file is the league's own once more; the
  // backup would give "Old Name".
  ReadRecord(f.program, 1);
  EXPECT_EQ(f.program.teamFile.Team().teamName(), Padded("Team 1", 20));
}

TEST(WeeklyFile, NoTeamBackupUsesLeague) {
  LeagueBuilder league = League(2, 6);
  // The game is set for week 5 and the league is in week 6. With only the week file's backup
  // present, the week goes back by one for the title and the pairing, while names and lineups come
  // from the current team file.
  league.Player(1, "Joe Thrower", "Q", "DAL").Game(5, 1, 2);
  ReportFixture f(league);
  BasicWeek().WriteFile(f.dir.path() / "QRVWEEK.BKP");
  const std::vector<std::string> lines = RunDetail(f);
  EXPECT_EQ(lines[0], Blanks(20) + "Test League Detail Scoring for Week #  5");
  EXPECT_EQ(LinesStarting(lines, "  **"), (std::vector<std::string>{Header("Team 2", "Team 1")}));
}

TEST(WeeklyFile, IllegalLineupRestores) {
  LeagueBuilder league = League(2, 6);
  // One quarterback is required. Team 1 has him and passes, team 2 has only a runner, so the
  // message names team 2.
  league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kLineupQuarterbacks, '1'); });
  league.Player(1, "Joe Thrower", "Q", "DAL").Player(2, "Al Runner", "R", "MIA").Game(5, 1, 2);
  ReportFixture f(league);
  LeagueBuilder before = league;
  before.TeamName(1, "Old Name");
  before.WriteFile(f.dir.path() / "QRVTEAM.BKP");
  BasicWeek().WriteFile(f.dir.path() / "QRVWEEK.BKP");
  // The report is left by an exception while it waits at the message, not by a normal return. The
  // league's team file and week have to be put back on that way out too.
  EXPECT_THROW(WeeklyDetailReport(f.program), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Illegal # of QBs - have 0, need 1  Team 2   [ENTER]");
  ReadRecord(f.program, 1);
  // The backup is a copy of the league with only team 1's name changed, so the name tells which of
  // the two files is open.
  EXPECT_EQ(f.program.teamFile.Team().teamName(), Padded("Team 1", 20));
  EXPECT_EQ(f.program.settings.weekText, " 6");
}

// --- Pages

TEST(WeeklyPages, NewPageBeforeLine80) {
  // Expected block: 4 lines and 68 starters = 72. The first block starts
  // at line 4 (76: no break), the second at line 8 (80: a new page).
  LeagueBuilder league = League(4, 2);
  league.Options([](const OptionsRecord& o) {
    for (const CharField field :
         {OptionsRecord::kLineupQuarterbacks, OptionsRecord::kLineupReceivers,
          OptionsRecord::kLineupRunningBacks, OptionsRecord::kLineupTightEnds,
          OptionsRecord::kLineupKickers, OptionsRecord::kLineupDefenses,
          OptionsRecord::kLineupCoaches}) {
      // Seven positions of 9 and the 5 below make the 68 starters. The empty rosters do not meet
      // these rules, but with a current week file the report runs through without the message seen
      // in IllegalLineupRestores.
      o.Set(field, '9');
    }
    o.Set(OptionsRecord::kLineupPotpourri, '5');
  });
  ReportFixture f(league);
  WeekFileBuilder().WriteTo(f.dir.path());
  const std::vector<std::string> lines = RunDetail(f);
  const std::string title = Blanks(20) + "Test League Detail Scoring for Week #  2";
  // Without players a block prints just its header, rule, totals and a blank line, so the
  // estimate, not the printed length, causes the break. Each page has 4 lines of title and heading
  // and 4 of block, which makes 16, and the closing form feed is the 17th.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[4], Header("Team 1", "Team 2"));
  EXPECT_EQ(lines[8], "\f" + title);
  EXPECT_EQ(lines[10], kBasicHeading);
  EXPECT_EQ(lines[12], Header("Team 3", "Team 4"));
  EXPECT_EQ(lines[16], "\f");
}

TEST(WeeklyPages, NoRulesTeam1SizesBlock) {
  // Team 1 has 12 starters and 10 reserves, reserve detail "N": blocks of
  // 4 + 12 = 16 expected lines. Blocks 1 to 3 take 16, 18 and 18 lines, so
  // block 4 starts at line 56 (72: no new page).
  LeagueBuilder league = League(8, 2);
  Reserves(league, '0', 'N');
  for (int k = 1; k <= 12; ++k) league.Player(1, "Starter " + std::to_string(k), "R", "DAL");
  for (int k = 1; k <= 10; ++k) league.Player(1, "Reserve " + std::to_string(k), "W", "DAL", '1');
  for (const int team : {3, 5}) {
    for (int k = 1; k <= 14; ++k) league.Player(team, "Back " + std::to_string(k), "R", "DAL");
  }
  ReportFixture f(league);
  WeekFileBuilder().WriteTo(f.dir.path());
  const std::vector<std::string> lines = RunDetail(f);
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[20], Header("Team 3", "Team 4"));
  EXPECT_EQ(lines[56], Header("Team 7", "Team 8"));
  EXPECT_EQ(lines[60], "\f");
}

}  // namespace
}  // namespace qrv
