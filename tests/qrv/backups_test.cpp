// The week backups: which bytes go where, and what happens without a week
// file or without a league.

#include "qrv/backups.h"

#include <gtest/gtest.h>

#include <string>

#include "data/league_step.h"
#include "platform/file_writes.h"
#include "support/folder_snapshot.h"
#include "support/killed_at.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// n records of `length` bytes, record k filled with the letter 'a' + k - 1
// (wrapping), so a record out of place shows.
std::string Records(int n, int length) {
  std::string bytes;
  for (int k = 1; k <= n; ++k) {
    bytes += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + (k - 1) % 26));
  }
  return bytes;
}

TEST(Backups, TeamFirst25AndWeekFile) {
  ScratchDir dir;
  dir.WriteFile("QRVTEAM.DAT", Records(27, 834));  // two records QRV does not back up
  dir.WriteFile("QRVWEEK.DAT", Records(352, 80));

  const BackupResult result = MakeWeekBackups();

  EXPECT_TRUE(result.leagueFound);
  EXPECT_TRUE(result.weekFileCopied);
  EXPECT_EQ(dir.ReadFile("QRVTEAM.BKP"), Records(25, 834));
  EXPECT_EQ(dir.ReadFile("QRVWEEK.BKP"), Records(352, 80));
  EXPECT_EQ(BackupMessage(result), "QRVTEAM.BKP and QRVWEEK.BKP have been made");
}

TEST(Backups, ShortPaddedOldReplaced) {
  ScratchDir dir;
  const std::string team = Records(2, 834) + "xyz";  // a torn third record
  dir.WriteFile("QRVTEAM.DAT", team);
  dir.WriteFile("QRVWEEK.DAT", Records(3, 80));
  dir.WriteFile("QRVTEAM.BKP", Records(30, 834));  // last week's, longer
  dir.WriteFile("QRVWEEK.BKP", Records(352, 80));

  MakeWeekBackups();

  const std::string teamBackup = dir.ReadFile("QRVTEAM.BKP");
  ASSERT_EQ(teamBackup.size(), 25u * 834u);
  EXPECT_EQ(teamBackup.substr(0, team.size()), team);
  EXPECT_EQ(teamBackup.substr(team.size()), std::string(25 * 834 - team.size(), '\0'));
  const std::string weekBackup = dir.ReadFile("QRVWEEK.BKP");
  ASSERT_EQ(weekBackup.size(), 352u * 80u);
  EXPECT_EQ(weekBackup.substr(0, 240), Records(3, 80));
  EXPECT_EQ(weekBackup.substr(240), std::string(349 * 80, '\0'));
  EXPECT_FALSE(dir.Exists("QRVTEAM.BKP.NEW"));
}

TEST(Backups, NoWeekFileDropsOldBackup) {
  ScratchDir dir;
  dir.WriteFile("QRVTEAM.DAT", Records(25, 834));
  dir.WriteFile("QRVWEEK.BKP", Records(352, 80));

  const BackupResult result = MakeWeekBackups();

  EXPECT_TRUE(dir.Exists("QRVTEAM.BKP"));
  EXPECT_FALSE(dir.Exists("QRVWEEK.BKP"));
  EXPECT_FALSE(result.weekFileCopied);
  EXPECT_TRUE(result.staleWeekBackupRemoved);
  EXPECT_EQ(BackupMessage(result),
            "QRVTEAM.BKP made; no QRVWEEK.DAT, so the old QRVWEEK.BKP was removed");
  // Messages leave room for ".  [ENTER]" on the 80-column message line.
  EXPECT_LE(BackupMessage(result).size(), 70u);
}

TEST(Backups, NoLeagueNoBackups) {
  ScratchDir dir;
  dir.WriteFile("QRVWEEK.DAT", Records(352, 80));

  const BackupResult result = MakeWeekBackups();

  EXPECT_FALSE(result.leagueFound);
  EXPECT_FALSE(dir.Exists("QRVTEAM.BKP"));
  EXPECT_FALSE(dir.Exists("QRVWEEK.BKP"));
  EXPECT_FALSE(dir.Exists("QRVTEAM.DAT"));
  EXPECT_EQ(BackupMessage(result), "There is no league in this folder to back up");
}

TEST(Backups, LowerCaseLeagueBackedUp) {
  ScratchDir dir;
  dir.WriteFile("qrvteam.dat", Records(25, 834));
  dir.WriteFile("qrvweek.dat", Records(352, 80));

  const BackupResult result = MakeWeekBackups();

  EXPECT_TRUE(result.weekFileCopied);
  EXPECT_EQ(dir.ReadFile("QRVTEAM.BKP"), Records(25, 834));
  EXPECT_EQ(dir.ReadFile("QRVWEEK.BKP"), Records(352, 80));
}

// Killed at any sync or rename of the backups: each backup is last week's
// or this week's, whole, and the next start leaves no scratch file behind.
TEST(Backups, KilledLeavesEachWhole) {
  for (const FileFault::Step step : {FileFault::Step::kSync, FileFault::Step::kRename}) {
    int kills = 0;
    for (int pass = 0;; ++pass) {
      ScratchDir dir;
      dir.WriteFile("QRVTEAM.DAT", Records(25, 834));
      dir.WriteFile("QRVWEEK.DAT", Records(352, 80));
      const std::string oldTeam(25 * 834, 'x'), oldWeek(352 * 80, 'y');
      dir.WriteFile("QRVTEAM.BKP", oldTeam);
      dir.WriteFile("QRVWEEK.BKP", oldWeek);
      const bool killed = test::KilledAt(step, pass, [] { MakeWeekBackups(); });
      ASSERT_TRUE(TidyLeagueFolder("test"));
      const std::string team = dir.ReadFile("QRVTEAM.BKP"), week = dir.ReadFile("QRVWEEK.BKP");
      EXPECT_TRUE(team == oldTeam || team == Records(25, 834)) << pass;
      EXPECT_TRUE(week == oldWeek || week == Records(352, 80)) << pass;
      EXPECT_EQ(test::Snapshot(dir.path()).size(), 4u) << pass;
      if (!killed) break;
      ++kills;
    }
    EXPECT_EQ(kills, 2);  // one sync and one rename a backup
  }
}

}  // namespace
}  // namespace qrv
