// Choosing a schedule template: the header rules, the end of a block, a
// missing file.

#include "data/schedule_template.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// The order of the blocks is part of the test. For 8 and 12 teams the plain block comes first and
// the Division block second; for 6 teams it is the other way round, so taking the first fit gives
// different kinds of block.
const std::vector<std::string> kFile = {
    "Comment lines before the first block are skipped.",
    "'** 8 plain",
    " 2* 1 ",
    "",
    "'** 8 Division, two divisions of four",
    " 8  7* 6 ",
    " 7  8 ",
    "",
    "'** 12 plain twelve",
    "12*",
    "",
    "a comment between blocks",
    "'** 12 Division twelve",
    " 6 ",
    "",
    "'** 6 Division six",
    " 3* 6 ",
    "",
    "'** 6 plain six",
    " 9 ",
    "",
    "'** 16 sixteen without an empty line at the end",
    "16 15*",
};

// The word Division is asked for only with 8 teams in divisions or 12 teams in two divisions. In
// the other cases the first block of the right size wins, whatever its title says.
TEST(MatchTemplate, FirstFittingBlock) {
  struct Case {
    const char* name;
    int teams;
    bool divisionsUsed;
    int divisions;
    std::vector<std::string> weeks;  // empty: no match
  };
  const std::vector<Case> cases = {
      {"8 teams without divisions take the first", 8, false, 0, {" 2* 1 "}},
      {"8 teams with divisions need the word", 8, true, 2, {" 8  7* 6 ", " 7  8 "}},
      {"12 in 3 divisions take the first 12", 12, true, 3, {"12*"}},
      {"12 in 2 divisions skip the plain one", 12, true, 2, {" 6 "}},
      {"6 with divisions take the first 6, word or not", 6, true, 2, {" 3* 6 "}},
      {"a block ending at the end of the file", 16, false, 0, {"16 15*"}},
      {"no such size", 14, false, 0, {}},
  };
  for (const auto& c : cases) {
    const TemplateSearch search =
        MatchScheduleTemplate(kFile, c.teams, c.divisionsUsed, c.divisions);
    // An empty week list in the table stands for an expected failure, so those rows check the
    // outcome and not the weeks.
    if (c.weeks.empty()) {
      EXPECT_EQ(search.outcome, TemplateSearch::Outcome::kNoMatch) << c.name;
    } else {
      EXPECT_EQ(search.outcome, TemplateSearch::Outcome::kFound) << c.name;
      EXPECT_EQ(search.found.weeks, c.weeks) << c.name;
    }
  }
}

TEST(MatchTemplate, NumberFromChars5And6) {
  // The marker directly followed by 12: character 4 is "1", 5-6 are "2 ".
  const std::vector<std::string> lines = {"'**12 Teams", " 5 ", "", "'** 2 two", " 2*"};
  EXPECT_EQ(MatchScheduleTemplate(lines, 12, false, 0).outcome, TemplateSearch::Outcome::kNoMatch);
  const TemplateSearch two = MatchScheduleTemplate(lines, 2, false, 0);
  // The first block counts as one for 2 teams, and it comes before the block really titled 2, so
  // its week is returned.
  EXPECT_EQ(two.found.weeks, std::vector<std::string>{" 5 "});
}

TEST(MatchTemplate, AtMostTwentyWeeks) {
  std::vector<std::string> lines = {"'** 4 long"};
  // Each line is three characters, one team's entry, and no empty line follows. Only the limit of
  // 20 can end the block before all 25 lines are taken.
  for (int w = 1; w <= 25; ++w) lines.push_back({' ', static_cast<char>('0' + w % 10), ' '});
  EXPECT_EQ(MatchScheduleTemplate(lines, 4, false, 0).found.weeks.size(), 20u);
}

TEST(ScheduleTemplate, ThreeCharsPadded) {
  // Team t's entry starts at character 3 * (t - 1) of the week's line. The second line is one
  // character short of a full entry, so team 1 gets " 4" with a blank added; places past the end
  // of a line or past the last week read as three blanks.
  ScheduleTemplate t{{" 2* 1 ", " 4"}};
  EXPECT_EQ(t.Entry(1, 1), " 2*");
  EXPECT_EQ(t.Entry(1, 2), " 1 ");
  EXPECT_EQ(t.Entry(2, 1), " 4 ");
  EXPECT_EQ(t.Entry(2, 5), "   ");
  EXPECT_EQ(t.Entry(3, 1), "   ");
}

TEST(FindTemplate, ReadsCrLfOrMissing) {
  ScratchDir dir;
  // Naming the file limits the search to that name. Without a name the installed template would be
  // found and nothing would be missing.
  EXPECT_EQ(FindScheduleTemplate(4, false, 0, "QRVSCHED.DAT").outcome,
            TemplateSearch::Outcome::kFileMissing);
  // The CR has to go before lines are judged: otherwise the last line would not count as empty and
  // the weeks would end in a stray character.
  dir.WriteFile("QRVSCHED.DAT", "'** 4 four\r\n 2* 1  4* 3 \r\n 3  4  1* 2*\r\n\r\n");
  const TemplateSearch search = FindScheduleTemplate(4, false, 0);  // the current directory first
  ASSERT_EQ(search.outcome, TemplateSearch::Outcome::kFound);
  EXPECT_EQ(search.found.weeks, (std::vector<std::string>{" 2* 1  4* 3 ", " 3  4  1* 2*"}));
}

TEST(FindTemplate, ShippedServesAllSizes) {
  ScratchDir dir;  // no template file here: the installed one is used
  // Every even league size from 4 to 16 needs a block in the installed file, so removing one from
  // it fails here.
  for (int teams = 4; teams <= 16; teams += 2) {
    const TemplateSearch search = FindScheduleTemplate(teams, false, 0);
    ASSERT_EQ(search.outcome, TemplateSearch::Outcome::kFound) << teams;
    EXPECT_FALSE(search.found.weeks.empty()) << teams;
  }
}

}  // namespace
}  // namespace qrv
