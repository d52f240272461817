/*
 * Checks three text helpers on small inputs: a sort by byte value, a counted search and replace
 * with a limit on its result, and a character swap in place. The sort and the swap change the
 * caller's data, while the replace returns a new string and reports its count through its first
 * argument.
 */
#include "platform/text_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace qrv {
namespace {

TEST(SortStrings, ByCodePrefixesFirst) {
  std::vector<std::string> names = {"B", "(NEW FILE)", "A"};
  SortStrings(names);
  EXPECT_EQ(names, (std::vector<std::string>{"(NEW FILE)", "A", "B"}));

  // Codes above 127 sort after ASCII (unsigned bytes); a prefix comes first.
  std::vector<std::string> mixed = {"\x82T", "TEAMS", "TEAM", "Team", "", "T"};
  // "TEAM" comes before "Team" because 'E' is 69 and 'a' is 97. As a signed char 0x82 would be
  // negative and sort ahead of "T".
  SortStrings(mixed);
  EXPECT_EQ(mixed, (std::vector<std::string>{"", "T", "TEAM", "TEAMS", "Team", "\x82T"}));
}

TEST(SortStrings, UnderTwoStayAsTheyAre) {
  std::vector<std::string> one = {"Z"};
  SortStrings(one);
  EXPECT_EQ(one, std::vector<std::string>{"Z"});
  SortStrings(std::span<std::string>{});
}

TEST(ReplaceText, ReplacesAllAndCounts) {
  struct Case {
    std::string source, search, replacement, expected;
    int count;
  } cases[] = {
      {"SS I", "S", " ", "   I", 2},
      {"G45G21", "G", "", "4521", 2},
      {"Smith TD pass td", "TD", "#", "Smith # pass #", 2},  // A-Z without regard to case
      {"aaa", "aa", "b", "ba", 1},                           // one scan from the left
      {"\x82\x90", "\x90", "E",
       "\x82"
       "E",
       1},  // accented letters do not fold
      {"NO MATCH", "X", "Y", "NO MATCH", 0},
      {"ABC", "", "Z", "ABC", 0},
      {"AB", "ABC", "Z", "AB", 0},  // search longer than what is left
  };
  for (const Case& c : cases) {
    // Starts at -1 so that the cases expecting 0 prove the count is written even when nothing
    // matches.
    int count = -1;
    EXPECT_EQ(ReplaceText(count, c.source, c.search, c.replacement), c.expected) << c.source;
    EXPECT_EQ(count, c.count) << c.source;
  }
}

TEST(ReplaceText, CutAt1024Characters) {
  int count = 0;
  const std::string result = ReplaceText(count, std::string(600, 'x'), "x", "ab");
  std::string expected;
  // 600 replacements would make 1200 characters; 512 pairs fill the 1024 kept, yet the count stays
  // 600.
  for (int i = 0; i < 512; ++i) expected += "ab";
  EXPECT_EQ(result, expected);
  EXPECT_EQ(count, 600);
}

TEST(ReplaceChar, ReplacesInPlace) {
  std::string text = "A,B,,C";
  ReplaceChar(text, ',', ' ');
  EXPECT_EQ(text, "A B  C");
  ReplaceChar(text, 0xB3, '|');
  EXPECT_EQ(text, "A B  C");
}

}  // namespace
}  // namespace qrv
