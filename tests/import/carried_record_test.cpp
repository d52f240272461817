// The import scores a matched record on binary numbers, its points worked
// out only when asked for; it must leave the record byte for byte as the
// plain scoring does: on the record's text, read back after every line,
// with every points value added as a number and rounded.

#include "import/carried_record.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "import/fantasy_points.h"
#include "import/statistics_line.h"
#include "line_and_options.h"
#include "platform/numeric_text.h"
#include "scoring_oracle.h"

namespace qrv {
namespace {

using test::Stat;
using test::StatLine;

template <class T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
  return from[random() % from.size()];
}

// Scoring values: whole ones (the usual) or any a 3-character field can
// hold, fractions, halves, negatives, blanks and the largest included.
std::string Value(std::mt19937& random, bool whole) {
  static const std::vector<std::string> kWhole = {"  0", "  1", "  2", "  3", "  6", " 10",
                                                  " 25", "100", "999", " -1", "-99", "   "};
  static const std::vector<std::string> kAny = {"0.5", "1.5", "2.5", ".25", "-.5", "-1.5",
                                                "9.9", "  1", " 10", "999", "-99", "   "};
  return Pick(random, whole || random() % 2 ? kWhole : kAny);
}

test::Options RandomLeague(std::mt19937& random) {
  const bool whole = random() % 3 != 0;
  test::Options o;
  // The Performance, Distance, touchdown and Basic values, then the defence
  // and 2-point values.
  for (int at = 193; at <= 658; at += 3) o.At(at, Value(random, whole));
  for (int at = 701; at <= 722; at += 3) o.At(at, Value(random, whole));
  o.At(64, std::string(1, "1233 "[random() % 5]));
  o.At(683, std::string(1, "133 x"[random() % 5]));
  o.At(685, std::string(1, "YN"[random() % 2]));
  o.At(682, std::string(1, "YN"[random() % 2]));
  // The Distance levels mostly in order, as the scoring screen keeps them.
  if (random() % 2) {
    for (int kind = 0; kind < 4; ++kind) {
      for (int level = 1; level <= 10; ++level) {
        const int at = 265 + 93 * kind + 3 + 9 * (level - 1);
        o.At(at, RightAligned(10 * (level - 1) + 1, 3));
        o.At(at + 3, RightAligned(10 * level, 3));
      }
    }
  }
  // Regular Performance yards of a usual size, now and then 1 (so the
  // points can reach the 16-bit edge) or 0 (counted as 1).
  for (int at : {196, 220, 244}) {
    o.At(at, Pick(random, std::vector<std::string>{" 10", " 25", " 20", "  1", "  0", " -5"}));
  }
  return o;
}

std::string Yards(std::mt19937& random) {
  static const std::vector<std::string> kYards = {"",    "  0", "  7", " 45", "312", "999", "998",
                                                  " -5", "-12", "-99", "1 2", "12 ", "7  ", "abc",
                                                  "2.5", "+9 ", " - ", "   ", "-",   "12"};
  return Pick(random, kYards);
}

std::string Codes(std::mt19937& random) {
  static const std::vector<std::string> kCodes = {
      "T12", "C33", "R05", "R99", "R00", "K",   "P",   "B", "I",  "F",  "X", "XT", "XR", "XC",
      "G45", "G05", "G99", "G-1", "S",   "t12", "x r", " ", "12", "Z9", "Q", "ss", "i",  "kp"};
  std::string codes;
  const int n = static_cast<int>(random() % 9);
  for (int i = 0; i < n; ++i) codes += Pick(random, kCodes) + (random() % 3 ? " " : "");
  return codes;
}

// Lines of every shape the scoring takes: defence, kicker and player lines
// with yardage of every form, cut short now and then.
std::string RandomLine(std::mt19937& random) {
  static const std::vector<std::string> kPositions = {"QB", "RB", "WR", "TE", "K ", "K", ""};
  static const std::vector<std::string> kSmall = {"", "0", "1", "3", "9", "x", "-"};
  static const std::vector<std::string> kTwo = {"", " 0", " 1", "12", "-1", "x ", " 7"};
  const std::string position = Pick(random, kPositions);
  const std::string pass = Yards(random), rush = Yards(random), recv = Yards(random);
  const std::string col45 = Pick(random, kSmall), fumbles = Pick(random, kTwo),
                    sacks = Pick(random, kTwo), codes = Codes(random);
  std::string line = StatLine(Stat{.name = random() % 6 == 0 ? "DEFENSE" : "SMITH,JOE",
                                   .team = "CHI",
                                   .position = position,
                                   .pass = pass,
                                   .rush = rush,
                                   .recv = recv,
                                   .col45 = col45,
                                   .fumbles = fumbles,
                                   .sacks = sacks,
                                   .codes = codes});
  if (random() % 8 == 0) line.resize(random() % (line.size() + 1));
  return line;
}

// A fresh week record, or now and then one whose numbers and entries hold
// text of any kind (the import's records are fresh, but the carried numbers
// must read any text as the plain scoring does).
WeekRecord StartingRecord(std::mt19937& random) {
  WeekRecord record;
  record.Set(WeekRecord::kPlayerName, "Test Player");
  record.Set(WeekRecord::kPosition, "QRWTKDC"[random() % 7]);
  if (random() % 4 == 0) {
    static const std::string kBytes = std::string(" 0123456789-1.x", 15) + '\0';
    for (int at = 26; at < kWeekRecordLength; ++at) {
      record.Set(CharField{at}, kBytes[random() % kBytes.size()]);
    }
  }
  return record;
}

std::string Bytes(const WeekRecord& record) {
  return std::string(record.image().begin(), record.image().end());
}

TEST(CarriedRecord, ScoresAsPlainText) {
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; ++round) {
    test::Options options = RandomLeague(random);
    const ImportSettings settings = ReadImportSettings(options.Record());
    const WeekRecord start = StartingRecord(random);
    WeekRecord plain = start;
    CarriedRecord watched(start);  // its text asked for after every line
    CarriedRecord quiet(start);    // only at the end, as the import asks
    const int lines = 1 + static_cast<int>(random() % 12);
    for (int step = 0; step < lines; ++step) {
      // Several lines of one player's shape, so values grow past 999.
      const std::string line = RandomLine(random);
      for (int again = random() % 4 == 0 ? 4 : 1; again > 0; --again) {
        oracle::ScoreLine(line, plain, settings);
        ScoreLine(line, watched, settings);
        ScoreLine(line, quiet, settings);
        ASSERT_EQ(Bytes(watched.Record()), Bytes(plain))
            << "round " << round << " step " << step << " line \"" << line << '"';
      }
    }
    ASSERT_EQ(Bytes(quiet.Record()), Bytes(plain)) << "round " << round;
  }
}

// A Distance-scored kicker line under Performance writes detail entries
// over the yardage, and a player line after it reads the entries' text as
// yardage: each goes on from the record's text as the line before left it.
TEST(CarriedRecord, OverlaySwitch) {
  test::Options options;
  options.At(64, "2").At(683, "3").At(193, "  1").At(196, " 10").At(544, "  2");
  const ImportSettings settings = ReadImportSettings(options.Record());
  WeekRecord start;
  start.Set(WeekRecord::kPosition, 'Q');
  CarriedRecord record(start);
  const std::string qb = StatLine(Stat{.name = "SMITH,JOE", .position = "QB", .pass = "312"});
  const std::string kicker = StatLine(Stat{.name = "SMITH,JOE", .position = "K", .codes = "G45"});
  ScoreLine(qb, record, settings);
  ScoreLine(kicker, record, settings);
  ScoreLine(qb, record, settings);
  // The kicker reads "312" as an entry of type 3 (12 yards) and puts its
  // field goal after it ("2 45", base points 2 each: 4); the player line
  // then reads "312", " 2 " and "450" as its yardage: 624 passing, 62 points.
  EXPECT_EQ(Bytes(record.Record()).substr(26, 15), " 62  0624  2450");
}

// What the binary numbers give for a field is what the record's text
// written from them reads back as, the Performance and Distance points
// worked out only when asked for included.
TEST(CarriedRecord, ValuesReadAsText) {
  std::mt19937 random(77);
  const NumberField fields[] = {WeekRecord::kPoints,        WeekRecord::kMiscPoints,
                                WeekRecord::kDefTouchdowns, WeekRecord::kDefSafeties,
                                WeekRecord::kDefFumbles,    WeekRecord::kDefInterceptions,
                                WeekRecord::kDefSacks};
  int checked = 0;
  for (int round = 0; round < 2000; ++round) {
    test::Options options = RandomLeague(random);
    if (round % 2 == 0) options.At(64, "2");
    const ImportSettings settings = ReadImportSettings(options.Record());
    // Detail entries are written over the counts: those are compared only
    // in a league that writes no entries.
    const bool entries = settings.kickerScoring == '3' || settings.league.scoringMethod == '3';
    const WeekRecord start = StartingRecord(random);
    WeekRecord plain = start;
    CarriedRecord carried(start);
    for (int step = 0; step < 8; ++step) {
      const std::string line = RandomLine(random);
      ScoreLine(line, carried, settings);
      oracle::ScoreLine(line, plain, settings);
      const WeekRecord written = carried.Record();
      ASSERT_EQ(Bytes(written), Bytes(plain)) << "round " << round << " line \"" << line << '"';
      for (const NumberField field : fields) {
        if (entries && field.offset > WeekRecord::kMiscPoints.offset) break;
        ASSERT_EQ(carried.Value(field),
                  FieldValue(std::string_view(written.image().data() + field.offset, 3)))
            << "round " << round << " field at " << field.offset;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 5000);
}

TEST(ReadBack, AsWeekFileForm) {
  for (long v = -32768; v <= 32767; ++v) {
    ASSERT_EQ(ReadBack(v), FieldValue(WeekNumberText(v))) << v;
  }
}

TEST(ImportSettings, BonusThreeTwoOne) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    test::Options options;
    for (int at : {202, 208, 214}) options.At(at, Value(random, random() % 2 == 0));
    const ImportSettings s = ReadImportSettings(options.Record());
    const PerformanceTable& table = s.league.performance[0];
    for (int y = -5; y <= 1100; ++y) {
      int expected = 0;
      for (int bonus = 3; bonus >= 1 && expected == 0; --bonus) {
        const double from = table.levels[static_cast<std::size_t>(bonus)].yards;
        if (from > 0 && from <= y) expected = bonus;
      }
      ASSERT_EQ(s.BonusLevel(0, y), expected) << "round " << round << " yards " << y;
    }
  }
}

TEST(ImportSettings, DistanceLevelFirst) {
  std::mt19937 random(9);
  for (int round = 0; round < 200; ++round) {
    test::Options options;
    for (int level = 0; level < 10; ++level) options.At(271 + 9 * level, Value(random, false));
    const ImportSettings s = ReadImportSettings(options.Record());
    const DistanceTable& table = s.league.Distance(ScoringKind::Passing);
    for (int value = -120; value <= 1000; ++value) {
      int expected = -1;
      for (int level = 9; level >= 0; --level) {
        if (table.levels[static_cast<std::size_t>(level)].toYards >= value) expected = level;
      }
      ASSERT_EQ(s.DistanceLevelOf(ScoringKind::Passing, value), expected) << value;
    }
  }
}

}  // namespace
}  // namespace qrv
