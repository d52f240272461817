// A roster change and its log entries saved as one: a kill at every step of
// the save leaves, once the next start has tidied the folder, both files old
// or both new; a failure before the step is decided leaves both old.

#include "data/league_change.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/league_step.h"
#include "platform/file_writes.h"
#include "platform/run_error.h"
#include "support/killed_at.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;

struct Files {
  std::string team;
  std::string log;
  friend bool operator==(const Files&, const Files&) = default;
};

class Change : public ::testing::Test {
 protected:
  Change() {
    LeagueBuilder().Teams(2).Player(1, "Randy Moss", "W", "MIN").WriteTo(dir.path());
    dir.WriteFile("QRVLOG.DAT", "00002" + std::string(123, ' '));
    before = Current();
  }

  Files Current() const { return {dir.ReadFile("QRVTEAM.DAT"), dir.ReadFile("QRVLOG.DAT")}; }

  // The player traded from team 1 to team 2, with an entry for each team.
  LeagueChange Trade() {
    TeamFile file = OpenTeamFile();
    LeagueChange change;
    ReadTeamRecord(file, 1);
    TeamImage one = file.image;
    ReadTeamRecord(file, 2);
    TeamImage two = file.image;
    std::copy_n(one.begin() + 42, 36, two.begin() + 42);
    std::fill_n(one.begin() + 42, 20, ' ');
    change.teamRecords = {{1, one}, {2, two}};
    const TransactionLog log = OpenTransactionLog();
    change.logRecords =
        AppendedTransactions(log, {MakeTransaction(1, 1, "Traded Randy Moss", "10.00"),
                                   MakeTransaction(2, 1, "Got Randy Moss", "10.00")});
    return change;
  }

  Files Expected(const LeagueChange& change) const {
    std::string team = before.team;
    for (const auto& [n, image] : change.teamRecords) {
      team.replace(static_cast<std::size_t>(n - 1) * 834, 834, image.data(), image.size());
    }
    return {team, PlaceTransactions(before.log, change.logRecords)};
  }

  // What the next start of QRV does first: the step of the killed run is
  // finished and its scratch files go.
  void Restart() { ASSERT_TRUE(TidyLeagueFolder("QRV")); }

  std::size_t FolderEntries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                  std::filesystem::directory_iterator()));
  }

  ScratchDir dir;
  Files before;
};

TEST_F(Change, BothFilesNoJournal) {
  const LeagueChange change = Trade();
  TeamFile file = OpenTeamFile();
  SaveLeagueChange(file, change);
  EXPECT_EQ(Current(), Expected(change));
  EXPECT_FALSE(dir.Exists("QRVSTEP.DAT"));
  EXPECT_EQ(FolderEntries(), 2u);
}

struct Cut {
  FileFault::Step step;
  int passes;
  bool landed;  // the journal was in: the change is finished at restart
};

class ChangeCut : public Change, public ::testing::WithParamInterface<Cut> {};

TEST_P(ChangeCut, OldOrNewNeverHalf) {
  const Cut cut = GetParam();
  const LeagueChange change = Trade();
  const auto save = [&change] {
    TeamFile file = OpenTeamFile();
    SaveLeagueChange(file, change);
  };
  if (!cut.landed) {
    ScopedFileFault fault({cut.step, 0, EIO, cut.passes});
    EXPECT_THROW(save(), RunError);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(FolderEntries(), 2u);
  }
  // The seam kills before a sync, a rename or a removal: a write cut short
  // is the kill before its file's sync.
  if (cut.step == FileFault::Step::kWrite) return;
  ASSERT_TRUE(test::KilledAt(cut.step, cut.passes, save));
  EXPECT_EQ(dir.Exists("QRVSTEP.DAT"), cut.landed);
  Restart();
  EXPECT_EQ(Current(), cut.landed ? Expected(change) : before);
  EXPECT_FALSE(dir.Exists("QRVSTEP.DAT"));
  EXPECT_EQ(FolderEntries(), 2u);
}

// The first write is the team file's; the syncs come in the order team
// file, log, journal; the renames journal, team file, log; the journal's
// removal ends the step.
INSTANTIATE_TEST_SUITE_P(Cut, ChangeCut,
                         ::testing::Values(Cut{FileFault::Step::kWrite, 0, false},
                                           Cut{FileFault::Step::kSync, 0, false},
                                           Cut{FileFault::Step::kSync, 1, false},
                                           Cut{FileFault::Step::kSync, 2, false},
                                           Cut{FileFault::Step::kRename, 0, false},
                                           Cut{FileFault::Step::kRename, 1, true},
                                           Cut{FileFault::Step::kRename, 2, true},
                                           Cut{FileFault::Step::kUnlink, 0, true}));

// Trades the player back and forth, each trade with an entry for both
// teams, until killed; writes a byte to `ready` after the first.
[[noreturn]] void TradeUntilKilled(int ready) {
  TeamFile file = OpenTeamFile();
  for (int round = 0;; ++round) {
    LeagueChange change;
    ReadTeamRecord(file, 1);
    TeamImage one = file.image;
    ReadTeamRecord(file, 2);
    TeamImage two = file.image;
    const bool onOne = one[42] != ' ';
    TeamImage& from = onOne ? one : two;
    TeamImage& to = onOne ? two : one;
    std::copy_n(from.begin() + 42, 36, to.begin() + 42);
    std::fill_n(from.begin() + 42, 20, ' ');
    change.teamRecords = {{1, one}, {2, two}};
    change.logRecords = AppendedTransactions(
        OpenTransactionLog(),
        {MakeTransaction(1, 1, "side", "1.00"), MakeTransaction(2, 1, "side", "1.00")});
    SaveLeagueChange(file, change);
    if (round == 0 && ::write(ready, "x", 1) != 1) ::_exit(2);
  }
}

// A real kill, wherever it lands in a run of trades: after the next
// start, the log holds two entries for every trade the team file shows.
TEST_F(Change, KilledAnywhereStaysWhole) {
  for (int run = 0; run < 3; ++run) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      TradeUntilKilled(pipe[1]);
    }
    ::close(pipe[1]);
    char byte = 0;
    ASSERT_EQ(::read(pipe[0], &byte, 1), 1);
    ::close(pipe[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    Restart();
    const TransactionLog log = OpenTransactionLog();
    const auto entries = static_cast<int>(ReadTransactionRecords(log).size());
    const Files now = Current();
    const bool onOne = now.team[42] != ' ';
    const bool onTwo = now.team[834 + 42] != ' ';
    ASSERT_NE(onOne, onTwo) << "the player on exactly one team";
    EXPECT_EQ(entries % 2, 0);
    EXPECT_EQ(onTwo, (entries / 2) % 2 == 1) << entries << " entries";
    EXPECT_FALSE(dir.Exists("QRVSTEP.DAT"));
  }
}

}  // namespace
}  // namespace qrv
