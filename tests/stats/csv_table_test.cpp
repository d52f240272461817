#include "nflverse/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qrv::stats {
namespace {

TEST(FieldCount, QuotedCommasDoNotCount) {
  // A trailing comma opens one more empty field, and even an empty line counts as one.
  const std::pair<const char*, std::size_t> cases[] = {
      {"", 1},
      {"a", 1},
      {"a,b,,", 4},
      {"1,\"(12:01) pass, TOUCHDOWN.\",3", 3},
      {"\"say \"\"hi, there\"\"\",x", 2},
      {"\"\",\"\"", 2},
      {"x,\"a,b\"", 2},
  };
  for (const auto& [line, count] : cases) EXPECT_EQ(FieldCount(line), count) << line;
  EXPECT_THROW(FieldCount("a,\"open, never closed"), io::error::escaped_string_not_closed);
}

TEST(QuoteLeftOpen, OddQuotesOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"a,b", false},
      {"1,\"(12:01) pass,", true},
      {"\"a\",\"b", true},
      {"\"say \"\"hi\"\"\"", false},
      {"TOUCHDOWN.\",run,45", true},
      // Past the first sixteen bytes, which are counted together.
      {"2025_05_DAL_NYJ,\"(12:01) 4-D.Prescott pass, \"\"deep\"\"\",45", false},
      {"2025_05_DAL_NYJ,45,REG,5,\"(12:01) 4-D.Prescott pass", true},
  };
  for (const auto& [line, open] : cases) EXPECT_EQ(QuoteLeftOpen(line), open) << line;
}

TEST(LeadingFields, FirstFieldsUnquoted) {
  const auto leading = [](std::string_view record, std::size_t count) {
    std::vector<std::string_view> fields = {"left from before"};
    LeadingFields(record, count, fields);
    return fields;
  };
  EXPECT_EQ(leading("10,\"2025_05_DAL_NYJ\",\"REG, or not\",5,rest", 4),
            (std::vector<std::string_view>{"10", "2025_05_DAL_NYJ", "REG, or not", "5"}));
  EXPECT_EQ(leading("a,,c", 5), (std::vector<std::string_view>{"a", "", "c"}));
  EXPECT_EQ(leading("a,b", 0), (std::vector<std::string_view>{}));
  // A quote inside a field opens a quoted stretch there, as the row's
  // splitter takes it.
  EXPECT_EQ(leading("1\"x,1\",y", 2), (std::vector<std::string_view>{"1\"x,1\"", "y"}));
  // Commas are found sixteen bytes at a time: fields across those
  // stretches, a quoted one among them, and the last field asked for
  // within one.
  EXPECT_EQ(leading("a,bb,,ccc,d,ee,f,gggg,h,\"i,j\"\"\",kk,l,mm,n,o", 14),
            (std::vector<std::string_view>{"a", "bb", "", "ccc", "d", "ee", "f", "gggg", "h",
                                           "i,j\"\"", "kk", "l", "mm", "n"}));
  EXPECT_EQ(leading("0123456789abcdefghij,0123456789abcdefghij", 3),
            (std::vector<std::string_view>{"0123456789abcdefghij", "0123456789abcdefghij"}));
  // A NUL ends the record, as it does for the splitter of the rows kept.
  using namespace std::string_view_literals;
  EXPECT_EQ(leading("a,b\0c,d"sv, 5), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(leading("0123456789abcdefghij,x\0,y,z"sv, 5),
            (std::vector<std::string_view>{"0123456789abcdefghij", "x"}));
}

}  // namespace
}  // namespace qrv::stats
