/*
 * Checks how one statistics line is read: fields cut from fixed 1-based columns, their text turned
 * into numbers, the player code filled in, and the scoring codes at the end split up. Small tables
 * of cases state the rules. Where two routes lead to the same answer, random or exhaustive input
 * holds one to the other, as with YardageFields against three FieldValue calls or WithPlayerCode
 * against FillPlayerCode. Lines that end early run through many of the tests, since a field past
 * the end reads as empty and one cut by it keeps what is left.
 */
#include "import/statistics_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "line_and_options.h"
#include "platform/text_services.h"

namespace qrv {
namespace {

using Codes = std::vector<std::pair<char, std::string>>;

// NextScoringCode takes what it has read off the front of rest, which views the by-value text and
// so stays valid for the whole loop. The text must be used up at the end, even when its tail, such
// as "12 ;-", holds no code.
Codes ReadAll(std::string text) {
  std::string_view rest = text;
  Codes codes;
  while (const ScoringCode c = NextScoringCode(rest)) codes.emplace_back(c.code, c.qualifier);
  EXPECT_TRUE(rest.empty());
  return codes;
}

TEST(NextScoringCode, LetterAndTwoAfter) {
  // Characters before a letter are passed over, so "12 T45" gives one code. Near the end a
  // qualifier may be shorter than two characters or empty. In "TC12" the T takes C1, and the 2
  // left over yields nothing.
  const struct {
    std::string text;
    Codes codes;
  } cases[] = {
      {"T45 C12", {{'T', "45"}, {'C', "12"}}},
      {"XT", {{'X', "T"}}},
      {"T5", {{'T', "5"}}},
      {"X", {{'X', ""}}},
      {"12 T45", {{'T', "45"}}},
      {"", {}},
      {"12 ;-", {}},
      // The two characters after a code belong to it even when they are
      // letters: K's qualifier swallows the P.
      {"R05 K P", {{'R', "05"}, {'K', " P"}}},
      {"TC12", {{'T', "C1"}}},
      {"G45G21", {{'G', "45"}, {'G', "21"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.codes) << c.text;
}

TEST(ScoringCodes, FromColumn58InCaps) {
  // Column 58 is offset 57, so a line of 57 characters has no code text and one of 58 has a single
  // character.
  EXPECT_EQ(ScoringCodeText(std::string(57, 'x')), "");
  EXPECT_EQ(ScoringCodeText(std::string(57, 'x') + " "), " ");
  const std::string line = std::string(57, ' ') + "t12 xr g\x82";
  // Capitals apply to the code letter alone: "xr " gives X with the qualifier "r " still in small
  // letters.
  EXPECT_EQ(ReadAll(std::string(ScoringCodeText(line))),
            (Codes{{'T', "12"}, {'X', "r "}, {'G', "\x82"}}));
  EXPECT_EQ(CountLetter("sS I", 'S'), 2);
  EXPECT_EQ(CountLetter("G45g21", 'G'), 2);
}

TEST(StatisticsColumns, PastEndEmpty) {
  // The line is 26 characters long and ends with the team. A range that runs past the end gives
  // the part that exists, and one wholly beyond it gives an empty text, which counts as 0.
  const std::string line = "0012 SMITH,JOE         CHI";
  EXPECT_EQ(Columns(line, 24, 26), "CHI");
  EXPECT_EQ(Columns(line, 23, 26), " CHI");
  EXPECT_EQ(Columns(line, 24, 30), "CHI");
  EXPECT_EQ(Columns(line, 28, 29), "");
  EXPECT_EQ(FieldValue(line, 31, 33), 0);
  EXPECT_FALSE(IsKickerLine(line));
  EXPECT_FALSE(IsDefenceLine("    CHI DEFENS"));
}

// Each field of the layout on a line written column by column.
TEST(StatisticsLayout, FieldColumns) {
  //                          1   5    10   15   20   25   30   35   40   45   50   55   60
  //                          |   |    |    |    |    |    |    |    |    |    |    |    |
  const std::string_view line = "0012 SMITH,JOE         CHI QB 312  45  -7   2    13  4   T12 G45";
  // Pointers to members let one loop check the whole layout. Some fields overlap on purpose in the
  // table: extra points and interceptions read the same column, and the defence field is the first
  // eight characters of the name.
  const struct {
    LineField StatisticsLayout::*field;
    std::string_view text;
  } cases[] = {
      {&StatisticsLayout::playerCode, "0012"},
      {&StatisticsLayout::playerName, "SMITH,JOE      "},
      {&StatisticsLayout::defence, "SMITH,JO"},
      {&StatisticsLayout::nflTeam, "CHI"},
      {&StatisticsLayout::position, "QB"},
      {&StatisticsLayout::passingYards, "312"},
      {&StatisticsLayout::rushingYards, " 45"},
      {&StatisticsLayout::receivingYards, " -7"},
      {&StatisticsLayout::extraPoints, "2"},
      {&StatisticsLayout::interceptions, "2"},
      {&StatisticsLayout::fumbleRecoveries, "13"},
      {&StatisticsLayout::sacks, " 4"},
      {&StatisticsLayout::scoringCodes, "T12 G45"},
  };
  for (const auto& c : cases) {
    const LineField field = kStatisticsLine.*c.field;
    EXPECT_EQ(Text(line, field), c.text) << field.column;
    // Cut by the line's end, a field keeps what stands before it.
    const std::string_view cut = line.substr(0, field.offset() + 1);
    EXPECT_EQ(Text(cut, field), c.text.substr(0, 1)) << field.column;
    // A line that stops just before the field gives an empty text, not an error.
    EXPECT_EQ(Text(line.substr(0, field.offset()), field), "") << field.column;
  }
  EXPECT_EQ(FieldValue(line, kStatisticsLine.receivingYards), -7);
  // The player key depends on the service: the 15-character name for one, the four-character code
  // for the other.
  EXPECT_EQ(Text(line, kTarvelLine.playerKey), "SMITH,JOE      ");
  EXPECT_EQ(Text(line, kUsaTodayLine.playerKey), "0012");
}

TEST(StatisticsColumns, NumbersAsWritten) {
  // Blanks inside a number are ignored, so "1 2" is 12 and "- 5" is -5. Reading stops at the first
  // character that cannot belong to the number, hence 4 for "4x5". Halves go to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  const struct {
    std::string field;
    int value;
  } cases[] = {{"312", 312}, {" 45", 45}, {"  7", 7}, {" -5", -5}, {"- 5", -5}, {"1 2", 12},
               {"   ", 0},   {"abc", 0},  {"4x5", 4}, {"2.5", 2},  {"3.5", 4},  {"+9 ", 9}};
  for (const auto& c : cases) EXPECT_EQ(FieldValue(c.field), c.value) << c.field;
}

// Every field of up to three characters drawn from what fields hold (digits,
// blanks, signs, points, letters, NUL and bytes above 127) reads as the
// general reader reads it.
TEST(StatisticsColumns, ShortAsGeneral) {
  std::string alphabet = " 0123459-+.xK\x80\xff";
  // The NUL is added separately because a string built from a plain literal would end at it.
  alphabet += '\0';
  std::string field;
  for (std::size_t size = 0; size <= 3; ++size) {
    // These indices turn like an odometer with the first place fastest. With 16 characters, the
    // four sizes give 1 + 16 + 256 + 4096 fields.
    std::vector<std::size_t> at(size, 0);
    for (;;) {
      field.clear();
      for (const std::size_t i : at) field += alphabet[i];
      ASSERT_EQ(FieldValue(field), FieldValueInGeneral(field)) << '"' << field << '"';
      std::size_t k = 0;
      while (k < size && ++at[k] == alphabet.size()) at[k++] = 0;
      // The carry has run past the last place, so all combinations of this size are done. For size
      // 0 this holds at once, after the empty field has been checked.
      if (k == size) break;
    }
  }
}

TEST(StatisticsColumns, YardageAsThree) {
  const std::vector<std::string> fields = {"",    "  0", " 45", "312", " -5", "-99", "1 2",
                                           "12 ", "abc", "2.5", "+9 ", "   ", "7",   "99"};
  std::mt19937 random(3);
  for (int round = 0; round < 5000; ++round) {
    std::string line = test::StatLine(test::Stat{.name = "SMITH,JOE",
                                                 .pass = fields[random() % fields.size()],
                                                 .rush = fields[random() % fields.size()],
                                                 .recv = fields[random() % fields.size()],
                                                 .codes = random() % 2 ? "T12" : ""});
    // About a third of the lines are cut at a random length, down to empty. The cut is needed to
    // reach short lines, as StatLine pads to column 57 even when the codes are empty.
    line.resize(random() % 3 ? line.size() : random() % (line.size() + 1));
    const Yardage y = YardageFields(line);
    ASSERT_EQ(y.passing, FieldValue(line, 31, 33)) << '"' << line << '"';
    ASSERT_EQ(y.rushing, FieldValue(line, 35, 37)) << '"' << line << '"';
    ASSERT_EQ(y.receiving, FieldValue(line, 39, 41)) << '"' << line << '"';
  }
}

// Columns 31-41 of bytes near the digits and the blank (a digit with its top
// bit set, the bytes just outside 0-9, NUL, a sign, a tab) in every mix,
// and of the usual shapes: read as the three fields' FieldValue.
TEST(StatisticsColumns, YardageAnyBytes) {
  const std::string odd = std::string("/:-+.\t\xB0\xB9\xA0x", 10) + '\0';
  const std::string usual[] = {"  0", "  7", " 45", "312", "999", "   ", "  9", " 10"};
  std::mt19937 random(41);
  int usualShapes = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string line = test::StatLine(test::Stat{.name = "SMITH,JOE", .codes = "T12"});
    for (const int column : {31, 35, 39}) {
      std::string field = usual[random() % 8];
      for (char& c : field) {
        // Each character has one chance in 16 of an odd byte, one of a blank and one of a digit;
        // otherwise it keeps its usual value.
        const unsigned pick = random() % 16;
        if (pick == 0) c = odd[random() % odd.size()];
        if (pick == 1) c = ' ';
        if (pick == 2) c = static_cast<char>('0' + random() % 10);
      }
      line.replace(static_cast<std::size_t>(column - 1), 3, field);
    }
    // Offsets 33 and 37 are the columns between the fields. Whatever stands there must not leak
    // into a neighbouring number.
    for (const std::size_t gap : {33u, 37u}) {
      if (random() % 2) line[gap] = odd[random() % odd.size()];
    }
    // A quarter of the lines end at column 41 to 48, so that the last field is the end of the line
    // or close to it.
    if (round % 4 == 0) line.resize(41 + random() % 8);
    const Yardage y = YardageFields(line);
    ASSERT_EQ(y.passing, FieldValue(line, 31, 33)) << '"' << line << '"';
    ASSERT_EQ(y.rushing, FieldValue(line, 35, 37)) << '"' << line << '"';
    ASSERT_EQ(y.receiving, FieldValue(line, 39, 41)) << '"' << line << '"';
    const std::string fields = line.substr(30, 3) + line.substr(34, 3) + line.substr(38, 3);
    // A line counts when its nine field characters are all blanks or digits; the gaps are left out
    // of this.
    usualShapes += fields.find_first_not_of(" 0123456789") == std::string::npos;
  }
  // Guards the mix itself: if odd bytes crowded out ordinary lines, the comparisons above would
  // say little about them. About (15/16)^9, over half of the rounds, should qualify, so the limit
  // leaves ample room.
  EXPECT_GT(usualShapes, 20000);
}

TEST(FillPlayerCode, BlanksBecomeZeros) {
  // Four blanks mean that the line has no code, and filling them would turn that into the code
  // 0000. In " 7 3" the inner blank is filled as well as the leading one, giving 0703.
  const struct {
    std::string line;
    std::string filled;
  } cases[] = {
      {"  12 SMITH", "0012 SMITH"},
      {" 7 3 JONES", "0703 JONES"},
      {"    DEFENSE", "    DEFENSE"},  // all four blank: left alone
      {" 7 ", " 7 "},                  // 3 characters or fewer: left alone
      {" 7  ", "0700"},
      {"1234", "1234"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    FillPlayerCode(line);
    EXPECT_EQ(line, c.filled) << '"' << c.line << '"';
  }
}

TEST(FillPlayerCode, CopiesOnlyChanged) {
  std::mt19937 random(4);
  std::string scratch;
  for (int round = 0; round < 20000; ++round) {
    // Lengths 0 to 7 lie on both sides of the four characters a code needs.
    std::string line(random() % 8, ' ');
    // Beside blanks, bytes one bit away from a blank, which a sloppy
    // byte-wise test of four at once would take for one.
    constexpr std::string_view kBytes(" 7x\xa0\0!`", 7);
    for (char& c : line) c = kBytes[random() % kBytes.size()];
    std::string filled = line;
    FillPlayerCode(filled);
    // The result may view either the line or scratch, so both must stay untouched until the checks
    // below are done.
    const std::string_view seen = WithPlayerCode(line, scratch);
    ASSERT_EQ(seen, filled) << '"' << line << '"';
    // The line itself stands where the file put it when nothing changes.
    ASSERT_EQ(seen.data() == line.data(), filled == line) << '"' << line << '"';
  }
}

TEST(ScoringCodes, CountsAgreeWithScan) {
  std::mt19937 random(6);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 20, ' ');
    // Both cases of the four letters occur, and \xe7 differs from g in its top bit alone.
    const std::string_view from = "sSiIkKgG 1x\xe7";
    for (char& c : text) c = from[random() % from.size()];
    for (const char letter : {'S', 'I', 'K', 'G'}) {
      // The replaced text is thrown away; what matters is the number of replacements left in
      // count.
      int count = 0;
      (void)ReplaceText(count, text, std::string_view(&letter, 1), "");
      ASSERT_EQ(CountLetter(text, letter), count) << '"' << text << '"';
    }
  }
}

TEST(SkippedLine, CommentsAndBlanks) {
  // A line is skipped when it is empty, all blanks, or has a semicolon in its first column. A
  // semicolon further in does not make a comment, and a tab is not a blank.
  EXPECT_TRUE(SkippedLine(""));
  EXPECT_TRUE(SkippedLine("     "));
  EXPECT_TRUE(SkippedLine("; week 7"));
  EXPECT_FALSE(SkippedLine(" ;"));
  EXPECT_FALSE(SkippedLine("\t"));
}

}  // namespace
}  // namespace qrv
