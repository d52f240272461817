// What QRV asks of a file before an import: its lines in the services'
// layout, and whether any names a rostered player.

#include "import/statistics_check.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"
#include "support/tarvel_week.h"

namespace qrv {
namespace {

using test::ScratchDir;

TEST(StatisticsCheck, LinesInLayout) {
  const struct {
    const char* line;
    bool inLayout;
  } cases[] = {
      {"   1 PORTER,ZEKE       PIT QB 301   8   0                T71 T15 T77", true},
      {"2003 J.KELLER          PIT K    0   0   0   4            G38 G38", true},
      {"     DEFENSE PITT      PIT                  0     0  6   K", true},
      {"  12 NESBITT,ZACK      SD  RB   0 131  39", true},
      {"   1 PORTER,ZEKE       PIT QB", true},  // a line that ends after the position
      // A weekly detail and a roster line: names run through the columns.
      {"   Joe Thrower          Q DAL   21        Al Runner", false},
      {"   Name               Pos Team   Pass.   Recv.   Rush.    Misc.    Points", false},
      {"   1 PORTER,ZEKE       PIT QB 3O1   8   0", false},  // a letter in the yards
      {"   1 PORTER,ZEKE       pit QB 301", false},
      {"   1 PORTER,ZEKE       PIT", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(InStatisticsLayout(c.line), c.inLayout) << c.line;
}

TEST(StatisticsCheck, RosteredPlayer) {
  ScratchDir dir;
  test::TarvelLeague().WriteTo(dir.path());
  dir.WriteFile("HIS.TXT", std::string(";\r\n") + test::kTarvelLine);
  dir.WriteFile("OTHER.TXT", ";\r\n   2 NESBITT,ZACK      PIT RB   0 131  39\r\n");
  dir.WriteFile("DETAIL.TXT", test::kDetailLine);
  TeamFile team = OpenTeamFile();
  EXPECT_TRUE(NamesRosteredPlayer("HIS.TXT", team));
  EXPECT_FALSE(NamesRosteredPlayer("OTHER.TXT", team));
  EXPECT_FALSE(NamesRosteredPlayer("DETAIL.TXT", team));
}

}  // namespace
}  // namespace qrv
