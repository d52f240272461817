// The starting lineup report through its questions into a file: the
// blocks of two teams, their headers, the slot lines, the page breaks and
// the lineup check before anything is asked.

#include <gtest/gtest.h>

#include <algorithm>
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

// "Test League" of `teams` teams, a 13-week season, in week `week`.
LeagueBuilder League(int teams, int week) {
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League").CurrentWeek(week);
  league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 13); });
  return league;
}

std::vector<std::string> RunLineups(ReportFixture& f) {
  f.Run(StartingLineupReport, ReportFixture::ToFile("LINEUP.TXT"));
  return f.FileLines("LINEUP.TXT");
}

std::vector<std::string> Headers(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with("  **")) found.push_back(line);
  }
  return found;
}

std::string Header(std::string_view left, std::string_view right) {
  return "  **" + Padded(left, 20) + Blanks(18) + "**" + Padded(right, 20);
}

// The right side of a slot line: name, position, NFL team, status.
std::string Right(std::string_view name, char position, std::string_view nfl, char status) {
  return Padded(name, 20) + "  " + position + "  " + Padded(nfl, 4) + " " + status;
}
std::string Left(std::string_view name, char position, std::string_view nfl, char status) {
  return "    " + Right(name, position, nfl, status) + Blanks(9);
}

TEST(StartLineup, TitlesAndSlotLines) {
  LeagueBuilder league = League(4, 2);
  league.Player(1, "Kick Man", "K", "NYG")
      .Player(1, "Joe Thrower", "Q", "DAL")
      .Player(1, "Bench Guy", "W", "SEA", ' ')
      .Player(1, "Spare Back", "R", "MIA", '1')
      .Player(4, "Al Runner", "R", "MIA")
      .Player(2, "Dallas Defense", "D", "DAL")
      .Game(2, 1, 4)
      .Game(2, 2, 3);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunLineups(f);
  const std::vector<std::string> expected = {
      // "Test League Starting Lineup For Week  2" is 39 characters.
      Blanks(20) + "Test League Starting Lineup For Week  2",
      "",
      Header("Team 4", "Team 1"),
      Left("Al Runner", 'R', "MIA", 'S') + Right("Joe Thrower", 'Q', "DAL", 'S'),
      Blanks(44) + Right("Kick Man", 'K', "NYG", 'S'),
      Blanks(44) + Right("Spare Back", 'R', "MIA", '1'),
      "",
      Header("Team 3", "Team 2"),
      Blanks(44) + Right("Dallas Defense", 'D', "DAL", 'S'),
      "",
      "\f",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(f.Message(), "");
}

TEST(StartLineup, ShortRightAddsNothing) {
  LeagueBuilder league = League(2, 2);
  league.Player(2, "Joe Thrower", "Q", "DAL").Player(2, "Kick Man", "K", "NYG");
  league.Player(1, "Al Runner", "R", "MIA").Game(2, 1, 2);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunLineups(f);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3], Left("Joe Thrower", 'Q', "DAL", 'S') + Right("Al Runner", 'R', "MIA", 'S'));
  EXPECT_EQ(lines[4], Left("Kick Man", 'K', "NYG", 'S'));
}

// A league cut from six teams to four with the old schedule left in place:
// team 1's opponent 6 is no team of the league and shows as an empty side.
TEST(StartLineup, OpponentPastLeague) {
  LeagueBuilder league = League(4, 2);
  league.Player(1, "Joe Thrower", "Q", "DAL").Player(2, "Al Runner", "R", "MIA");
  league.Game(2, 1, 6).Game(2, 2, 3).Game(2, 4, 5);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunLineups(f);
  EXPECT_EQ(Headers(lines),
            (std::vector<std::string>{Header("", "Team 1"), Header("Team 3", "Team 2")}));
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), Blanks(44) + Right("Joe Thrower", 'Q', "DAL", 'S')),
      lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), Blanks(44) + Right("Al Runner", 'R', "MIA", 'S')),
            lines.end());
}

TEST(StartLineup, SlotAfterEmptyListed) {
  LeagueBuilder league = League(2, 2);
  league.Slot(1, 1, "Joe Thrower", "Q", "DAL", 'S').Slot(1, 3, "Late Entry", "T", "SEA", 'S');
  ReportFixture f(league);
  const std::vector<std::string> lines = RunLineups(f);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3], Left("Joe Thrower", 'Q', "DAL", 'S'));
  EXPECT_EQ(lines[4], Left("Late Entry", 'T', "SEA", 'S'));
}

TEST(StartLineup, DivisionHeaders) {
  LeagueBuilder league = League(3, 14);
  test::WithDivisions(league, {"East", "Western Hills X"})
      .TeamName(1, "Hometown Heroes Club")
      .Division(1, '2')
      .Division(2, '1')
      .Division(3, '1')
      .Game(14, 1, 2)
      .Bye(14, 3);
  ReportFixture f(league);
  // The right label cut at 35, the line's trailing blanks removed; alone,
  // the left label keeps its 38 characters.
  EXPECT_EQ(Headers(RunLineups(f)),
            (std::vector<std::string>{"  **Hometown Heroes Club - Western Hills X**Team 2 - East",
                                      "  **" + Padded("Team 3 - East", 38)}));
}

TEST(StartLineup, PlayoffWeekPairs) {
  LeagueBuilder league = League(8, 14);
  league.Game(14, 2, 5).Bye(14, 7);
  ReportFixture f(league);
  EXPECT_EQ(Headers(RunLineups(f)),
            (std::vector<std::string>{Header("Team 2", "Team 5"),
                                      "  **" + Padded("Team 7", 20) + Blanks(18)}));
}

// Lineup rules of `starters` starters in all and `reserves` reserves; no
// team plays, so no lineup is checked.
LeagueBuilder& Counts(LeagueBuilder& league, int starters, int reserves) {
  return league.Options([=](const OptionsRecord& o) {
    int left = starters;
    for (const CharField field :
         {OptionsRecord::kLineupQuarterbacks, OptionsRecord::kLineupReceivers,
          OptionsRecord::kLineupRunningBacks, OptionsRecord::kLineupTightEnds,
          OptionsRecord::kLineupKickers, OptionsRecord::kLineupDefenses,
          OptionsRecord::kLineupCoaches, OptionsRecord::kLineupPotpourri}) {
      const int count = std::min(left, 9);
      o.Set(field, static_cast<char>('0' + count));
      left -= count;
    }
    o.Set(OptionsRecord::kLineupReserves, static_cast<char>('0' + reserves));
  });
}

TEST(StartLineup, NewPageBeforeLine80) {
  // An expected block of 2 + 72 + 1 = 75 lines. Block 1 (3 lines) starts at
  // line 2 (77), block 2 at line 5 (80: a new page, counted from 1, so
  // after its title block 3 starts at 3 + 2 = 5 again: a new page).
  LeagueBuilder league = League(6, 2);
  Counts(league, 72, 1).Player(1, "Joe Thrower", "Q", "DAL");
  ReportFixture f(league);
  const std::vector<std::string> lines = RunLineups(f);
  const std::string title = Blanks(20) + "Test League Starting Lineup For Week  2";
  const std::vector<std::string> expected = {title,
                                             "",
                                             Header("Team 1", "Team 2"),
                                             Left("Joe Thrower", 'Q', "DAL", 'S'),
                                             "",
                                             "\f" + title,
                                             "",
                                             Header("Team 3", "Team 4"),
                                             "",
                                             "\f" + title,
                                             "",
                                             Header("Team 5", "Team 6"),
                                             "",
                                             "\f"};
  EXPECT_EQ(lines, expected);
}

// Adds `count` listed players to the team.
LeagueBuilder& Listed(LeagueBuilder& league, int team, int count) {
  for (int k = 1; k <= count; ++k) league.Player(team, "Player " + std::to_string(k), "R", "DAL");
  return league;
}

TEST(StartLineup, NoRulesTeam1SizesBlock) {
  // Team 1 lists 21 of its 22 players (12 starters, 9 reserves, 1 on the
  // bench): blocks of 2 + 21 = 23 expected lines. Blocks 1 to 3 take 23, 16
  // and 15 lines, so block 4 starts at line 56 (79: no break) and block 5
  // at line 58 (a new page).
  LeagueBuilder league = League(10, 2);
  for (int k = 1; k <= 12; ++k) league.Player(1, "Starter " + std::to_string(k), "R", "DAL");
  for (int k = 1; k <= 9; ++k) {
    league.Player(1, "Reserve " + std::to_string(k), "W", "DAL", static_cast<char>('0' + k));
  }
  league.Player(1, "Bench Guy", "T", "DAL", ' ');
  Listed(league, 3, 14);
  Listed(league, 6, 13);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunLineups(f);
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[56], Header("Team 7", "Team 8"));
  EXPECT_EQ(lines[58], "\f" + Blanks(20) + "Test League Starting Lineup For Week  2");
  EXPECT_EQ(lines[60], Header("Team 9", "Team 10"));
}

TEST(StartLineup, IllegalLineupStops) {
  LeagueBuilder league = League(4, 2);
  Counts(league, 1, 0);  // one quarterback
  league.Player(1, "Joe Thrower", "Q", "DAL").Game(2, 1, 2);
  ReportFixture f(league);
  EXPECT_THROW(StartingLineupReport(f.program), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Illegal # of QBs - have 0, need 1  Team 2   [ENTER]");
  f.Run(StartingLineupReport, "<Enter>");
  EXPECT_EQ(f.Text(14, 20, 9), Blanks(9));  // no output question
  EXPECT_FALSE(f.dir.Exists("LINEUP.TXT"));
}

TEST(StartLineup, IdleTeamNotChecked) {
  LeagueBuilder league = League(4, 2);
  Counts(league, 1, 0);
  league.Player(1, "Joe Thrower", "Q", "DAL").Player(2, "Al Passer", "Q", "MIA").Game(2, 1, 2);
  // Team 3 has no quarterback but no game either.
  ReportFixture f(league);
  EXPECT_EQ(Headers(RunLineups(f)),
            (std::vector<std::string>{Header("Team 2", "Team 1"), Header("Team 3", "Team 4")}));
}

}  // namespace
}  // namespace qrv
