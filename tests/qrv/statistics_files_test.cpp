/*
 * Checks which files of a league folder are offered as weekly statistics, in what order and under
 * what label. Each test writes small files into a scratch folder, calls FindStatisticsFiles once
 * and compares the list by index, so the order is part of what is checked. A file's content, not
 * its name, decides its group and label.
 */
#include "qrv/statistics_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

TEST(FindStats, QrvstatsFileWeekAnyName) {
  ScratchDir dir;
  dir.WriteFile("WEEK5.TXT", "; QRVSTATS NFL 2025 week 5 (regular season)\r\n; from x\r\n");
  dir.WriteFile("nfl_2025_week_19.txt", "; QRVSTATS NFL 2025 week 19 (playoffs)\r\n");
  dir.WriteFile("TARVEL7.TXT", "; Tarvel weekly statistics service - NFL week 7\r\n");
  // Left out of the list: its name is longer than 8.3 and its first line lacks the exact mark,
  // which is what lets nfl_2025_week_19.txt in.
  dir.WriteFile("long_notes_file.txt", "; QRVSTAT is not the mark\r\n");
  dir.WriteFile("ODD.TXT", "; QRVSTATS NFL next week\r\n");
  dir.WriteFile("EMPTY.TXT", "");
  std::filesystem::create_directory(dir.path() / "data");

  const auto files = FindStatisticsFiles(dir.path().string(), (dir.path() / "data").string());

  // QRVSTATS's files first; the others, with no line of statistics, after.
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[0].path, "WEEK5.TXT");
  EXPECT_EQ(files[0].label, " WEEK5.TXT     2025 week 5    ");
  EXPECT_EQ(files[1].path, "nfl_2025_week_19.txt");
  // The name column is 13 wide, so a longer name keeps 12 characters and a tilde.
  EXPECT_EQ(files[1].label, " nfl_2025_wee~ 2025 post wk 19");
  EXPECT_EQ(files[2].path, "EMPTY.TXT");
  EXPECT_EQ(files[2].label, " EMPTY.TXT     not statistics");
  EXPECT_EQ(files[3].path, "ODD.TXT");
  // The mark alone is not enough; without a year and week number the file is labelled like any
  // other.
  EXPECT_EQ(files[3].label, " ODD.TXT       not statistics");
  EXPECT_EQ(files[4].path, "TARVEL7.TXT");
}

// A report saved in the league folder sorts before the week's statistics
// by name, but is offered after them.
TEST(FindStats, StatisticsBeforeReports) {
  ScratchDir dir;
  dir.WriteFile("DETAIL.TXT",
                "                 Lakeside Detail Scoring for Week #  1\r\n\r\n"
                "   Name               Pos Team   Pass.   Recv.   Rush.    Misc.    Points\r\n");
  dir.WriteFile("WEEK1.TXT", "; Tarvel\r\n;\r\n   1 PORTER,ZEKE       PIT QB 301   8   0\r\n");
  dir.WriteFile("USA1.TXT", "2001 Z.PORTER          PIT QB 301   8   0                T71\n");
  // Without a line end or a player line it is still listed, after the files that hold statistics.
  dir.WriteFile("CUT.TXT", "; a heading only, its line cut off");
  const auto files = FindStatisticsFiles(dir.path().string(), "");
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].label, " USA1.TXT      league folder  ");
  EXPECT_EQ(files[1].label, " WEEK1.TXT     league folder  ");
  EXPECT_EQ(files[2].label, " CUT.TXT       not statistics");
  EXPECT_EQ(files[3].label, " DETAIL.TXT    not statistics");
}

}  // namespace
}  // namespace qrv
