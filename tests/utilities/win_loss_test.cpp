// Win/Loss Maintenance through key scripts: the int16 header fields it
// writes, Esc, the team prompt and the field order.

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv {
namespace {

using testing::League;
using testing::MaintenanceFixture;

// Header bytes 21-38 hold nine little-endian int16 values: division wins,
// division losses, wins, losses, ties, high points, points for, points
// against, division ties.
void PutInt16(std::string& record, int offset, int value) {
  record[static_cast<std::size_t>(offset)] = static_cast<char>(value & 0xFF);
  record[static_cast<std::size_t>(offset) + 1] = static_cast<char>((value >> 8) & 0xFF);
}

TEST(WinLossScreen, F10WritesTheTypedValuesIntoTheTeamRecord) {
  MaintenanceFixture f(League(4, 14).Totals(2, {0, 0, 3, 1, 0, 0, 0, 0, 0}));
  // Team 2: wins 5, losses kept, points for -5, saved with F10.
  f.RunUntilWaiting(EditWinLoss, "2<Enter>5<Enter><Enter><Enter><Enter>-5<F10>");
  EXPECT_EQ(f.Message(), "Team win/loss has been updated.  [ENTER]");
  std::string expected = f.BuiltRecord(2);
  PutInt16(expected, 25, 5);
  PutInt16(expected, 33, -5);
  EXPECT_EQ(f.FileRecord(2), expected);
  EXPECT_EQ(f.FileRecord(1), f.BuiltRecord(1));
  EXPECT_EQ(f.FileRecord(3), f.BuiltRecord(3));
}

TEST(WinLossScreen, TypedValuesAreRoundedHalfToEven) {
  const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"7", 7}};
  for (const auto& [typed, wins] : cases) {
    MaintenanceFixture f(League(4, 14));
    f.Run(EditWinLoss, std::string("1<Enter>") + typed + "<F10><Enter><Esc>");
    std::string expected = f.BuiltRecord(1);
    PutInt16(expected, 25, wins);
    EXPECT_EQ(f.FileRecord(1), expected) << typed;
  }
}

TEST(WinLossScreen, EscLeavesTheRecordAsItWas) {
  MaintenanceFixture f(League(4, 14).Totals(1, {0, 0, 3, 1, 0, 0, 0, 0, 0}));
  f.Run(EditWinLoss, "1<Enter>9<Enter>4<Enter><Esc><Esc>");
  EXPECT_EQ(f.FileRecord(1), f.BuiltRecord(1));
}

TEST(WinLossScreen, TeamPromptTonesAboveTheLeagueAndOpensTheWindowOnBlank) {
  MaintenanceFixture f(League(4, 14));
  f.RunUntilWaiting(EditWinLoss, "5<Enter>");
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_TRUE(f.CursorAt(6, 18));

  MaintenanceFixture g(League(4, 14));
  g.RunUntilWaiting(EditWinLoss, "<Enter><Down><Enter>");  // the window, its second team
  EXPECT_EQ(g.Text(6, 18, 9), "02 Team 2");
  EXPECT_TRUE(g.CursorAt(8, 36));
}

TEST(WinLossScreen, DivisionFieldsOnlyInALeagueWithDivisions) {
  MaintenanceFixture plain(League(8, 14));
  plain.RunUntilWaiting(EditWinLoss, "1<Enter><Enter><Enter><Enter><Enter><Enter><Enter>");
  EXPECT_TRUE(plain.CursorAt(8, 36));  // back to wins
  EXPECT_EQ(plain.Text(8, 45, 14), std::string(14, ' '));

  MaintenanceFixture divided(League(8, 14).Divisions(2));
  divided.RunUntilWaiting(EditWinLoss, "1<Enter><Enter><Enter><Enter><Enter><Enter><Enter>");
  EXPECT_TRUE(divided.CursorAt(8, 62));  // division wins
  EXPECT_EQ(divided.Text(8, 45, 14), "Division Wins:");
}

}  // namespace
}  // namespace qrv
