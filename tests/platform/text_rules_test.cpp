// The case rule (only a-z fold) and the trim rule (blanks, tabs and CR at
// either end) that every reader of names and fields follows.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/ascii_case.h"
#include "platform/trimmed.h"

namespace qrv {
namespace {

TEST(AsciiCase, OnlyLettersAToZFold) {
  const struct {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"qrvteam.dat", "QRVTEAM.DAT", true},
      {"Lpt1:", "LPT1:", true},
      {"", "", true},
      {"\x84", "\x8e", false},  // a-umlaut and A-umlaut of code page 437 stay apart
      {"{", "[", false},        // 0x20 apart, but no letters
      {"@", "`", false},
      {"ab", "abc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
  EXPECT_EQ(AsciiUpper("az{}\x84 09"), "AZ{}\x84 09");
}

TEST(Trimmed, BlanksTabsCrAtEitherEnd) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"  Dez  ", "Dez"},
      {"\tDez\r", "Dez"},
      {"Dez\r\n", "Dez\r\n"},  // a line's LF ends it before a field is trimmed
      {"St. \t Brown", "St. \t Brown"},
      {" \t\r ", ""},
      {"", ""},
      {std::string_view("\0x\0", 3), std::string_view("\0x\0", 3)},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(Trimmed(text), trimmed) << text;
}

}  // namespace
}  // namespace qrv
