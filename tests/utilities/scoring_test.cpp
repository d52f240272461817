// Scoring Maintenance through the headless console: the choice of table,
// what each table's save writes to record 19 (and nothing else), Esc, and
// the checks of the Performance and Distance tables.

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "platform/sound.h"
#include "utilities/screens.h"

namespace qrv::test {
namespace {

struct ScoringScreen : MaintenanceFixture {
  explicit ScoringScreen(const LeagueBuilder& league) : MaintenanceFixture(league) {
    EnableSound(console);
  }
  void RunToEnd() { EXPECT_THROW(EditScoring(program), ScriptExhausted); }
  void RunToMenu() { EditScoring(program); }
  std::string Bytes(int from, int to) const {
    return FileRecord(19).substr(static_cast<std::size_t>(from - 1),
                                 static_cast<std::size_t>(to - from + 1));
  }
  // Record 19 is as built outside the places [from, to] (1-based).
  void ExpectOnlyChanged(std::initializer_list<std::pair<int, int>> places) const {
    std::string now = FileRecord(19);
    std::string before = BuiltRecord(19);
    for (const auto& [from, to] : places) {
      for (int b = from; b <= to; ++b) now[b - 1] = before[b - 1] = '#';
    }
    EXPECT_EQ(now, before);
  }
};

// The levels 1-9, 10-19 and 20-100 for every kind, with base points.
LeagueBuilder DistanceLeague() {
  LeagueBuilder league = League(6, 14);
  league.Options([](const OptionsRecord& o) {
    for (int k = 1; k <= 4; ++k) {
      const auto kind = static_cast<ScoringKind>(k);
      o.Set(OptionsRecord::DistanceBasePoints(kind), 6);
      const int ranges[3][3] = {{1, 9, 1}, {10, 19, 2}, {20, 100, 3}};
      for (int l = 1; l <= 3; ++l) {
        o.Set(OptionsRecord::DistanceFromYards(kind, l), ranges[l - 1][0]);
        o.Set(OptionsRecord::DistanceToYards(kind, l), ranges[l - 1][1]);
        o.Set(OptionsRecord::DistancePoints(kind, l), ranges[l - 1][2]);
      }
    }
  });
  return league;
}

TEST(ScoringChoice, TakesOneToFiveOnly) {
  ScoringScreen screen(League(6, 14));
  // F10 is no Enter: the choice is asked again.
  screen.Keys("6<Enter>0<Enter>1<F10>");
  screen.RunToEnd();
  EXPECT_EQ(screen.Text(10, 20, 43), "Which scoring method do you want to update?");
  EXPECT_TRUE(screen.CursorAt(10, 64));
  EXPECT_EQ(screen.Message(),
            "[1]=Basic, [2]=Performance, [3]=Distance, [4]=2 Point Conv., [5]=Defense");

  ScoringScreen left(League(6, 14));
  left.Keys("<Esc>");
  left.RunToMenu();
  EXPECT_EQ(left.FileRecord(19), left.BuiltRecord(19));
}

TEST(BasicScoring, SavesItsFiveValues) {
  ScoringScreen screen(League(6, 14));
  screen.Keys("1<Enter>6<Enter>6<Enter>4<Enter>3<Enter>1<F10><Enter>");
  screen.RunToMenu();
  EXPECT_EQ(screen.Bytes(646, 660), "  6  6  4  3  1");
  screen.ExpectOnlyChanged({{646, 660}});
  EXPECT_EQ(screen.program.league.basicPoints[3], "  3");
}

TEST(BasicScoring, EscWritesNothing) {
  ScoringScreen screen(League(6, 14));
  screen.Keys("1<Enter>6<Enter>6<Enter><Esc>");
  screen.RunToMenu();
  EXPECT_EQ(screen.FileRecord(19), screen.BuiltRecord(19));
}

TEST(TwoPointAndDefense, SaveAndSwitch) {
  ScoringScreen twoPoint(League(6, 14));
  twoPoint.Keys("4<Enter>2<Enter>3<F10><Enter>");
  twoPoint.RunToMenu();
  // Blank values come up as the defaults 1, 2, 2.
  EXPECT_EQ(twoPoint.Bytes(716, 724), "  2  3  2");
  twoPoint.ExpectOnlyChanged({{716, 724}});

  ScoringScreen defense(League(6, 14));
  // Five values, then the special-teams switch: "X" only beeps.
  defense.Keys("5<Enter>7<Enter><Enter><Enter><Enter><Enter>X<Enter>Y<F10><Enter>");
  defense.RunToMenu();
  EXPECT_EQ(defense.Bytes(701, 715), "  7  2  1  1  1");
  EXPECT_EQ(defense.Bytes(685, 685), "Y");
  defense.ExpectOnlyChanged({{685, 685}, {701, 715}});
  EXPECT_EQ(defense.console.beeps(), 1);
}

TEST(PerformanceScoring, SavesAllFields) {
  ScoringScreen screen(League(6, 14));
  // Combine yards, passing touchdowns, regular 1 per 25, bonus 1 2 per 50,
  // bonus 2 3 per 60, saved with F10 there.
  screen.Keys("2<Enter>Y<Enter>4<Enter>1<Enter>25<Enter>2<Enter>50<Enter>3<Enter>60<F10><Enter>");
  screen.RunToMenu();
  EXPECT_EQ(screen.Bytes(682, 682), "Y");
  EXPECT_EQ(screen.Bytes(637, 639), "  4");
  EXPECT_EQ(screen.Bytes(193, 210), "  1 25  2 50  3 60");
  screen.ExpectOnlyChanged({{193, 264}, {637, 645}, {682, 682}});
}

TEST(PerformanceScoring, BonusYardsGrow) {
  LeagueBuilder league = League(6, 14);
  league.Options([](const OptionsRecord& o) {
    for (int k = 1; k <= 3; ++k) {
      o.Set(OptionsRecord::TouchdownPoints(k), 4);
      for (int l = 1; l <= 4; ++l) {
        o.Set(OptionsRecord::PerformancePoints(static_cast<ScoringKind>(k), l), 1);
        o.Set(OptionsRecord::PerformanceYards(static_cast<ScoringKind>(k), l), 10 * l);
      }
    }
    o.Set(OptionsRecord::PerformanceYards(ScoringKind::Passing, 2), 50);
  });
  ScoringScreen screen(league);
  // To bonus 2 yards of passing: switch, TD, 3 levels' fields.
  screen.Keys("2<Enter>N<Enter><Enter><Enter><Enter><Enter><Enter><Enter>40<Enter>");
  screen.RunToEnd();
  EXPECT_EQ(screen.Message(), "Bonus yardage must be greater than prior level!   [ENTER]");

  ScoringScreen again(league);
  again.Keys("2<Enter>N<Enter><Enter><Enter><Enter><Enter><Enter><Enter>40<Enter><Enter>");
  again.RunToEnd();
  EXPECT_TRUE(again.CursorAt(13, 58));  // bonus 2 yards at 22 + 12 x 3
}

TEST(PerformanceScoring, UpDownInTable) {
  ScoringScreen screen(League(6, 14));
  // From passing touchdowns: Down to receiving's, Down to rushing's, Down
  // wraps to passing; Up from there goes to the switch.
  screen.Keys("2<Enter>N<Enter><Down><Down>");
  screen.RunToEnd();
  EXPECT_TRUE(screen.CursorAt(17, 22));

  ScoringScreen wrap(League(6, 14));
  wrap.Keys("2<Enter>N<Enter><Down><Down><Down><Up>");
  wrap.RunToEnd();
  EXPECT_TRUE(wrap.CursorAt(8, 74));
}

TEST(DistanceScoring, SavesFullTable) {
  ScoringScreen screen(DistanceLeague());
  screen.Keys("3<Enter>");
  screen.RunToEnd();
  EXPECT_EQ(screen.Text(8, 18, 3), "  6");
  EXPECT_EQ(screen.Text(11, 11, 15), "  1   9       1");
  EXPECT_EQ(screen.Text(13, 62, 15), " 20 100       3");
  EXPECT_EQ(screen.Text(14, 11, 15), "               ");  // the list ends at level 3

  ScoringScreen saved(DistanceLeague());
  // Passing base points 7, then F10: every kind covers 100 yards.
  saved.Keys("3<Enter>7<F10><Enter>");
  saved.RunToMenu();
  const std::string passing = "  7  1  9  1 10 19  2 20100  3" + std::string(63, ' ');
  EXPECT_EQ(saved.Bytes(265, 357), passing);
  saved.ExpectOnlyChanged({{265, 636}});
}

TEST(DistanceScoring, GapNamesTheKind) {
  LeagueBuilder league = DistanceLeague();
  league.Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::DistanceFromYards(ScoringKind::Rushing, 2), 11);
  });
  ScoringScreen screen(league);
  screen.Keys("3<Enter><F10>");
  screen.RunToEnd();
  EXPECT_EQ(screen.Message(), "Gaps detected for Rushing. Must account for 100 yards!   [ENTER]");

  ScoringScreen again(league);
  again.Keys("3<Enter><F10><Enter><Esc>");
  again.RunToMenu();
  EXPECT_EQ(again.FileRecord(19), again.BuiltRecord(19));
}

TEST(DistanceScoring, Level100EndsKind) {
  LeagueBuilder league = DistanceLeague();
  league.Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::DistanceToYards(ScoringKind::Passing, 3), 50);
    o.Set(OptionsRecord::DistanceFromYards(ScoringKind::Passing, 4), 51);
    o.Set(OptionsRecord::DistanceToYards(ScoringKind::Passing, 4), 100);
    o.Set(OptionsRecord::DistancePoints(ScoringKind::Passing, 4), 4);
  });
  ScoringScreen screen(league);
  // Level 1 unchanged, level 2 to 100: levels 3 and 4 go; then the
  // receiving base points follow.
  screen.Keys("3<Enter><Enter><Enter><Enter><Enter><Enter>100<Enter><Enter>");
  screen.RunToEnd();
  EXPECT_TRUE(screen.CursorAt(8, 35));
  EXPECT_EQ(screen.Text(13, 11, 15), std::string(15, ' '));
  EXPECT_EQ(screen.Text(14, 11, 15), std::string(15, ' '));

  ScoringScreen saved(league);
  saved.Keys("3<Enter><Enter><Enter><Enter><Enter><Enter>100<Enter><Enter><F10><Enter>");
  saved.RunToMenu();
  EXPECT_EQ(saved.Bytes(265, 357), "  6  1  9  1 10100  2" + std::string(72, ' '));
}

TEST(DistanceScoring, NextLevelFollows) {
  ScoringScreen screen(DistanceLeague());
  // Level 3 of passing from 20 to 60: level 4 is preset to start at 61.
  screen.Keys("3<Enter>" + std::string("<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>") +
              "60<Enter><Enter>");
  screen.RunToEnd();
  EXPECT_TRUE(screen.CursorAt(14, 11));
  EXPECT_EQ(screen.Text(14, 11, 3), " 61");
}

TEST(ScoringTables, KeysMovePerTable) {
  // Every table filled in (Basic values 6, 2-point and defense defaults),
  // so that Enter moves on from any field.
  LeagueBuilder league = DistanceLeague();
  league.Options([](const OptionsRecord& o) {
    for (int i = 1; i <= 5; ++i) o.Set(OptionsRecord::BasicPoints(i), 6);
  });
  struct Case {
    std::string keys;
    int row, column;
  };
  const std::string down5 = "<Down><Down><Down><Down><Down>";
  const Case cases[] = {
      {"1<Enter><Up>", 15, 9},                             // Basic: Up stays on the first value
      {"1<Enter>" + down5, 15, 69},                        // Down stays on the fifth
      {"1<Enter><Down><Down><Down><Down><Enter>", 15, 9},  // Enter wraps
      {"4<Enter><Up>", 15, 24},                            // 2-point: Up stays on the first
      {"4<Enter><Down><Down><Down>", 15, 24},              // Down wraps
      {"4<Enter><Enter><Enter><Enter>", 15, 24},           // Enter wraps
      {"5<Enter>" + down5, 19, 66},  // Defense: Down from the fifth to the switch
      {"5<Enter><Enter><Enter><Enter><Enter><Enter>", 19, 66},
      {"5<Enter>" + down5 + "<Up>", 15, 9},  // the switch goes back to the first
      {"5<Enter>" + down5 + "<Down>", 15, 9},
      {"5<Enter>" + down5 + "<Enter>", 15, 9},
      {"2<Enter>N<Enter><Down><Up>", 13, 70},  // Performance: TD to bonus 3 yards before
      {"3<Enter><Up>", 8, 69},                 // Distance: passing base to kicking base
      {"3<Enter><Up><Up>", 8, 52},
      {"3<Enter><Enter><Up>", 8, 18},                        // level 1 from to the base points
      {"3<Enter><Enter><Enter><Up>", 11, 11},                // to back to from
      {"3<Enter><Enter><Enter><Enter><Enter><Up>", 11, 23},  // level 2 from to level 1 points
      {"3<Enter><Enter><Down>", 11, 11},                     // Down is not used
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScoringScreen screen(league);
    screen.Keys(c.keys);
    screen.RunToEnd();
    EXPECT_TRUE(screen.CursorAt(c.row, c.column));
  }
}

TEST(DistanceScoring, RefusesBadRanges) {
  struct Case {
    std::string keys;  // after choosing the table, on passing's level 2
    std::string message;
  };
  const Case cases[] = {
      {"0<Enter>", "Tsk! Tsk!  Yardage must be > 0 and < 100!"},
      {"9<Enter>", "Wake up! Yardage already accounted for in previous level!"},
      {"<Enter>101<Enter>", "Tsk! Tsk!  Yardage must be > 0 and < 100!"},
      {"<Enter>5<Enter>", "C'mon now, what kind of From-To range is that?!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScoringScreen screen(DistanceLeague());
    screen.Keys("3<Enter><Enter><Enter><Enter><Enter>" + c.keys);
    screen.RunToEnd();
    EXPECT_EQ(screen.Message(), c.message + "   [ENTER]");
  }
}

}  // namespace
}  // namespace qrv::test
