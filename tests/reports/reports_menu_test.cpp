// The reports program as QRV starts it: the hand-off's menu item starts
// its report at once, the menu follows with that item highlighted, and Esc
// keeps the last report picked for the hand-off back.

#include "reports/reports_menu.h"

#include <gtest/gtest.h>

#include "report_fixture.h"

namespace qrv::test {
namespace {

struct Started {
  explicit Started(int menuItem) {
    LeagueBuilder().Teams(4).WriteTo(dir.path());
    dir.WriteFile("QRVCNTRL.DAT",
                  " 0 -18432  0  0  " + std::to_string(menuItem) + "  0 N,Week Five,STMP\r\n");
  }
  void Keys(std::string_view script) {
    for (const Key& key : test::KeyScript(script)) console.Keys({key});
  }
  std::string Text(int row, int column, int width) const {
    return console.Screen().Text(row, column, width);
  }

  ScratchDir dir;
  HeadlessConsole console;
  ReportProgram program{console};
};

TEST(ReportsStart, AskedReportFirst) {
  Started run(10);
  run.Keys("<Esc>");
  EXPECT_THROW(RunReportsProgram(run.program), ScriptExhausted);
  EXPECT_FALSE(run.dir.Exists("QRVCNTRL.DAT"));
  EXPECT_EQ(run.Text(3, 23, 40), "            Quorvin Reports             ");
  EXPECT_EQ(run.Text(17, 26, 34), "  Printer Setup                   ");
  run.Keys("<Esc>");
  RunReportsMenu(run.program);
  EXPECT_EQ(run.program.handOff.menuItem, 10);
}

TEST(ReportsStart, TheMenuScreen) {
  Started run(0);
  EXPECT_THROW(RunReportsProgram(run.program), ScriptExhausted);
  // The list window spans rows 7 to 18; its items lie inside its frame.
  EXPECT_EQ(run.Text(8, 26, 34), "  Current Week's Detail Report    ");
  EXPECT_EQ(run.Text(17, 26, 34), "  Printer Setup                   ");
  const std::string keys =
      "         F1=Help                                  Esc=Return to Main Menu    ";
  EXPECT_EQ(run.Text(23, 2, static_cast<int>(keys.size())), keys);
  // (78 - 9) / 2 + 5 = 39
  EXPECT_EQ(run.Text(21, 39, 9), "Week Five");
  EXPECT_EQ(run.Text(25, 1, 7), "Use \x19\x18 ");
}

TEST(ReportsMenu, EnterRunsAndKeepsIt) {
  Started run(0);
  // Printer Setup by its first letter, left with Esc, then the menu too.
  run.Keys("P<Enter><Esc><Esc>");
  RunReportsProgram(run.program);
  EXPECT_EQ(run.program.handOff.menuItem, 10);
}

TEST(ReportsMenu, MovedBarKeepsLastPick) {
  Started run(10);
  run.Keys("<Esc><Up><Up><Esc>");
  RunReportsProgram(run.program);
  EXPECT_EQ(run.program.handOff.menuItem, 10);
}

}  // namespace
}  // namespace qrv::test
