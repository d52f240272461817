// Every save of the utilities under a disk that fills or fails part-way:
// a save lands whole or not at all. After a failure the user reads the
// run-time error, never the save's message, and the league folder is byte
// for byte as it was: no record torn, no set of records half written, no
// season file deleted for a save that did not happen, no new file left
// beside the old. A save that works changes exactly its own files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/bye_file.h"
#include "data/last_week.h"
#include "data/league_step.h"
#include "data/transaction_log.h"
#include "data/week_file.h"
#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/headless_console.h"
#include "platform/run_error.h"
#include "support/folder_snapshot.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "ui/key_script.h"
#include "ui/runtime_error_handler.h"
#include "utilities/restore_clear.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using test::Changed;
using test::LeagueBuilder;
using test::ScratchDir;
using test::Snapshot;

// Row 25 each time the program waits for a key: a message shown and taken
// away again is still seen.
class WatchingConsole : public HeadlessConsole {
 public:
  std::vector<std::string> rows25;

 protected:
  void Pump(int timeoutMs) override {
    rows25.push_back(Screen().RowText(25));
    HeadlessConsole::Pump(timeoutMs);
  }
};

// The utilities on a league folder, loaded as the menu loads them.
struct Utilities {
  explicit Utilities(const LeagueBuilder& league) { league.WriteTo(dir.path()); }
  void Open() {
    program.ui.monochromeFlag.assign(1, 'N');
    program.ui.palette = Palette::ForFlag("N");
    program.teamFile = OpenTeamFile();
    LoadLeague(program);
    LoadNflTable(program);
  }
  bool Saw(const std::string& text) const {
    for (const std::string& row : console.rows25) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  ScratchDir dir;
  WatchingConsole console;
  UtilityProgram program{console};
};

constexpr const char* kSaved = "saved";

// Runs the screen on the keys: kSaved when it came back or waits for a key
// after the save, else what the program's main would show for the error.
std::string RunScreen(Utilities& u, const std::function<void(UtilityProgram&)>& screen,
                      const std::string& keys) {
  for (const Key& key : test::KeyScript(keys)) u.console.Keys({key});
  try {
    screen(u.program);
  } catch (const ScriptExhausted&) {
  } catch (const RunError& e) {
    const std::string told =
        RuntimeErrorText(TextsOf(ProgramKind::Utilities), e.number(), ErrorLabel());
    SetErrorLabel("");
    return told;
  }
  return kSaved;
}

// Ten teams in two divisions, growing to twelve on the League Options
// screen.
LeagueBuilder DividedLeague() {
  LeagueBuilder league;
  league.Teams(10)
      .LeagueName("Sunday League")
      .Divisions(2)
      .ScoringMethod('1')
      .Options([](const OptionsRecord& o) {
        o.Set(OptionsRecord::DivisionName(1), "EAST");
        o.Set(OptionsRecord::DivisionName(2), "WEST");
      });
  return league;
}

// A league that has played some weeks: rosters, totals, schedule, owners
// and an NFL table, every record of the file in use.
LeagueBuilder PlayedLeague(const char* firstTeam) {
  LeagueBuilder league;
  league.Teams(8)
      .Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 14); })
      .TeamName(1, firstTeam)
      .Player(1, "Joe Thrower", "Q", "DAL", 'S', "0042", 57)
      .Player(2, "Run Back", "R", "NYG", '1', "0703", 12)
      .Totals(1, {2, 1, 5, 3, 1, 2, 812, 760, 0})
      .Game(1, 1, 2)
      .NflTeam("CHI", "Chicago")
      .NflTeam("DAL", "Dallas")
      .NflTeam("MIA", "Miami")
      .NflTeam("NYG", "New York")
      .Owner(1, "Pat Owner")
      .Owner(16, "Last Owner")
      .CurrentWeek(9);
  return league;
}

void SeasonFiles(ScratchDir& dir) {
  for (const char* name : kSeasonFiles) dir.WriteFile(name, std::string(900, 's') + name);
}

void Backups(ScratchDir& dir) {
  PlayedLeague("Before").WriteFile(dir.path() / kTeamBackupName);
  dir.WriteFile(kWeekBackupName, std::string(kWeekRecordCount * kWeekRecordLength, 'b'));
  dir.WriteFile(kWeekFileName, std::string(kWeekRecordCount * kWeekRecordLength, 'n'));
  dir.WriteFile(kLastWeekFileName, "last week\r\n");
}

struct Save {
  const char* name;
  LeagueBuilder league;
  std::function<void(ScratchDir&)> setUp;
  std::function<void(UtilityProgram&)> screen;
  std::string keys;
  const char* success;               // the message of a save that worked; nullptr: none
  const char* label;                 // the label a failure names
  std::vector<std::string> changes;  // what a save that works changes, sorted
};

constexpr std::int64_t kTeamFileBytes = kTeamFileRecords * kTeamRecordLength;

// A save that changes several files is one step with a journal
// (data/league_step.h), whose rename comes before the files'.
bool IsStep(const Save& save) { return save.changes.size() > 1; }

std::vector<Save> Saves() {
  const auto nothing = [](ScratchDir&) {};
  return {
      // 12 teams in two divisions rewrites every team's division after
      // the options, and the new scoring method deletes the week files:
      // all of it a single save.
      {"league options",
       DividedLeague(),
       [](ScratchDir& dir) {
         dir.WriteFile(kWeekFileName, "week");
         dir.WriteFile(kWeekBackupName, "backup");
       },
       EditLeagueOptions,
       "<Enter>12<Enter><Enter><Enter><Enter><Enter><Enter>2<F10>Y<Enter><Enter>",
       "League options have been updated",
       "VORTANE",
       {kTeamFileName, kWeekBackupName, kWeekFileName}},
      {"scoring",
       PlayedLeague("Now"),
       nothing,
       EditScoring,
       "1<Enter>6<Enter>6<Enter>4<Enter>3<Enter>1<F10><Enter>",
       "Scoring has been updated",
       "VORTANE",
       {kTeamFileName}},
      {"schedule",
       LeagueBuilder().Teams(4).Owner(16, "Last Owner").Options([](const OptionsRecord& o) {
         o.Set(OptionsRecord::kRegularWeeks, 1);
       }),
       nothing,
       EditSchedule,
       "2<Enter><Enter><Enter><Enter>4<Enter>*<F10><Enter>",
       "Schedule has been updated",
       "VORTANE",
       {kTeamFileName}},
      {"win/loss",
       PlayedLeague("Now"),
       nothing,
       EditWinLoss,
       "2<Enter>5<Enter><Enter><Enter><Enter>-5<F10><Enter><Esc>",
       "Team win/loss has been updated",
       "VORTANE",
       {kTeamFileName}},
      // Owners 1 and 16 live in records 22 and 25: the four records go
      // together.
      {"owners",
       PlayedLeague("Now"),
       nothing,
       EditOwners,
       "1<Enter><Enter><Enter><Enter><Enter>555-9999<F10><Esc>",
       nullptr,
       "VORTANE",
       {kTeamFileName}},
      {"NFL table",
       PlayedLeague("Now"),
       nothing,
       EditNflTable,
       "A<Enter>ZZZ<Enter>Last<Enter>A<Enter>AAA<Enter>First<Enter><F10><Enter>",
       "Team table has been updated",
       "VORTANE",
       {kTeamFileName}},
      // A bye file missing is made at once when the screen opens.
      {"bye weeks",
       PlayedLeague("Now"),
       [](ScratchDir& dir) { dir.WriteFile(kByeFileName, "DAL " + std::string(20 * 40 - 4, ' ')); },
       EditByeWeeks,
       "2<Enter>mia<Enter>chi<F10><Enter><Esc>",
       "Bye week has been updated",
       kByeFileName,
       {kByeFileName}},
      {"clear file", PlayedLeague("Now"), SeasonFiles, ClearForNewSeason, "Y<Enter><Enter>",
       "File has been cleared", "VORTANE",
       [] {
         std::vector<std::string> names(std::begin(kSeasonFiles), std::end(kSeasonFiles));
         names.push_back(kTeamFileName);
         std::sort(names.begin(), names.end());
         return names;
       }()},
      // The week file is the first of the two new files, and so the first
      // to meet a fault.
      {"restore",
       PlayedLeague("Now"),
       Backups,
       RestorePreviousWeek,
       "Y<Enter><Enter>",
       "Data file(s) have been restored",
       kWeekFileName,
       {kLastWeekFileName, kTeamFileName, kWeekFileName}},
      {"restore without a week backup",
       PlayedLeague("Now"),
       [](ScratchDir& dir) {
         Backups(dir);
         fs::remove(dir.path() / kWeekBackupName);
       },
       RestorePreviousWeek,
       "Y<Enter><Enter>",
       "Data file(s) have been restored",
       kTeamFileName,
       {kLastWeekFileName, kTeamFileName}},
  };
}

// The bytes each save writes into its new file.
std::int64_t NewFileBytes(const Save& save) {
  if (std::string(save.label) == kByeFileName) return 20 * 40;
  if (std::string(save.label) == kWeekFileName) return kWeekRecordCount * kWeekRecordLength;
  return kTeamFileBytes;
}

// The save run once, on its league and files, with the fault (if any) set
// while it runs.
struct Outcome {
  std::string told;
  test::FolderSnapshot before;
  std::vector<std::string> changed;
};

Outcome RunSave(Utilities& u, const Save& save, std::optional<FileFault> fault = std::nullopt,
                const std::function<void(ScratchDir&)>& meanwhile = {}) {
  save.setUp(u.dir);
  u.Open();
  if (meanwhile) meanwhile(u.dir);
  Outcome outcome;
  outcome.before = Snapshot(u.dir.path());
  {
    std::optional<ScopedFileFault> injected;
    if (fault) injected.emplace(*fault);
    outcome.told = RunScreen(u, save.screen, save.keys);
  }
  outcome.changed = Changed(outcome.before, Snapshot(u.dir.path()));
  return outcome;
}

TEST(UtilitySaves, ChangeOnlyOwnFiles) {
  for (const Save& save : Saves()) {
    SCOPED_TRACE(save.name);
    Utilities u(save.league);
    const Outcome outcome = RunSave(u, save);
    EXPECT_EQ(outcome.told, kSaved);
    EXPECT_EQ(outcome.changed, save.changes);
    if (save.success) {
      EXPECT_TRUE(u.Saw(save.success));
    }
    EXPECT_EQ(ErrorLabel(), "");
  }
}

TEST(UtilitySaves, FailureSavesNothing) {
  const struct {
    const char* name;
    FileFault fault;
    int number;
  } faults[] = {
      {"disk full at 0 bytes", {FileFault::Step::kWrite, 0, ENOSPC}, error::kDiskFull},
      {"disk full inside the second record",
       {FileFault::Step::kWrite, 1000, ENOSPC},
       error::kDiskFull},
      {"I/O error after 4096 bytes", {FileFault::Step::kWrite, 4096, EIO}, error::kDeviceIo},
      {"I/O error in the last record",
       {FileFault::Step::kWrite, kTeamFileBytes - 10, EIO},
       error::kDeviceIo},
      {"I/O error at the fsync", {FileFault::Step::kSync, 0, EIO}, error::kDeviceIo},
      {"rename refused", {FileFault::Step::kRename, 0, EACCES}, error::kPermissionDenied},
  };
  for (const Save& save : Saves()) {
    for (const auto& fault : faults) {
      SCOPED_TRACE(std::string(save.name) + ", " + fault.name);
      // A write fault past the end of a small file never fires.
      if (fault.fault.step == FileFault::Step::kWrite &&
          fault.fault.afterBytes >= NewFileBytes(save)) {
        continue;
      }
      Utilities u(save.league);
      const Outcome outcome = RunSave(u, save, fault.fault);
      const bool journalFails = IsStep(save) && fault.fault.step == FileFault::Step::kRename;
      EXPECT_EQ(outcome.told, RuntimeErrorText(TextsOf(ProgramKind::Utilities), fault.number,
                                               journalFails ? kStepJournalName : save.label));
      if (save.success) {
        EXPECT_FALSE(u.Saw(save.success));
      }
      EXPECT_EQ(outcome.changed, std::vector<std::string>{});
      // The program still reads the league the file holds.
      const std::string& teamFile = outcome.before.at(kTeamFileName);
      for (int n = 1; n <= kTeamFileRecords; ++n) {
        ReadTeamRecord(u.program.teamFile, n);
        EXPECT_TRUE(
            std::string(u.program.record.begin(), u.program.record.end()) ==
            teamFile.substr(static_cast<std::size_t>(n - 1) * kTeamRecordLength, kTeamRecordLength))
            << "record " << n;
      }
    }
  }
}

// A save of several records puts them in with one swap of the file: a
// fault waiting for a second fsync or rename never comes, and the save is
// whole. (A step over several files has more; see below.)
TEST(UtilitySaves, OneSwapPerSave) {
  const struct {
    const char* name;
    FileFault fault;
  } faults[] = {
      {"the second fsync fails", {FileFault::Step::kSync, 0, EIO, 1}},
      {"the second rename fails", {FileFault::Step::kRename, 0, EACCES, 1}},
  };
  for (const Save& save : Saves()) {
    if (IsStep(save)) continue;
    for (const auto& fault : faults) {
      SCOPED_TRACE(std::string(save.name) + ", " + fault.name);
      Utilities u(save.league);
      const Outcome outcome = RunSave(u, save, fault.fault);
      EXPECT_EQ(outcome.told, kSaved);
      EXPECT_EQ(outcome.changed, save.changes);
    }
  }
}

// QRVTEAM.DAT deleted, or another put in its place, while the utilities
// hold it open: the save is refused with the run-time error, the file the
// program holds is not brought back, and the one put there is not touched.
TEST(UtilitySaves, ReplacedFileUntouched) {
  const std::string users(kTeamFileBytes, 'u');
  const struct {
    const char* name;
    std::function<void(ScratchDir&)> meanwhile;
    bool replaced;
  } changes[] = {
      {"deleted", [](ScratchDir& dir) { fs::remove(dir.path() / kTeamFileName); }, false},
      {"replaced",
       [&users](ScratchDir& dir) {
         dir.WriteFile("COPY.DAT", users);
         fs::rename(dir.path() / "COPY.DAT", dir.path() / kTeamFileName);
       },
       true},
  };
  for (const Save& save : Saves()) {
    if (std::string(save.label) == kByeFileName) continue;  // no team file written
    for (const auto& change : changes) {
      SCOPED_TRACE(std::string(save.name) + ", " + change.name);
      Utilities u(save.league);
      const Outcome outcome = RunSave(u, save, std::nullopt, change.meanwhile);
      const std::string label =
          std::string(save.name).starts_with("restore") ? kTeamFileName : "VORTANE";
      EXPECT_EQ(outcome.told,
                RuntimeErrorText(TextsOf(ProgramKind::Utilities), error::kFileNotFound, label));
      if (save.success) {
        EXPECT_FALSE(u.Saw(save.success));
      }
      EXPECT_EQ(outcome.changed, std::vector<std::string>{});
      EXPECT_EQ(outcome.before.contains(kTeamFileName), change.replaced);
      if (change.replaced) {
        EXPECT_TRUE(outcome.before.at(kTeamFileName) == users);
      }
    }
  }
}

// A restore makes both of its new files durable before it swaps either in:
// the team file's fsync failing, after the week file's went through,
// leaves both files as they were.
TEST(UtilitySaves, RestoreSyncsFirst) {
  const std::vector<Save> saves = Saves();
  const Save& restore = *std::find_if(saves.begin(), saves.end(), [](const Save& save) {
    return std::string(save.name) == "restore";
  });
  Utilities u(restore.league);
  const Outcome outcome = RunSave(u, restore, FileFault{FileFault::Step::kSync, 0, EIO, 1});
  EXPECT_EQ(outcome.told,
            RuntimeErrorText(TextsOf(ProgramKind::Utilities), error::kDeviceIo, kTeamFileName));
  EXPECT_EQ(outcome.changed, std::vector<std::string>{});
}

// A rename failing once a restore's journal is in place (the team file's,
// after the week file's went through) ends in the run-time error, and the
// next start of a program completes the restore from the journal.
TEST(UtilitySaves, RestoreEndsAtStart) {
  Utilities u(PlayedLeague("Now"));
  Backups(u.dir);
  u.Open();
  const auto before = Snapshot(u.dir.path());
  std::string told;
  {
    // No key for the closing message: the failure comes before it.
    ScopedFileFault injected({FileFault::Step::kRename, 0, EACCES, 2});
    told = RunScreen(u, RestorePreviousWeek, "Y<Enter>");
  }
  EXPECT_EQ(told, RuntimeErrorText(TextsOf(ProgramKind::Utilities), error::kPermissionDenied,
                                   kTeamFileName));
  EXPECT_TRUE(u.dir.Exists(kStepJournalName));

  ASSERT_TRUE(TidyLeagueFolder("QRVUTL"));
  const auto after = Snapshot(u.dir.path());
  EXPECT_TRUE(after.at(kTeamFileName) == before.at(kTeamBackupName));
  EXPECT_TRUE(after.at(kWeekFileName) == before.at(kWeekBackupName));
  EXPECT_FALSE(after.contains(kLastWeekFileName));
  EXPECT_EQ(after.size(), before.size() - 1);
}

}  // namespace
}  // namespace qrv
