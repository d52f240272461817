/*
 * Checks that stat lines score to exact week-record bytes. Small builders make league options,
 * fresh records and stat lines, and a table joins them into cases, each with the bytes its lines
 * must leave. The options pass through ReadImportSettings; the same lines then go to the import's
 * CarriedRecord and to the plain oracle scoring, which works on a WeekRecord. Two further tests
 * skip the lines and put detail entries directly, on both records in step. Positions given to At
 * count from 1, while record offsets count from 0.
 */
#include "import/fantasy_points.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "line_and_options.h"
#include "platform/numeric_text.h"
#include "scoring_oracle.h"

namespace qrv {
namespace {

using test::Stat;
using test::StatLine;

using Bytes = std::vector<std::pair<int, std::string_view>>;  // 1-based position, text

// Scoring tables written as the league options record holds them.
test::Options BasicLeague() {
  test::Options o;
  // The character at 64 picks the scoring method. The fields from 646 are three wide and lie side
  // by side: passing, receiving and rushing touchdown, field goal, extra point. T12 C33 thus gives
  // 4 + 6 = 10.
  o.At(64, "1").At(646, "  4").At(649, "  6").At(652, "  6").At(655, "  3").At(658, "  1");
  return o;
}

// The receiving bonuses end in .5 to show that the bonus is rounded by itself, halves to even. 150
// yards give 15 + 3.5, and 3.5 becomes 4, so 19; rounding the sum 18.5 would give 18. Regular
// points drop the fraction: 30 rushing yards at 20 a point give 1.
test::Options PerformanceLeague() {
  test::Options o;
  // Touchdown values have fields of their own here, apart from the Basic ones at 646, and their
  // points go to misc: T20 C10 R05 XR gives 4 + 6 + 6 + 2 = 18.
  o.At(64, "2").At(637, "  4").At(640, "  6").At(643, "  6");
  o.At(655, "  3").At(658, "  1");  // Basic kicker scoring
  // Passing: 1 per 25 yards; bonus 3 at 300, 5 at 400; bonus 3 unused.
  o.At(193, "  1").At(196, " 25").At(199, "  3").At(202, "300").At(205, "  5").At(208, "400");
  // Receiving: 1 per 10 yards; bonus 2.5 at 100, 3.5 at 150.
  o.At(217, "  1").At(220, " 10").At(223, "2.5").At(226, "100").At(229, "3.5").At(232, "150");
  // Rushing: 1 per 20 yards, no bonus.
  o.At(241, "  1").At(244, " 20");
  return o;
}

// Every Distance kind has levels 1-10, 11-20, ..., 91-100 worth 1 to 10.
test::Options DistanceLeague() {
  test::Options o;
  // The Basic kicker values matter when a case sets 683 to "1": G21 G30 then scores 2 x 3 = 6
  // whatever the distances.
  o.At(64, "3").At(655, "  3").At(658, "  1");
  const char* base[] = {"  2", "  2", "  3", "  1"};  // passing, receiving, rushing, kicking
  for (int kind = 0; kind < 4; ++kind) {
    // A kind takes 93 characters: 3 for its base points, then ten levels of 9. The kinds therefore
    // start at 265, 358, 451 and 544, positions the cases below use directly.
    const int start = 265 + 93 * kind;
    o.At(start, base[kind]);
    for (int level = 1; level <= 10; ++level) {
      const int at = start + 3 + 9 * (level - 1);
      // A level is from, to and points, three characters each. Rushing level 5 stands at 451 + 3 +
      // 36 = 490 and holds 41, 50 and 5, so R45 scores base 3 + 5 = 8.
      o.At(at, RightAligned(10 * (level - 1) + 1, 3));
      o.At(at + 3, RightAligned(10 * level, 3));
      o.At(at + 6, RightAligned(level, 3));
    }
  }
  return o;
}

WeekRecord FreshRecord(char position) {
  WeekRecord r;
  r.Set(WeekRecord::kPlayerName, "Test Player");
  r.Set(WeekRecord::kLineupStatus, 's');
  r.Set(WeekRecord::kPosition, position);
  r.Set(WeekRecord::kNflTeam, "CHI");
  // The bytes from 32 on are shared: counts for a defence, yardage or detail entries for others. A
  // defence starts with five zero counts (touchdowns, safeties, fumbles, interceptions, sacks);
  // for the rest they must stay blank, or the zeros would be read as yardage or entries.
  if (position == 'D') {
    for (int at : {32, 35, 38, 41, 44}) r.Set(NumberField{at, 3}, 0);
  }
  return r;
}

// The league is a function so that each case builds options of its own and its changes reach no
// other case. The lines are scored in order on one record, which lets a case show what a later
// line adds to, replaces or clears.
struct Case {
  std::string what;
  test::Options (*league)();
  Bytes changes;  // changes to the league's options
  char position;
  std::vector<std::string> lines;
  std::string scores;  // bytes 27 on, as they must stand (the rest blank)
};

std::string Qb(std::string_view codes, std::string_view pass = "") {
  return StatLine(
      Stat{.name = "SMITH,JOE", .team = "CHI", .position = "QB", .pass = pass, .codes = codes});
}
// Rushing comes before receiving here, but the record stores passing, receiving, rushing: " 30", "
// 40" ends up as "  0 40 30".
std::string Rb(std::string_view codes, std::string_view rush = "", std::string_view recv = "") {
  return StatLine(Stat{.name = "BACK,RUN",
                       .team = "CHI",
                       .position = "RB",
                       .rush = rush,
                       .recv = recv,
                       .codes = codes});
}
// Extra points go into the same column, col45, that a defence line uses for interceptions.
std::string Kicker(std::string_view codes, std::string_view extraPoints = "") {
  return StatLine(Stat{
      .name = "KICK,JIM", .team = "CHI", .position = "K", .col45 = extraPoints, .codes = codes});
}
std::string Defence(std::string_view codes, std::string_view interceptions = "",
                    std::string_view fumbles = "", std::string_view sacks = "") {
  return StatLine(Stat{.name = "DEFENSE",
                       .team = "CHI",
                       .col45 = interceptions,
                       .fumbles = fumbles,
                       .sacks = sacks,
                       .codes = codes});
}

// Must stay above kCases, which copies it while the file's constants are being set up in order of
// definition.
const std::string kNoCodes = StatLine(Stat{.name = "DEFENSE", .team = "CHI", .sacks = " 2"});

// Points and stored fields worked out by hand from the league's values.
// clang-format off
const Case kCases[] = {
    // Basic: passing TD 4, receiving 6, rushing 6, field goal 3, extra point 1;
    // 2-point values blank: 1 pass, 2 rush, 2 reception.
    {"basic pass and catch", BasicLeague, {}, 'Q', {Qb("T12 C33")}, " 10  0"},
    {"basic returns as rushing; K's qualifier takes the P", BasicLeague, {}, 'R', {Rb("R05 K P")}, " 12  0"},
    {"basic 2-point codes", BasicLeague, {}, 'R', {Rb("XT XR XC X")}, "  7  0"},
    {"basic lower case", BasicLeague, {}, 'Q', {Qb("t12")}, "  4  0"},
    {"basic digits skipped", BasicLeague, {}, 'Q', {Qb("12 T45")}, "  4  0"},
    {"basic unknown codes swallow what follows", BasicLeague, {}, 'Q', {Qb("Q99 Z T")}, "  0  0"},
    {"basic lines add up", BasicLeague, {}, 'Q', {Qb("T10"), Qb("C20")}, " 10  0"},
    {"basic 2-point values of the table", BasicLeague, {{716, "  3"}, {719, "  4"}, {722, "  5"}}, 'R', {Rb("XT XR X")}, " 12  0"},
    {"basic 2-point table without its pass value: the usual values", BasicLeague, {{719, "  5"}, {722, "  5"}}, 'R', {Rb("XR")}, "  2  0"},
    {"basic points past 999 keep three digits and carry on from them", BasicLeague, {}, 'R',
     std::vector<std::string>(9, Rb("R00R00R00R00R00R00R00R00R00R00R00R00R00R00R00R00R00R00R00R00")), "080  0"},
    {"basic kicker", BasicLeague, {}, 'K', {Kicker("G45 G21", "2")}, "  8  0"},
    {"basic kicker lines add up under Basic", BasicLeague, {}, 'K', {Kicker("G45", "1"), Kicker("G30 G20", "3")}, " 13  0"},
    {"basic kicker counts every G", BasicLeague, {}, 'K', {Kicker("GG1")}, "  6  0"},
    // Defence defaults: touchdown 6, safety 2, fumble 1, interception 1, sack 1.
    {"defence", BasicLeague, {}, 'D', {Defence("SS I", "2", " 1", " 3")}, " 16  0  1  2  1  2  3"},
    {"defence returns without special teams", BasicLeague, {}, 'D', {Defence("K P")}, "  0  0  0  0  0  0  0"},
    {"defence returns with special teams", BasicLeague, {{685, "Y"}}, 'D', {Defence("K P")}, " 12  0  2  0  0  0  0"},
    {"defence special teams switch other than Y", BasicLeague, {{685, "y"}}, 'D', {Defence("K P")}, "  0  0  0  0  0  0  0"},
    {"defence touchdowns add up, the rest is replaced", BasicLeague, {}, 'D',
     {Defence("I S", "3"), Defence("F", "1")}, " 13  0  2  0  0  1  0"},
    {"defence line without codes clears touchdowns and safeties", BasicLeague, {}, 'D',
     {Defence("I S"), kNoCodes}, "  2  0  0  0  0  0  2"},
    {"defence table values, each step rounded", BasicLeague,
     {{701, "  6"}, {704, "  2"}, {707, "0.5"}, {710, "0.5"}, {713, "  1"}}, 'D',
     {Defence("", "1", " 1")}, "  0  0  0  0  1  1  0"},
    {"defence table without its touchdown value: the usual values", BasicLeague, {{704, "  9"}}, 'D',
     {Defence("S")}, "  2  0  0  1  0  0  0"},
    {"defence under Distance", DistanceLeague, {}, 'D', {Defence("I", "", "", " 4")}, " 10  0  1  0  0  0  4"},

    // Performance.
    {"performance bonus and regular", PerformanceLeague, {}, 'Q', {Qb("", "312")}, " 15  0312  0  0"},
    {"performance higher bonus", PerformanceLeague, {}, 'Q', {Qb("", "400")}, " 21  0400  0  0"},
    {"performance bonus halves to even (2.5)", PerformanceLeague, {}, 'W', {Rb("", "", "100")}, " 12  0  0100  0"},
    {"performance bonus halves to even (3.5)", PerformanceLeague, {}, 'W', {Rb("", "", "150")}, " 19  0  0150  0"},
    {"performance separate yards", PerformanceLeague, {}, 'R', {Rb("", " 30", " 40")}, "  5  0  0 40 30"},
    {"performance combined yards", PerformanceLeague, {{682, "Y"}}, 'R', {Rb("", " 30", " 40")}, "  7  0  0 40 30"},
    {"performance negative rushing", PerformanceLeague, {}, 'R', {Rb("", " -5")}, "  0  0  0  0  0"},
    {"performance touchdowns and 2-point in misc", PerformanceLeague, {}, 'Q', {Qb("T20 C10 R05 XR")}, " 18 18  0  0  0"},
    {"performance misc carries", PerformanceLeague, {}, 'Q', {Qb("T10"), Qb("", " 50")}, "  6  4 50  0  0"},
    {"performance yardage reaching 1000", PerformanceLeague, {}, 'Q', {Qb("", "600"), Qb("", "500")}, " 49  0100  0  0"},
    {"performance goes on from the stored yardage", PerformanceLeague, {}, 'Q',
     {Qb("", "600"), Qb("", "500"), Qb("", " 10")}, "  4  0110  0  0"},
    {"performance regular yards 0 counts as 1", PerformanceLeague, {{244, "  0"}}, 'R', {Rb("", "  7")}, "  7  0  0  0  7"},
    {"performance kicker replaces its points", PerformanceLeague, {}, 'K', {Kicker("G45", "1"), Kicker("G21")}, "  3  0"},

    // Distance.
    {"distance rushing touchdown", DistanceLeague, {}, 'R', {Rb("R45")}, "  8  03 45"},
    {"distance 0 yards", DistanceLeague, {}, 'R', {Rb("R00")}, "  4  03  0"},
    {"distance two passes", DistanceLeague, {}, 'Q', {Qb("T20 T30")}, "  9  01 201 30"},
    {"distance return and 2-point in misc", DistanceLeague, {}, 'R', {Rb("K   XR")}, "  5  5"},
    {"distance return's qualifier takes the X", DistanceLeague, {}, 'R', {Rb("K XR")}, "  7  33  0"},
    {"distance misc carries, details stay", DistanceLeague, {}, 'R', {Rb("K  "), Rb("R10 C99")}, " 19  33 102 99"},
    {"distance eleventh touchdown dropped", DistanceLeague, {}, 'R',
     {Rb("R10R10R10R10R10R10R10R10R10R10R10")}, " 40  03 103 103 103 103 103 103 103 103 103 10"},
    {"distance beyond the levels: base only", DistanceLeague,
     {{499, "                                             "}}, 'R', {Rb("R55")}, "  3  03 55"},
    {"distance each addition rounded", DistanceLeague, {{451, "1.5"}, {451 + 3 + 6, "  0"}, {451 + 3 + 15, "  0"}}, 'R',
     {Rb("R05 R15")}, "  4  03  53 15"},
    {"distance kicker", DistanceLeague, {}, 'K', {Kicker("G45 G21", "2")}, " 12  01  22 452 21"},
    {"distance kicker extra points join", DistanceLeague, {}, 'K', {Kicker("", "1"), Kicker("", "2")}, "  3  01  3"},
    {"distance kicker under Basic kicker scoring replaces", DistanceLeague, {{683, "1"}}, 'K',
     {Kicker("G45"), Kicker("G21 G30")}, "  6  0"},
    {"distance kicker scoring 3 under Basic", BasicLeague, {{683, "3"}, {544, "  1"}, {544 + 3 + 3, " 50"}, {544 + 3 + 6, "  4"}}, 'K',
     {Kicker("G45", "1")}, "  6  01  12 45"},
};
// clang-format on

std::string Image(const WeekRecord& record) {
  // Takes in the whole record, so a stray write to the name, position or team fails a test as
  // well.
  return std::string(record.image().begin(), record.image().end());
}

// The import's scoring and the plain one of the tests, each against the
// bytes worked out by hand.
TEST(ScoreLine, PointsAndFieldsByRule) {
  for (const Case& c : kCases) {
    test::Options options = c.league();
    // Changes come after the league's own values and so replace them. With 1.5 as the rushing base
    // and 0 for the first two levels, R05 R15 gives 1.5, rounded to 2, then 3.5, rounded to 4;
    // without rounding at each step it would be 3.
    for (const auto& [at, text] : c.changes) options.At(at, text);
    const ImportSettings settings = ReadImportSettings(options.Record());
    const WeekRecord fresh = FreshRecord(c.position);
    CarriedRecord record(fresh);
    WeekRecord plain = fresh;
    for (const std::string& line : c.lines) {
      ScoreLine(line, record, settings);
      oracle::ScoreLine(line, plain, settings);
    }
    // The 26 identity bytes must come through unchanged, and the padding to 54 makes up the 80 of
    // a record, so leftovers after the listed scores count as errors.
    const std::string expected = fresh.identity() + LeftAligned(c.scores, 54);
    // Each scoring is held against the hand-worked bytes, not against the other, so a mistake
    // common to both still shows. EXPECT lets the remaining cases run after a failure.
    EXPECT_EQ(Image(record.Record()), expected) << c.what;
    EXPECT_EQ(Image(plain), expected) << c.what << " (plain scoring)";
  }
}

// Detail entries put one by one, with every kind of type and length, give
// the entries and points of the plain scoring, halves rounded in order.
TEST(DistancePoints, AsPlainScoring) {
  test::Options options = DistanceLeague();
  // 460 is the points field of the first rushing level: 451 starts the kind, 3 skips the base and
  // 6 the level's from and to.
  options.At(265, "1.5").At(544, "0.5").At(451 + 3 + 6, "2.5");  // halves, so the order counts
  const ImportSettings settings = ReadImportSettings(options.Record());
  // The fixed seed repeats the same entries on every run, so a reported round and step can be
  // found again.
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    // Neither position is 'D', so the entry area starts blank.
    const WeekRecord fresh = FreshRecord(random() % 2 ? 'K' : 'R');
    CarriedRecord record(fresh);
    WeekRecord plain = fresh;
    // Ten entries fit in a record, so 14 steps can also reach the point where further ones are
    // dropped.
    for (int step = 0; step < 14; ++step) {
      const bool kicker = random() % 3 != 0;
      const auto type = static_cast<char>('1' + random() % 3);
      // Runs from -10 to 109. Distances below 1 still take level 1, the first whose upper end
      // reaches them; above 100 no level does, and the base points stand alone.
      const int value = static_cast<int>(random() % 120) - 10;
      const int misc = static_cast<int>(random() % 7);
      record.AddDetail(type, value, kicker);
      // The entry has to be in place first, since the points are worked out from the entries. The
      // kicker flag changes from step to step, so entries put as one kind are also scored as the
      // other.
      record.PutDistancePoints(settings, kicker, misc);
      oracle::AddDetail(plain, type, value, kicker);
      plain.Set(WeekRecord::kPoints, oracle::DistancePoints(plain, settings, kicker, misc));
      // Stops at the first difference, because later steps build on the same two records.
      ASSERT_EQ(Image(record.Record()), Image(plain)) << "round " << round << " step " << step;
    }
  }
}

TEST(AddDetail, KickerExtraPointsJoin) {
  CarriedRecord record(FreshRecord('K'));
  WeekRecord plain = FreshRecord('K');
  const struct {
    char type;
    int value;
    bool kicker;
  } steps[] = {{'2', 45, true}, {'1', 2, true}, {'1', 3, true}, {'1', 4, false}};
  for (const auto& step : steps) {
    record.AddDetail(step.type, step.value, step.kicker);
    oracle::AddDetail(plain, step.type, step.value, step.kicker);
  }
  // The third joins the second; the last is not a kicker line's: an entry of its own.
  for (const WeekRecord& r : {record.Record(), plain}) {
    // Entries start at offset 32 and take four bytes, a type and a three-character value: "2 45",
    // "1  5" (2 + 3 joined), "1  4". The four blanks at the end prove that no fourth entry was
    // made.
    EXPECT_EQ(std::string(r.image().begin() + 32, r.image().begin() + 48), "2 451  51  4    ");
  }
}

}  // namespace
}  // namespace qrv
