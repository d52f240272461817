/*
 * Writes six text files into a scratch folder, lists them with FindStatisticsFiles and checks
 * which are found, in what order and under what label; the second directory passed in stays empty.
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
  // This long name is left out because its first line falls one letter short of the mark, while
  // the long name that carries the mark is listed.
  dir.WriteFile("long_notes_file.txt", "; QRVSTAT is not the mark\r\n");
  dir.WriteFile("ODD.TXT", "; QRVSTATS NFL next week\r\n");
  dir.WriteFile("EMPTY.TXT", "");
  std::filesystem::create_directory(dir.path() / "data");

  const auto files = FindStatisticsFiles(dir.path().string(), (dir.path() / "data").string());

  // Capitals sort before small letters, so the nfl file comes last.
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[0].path, "EMPTY.TXT");
  EXPECT_EQ(files[0].label, " EMPTY.TXT     league folder  ");
  EXPECT_EQ(files[1].path, "ODD.TXT");
  EXPECT_EQ(files[1].label, " ODD.TXT       league folder  ");
  EXPECT_EQ(files[2].path, "TARVEL7.TXT");
  EXPECT_EQ(files[3].path, "WEEK5.TXT");
  EXPECT_EQ(files[3].label, " WEEK5.TXT     2025 week 5    ");
  EXPECT_EQ(files[4].path, "nfl_2025_week_19.txt");
  EXPECT_EQ(files[4].label, " nfl_2025_wee~ 2025 post wk 19");
}

}  // namespace
}  // namespace qrv
