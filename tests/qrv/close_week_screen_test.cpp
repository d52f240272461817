// The Close the week item as the commissioner sees it: the question, the
// results on the screen, and a refusal on the message line.

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_console.h"
#include "qrv/close_week.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "support/week_file_builder.h"
#include "ui/key_script.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;
using test::WeekFileBuilder;

struct Screen {
  ScratchDir dir;
  HeadlessConsole console;
  MainProgram program{console};

  Screen() {
    program.monochrome.assign(1, 'N');
    LeagueBuilder league;
    league.Teams(2).Player(1, "Joe Thrower", "Q", "DAL").Player(2, "Al Runner", "R", "MIA");
    league.Game(1, 1, 2).Options(
        [](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 9); });
    league.WriteTo(dir.path());
  }
  // Runs the item, or QRV from its start, on the keys, until they run out.
  template <typename Body>
  void Run(std::string_view keys, Body body) {
    for (const Key& key : test::KeyScript(keys)) console.Keys({key});
    try {
      body(program);
    } catch (const ScriptExhausted&) {
    }
  }
  std::string Row(int row) { return Trimmed(console.Screen().RowText(row)); }
  // The work area's columns 2 to 79 of the row.
  std::string Work(int row) { return Trimmed(console.Screen().Text(row, 2, 78)); }
  static std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

TEST(CloseWeekScreen, AsksThenShows) {
  Screen s;
  WeekFileBuilder()
      .Player("Joe Thrower", 's', "Q", "DAL", 14)
      .Player("Al Runner", 's', "R", "MIA", 9)
      .WriteTo(s.dir.path());
  s.Run("", CloseWeekScreen);
  EXPECT_EQ(s.Row(25).substr(0, 66), "Close week 1 - post its results and go on to week 2? N");
  EXPECT_TRUE(s.dir.Exists("QRVWEEK.DAT"));
  s.Run("Y<Enter>", CloseWeekScreen);
  EXPECT_EQ(s.Work(5), " Week 1 Results");
  EXPECT_EQ(s.Work(6), " Team 2                 9 L   at   Team 1                14 W");
  EXPECT_EQ(s.Work(7), " High points: Team 1 with 14");
  EXPECT_EQ(s.Row(25), "Week 1 has been closed - the league is in week 2.  [ENTER]");
  EXPECT_FALSE(s.dir.Exists("QRVWEEK.DAT"));
}

TEST(CloseWeekScreen, NoAnswerNoClose) {
  Screen s;
  WeekFileBuilder().WriteTo(s.dir.path());
  s.Run("<Enter>", CloseWeekScreen);
  EXPECT_TRUE(s.dir.Exists("QRVWEEK.DAT"));
  EXPECT_FALSE(s.dir.Exists("QRVTEAM.BKP"));
}

TEST(CloseWeekScreen, RefusalShown) {
  Screen s;
  s.Run("c<Enter>Y<Enter>", RunMainProgram);
  EXPECT_EQ(s.Row(25),
            "No QRVWEEK.DAT - import the week or enter the scores by hand first   [ENTER]");
}

}  // namespace
}  // namespace qrv
