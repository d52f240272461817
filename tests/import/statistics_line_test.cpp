#include "import/statistics_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qrv {
namespace {

using Codes = std::vector<std::pair<char, std::string>>;

Codes ReadAll(std::string text) {
  std::string_view rest = text;
  Codes codes;
  while (const ScoringCode c = NextScoringCode(rest)) codes.emplace_back(c.code, c.qualifier);
  EXPECT_TRUE(rest.empty());
  return codes;
}

TEST(NextScoringCode, TakesTheLetterAndTheTwoCharactersAfterIt) {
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

TEST(ScoringCodes, StandFromColumn58AndReadInCapitals) {
  EXPECT_EQ(ScoringCodeText(std::string(57, 'x')), "");
  EXPECT_EQ(ScoringCodeText(std::string(57, 'x') + " "), " ");
  const std::string line = std::string(57, ' ') + "t12 xr g\x82";
  EXPECT_EQ(ReadAll(std::string(ScoringCodeText(line))),
            (Codes{{'T', "12"}, {'X', "r "}, {'G', "\x82"}}));
  EXPECT_EQ(CountLetter("sS I", 'S'), 2);
  EXPECT_EQ(CountLetter("G45g21", 'G'), 2);
}

TEST(StatisticsColumns, PastTheLineEndReadEmptyAndZero) {
  const std::string line = "0012 SMITH,JOE         CHI";
  EXPECT_EQ(Columns(line, 24, 26), "CHI");
  EXPECT_EQ(Columns(line, 23, 26), " CHI");
  EXPECT_EQ(Columns(line, 24, 30), "CHI");
  EXPECT_EQ(Columns(line, 28, 29), "");
  EXPECT_EQ(FieldValue(line, 31, 33), 0);
  EXPECT_FALSE(IsKickerLine(line));
  EXPECT_FALSE(IsDefenceLine("    CHI DEFENS"));
}

TEST(StatisticsColumns, NumericFieldsReadAsTheServiceWritesThem) {
  const struct {
    std::string field;
    int value;
  } cases[] = {{"312", 312}, {" 45", 45}, {"  7", 7}, {" -5", -5}, {"- 5", -5}, {"1 2", 12},
               {"   ", 0},   {"abc", 0},  {"4x5", 4}, {"2.5", 2},  {"3.5", 4},  {"+9 ", 9}};
  for (const auto& c : cases) EXPECT_EQ(FieldValue(c.field), c.value) << c.field;
}

TEST(FillPlayerCode, BlanksAmongTheFirstFourBecomeZeros) {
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

TEST(SkippedLine, CommentsAndBlankLinesCarryNothing) {
  EXPECT_TRUE(SkippedLine(""));
  EXPECT_TRUE(SkippedLine("     "));
  EXPECT_TRUE(SkippedLine("; week 7"));
  EXPECT_FALSE(SkippedLine(" ;"));
  EXPECT_FALSE(SkippedLine("\t"));
}

}  // namespace
}  // namespace qrv
