// The Top 10 report through the output dialog into a file: the position
// groups in their order, the flex option, the ranking by points, names and
// team numbers, the ten-player cut, the page break before a group and the
// copies.

#include "reports/top10.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/numeric_text.h"
#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::Padded;
using test::ReportFixture;

// "Test League Top 10 Report As Of Week  5" is 39 characters.
const std::string kTitle = Blanks(20) + "Test League Top 10 Report As Of Week  5";

// The week is fixed at 5 because kTitle spells it out; changing one without the other breaks the
// tests that compare the title line.
LeagueBuilder League(int teams) {
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League").CurrentWeek(5);
  return league;
}

// Hands back the builder it was given. Position and points decide a player's place in the report,
// so the status is always 'S' and the NFL team defaults to "DAL" unless a test needs to tell lines
// apart.
LeagueBuilder& Add(LeagueBuilder& league, int team, std::string_view name,
                   std::string_view position, int points, std::string_view nfl = "DAL") {
  return league.Player(team, name, position, nfl, 'S', "", points);
}

// Feeds the report the keys for output to a file, then reads that file back as lines. A form feed
// stays in the text, at the front of whatever follows it.
std::vector<std::string> RunTopTen(ReportFixture& f) {
  f.Run(Top10Report, ReportFixture::ToFile("TOP10.TXT"));
  return f.FileLines("TOP10.TXT");
}

// The heading has no trailing blanks, so GroupLines can compare it with a whole line.
std::string GroupHeading(std::string_view group) { return "      Top 10 " + std::string(group); }

// Rank, name, NFL team, points and the fantasy team's name in their
// columns.
std::string PlayerLine(std::string_view rank, std::string_view name, std::string_view nfl,
                       std::string_view points, std::string_view team) {
  // Rank and points go in as given, so the caller must right-align them, the rank to 2 characters
  // and the points to 5. Names and teams are padded here.
  return Blanks(4) + std::string(rank) + ".  " + Padded(name, 20) + "  " + Padded(nfl, 4) + " " +
         std::string(points) + "  " + Padded(team, 20);
}

std::vector<std::string> Headings(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    // Six blanks directly before "Top 10" single out the headings: the title has 20 blanks and the
    // league name first, and a player line has a rank after its blanks.
    if (line.starts_with("      Top 10 ")) found.push_back(line);
  }
  return found;
}

// The player lines after the group's heading, up to the next empty line.
std::vector<std::string> GroupLines(const std::vector<std::string>& lines, std::string_view group) {
  std::vector<std::string> found;
  bool in = false;
  for (const std::string& line : lines) {
    // The end is tested before the heading, so the empty line above the group is passed over and
    // the heading itself is not collected. The last group on a page has no empty line after it and
    // ends at the form feed. A group that is not printed gives an empty result.
    if (in && (line.empty() || line.starts_with("\f"))) break;
    if (in) found.push_back(line);
    if (line == GroupHeading(group)) in = true;
  }
  return found;
}

TEST(Top10, TenBestOfTwelveQuarterbacks) {
  LeagueBuilder league = League(2);
  // Points 10, 20, ... 120, on alternate teams.
  for (int n = 1; n <= 12; ++n) {
    // Odd n goes to team 2 and even n to team 1. The letters run from B for 10 points to M for
    // 120.
    Add(league, n % 2 + 1, "Thrower " + std::string(1, static_cast<char>('A' + n)), "Q", 10 * n);
  }
  ReportFixture f(league);
  std::vector<std::string> expected = {kTitle, "", "", GroupHeading("Quarterbacks")};
  for (int rank = 1; rank <= 10; ++rank) {
    // Rank 1 is n = 12 with 120 points and rank 10 is n = 3 with 30, so the throwers with 10 and
    // 20 points must be missing.
    const int n = 13 - rank;
    const std::string points = std::to_string(10 * n);
    const std::string rankText = RightAligned(rank, 2);
    std::string name = "Thrower ";
    name += static_cast<char>('A' + n);
    expected.push_back(PlayerLine(rankText, name, "DAL",
                                  Blanks(5 - static_cast<int>(points.size())) + points,
                                  n % 2 == 0 ? "Team 1" : "Team 2"));
  }
  expected.push_back("\f");
  EXPECT_EQ(RunTopTen(f), expected);
  EXPECT_EQ(f.Message(), "");
}

TEST(Top10, GroupsWithPlayersInOrder) {
  // Players are added out of report order, so the headings can't simply follow the roster. No
  // running back or wide receiver exists, and those groups must leave no heading.
  LeagueBuilder league = League(2);
  Add(league, 1, "Odd One", "X", 3);
  Add(league, 1, "Head Coach", "C", 4);
  Add(league, 1, "Kick Man", "K", 9);
  Add(league, 2, "Tight End", "T", 7);
  Add(league, 2, "Joe Thrower", "Q", 30);
  Add(league, 2, "Dallas Defense", "D", 12);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunTopTen(f);
  EXPECT_EQ(Headings(lines),
            (std::vector<std::string>{GroupHeading("Quarterbacks"), GroupHeading("Tight Ends"),
                                      GroupHeading("Kickers"), GroupHeading("Defenses"),
                                      GroupHeading("Coaches")}));
  // A letter of no known position is ranked with the coaches.
  EXPECT_EQ(GroupLines(lines, "Coaches"),
            (std::vector<std::string>{PlayerLine(" 1", "Head Coach", "DAL", "    4", "Team 1"),
                                      PlayerLine(" 2", "Odd One", "DAL", "    3", "Team 1")}));
}

TEST(Top10, FlexTightEndsWithReceivers) {
  // The same three players are ranked under both settings. With 'Y' the tight end's 50 points lead
  // the receivers and his own group disappears; with 'N' he is first in a group of his own.
  for (const char flex : {'Y', 'N'}) {
    LeagueBuilder league = League(2);
    Add(league, 1, "Wide One", "W", 40, "SEA");
    Add(league, 2, "Tight One", "T", 50, "MIA");
    Add(league, 2, "Wide Two", "W", 30, "NYG");
    league.Options([flex](const OptionsRecord& o) { o.Set(OptionsRecord::kFlexOption, flex); });
    ReportFixture f(league);
    const std::vector<std::string> lines = RunTopTen(f);
    if (flex == 'Y') {
      EXPECT_EQ(Headings(lines), std::vector<std::string>{GroupHeading("Wide Receivers")});
      EXPECT_EQ(GroupLines(lines, "Wide Receivers"),
                (std::vector<std::string>{PlayerLine(" 1", "Tight One", "MIA", "   50", "Team 2"),
                                          PlayerLine(" 2", "Wide One", "SEA", "   40", "Team 1"),
                                          PlayerLine(" 3", "Wide Two", "NYG", "   30", "Team 2")}));
    } else {
      EXPECT_EQ(Headings(lines), (std::vector<std::string>{GroupHeading("Wide Receivers"),
                                                           GroupHeading("Tight Ends")}));
      EXPECT_EQ(GroupLines(lines, "Tight Ends"),
                std::vector<std::string>{PlayerLine(" 1", "Tight One", "MIA", "   50", "Team 2")});
    }
  }
}

TEST(Top10, TiesByNameFromZThenTeam) {
  // Points come first, so ZED with 90 is last despite the name. Equal points put the later name
  // higher, BAKER before ADAMS, and equal names put the higher team number first, team 3 before
  // team 2.
  LeagueBuilder league = League(3);
  Add(league, 1, "ADAMS", "R", 120);
  Add(league, 1, "BAKER", "R", 120);
  Add(league, 3, "CLARK", "R", 100, "NYG");
  Add(league, 2, "CLARK", "R", 100, "SEA");
  Add(league, 2, "ZED", "R", 90);
  ReportFixture f(league);
  EXPECT_EQ(GroupLines(RunTopTen(f), "Running Backs"),
            (std::vector<std::string>{PlayerLine(" 1", "BAKER", "DAL", "  120", "Team 1"),
                                      PlayerLine(" 2", "ADAMS", "DAL", "  120", "Team 1"),
                                      PlayerLine(" 3", "CLARK", "NYG", "  100", "Team 3"),
                                      PlayerLine(" 4", "CLARK", "SEA", "  100", "Team 2"),
                                      PlayerLine(" 5", "ZED", "DAL", "   90", "Team 2")}));
}

// The literal key held the points as text: "  -50" sorted above "    5",
// and -12000 kept only its last five characters.
TEST(Top10, NegativesBelowKeepSign) {
  LeagueBuilder league = League(2);
  Add(league, 1, "Minus Fifty", "K", -50);
  Add(league, 1, "Plus Five", "K", 5);
  Add(league, 2, "Zero", "K", 0);
  Add(league, 2, "Minus One", "K", -1);
  // Six characters in a five-character column: the number is printed whole and the team name moves
  // one place to the right.
  Add(league, 2, "Way Down", "K", -12000);
  ReportFixture f(league);
  EXPECT_EQ(GroupLines(RunTopTen(f), "Kickers"),
            (std::vector<std::string>{PlayerLine(" 1", "Plus Five", "DAL", "    5", "Team 1"),
                                      PlayerLine(" 2", "Zero", "DAL", "    0", "Team 2"),
                                      PlayerLine(" 3", "Minus One", "DAL", "   -1", "Team 2"),
                                      PlayerLine(" 4", "Minus Fifty", "DAL", "  -50", "Team 1"),
                                      PlayerLine(" 5", "Way Down", "DAL", "-12000", "Team 2")}));
}

TEST(Top10, RosterEndsAtEmptySlot) {
  LeagueBuilder league = League(2);
  // Slot 2 stays empty, which ends the roster, so the player in slot 3 is not ranked. The one in
  // slot 1 has no points set and is still listed, with 0.
  league.Slot(1, 1, "Joe Thrower", "Q", "DAL").Slot(1, 3, "After The Gap", "Q", "SEA");
  ReportFixture f(league);
  EXPECT_EQ(GroupLines(RunTopTen(f), "Quarterbacks"),
            std::vector<std::string>{PlayerLine(" 1", "Joe Thrower", "DAL", "    0", "Team 1")});
}

// Ten players in each of the seven groups: after six groups 74 lines are
// on the page, and the coaches start a new one.
TEST(Top10, NewPageBeforeLine80) {
  LeagueBuilder league = League(4);
  const char* positions[] = {"Q", "R", "W", "T", "K", "D", "C"};
  int placed = 0;
  for (const char* position : positions) {
    for (int n = 1; n <= 10; ++n) {
      // The 70 players are dealt out over the four teams in turn, at most 18 to a roster.
      Add(league, placed % 4 + 1, std::string(position) + " player " + std::to_string(n), position,
          n);
      ++placed;
    }
  }
  ReportFixture f(league);
  const std::vector<std::string> lines = RunTopTen(f);
  // The first page is the title and an empty line, then six groups of 12 lines (empty line,
  // heading, ten players): 2 + 72 = 74. The second is 2 + 12 = 14, and the closing form feed is
  // the last line.
  ASSERT_EQ(lines.size(), 74u + 14u + 1u);
  EXPECT_EQ(lines[62], "");
  EXPECT_EQ(lines[63], GroupHeading("Defenses"));
  // No line end follows the form feed, so it shares a line with the new page's title.
  EXPECT_EQ(lines[74], "\f" + kTitle);
  EXPECT_EQ(lines[75], "");
  EXPECT_EQ(lines[76], "");
  EXPECT_EQ(lines[77], GroupHeading("Coaches"));
  // The last player placed has placed = 69, and 69 % 4 + 1 is team 2.
  EXPECT_EQ(lines[78], PlayerLine(" 1", "C player 10", "DAL", "   10", "Team 2"));
  EXPECT_EQ(lines.back(), "\f");
}

TEST(Top10, CopiesAndEscNoOutput) {
  LeagueBuilder league = League(2);
  Add(league, 2, "Joe Thrower", "Q", 21);
  ReportFixture f(league);
  // The 2 asks for two copies.
  f.Run(Top10Report, "F<Enter>TOP10.TXT<Enter>2<Enter><Enter>");
  const std::vector<std::string> one = {kTitle, "", "", GroupHeading("Quarterbacks"),
                                        PlayerLine(" 1", "Joe Thrower", "DAL", "   21", "Team 2")};
  std::vector<std::string> expected = one;
  // The form feed that ends the first copy joins the second copy's title, so the rest is appended
  // from the line after the title.
  expected.push_back("\f" + one[0]);
  expected.insert(expected.end(), one.begin() + 1, one.end());
  expected.push_back("\f");
  EXPECT_EQ(f.FileLines("TOP10.TXT"), expected);

  // Esc is pressed in place of a file name. The report must end without a message, leaving the
  // output question on row 14, at index 19 counted from 0.
  ReportFixture cancelled(league);
  cancelled.Run(Top10Report, "F<Enter><Esc>");
  EXPECT_EQ(cancelled.Message(), "");
  EXPECT_EQ(cancelled.Row(14).find("Output to [P]rinter, [F]ile, or [S]creen:"), 19u);
}

}  // namespace
}  // namespace qrv
