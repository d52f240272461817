// The utilities' pick lists: the team window and the NFL table window
// (place, frame, colours, hot letters), help resetting the selection, Esc.

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"

namespace qrv::test {
namespace {

// Adds to the maintenance fixture what the pick list tests need: a chosen monochrome flag, a help
// viewer that counts its calls and notes the help key, and access to single screen cells. Tests of
// the drawing queue no keys, so the list throws ScriptExhausted while its window is still up and
// the cells can be read. Tests of the choice queue keys first and look at the returned PickChoice.
struct ListScreen : MaintenanceFixture {
  explicit ListScreen(const LeagueBuilder& league, std::string_view flag = "N")
      : MaintenanceFixture(league) {
    // The base constructor has already set the palette for "N"; only the flag changes here, and
    // the windows must follow it.
    program.ui.monochromeFlag = std::string(flag);
    // The viewer captures this, so the object must not be copied or moved while the program can
    // still call it.
    program.ui.helpViewer = [this](UiSession& session) {
      ++helpShown;
      helpKeyShown = session.helpKey;
      return std::string();
    };
  }
  Cell At(int row, int column) const { return console.Screen().At(row, column); }
  int helpShown = 0;
  std::string helpKeyShown;
};

LeagueBuilder WithNflTeams(int count) {
  LeagueBuilder league = League(8, 14);
  for (int i = 0; i < count; ++i) {
    // Codes run AA to AZ and then BA: number 28 gives 28 / 26 = 1 and 28 % 26 = 2, "BC". This
    // keeps them in sorted order.
    const std::string code = {static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
    league.NflTeam(code, "Team " + code);
  }
  return league;
}

TEST(TeamWindow, ListsTheLeagueInItsBox) {
  ListScreen screen(League(8, 14));
  EXPECT_THROW(PickTeam(screen.program), ScriptExhausted);
  EXPECT_EQ(screen.At(6, 18), (Cell{218, 176}));   // single frame from row 6, column 18
  EXPECT_EQ(screen.At(15, 48), (Cell{217, 176}));  // to row 8 + 7, column 48
  EXPECT_EQ(screen.Text(7, 20, 11), "01 - Team 1");
  EXPECT_EQ(screen.Text(14, 20, 11), "08 - Team 8");
  EXPECT_EQ(screen.At(7, 20).attr, 207);  // the bar on item 1
  EXPECT_EQ(screen.At(8, 20).attr, 177);  // items
  EXPECT_EQ(screen.At(8, 25).attr, 188);  // hot letter: the name's first character
  EXPECT_EQ(screen.Message(),
            "Highlight desired entry and press [ENTER].  Home, End, Pg Up, Pg Dn, arrows.");
}

TEST(TeamWindow, ChoiceHelpAndCancel) {
  ListScreen chosen(League(8, 14));
  chosen.Keys("<Down><Down><Enter>");
  const PickChoice choice = PickTeam(chosen.program);
  EXPECT_EQ(choice.selection, 3);
  EXPECT_FALSE(choice.Cancelled());

  ListScreen helped(League(8, 14));
  helped.Keys("<Down><Down><F1><Enter>");
  // Two Downs bring the bar to item 3, but help puts it back on item 1, which Enter then takes.
  EXPECT_EQ(PickTeam(helped.program).selection, 1);
  EXPECT_EQ(helped.helpShown, 1);
  EXPECT_EQ(helped.helpKeyShown, "OWNER TABLE");

  ListScreen cancelled(League(8, 14));
  cancelled.Keys("<Down><Esc>");
  const PickChoice esc = PickTeam(cancelled.program);
  EXPECT_TRUE(esc.Cancelled());
  // A cancelled choice still carries the item under the bar, so callers must ask Cancelled()
  // before using selection.
  EXPECT_EQ(esc.selection, 2);
  // The screen under the window is back.
  EXPECT_EQ(cancelled.At(6, 18), (Cell{' ', 0x07}));
}

TEST(NflWindow, DoubleFrameOver28) {
  // 28 teams still get the single corner 218; one more changes it to the double corner 201.
  for (const auto& [teams, corner] : {std::pair{28, 218}, std::pair{29, 201}}) {
    SCOPED_TRACE(teams);
    ListScreen screen(WithNflTeams(teams));
    EXPECT_THROW(PickNflTeam(screen.program), ScriptExhausted);
    EXPECT_EQ(screen.At(6, 10), (Cell{static_cast<std::uint8_t>(corner), 79}));
    EXPECT_EQ(screen.At(21, 70).attr, 79);
    EXPECT_EQ(screen.Text(7, 12, 27), "AA   - Team AA             ");
    EXPECT_EQ(screen.At(7, 12).attr, 30);  // bar
    EXPECT_EQ(screen.At(8, 12).attr, 78);  // hot letter: the code's first character
    EXPECT_EQ(screen.At(8, 13).attr, 79);
  }
}

TEST(PickLists, MonochromeUnlessFlagN) {
  ListScreen screen(League(8, 14), "Y");
  EXPECT_THROW(PickTeam(screen.program), ScriptExhausted);
  EXPECT_EQ(screen.At(6, 18), (Cell{218, 7}));
  EXPECT_EQ(screen.At(7, 20).attr, 112);
  EXPECT_EQ(screen.At(8, 25).attr, 15);
}

TEST(PickLists, EmptyListCancels) {
  ListScreen screen(League(8, 14));  // no NFL table
  // No key is queued, so a list that waited for one would throw; an empty list must return at
  // once.
  const PickChoice choice = PickNflTeam(screen.program);
  EXPECT_TRUE(choice.Cancelled());
  EXPECT_EQ(screen.console.ScriptLeft(), 0u);
}

}  // namespace
}  // namespace qrv::test
