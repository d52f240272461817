// Win/Loss Maintenance through key scripts: the int16 header fields it
// writes, Esc, the team prompt and the field order.

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv {
namespace {

using test::League;
using test::MaintenanceFixture;

// Header bytes 21-38 hold nine little-endian int16 values: division wins,
// division losses, wins, losses, ties, high points, points for, points
// against, division ties.
void PutInt16(std::string& record, int offset, int value) {
  record[static_cast<std::size_t>(offset)] = static_cast<char>(value & 0xFF);
  record[static_cast<std::size_t>(offset) + 1] = static_cast<char>((value >> 8) & 0xFF);
}

TEST(WinLoss, F10WritesTypedValues) {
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

TEST(WinLoss, RoundsHalfToEven) {
  const std::pair<const char*, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"7", 7}};
  for (const auto& [typed, wins] : cases) {
    MaintenanceFixture f(League(4, 14));
    f.Run(EditWinLoss, std::string("1<Enter>") + typed + "<F10><Enter><Esc>");
    std::string expected = f.BuiltRecord(1);
    PutInt16(expected, 25, wins);
    EXPECT_EQ(f.FileRecord(1), expected) << typed;
  }
}

// Stored values as another program may leave them, wider than the four
// columns (TeamTotals order: division wins, division losses, wins, losses,
// ties, high points, points for, points against, division ties).
const TeamTotals kWideTotals{12, -30000, -1445, 10000, 9999, -999, 12345, -1200, 32767};

TEST(WinLoss, TooWideShownNotCut) {
  MaintenanceFixture f(League(8, 14).Divisions(2).Totals(1, kWideTotals));
  f.RunUntilWaiting(EditWinLoss, "1<Enter>");
  struct Shown {
    int row, column;
    const char* text;
  };
  const Shown cases[] = {
      {8, 36, "****"},  {10, 36, "****"}, {12, 36, "9999"}, {14, 36, "-999"}, {16, 36, "****"},
      {18, 36, "****"}, {8, 62, "  12"},  {10, 62, "****"}, {12, 62, "****"},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(f.Text(c.row, c.column, 4), c.text) << c.row << "/" << c.column;
  }
}

TEST(WinLoss, UntouchedFieldsKeepValues) {
  const char* const scripts[] = {
      "1<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><F10><Enter><Esc>",
      "1<Enter><Enter><Enter><Enter><Enter><F10><Enter><Esc>",  // F10 on points for
      "1<Enter><Up><Enter><Enter><Down><Enter><F10><Enter><Esc>",
  };
  for (const char* script : scripts) {
    MaintenanceFixture f(League(8, 14).Divisions(2).Totals(1, kWideTotals));
    f.Run(EditWinLoss, script);
    EXPECT_EQ(f.FileRecord(1), f.BuiltRecord(1)) << script;
  }
}

TEST(WinLoss, MarkReplacedOrRefused) {
  MaintenanceFixture f(League(4, 14).Totals(1, kWideTotals));
  // Wins -1445 become 6; points for 12345 become 812; the rest as stored.
  f.Run(EditWinLoss, "1<Enter>6<Enter><Enter><Enter><Enter>812<F10><Enter><Esc>");
  std::string expected = f.BuiltRecord(1);
  PutInt16(expected, 25, 6);
  PutInt16(expected, 33, 812);
  EXPECT_EQ(f.FileRecord(1), expected);

  // "**5*": the two marks taken over with Right, then a digit.
  MaintenanceFixture g(League(4, 14).Totals(1, kWideTotals));
  g.RunUntilWaiting(EditWinLoss, "1<Enter><Right><Right>5<Enter>");
  EXPECT_EQ(g.Message(), "Entry is not valid - try again.   [ENTER]");
  MaintenanceFixture h(League(4, 14).Totals(1, kWideTotals));
  h.Run(EditWinLoss, "1<Enter><Right><Right>5<Enter><Enter>7<F10><Enter><Esc>");
  std::string asked = h.BuiltRecord(1);  // wins asked again, then 7
  PutInt16(asked, 25, 7);
  EXPECT_EQ(h.FileRecord(1), asked);
}

TEST(WinLoss, EscKeepsTheRecord) {
  MaintenanceFixture f(League(4, 14).Totals(1, {0, 0, 3, 1, 0, 0, 0, 0, 0}));
  f.Run(EditWinLoss, "1<Enter>9<Enter>4<Enter><Esc><Esc>");
  EXPECT_EQ(f.FileRecord(1), f.BuiltRecord(1));
}

TEST(WinLoss, TeamPromptToneAndWindow) {
  MaintenanceFixture f(League(4, 14));
  f.RunUntilWaiting(EditWinLoss, "5<Enter>");
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_TRUE(f.CursorAt(6, 18));

  MaintenanceFixture g(League(4, 14));
  g.RunUntilWaiting(EditWinLoss, "<Enter><Down><Enter>");  // the window, its second team
  EXPECT_EQ(g.Text(6, 18, 9), "02 Team 2");
  EXPECT_TRUE(g.CursorAt(8, 36));
}

TEST(WinLoss, DivisionFieldsIfDivided) {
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
