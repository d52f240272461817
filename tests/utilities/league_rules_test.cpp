// The rules behind League Options and Scoring Maintenance that do not need
// a screen: division assignment, transaction amounts, the scoring checks.

#include <gtest/gtest.h>

#include <string>

#include "data/transaction_log.h"
#include "utilities/league_options.h"
#include "utilities/scoring.h"
#include "utilities/utility_program.h"

namespace qrv {
namespace {

// Calls the division, amount and scoring functions directly with literal text and compares what
// they return, so no league folder or console is set up and no test depends on another. The
// scoring tests get their input from Levels, which turns a short from/to list into a
// DistanceTexts. Blanks inside the literals are part of the input.
TEST(DivisionDigit, FollowsTheLeagueSize) {
  struct Case {
    int teams;
    const char* divisions;
    const char* digits;  // team 1 first
  };
  // Leagues of 4 or 6 teams get digit 0 even with "2" stored. From 8 teams on they are split in
  // equal blocks, so 12 teams in 3 divisions give four each; a blank count at 12 teams acts as
  // "2".
  const Case cases[] = {
      {4, "2", "0000"},          {6, "2", "000000"},          {8, "2", "11112222"},
      {10, "2", "1111122222"},   {12, "3", "111122223333"},   {12, "2", "111111222222"},
      {12, " ", "111111222222"}, {14, "2", "11111112222222"}, {16, "4", "1111222233334444"},
  };
  for (const Case& c : cases) {
    std::string digits;
    for (int t = 1; t <= c.teams; ++t) digits += DivisionDigit(c.teams, c.divisions, t);
    EXPECT_EQ(digits, c.digits) << c.teams << " teams, " << c.divisions << " divisions";
  }
}

TEST(TransactionAmount, AddsTwoDecimals) {
  // Each result matches the last five characters once the decimals are filled in: "  7.5" becomes
  // "  7.50" and then " 7.50".
  EXPECT_EQ(FormatTransactionAmount("   10"), "10.00");
  EXPECT_EQ(FormatTransactionAmount("    5"), " 5.00");
  EXPECT_EQ(FormatTransactionAmount("  12."), "12.00");
  EXPECT_EQ(FormatTransactionAmount("  7.5"), " 7.50");
  EXPECT_EQ(FormatTransactionAmount("   .5"), "  .50");
  EXPECT_EQ(FormatTransactionAmount("12.50"), "12.50");
  EXPECT_EQ(FormatTransactionAmount("   -5"), "-5.00");
}

TEST(TransactionAmount, RefusesTooWide) {
  EXPECT_EQ(FormatTransactionAmount("1.234"), std::nullopt);  // "." in place 2
  EXPECT_EQ(FormatTransactionAmount(".1234"), std::nullopt);  // "." in place 1
  EXPECT_EQ(FormatTransactionAmount(" 1.2."), std::nullopt);  // two points
  // 12345 would become 45.00, and -12.5 would lose its sign.
  EXPECT_EQ(FormatTransactionAmount("12345"), std::nullopt);
  EXPECT_EQ(FormatTransactionAmount("-12.5"), std::nullopt);
}

// Fills the levels in order from index 0 and leaves the rest as DistanceTexts makes them. Pass no
// more pairs than there are levels, as the index is not checked.
DistanceTexts Levels(std::initializer_list<std::pair<const char*, const char*>> ranges) {
  DistanceTexts kind;
  int l = 0;
  for (const auto& [from, to] : ranges) {
    kind.levels[l].from = from;
    kind.levels[l].to = to;
    ++l;
  }
  return kind;
}

TEST(DistanceGaps, Need100YardsPerKind) {
  std::array<DistanceTexts, 4> table;
  table.fill(Levels({{"  1", "  9"}, {" 10", " 19"}, {" 20", "100"}}));
  EXPECT_EQ(FirstDistanceGap(table), std::nullopt);

  // Yard 10 is in neither level: 9 + 90 yards make 99, so kind 0 is reported.
  table[0] = Levels({{"  1", "  9"}, {" 11", "100"}});
  EXPECT_EQ(FirstDistanceGap(table), 0);
  EXPECT_EQ(DistanceYardsCovered(table[0]), 99);

  table[0] = Levels({{"  1", "100"}});
  table[2] = DistanceTexts{};  // rushing left blank
  EXPECT_EQ(FirstDistanceGap(table), 2);

  // A level with from-yards 0 ends the list, so later levels do not count.
  table[2] = Levels({{"  1", " 50"}, {"  0", "  0"}, {" 51", "100"}});
  EXPECT_EQ(FirstDistanceGap(table), 2);
}

TEST(DistanceLevels, RefuseOutOrOverlap) {
  // The checks number levels from 1, so level 2 is levels[1], from 12 with its end still blank.
  // Level 1 ends at 9, which makes 10 the lowest start for level 2.
  const DistanceTexts kind = Levels({{"  1", "  9"}, {" 12", "   "}});
  EXPECT_EQ(CheckDistanceFrom(kind, 1, "  0").message, "Tsk! Tsk!  Yardage must be > 0 and < 100!");
  EXPECT_EQ(CheckDistanceTo(kind, 1, "101").message, "Tsk! Tsk!  Yardage must be > 0 and < 100!");
  EXPECT_TRUE(CheckDistanceFrom(kind, 1, "100").accepted());
  EXPECT_EQ(CheckDistanceTo(kind, 2, " 11").message,
            "C'mon now, what kind of From-To range is that?!");
  EXPECT_TRUE(CheckDistanceTo(kind, 2, " 12").accepted());
  EXPECT_EQ(CheckDistanceFrom(kind, 2, "  9").message,
            "Wake up! Yardage already accounted for in previous level!");
  EXPECT_TRUE(CheckDistanceFrom(kind, 2, " 10").accepted());
}

TEST(BonusYards, GrowFromBonusTwo) {
  PerformanceTexts kind;
  // Number 2 in the calls below means yards[1]. From number 3 on the value must exceed the entry
  // before it: 50 fails against 50, 51 passes.
  kind.yards = {" 10", " 50", " 80", "   "};
  // Bonus 1 is not compared with the regular level.
  EXPECT_TRUE(CheckBonusYards(kind, 2, "  5").accepted());
  EXPECT_EQ(CheckBonusYards(kind, 3, " 50").message,
            "Bonus yardage must be greater than prior level!");
  EXPECT_TRUE(CheckBonusYards(kind, 3, " 51").accepted());
  // Zero is exempt from the growth rule and passes although the prior level is 50.
  EXPECT_TRUE(CheckBonusYards(kind, 3, "  0").accepted());
  EXPECT_EQ(CheckBonusYards(kind, 4, " 80").message,
            "Bonus yardage must be greater than prior level!");
}

}  // namespace
}  // namespace qrv
