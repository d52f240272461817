// Scores by hand: the week file made when missing, whose players are
// listed, the points field, the points saved into the import's records,
// and the screen driven by keys under each score entry option.

#include "qrv/hand_scores.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_console.h"
#include "qrv/scores_by_hand.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "support/week_file_builder.h"
#include "ui/key_script.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;
using test::WeekFileBuilder;

// Three teams; the Dallas defence is on two rosters and shares a record.
LeagueBuilder League(char scoreEntry) {
  LeagueBuilder league;
  league.Teams(3).Options(
      [=](const OptionsRecord& o) { o.Set(OptionsRecord::kScoreEntry, scoreEntry); });
  league.Player(1, "Joe Thrower", "Q", "DAL").Player(1, "Dallas Defense", "D", "DAL", '1');
  league.Player(2, "Al Runner", "R", "MIA").Player(2, "Dallas Defense", "D", "DAL");
  league.Player(3, "Wide Out", "W", "DAL", ' ');
  return league;
}

// Bytes 1-29 of record n: the identity and the points.
std::string RecordStart(const ScratchDir& dir, int n) {
  return dir.ReadFile("QRVWEEK.DAT").substr(static_cast<std::size_t>(80 * (n - 1)), 29);
}

TEST(HandScores, MissingWeekMadeFresh) {
  ScratchDir dir;
  League('2').WriteTo(dir.path());
  HandWeek week;
  ASSERT_EQ(OpenHandWeek(week), std::nullopt);
  ASSERT_EQ(dir.ReadFile("QRVWEEK.DAT").size(), 352u * 80u);
  EXPECT_EQ(RecordStart(dir, 1), "Joe Thrower         sQDAL   0");
  EXPECT_EQ(RecordStart(dir, 2), "Dallas Defense      sDDAL   0");  // a starter for team 2
  EXPECT_EQ(RecordStart(dir, 4), "Wide Out             WDAL   0");
  EXPECT_EQ(RecordStart(dir, 5), std::string(26, ' ') + "  0");
  EXPECT_EQ(week.players.size(), 4u);
}

TEST(HandScores, ListsEachRecordOnce) {
  ScratchDir dir;
  League('1').WriteTo(dir.path());
  HandWeek week;
  ASSERT_EQ(OpenHandWeek(week), std::nullopt);
  EXPECT_EQ(RosteredNflTeams(week), (std::vector<std::string>{"DAL ", "MIA "}));
  const HandList dallas = NflTeamList(week, "DAL ");
  ASSERT_EQ(dallas.entries.size(), 3u);
  EXPECT_EQ(dallas.entries[0].record, 1);
  EXPECT_EQ(dallas.entries[1].record, 2);  // once, though on two rosters
  EXPECT_EQ(dallas.entries[2].record, 4);
  const HandList team2 = FantasyTeamList(week, 2);
  ASSERT_EQ(team2.entries.size(), 2u);
  EXPECT_EQ(team2.entries[0].name, "Al Runner           ");
  EXPECT_EQ(team2.entries[1].record, 2);
  EXPECT_EQ(team2.missing, 0);
}

TEST(HandScores, PlayerAddedLater) {
  ScratchDir dir;
  LeagueBuilder league = League('2');
  WeekFileBuilder().Player("Joe Thrower", 's', "Q", "DAL", 12).WriteTo(dir.path());
  league.WriteTo(dir.path());
  HandWeek week;
  ASSERT_EQ(OpenHandWeek(week), std::nullopt);
  const HandList team1 = FantasyTeamList(week, 1);
  ASSERT_EQ(team1.entries.size(), 1u);
  EXPECT_EQ(team1.entries[0].points, 12);
  EXPECT_EQ(team1.missing, 1);
}

TEST(HandScores, PointsField) {
  const struct {
    const char* typed;
    std::optional<int> points;
  } cases[] = {{"   ", 0},
               {"  7", 7},
               {" -4", -4},
               {"999", 999},
               {"-99", -99},
               {"1-2", std::nullopt},
               {"--1", std::nullopt},
               {" - ", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(HandPoints(c.typed), c.points) << c.typed;
}

TEST(HandScores, WrongSizeRefused) {
  ScratchDir dir;
  League('2').WriteTo(dir.path());
  dir.WriteFile("QRVWEEK.DAT", std::string(800, ' '));
  HandWeek week;
  EXPECT_EQ(OpenHandWeek(week), "QRVWEEK.DAT is not a week file (800 bytes, not 28160)");
  EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT").size(), 800u);
}

struct Screen {
  ScratchDir dir;
  HeadlessConsole console;
  MainProgram program{console};
  explicit Screen(char scoreEntry) {
    program.monochrome = "N";
    League(scoreEntry).WriteTo(dir.path());
  }
  void Run(std::string_view keys) {
    for (const Key& key : test::KeyScript(keys)) console.Keys({key});
    try {
      ScoresByHandScreen(program);
    } catch (const ScriptExhausted&) {
    }
  }
};

TEST(HandScores, ByFantasyTeamOnScreen) {
  Screen s('2');
  // Team 2: Al Runner 14, the shared defence 6; F10 saves both.
  s.Run("<Down><Enter> 14<Enter>6<F10>");
  EXPECT_EQ(s.console.Screen().RowText(25).substr(0, 48),
            "The week's points of Team 2 have been saved.  [E");
  EXPECT_EQ(RecordStart(s.dir, 3).substr(26), " 14");
  EXPECT_EQ(RecordStart(s.dir, 2).substr(26), "  6");
  EXPECT_EQ(RecordStart(s.dir, 1).substr(26), "  0");
}

TEST(HandScores, ByNflTeamEscKeeps) {
  Screen s('1');
  const auto title = [&s] { return s.console.Screen().RowText(3); };
  s.Run("");
  EXPECT_NE(title().find("Scores by Hand"), std::string::npos);  // its own screen, not the menu's
  s.Run("<Enter>21<Enter>");
  EXPECT_NE(s.console.Screen().RowText(5).find("Joe Thrower          Q DAL"), std::string::npos);
  EXPECT_NE(title().find("Scores by Hand - DAL"), std::string::npos);  // whose points these are
  s.Run("<Enter>21<Esc>");  // typed, not yet taken: Esc leaves at once
  EXPECT_EQ(RecordStart(s.dir, 1).substr(26), "  0");
  EXPECT_EQ(title().find(" - DAL"), std::string::npos);  // back at the list
}

// Esc after points were taken asks before they are dropped; N goes on
// typing where Esc was pressed, and F10 then saves them.
TEST(HandScores, EscAsksWhenTyped) {
  Screen s('2');
  s.Run("<Down><Enter> 14<Enter><Esc>");
  EXPECT_EQ(s.console.Screen().RowText(25).substr(0, 44),
            "Warning - any changes will not be saved! Ok?");
  s.Run("<Down><Enter> 14<Enter><Esc>N<Enter>6<F10>");
  EXPECT_EQ(RecordStart(s.dir, 3).substr(26), " 14");
  EXPECT_EQ(RecordStart(s.dir, 2).substr(26), "  6");
  s.Run("<Down><Enter> 20<Enter><Esc>Y<Enter>");
  EXPECT_EQ(RecordStart(s.dir, 3).substr(26), " 14");
  EXPECT_NE(s.console.Screen().RowText(3).find("Scores by Hand"), std::string::npos);
}

}  // namespace
}  // namespace qrv
