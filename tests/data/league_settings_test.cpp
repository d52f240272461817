// The options record read as typed values, from bytes typed in here at the
// 1-based places of the layout table.

#include "data/league_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/league_builder.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using Bytes = std::vector<std::pair<int, std::string_view>>;  // 1-based place, bytes

// Record 19 of blanks with the bytes put in, read through the read-only
// view of the builder's own image.
LeagueSettings Read(const Bytes& bytes, char fill = ' ') {
  LeagueBuilder league;
  league.Record(kOptionsRecord, [&](TeamImage& image) {
    image.fill(fill);
    for (const auto& [place, text] : bytes) text.copy(image.data() + place - 1, text.size());
  });
  return ReadLeagueSettings(ConstOptionsRecord(league.Image(kOptionsRecord)));
}

TEST(Settings, NumbersAndWeekOffset) {
  struct Case {
    const char* what;
    Bytes bytes;  // teams at 1-2, regular weeks at 66-67, the week's int16 at 76-77
    int teams, weeks, week;
  };
  // clang-format off
  const Case cases[] = {
      {"written", {{1, "12"}, {66, " 9"}, {76, std::string_view("\x6B\x00", 2)}}, 12, 9, 7},
      {"blank texts, week 0", {{76, std::string_view("\x64\x00", 2)}}, 0, 0, 0},
      {"texts without digits", {{1, "ab"}, {66, " -"}, {76, std::string_view("\x63\x00", 2)}}, 0, 0, -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    const LeagueSettings s = Read(c.bytes);
    EXPECT_EQ((std::array<int, 3>{s.numberOfTeams, s.regularWeeks, s.currentWeek}),
              (std::array<int, 3>{c.teams, c.weeks, c.week}))
        << c.what;
  }
}

TEST(Settings, SwitchesAndChoices) {
  // A different letter at each place, so a switch read from another's place
  // shows; 684 holds a NUL byte, which reads as a blank.
  const LeagueSettings s = Read({{3, "a"},
                                 {64, "bc"},
                                 {118, "d"},
                                 {121, "efg"},
                                 {662, "hi"},
                                 {678, std::string_view("jklmno\0q", 8)}});
  const std::string read{s.divisionsUsed,      s.scoringMethod,   s.tieBreaker,
                         s.reserveDetail,      s.scoreEntry,      s.flexOption,
                         s.sortRoster,         s.teamQuarterback, s.teamKicker,
                         s.numberOfDivisions,  s.standingsSort,   s.reservePoints,
                         s.suppressDuplicates, s.combineYards,    s.kickerScoring,
                         s.importOption,       s.returnsAsDefense};
  EXPECT_EQ(read, "abcdefghijklmno q");
}

TEST(Settings, TextWidthsAndPrinterCodes) {
  const LeagueSettings s = Read({{4, "East"},
                                 {49, "North"},
                                 {78, "Sunday Club"},
                                 {124, " 7.50"},
                                 {129, "LPT2"},
                                 {133, " 27  0"},  // init groups 1-2; group 3 blank
                                 {163, " 27 48"},
                                 {190, "255"},
                                 {674, "AB12"}});
  const std::vector<std::string> texts{
      s.divisionNames[0],    s.divisionNames[1], s.divisionNames[3],    s.leagueName,
      s.transactionAmount,   s.printerDevice,    s.printerInitCodes[0], s.printerInitCodes[1],
      s.printerInitCodes[2], s.eightLpiCodes[1], s.eightLpiCodes[9],    s.setupStamp};
  EXPECT_EQ(texts,
            (std::vector<std::string>{"East           ", std::string(15, ' '), "North          ",
                                      "Sunday Club" + std::string(29, ' '), " 7.50", "LPT2", " 27",
                                      "  0", "   ", " 48", "255", "AB12"}));
}

TEST(Settings, LineupDigitsBlankAsZero) {
  // 68-75: defences, coaches, quarterbacks, receivers, backs, tight ends,
  // kickers, reserves; 661 potpourri.
  const LeagueSettings s = Read({{68, "12 13 22"}, {661, "1"}});
  EXPECT_EQ(s.lineup, (LineupCounts{.quarterbacks = 0,
                                    .wideReceivers = 1,
                                    .runningBacks = 3,
                                    .tightEnds = 0,
                                    .kickers = 2,
                                    .defenses = 1,
                                    .coaches = 2,
                                    .potpourri = 1,
                                    .reserves = 2}));
  EXPECT_TRUE(s.LineupRulesInForce());
  EXPECT_FALSE(Read({{75, "9"}}).LineupRulesInForce());  // reserves alone
}

TEST(Settings, ScoringKeepsFractions) {
  const LeagueSettings s = Read({
      {193, "  1 102.5 50  3100"},     // passing: regular, bonus 1 and 2; bonus 3 blank
      {265 + 3 * 93, "1.5  1 50 .5"},  // kicking: base, level 1 from, to, points
      {637, "   4.5   "},              // touchdown points: receiving only
      {646, "  4  6  6  3  1"},        // basic
      {716, "  1  2  2"},              // 2-point; the defence table left blank
  });
  const PerformanceTable& passing = s.Performance(ScoringKind::Passing);
  std::vector<std::pair<double, double>> levels;
  for (const PerformanceLevel& l : passing.levels) levels.emplace_back(l.points, l.yards);
  EXPECT_EQ(levels, (std::vector<std::pair<double, double>>{{1, 10}, {2.5, 50}, {3, 100}, {0, 0}}));

  const DistanceTable& kicking = s.Distance(ScoringKind::Kicking);
  EXPECT_EQ(kicking.basePoints, 1.5);
  const DistanceLevel first = kicking.levels[0];
  const DistanceLevel second = kicking.levels[1];
  EXPECT_EQ((std::vector<double>{first.fromYards, first.toYards, first.points, second.fromYards,
                                 second.toYards, second.points}),
            (std::vector<double>{1, 50, 0.5, 0, 0, 0}));

  EXPECT_EQ(s.touchdownPoints, (std::array<double, 3>{0, 4.5, 0}));
  EXPECT_EQ(s.basicPoints, (std::array<double, 5>{4, 6, 6, 3, 1}));
  EXPECT_EQ(s.twoPointPoints, (std::array<double, 3>{1, 2, 2}));
  EXPECT_TRUE(s.twoPointPointsSet);
  EXPECT_FALSE(s.defensePointsSet);
  EXPECT_EQ(s.defensePoints, (std::array<double, 5>{}));
}

TEST(Settings, SmallTableSetByFirstValue) {
  struct Case {
    const char* what;
    Bytes bytes;
    char fill;
    bool defenseSet, twoPointSet;
  };
  // clang-format off
  const Case cases[] = {
      {"both blank", {}, ' ', false, false},
      {"never written (NUL bytes)", {}, '\0', false, false},
      {"first values 0", {{701, "  0"}, {716, "  0"}}, ' ', true, true},
      {"only later values", {{704, "  2  1  1  1"}, {719, "  2  2"}}, ' ', false, false},
      {"defence only", {{701, "  6"}}, ' ', true, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const LeagueSettings s = Read(c.bytes, c.fill);
    EXPECT_EQ(s.defensePointsSet, c.defenseSet) << c.what;
    EXPECT_EQ(s.twoPointPointsSet, c.twoPointSet) << c.what;
  }
}

}  // namespace
}  // namespace qrv
