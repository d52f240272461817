// Restore Previous Week and Clear File for New Season: the confirmation,
// and exactly which files and records each one changes.

#include "utilities/restore_clear.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/league_step.h"
#include "maintenance_fixture.h"
#include "platform/file_writes.h"
#include "support/folder_snapshot.h"
#include "support/killed_at.h"
#include "utilities/screens.h"

namespace qrv::test {
namespace {

// Runs the restore and clear screens on queued keys in a scratch folder, then compares the files
// left there with the ones built for the test. WholeFileScreen adds a read of the whole team file
// to the fixture, so that it can be compared with its backup in one go. PlayedLeague supplies a
// league with data to lose, either as the current file or as the backup. The last test repeats
// whole steps, stopping them at one file operation after another.
struct WholeFileScreen : MaintenanceFixture {
  using MaintenanceFixture::MaintenanceFixture;
  std::string TeamFile() const { return dir.ReadFile("QRVTEAM.DAT"); }
};

// Team 9 is named although the league has 8 teams, so that clearing has something to blank beyond
// the teams in use. Week 9 and the Dallas entry later show that a restored file was loaded.
LeagueBuilder PlayedLeague() {
  LeagueBuilder league = League(8, 14);
  league.Player(1, "Joe Thrower", "Q", "DAL", 'S', "0042", 57)
      .Player(1, "Bench Back", "R", "NYG", '1', "", 12)
      .Totals(1, {2, 1, 5, 3, 1, 2, 812, 760, 0})
      .TeamName(9, "Left Over")
      .Game(1, 1, 2)
      .NflTeam("DAL", "Dallas")
      .Owner(1, "Pat Owner")
      .CurrentWeek(9)
      .Record(1, [](TeamImage& image) { image[39] = 'Q'; });  // QRV's header bytes
  return league;
}

// A team record after Clear File, from the layout: blanks, with the nine
// header counts (offsets 21-38) and each slot's counts at 26-29 as int16 0.
std::string ClearedTeamRecord() {
  std::string record(834, ' ');
  // Nine counts of two bytes each fill offsets 21 to 38; they must be zero bytes, not blanks.
  for (int b = 21; b < 39; ++b) record[static_cast<std::size_t>(b)] = '\0';
  // Slots start at offset 42 and are 36 bytes long, so 22 of them end exactly at 834. The first
  // slot's counts are at 68 to 71, the last one's at 824 to 827.
  for (int k = 0; k < 22; ++k) {
    for (int b = 26; b < 30; ++b) record[static_cast<std::size_t>(42 + 36 * k + b)] = '\0';
  }
  return record;
}

TEST(ClearSeason, EmptiesTeamsAndFiles) {
  WholeFileScreen screen(PlayedLeague());
  for (const char* name : kSeasonFiles) screen.dir.WriteFile(name, "season");
  screen.dir.WriteFile("COMMISH.NOT", "notes");
  screen.Keys("Y<Enter><Enter>");
  ClearForNewSeason(screen.program);

  // All 16 team records are cleared, not just the 8 in use.
  for (int t = 1; t <= 16; ++t) EXPECT_EQ(screen.FileRecord(t), ClearedTeamRecord()) << t;
  // The options record keeps everything except the current week.
  std::string options = screen.BuiltRecord(19);
  options[75] = 101;  // week 1 with the offset 100
  options[76] = 0;
  EXPECT_EQ(screen.FileRecord(19), options);
  for (int n : {17, 18, 20, 21, 22, 23, 24, 25}) {
    EXPECT_EQ(screen.FileRecord(n), screen.BuiltRecord(n)) << "record " << n;
  }
  for (const char* name : kSeasonFiles) EXPECT_FALSE(screen.dir.Exists(name)) << name;
  EXPECT_TRUE(screen.dir.Exists("COMMISH.NOT"));
  // The league in memory follows the file here without another LoadLeague.
  EXPECT_EQ(screen.program.league.currentWeek, 1);
  EXPECT_EQ(screen.program.league.teamList[0], "01 - " + std::string(20, ' '));
}

TEST(ClearSeason, ChangesOnlyOnYes) {
  // F10 is no answer: the question is asked again.
  for (const char* keys : {"<Esc>", "<Enter>", "X<Enter>N<Enter>", "Y<F10><Esc>"}) {
    SCOPED_TRACE(keys);
    WholeFileScreen screen(PlayedLeague());
    screen.dir.WriteFile("QRVLOG.DAT", "log");
    screen.Keys(keys);
    // Each script must be enough for the screen to return: a wait for one more key would throw
    // ScriptExhausted and fail the test.
    ClearForNewSeason(screen.program);
    EXPECT_EQ(screen.Text(12, 15, 40), "Are you sure you wish to reset the file?");
    for (int n = 1; n <= kTeamFileRecords; ++n)
      EXPECT_EQ(screen.FileRecord(n), screen.BuiltRecord(n));
    EXPECT_TRUE(screen.dir.Exists("QRVLOG.DAT"));
  }
}

TEST(RestoreWeek, CopiesBothBackups) {
  WholeFileScreen screen(League(8, 14));
  // The current file has no players and the backup has some, so equal files afterwards can only
  // come from the copy.
  LeagueBuilder backup = PlayedLeague();
  backup.WriteFile(screen.dir.path() / "QRVTEAM.BKP");
  const std::string weekBackup(352 * 80, 'w');
  screen.dir.WriteFile("QRVWEEK.BKP", weekBackup);
  screen.dir.WriteFile("QRVWEEK.DAT", std::string(352 * 80, 'n'));
  screen.dir.WriteFile("LASTWEEK.DAT", "last week\r\n");
  // The first Enter ends the answer, the second dismisses the message that the restore shows on
  // row 25.
  screen.Keys("Y<Enter><Enter>");
  RestorePreviousWeek(screen.program);

  EXPECT_EQ(screen.TeamFile(), screen.dir.ReadFile("QRVTEAM.BKP"));
  EXPECT_EQ(screen.dir.ReadFile("QRVWEEK.DAT"), weekBackup);
  // LASTWEEK.DAT is removed, while the two backups are copied rather than moved and so remain.
  EXPECT_FALSE(screen.dir.Exists("LASTWEEK.DAT"));
  EXPECT_TRUE(screen.dir.Exists("QRVTEAM.BKP"));
  EXPECT_TRUE(screen.dir.Exists("QRVWEEK.BKP"));
}

TEST(RestoreWeek, ShowsWhatItDid) {
  WholeFileScreen screen(League(8, 14));
  PlayedLeague().WriteFile(screen.dir.path() / "QRVTEAM.BKP");
  screen.Keys("Y<Enter>");
  // The script ends while the message waits for its Enter, which leaves the text on the screen to
  // be read.
  EXPECT_THROW(RestorePreviousWeek(screen.program), ScriptExhausted);
  EXPECT_EQ(screen.Message(), "Data file(s) have been restored.  [ENTER]");
}

TEST(RestoreWeek, NoTeamBackupNoChange) {
  WholeFileScreen screen(PlayedLeague());
  screen.dir.WriteFile("QRVWEEK.BKP", std::string(352 * 80, 'w'));
  screen.dir.WriteFile("QRVWEEK.DAT", "current");
  screen.dir.WriteFile("LASTWEEK.DAT", "last week\r\n");
  screen.Keys("Y<Enter>");
  EXPECT_THROW(RestorePreviousWeek(screen.program), ScriptExhausted);
  EXPECT_EQ(screen.Message(), "Backup file(s) could not be found for restore!   [ENTER]");
  for (int n = 1; n <= kTeamFileRecords; ++n)
    EXPECT_EQ(screen.FileRecord(n), screen.BuiltRecord(n));
  EXPECT_EQ(screen.dir.ReadFile("QRVWEEK.DAT"), "current");
  EXPECT_TRUE(screen.dir.Exists("LASTWEEK.DAT"));
}

// The week backup is optional. Without it the current week file stays, but LASTWEEK.DAT is still
// removed.
TEST(RestoreWeek, NoWeekBackupTeamOnly) {
  WholeFileScreen screen(League(8, 14));
  PlayedLeague().WriteFile(screen.dir.path() / "QRVTEAM.BKP");
  screen.dir.WriteFile("QRVWEEK.DAT", "current");
  screen.dir.WriteFile("LASTWEEK.DAT", "last week\r\n");
  screen.Keys("Y<Enter><Enter>");
  RestorePreviousWeek(screen.program);
  EXPECT_EQ(screen.TeamFile(), screen.dir.ReadFile("QRVTEAM.BKP"));
  EXPECT_EQ(screen.dir.ReadFile("QRVWEEK.DAT"), "current");
  EXPECT_FALSE(screen.dir.Exists("LASTWEEK.DAT"));
  // The restored league is what the next screen loads.
  LoadLeague(screen.program);
  EXPECT_EQ(screen.program.league.currentWeek, 9);
  EXPECT_EQ(screen.program.league.nflList, std::vector<std::string>{"DAL  - Dallas              "});
}

// A team backup is in place, so only the answer holds the restore back.
TEST(RestoreWeek, NoOrEscRestoresNothing) {
  for (const char* keys : {"<Esc>", "<Enter>", "Y<F10><Esc>"}) {
    SCOPED_TRACE(keys);
    WholeFileScreen screen(League(8, 14));
    PlayedLeague().WriteFile(screen.dir.path() / "QRVTEAM.BKP");
    screen.Keys(keys);
    RestorePreviousWeek(screen.program);
    for (int n = 1; n <= kTeamFileRecords; ++n)
      EXPECT_EQ(screen.FileRecord(n), screen.BuiltRecord(n));
  }
}

// Restore, Clear File and a new scoring method killed at each of their
// renames and removals:
// once the next start has tidied the folder, the league is byte for byte
// as it was before the step or as it is after it, never half-way.
TEST(StepsKilled, WholeOrNone) {
  const auto backups = [](const ScratchDir& dir) {
    PlayedLeague().WriteFile(dir.path() / "QRVTEAM.BKP");
    dir.WriteFile("QRVWEEK.BKP", std::string(352 * 80, 'w'));
    dir.WriteFile("QRVWEEK.DAT", std::string(352 * 80, 'n'));
    dir.WriteFile("LASTWEEK.DAT", "last week\r\n");
  };
  const auto season = [](const ScratchDir& dir) {
    for (const char* name : kSeasonFiles) dir.WriteFile(name, std::string("season ") + name);
    dir.WriteFile("COMMISH.NOT", "notes");
  };
  const struct {
    const char* name;
    LeagueBuilder league;
    std::function<void(const ScratchDir&)> files;
    void (*screen)(UtilityProgram&);
    const char* keys;
    // For the restore, the 3 renames are the journal, QRVTEAM.DAT and QRVWEEK.DAT, and the 2
    // unlinks are LASTWEEK.DAT and the journal. A step that comes to replace or remove another
    // file needs its counts changed here.
    int renames;  // the journal's, then each new file's
    int unlinks;  // each file removed, then the journal
  } steps[] = {
      {"restore", League(8, 14), backups, RestorePreviousWeek, "Y<Enter><Enter>", 3, 2},
      {"clear file", PlayedLeague(), season, ClearForNewSeason, "Y<Enter><Enter>", 2, 7},
      // A new scoring method ends the week files with the save.
      {"league options", League(8, 14), backups, EditLeagueOptions,
       "<Enter><Enter><Enter>2<F10>Y<Enter><Enter>", 2, 3},
  };
  for (const auto& step : steps) {
    const auto run = [&step](WholeFileScreen& screen) {
      screen.Keys(step.keys);
      step.screen(screen.program);
    };
    // The first snapshot is taken once the files are laid out, the second after an undisturbed
    // run; each killed run must end up equal to one of them.
    test::FolderSnapshot before, after;
    {
      WholeFileScreen screen(step.league);
      step.files(screen.dir);
      before = test::Snapshot(screen.dir.path());
      run(screen);
      after = test::Snapshot(screen.dir.path());
      // If the step changed nothing, both snapshots would be equal and the comparison below would
      // prove nothing.
      ASSERT_FALSE(after == before) << step.name;
    }
    for (const auto& [kind, kills] : {std::pair{FileFault::Step::kRename, step.renames},
                                      std::pair{FileFault::Step::kUnlink, step.unlinks}}) {
      int pass = 0;
      // The pass number picks which rename or unlink is hit, counted from 0. The loop ends with
      // the first run that is not killed, so pass then equals the number of such operations.
      for (;; ++pass) {
        SCOPED_TRACE(std::string(step.name) + ", kill at " +
                     (kind == FileFault::Step::kRename ? "rename " : "unlink ") +
                     std::to_string(pass));
        WholeFileScreen screen(step.league);
        step.files(screen.dir);
        if (!test::KilledAt(kind, pass, [&] { run(screen); })) break;
        // The journal's own rename commits the step. A kill at rename 0 leaves no journal, so
        // tidying must give the old league; a later kill, even at the journal's removal, leaves it
        // in place and tidying must finish the step.
        const bool journal = screen.dir.Exists(kStepJournalName);
        EXPECT_EQ(journal, !(kind == FileFault::Step::kRename && pass == 0));
        ASSERT_TRUE(TidyLeagueFolder("QRVUTL"));
        EXPECT_TRUE(test::Snapshot(screen.dir.path()) == (journal ? after : before));
      }
      EXPECT_EQ(pass, kills) << step.name;
    }
  }
}

}  // namespace
}  // namespace qrv::test
