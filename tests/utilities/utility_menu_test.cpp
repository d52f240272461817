// The utilities as QRV starts them: the hand-off's menu item opens its
// screen or the menu, the menu screen, leaving with Esc.

#include "utilities/utility_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "shell/lifecycle.h"

namespace qrv::test {
namespace {

// Starts the utilities from a hand-off file on a headless console and checks what they show, save
// and hand back. Each test builds a Started, whose constructor writes QRVCNTRL.DAT with a menu
// item and a banner; a league and keys, where needed, are added before the run. RunToEnd expects
// the keys to run out while a screen still waits, so that screen can be inspected. Tests that
// leave with Esc call RunUtilities directly, because it then returns.
struct Started {
  Started(int menuItem, std::string_view banner = "Banner") {
    dir.WriteFile("QRVCNTRL.DAT", " 0 -18432  0  0  " + std::to_string(menuItem) + "  0 N," +
                                      std::string(banner) + ",STMP\r\n");
  }
  void Keys(std::string_view script) {
    for (const Key& key : test::KeyScript(script)) console.Keys({key});
  }
  void RunToEnd() { EXPECT_THROW(RunUtilities(program), ScriptExhausted); }
  std::string Text(int row, int column, int width) const {
    return console.Screen().Text(row, column, width);
  }
  std::string Message() const {
    std::string text = console.Screen().RowText(25);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The menu's highlight bar lies on item n (rows 9 to 17).
  bool MenuBarOn(int item) const {
    // All nine rows are checked, so a second bar fails as much as a missing one. For item 3 only
    // row 11 may have attribute 0xA0.
    for (int n = 1; n <= 9; ++n) {
      const bool bar = console.Screen().At(8 + n, 26).attr == 0xA0;
      if (bar != (n == item)) return false;
    }
    return true;
  }

  // Members are built in this order and destroyed in reverse: the console exists before the
  // program takes it, and the folder outlives both.
  ScratchDir dir;
  HeadlessConsole console;
  UtilityProgram program{console};
};

LeagueBuilder SetUpLeague() {
  LeagueBuilder league = League(8, 14);
  league.NflTeam("DAL", "Dallas");
  return league;
}

TEST(Utilities, Item1OnEmptyOpensOptions) {
  Started run(1);
  run.RunToEnd();
  EXPECT_FALSE(run.dir.Exists("QRVCNTRL.DAT"));  // taken at start
  EXPECT_TRUE(run.dir.Exists("QRVTEAM.DAT"));
  EXPECT_EQ(run.Text(3, 23, 40), "             League Options             ");
  EXPECT_EQ(run.Message(), "Enter the name of your league (optional).");
}

TEST(Utilities, FirstSaveStartsWeek1) {
  Started run(1);
  // Enter passes the optional league name, " 6" is the number of teams, F10 saves and the last
  // Enter answers the message.
  run.Keys("<Enter> 6<F10><Enter>");
  run.RunToEnd();  // back on the menu
  // Records are 834 bytes and count from 1, so record 19 starts after 18 of them.
  const std::string record19 = run.dir.ReadFile("QRVTEAM.DAT").substr(18 * 834, 834);
  EXPECT_EQ(record19.substr(0, 2), " 6");
  // The explicit length 2 keeps the zero byte, which would otherwise end the string; 0x65 is 101,
  // low byte first.
  EXPECT_EQ(record19.substr(75, 2), std::string("\x65\x00", 2));  // 1 + 100
  EXPECT_EQ(record19.substr(673, 4), "STMP");
  EXPECT_TRUE(run.MenuBarOn(1));
}

TEST(Utilities, Item3ScheduleThenMenu) {
  Started run(3);
  SetUpLeague().WriteTo(run.dir.path());
  run.RunToEnd();
  EXPECT_EQ(run.Text(3, 34, 20), "Schedule Maintenance");

  Started back(3);
  SetUpLeague().WriteTo(back.dir.path());
  // Esc on a screen opened by the hand-off leads to the menu, not out of the program, so the run
  // still ends waiting for a key.
  back.Keys("<Esc>");
  back.RunToEnd();
  EXPECT_EQ(back.Text(9, 28, 14), "League Options");
  EXPECT_TRUE(back.MenuBarOn(3));
}

TEST(Utilities, RestoreFromQrvInFrame) {
  Started run(8);
  SetUpLeague().WriteTo(run.dir.path());
  run.RunToEnd();  // waiting on the confirmation
  EXPECT_EQ(run.Text(3, 23, 40), "           Quorvin Utilities            ");
  EXPECT_EQ(run.Text(23, 2, 77),
            "         F1=Help             F5=Notes             Esc=Return to Main Menu    ");
  EXPECT_EQ(run.Message().substr(0, 35), "Are you sure you wish to restore pr");
}

TEST(Utilities, Item0ShowsMenuBanner) {
  Started run(0, "ABCDEFGHIJKLMNOPQRST");
  SetUpLeague().WriteTo(run.dir.path());
  run.RunToEnd();
  EXPECT_EQ(run.Text(3, 23, 40), "           Quorvin Utilities            ");
  // The 20-character banner is shown with a blank on either side, hence width 22.
  EXPECT_EQ(run.Text(21, 33, 22), " ABCDEFGHIJKLMNOPQRST ");
  EXPECT_EQ(run.Text(23, 2, 77),
            "         F1=Help             F5=Notes             Esc=Return to Main Menu    ");
  EXPECT_EQ(run.Message(),
            "Use \x19\x18 to highlight selection or press first letter, then press "
            "[ENTER]");
  EXPECT_TRUE(run.MenuBarOn(1));
}

TEST(Utilities, NoOptionsSaysSoOnce) {
  Started run(3);
  run.RunToEnd();
  EXPECT_EQ(run.Message(), "League options have not been set up!   [ENTER]");

  Started menu(3);
  menu.Keys("<Enter>");
  menu.RunToEnd();
  EXPECT_TRUE(menu.MenuBarOn(3));
  // Choosing a screen that needs a league says it again and stays on the menu.
  Started chosen(0);
  // The first Enter answers the opening message, two Downs move the bar from item 1 to 3, Enter
  // chooses it, and the last Enter answers the repeated message.
  chosen.Keys("<Enter><Down><Down><Enter><Enter>");
  chosen.RunToEnd();
  EXPECT_TRUE(chosen.MenuBarOn(3));
  EXPECT_EQ(chosen.Text(3, 23, 40), "           Quorvin Utilities            ");
}

TEST(Utilities, EscReturnsLastItem) {
  Started run(4);
  SetUpLeague().WriteTo(run.dir.path());
  // Leave Owners with Esc, pick Bye Weeks (item 7), leave it, then Esc.
  run.Keys("<Esc><Down><Down><Down><Enter><Esc><Esc>");
  RunUtilities(run.program);
  // The item handed back is the last one chosen, 4 + 3 Downs = 7, not the 4 the run started with.
  EXPECT_EQ(run.program.handOff.menuItem, 7);
  EXPECT_EQ(run.program.handOff.setupStamp, "STMP");
}

TEST(UtilitiesMenu, F5NotesThenMenu) {
  Started run(0);
  SetUpLeague().WriteTo(run.dir.path());
  int notes = 0;
  // The hook stands in for the notes screen and only counts, so the test sees that F5 reached it
  // once and the bar kept its place.
  run.program.ui.notesHook = [&notes](UiSession&) { ++notes; };
  run.Keys("<Down><F5>");
  run.RunToEnd();
  EXPECT_EQ(notes, 1);
  EXPECT_TRUE(run.MenuBarOn(2));
}

TEST(UtilitiesMenu, TheWayOutSaysSo) {
  Started run(0);
  SetUpLeague().WriteTo(run.dir.path());
  run.Keys("<Esc>");
  RunUtilities(run.program);
  // The message is drawn by a separate call after RunUtilities has returned; the checks below
  // cover both the text and the cleared menu.
  ShowReturnMessage(run.program.ui);
  EXPECT_EQ(run.Text(12, 20, 43), "Now returning to main menu - please wait...");
  EXPECT_EQ(run.Text(9, 2, 78), std::string(78, ' '));  // the menu box is gone
  EXPECT_EQ(run.console.Screen().At(12, 20).attr, 0x0F);
}

}  // namespace
}  // namespace qrv::test
