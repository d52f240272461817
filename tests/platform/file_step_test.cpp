// A step over several files: killed at any rename or removal, the folder
// is, once the next start has finished the journal, exactly as before the
// step or exactly as after it; a journal this system did not write is
// refused whole.

#include "platform/file_step.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_writes.h"
#include "platform/open_files.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"
#include "support/folder_snapshot.h"
#include "support/killed_at.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using test::FolderSnapshot;
using test::KilledAt;
using test::Snapshot;

constexpr char kJournal[] = "STEP.DAT";
constexpr std::string_view kNames[] = {"WEEK.DAT", "TEAM.DAT", "LAST.DAT", "BYE.DAT"};

void Write(const fs::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

class FileSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "qrv-step-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::current_path(folder_);
  }
  void TearDown() override {
    SetFileFault(std::nullopt);
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  // Two files replaced, one removed, one removal of a file that is not
  // there; the team file through a handle held open, as the programs hold
  // it.
  static void OldFiles() {
    Write("WEEK.DAT", "old week");
    Write("TEAM.DAT", "old team");
    Write("LAST.DAT", "last week's lines");
    Write("NOTES.NOT", "not in the step");
  }
  static void Step() {
    const auto team = TryOpenRegisteredFile("TEAM.DAT", O_RDWR);
    FileStep step(kJournal);
    FileReplacement week("WEEK.DAT");
    week.Write("new week");
    step.Replace(std::move(week));
    FileReplacement newTeam("TEAM.DAT");
    newTeam.Write("new team");
    step.Replace(std::move(newTeam), team.get());
    step.Remove("LAST.DAT");
    step.Remove("BYE.DAT");
    step.Commit();
    // The handle reads the new file.
    char bytes[8] = {};
    if (::pread(team->fd(), bytes, 8, 0) != 8 || std::string(bytes, 8) != "new team") {
      throw std::runtime_error("the open handle still reads the old file");
    }
  }
  // What the next start does.
  static void Tidy() {
    FinishFileStep(kJournal, kNames);
    RemoveLeftoverReplacements();
  }

  fs::path folder_, previous_;
};

TEST_F(FileSteps, WholeOrNoneAtAnyKill) {
  OldFiles();
  const FolderSnapshot before = Snapshot(folder_);
  Step();
  const FolderSnapshot after = Snapshot(folder_);
  ASSERT_EQ(after.at("WEEK.DAT"), "new week");
  ASSERT_EQ(after.at("TEAM.DAT"), "new team");
  ASSERT_FALSE(after.contains("LAST.DAT"));
  ASSERT_EQ(after.size(), 3u);  // no journal, no new file left

  const struct {
    FileFault::Step step;
    int kills;  // the journal's rename, then the two files'; the two
                // removals, then the journal's
  } kinds[] = {{FileFault::Step::kRename, 3}, {FileFault::Step::kUnlink, 3}};
  for (const auto& kind : kinds) {
    int pass = 0;
    for (;; ++pass) {
      SCOPED_TRACE("kill at " + std::to_string(static_cast<int>(kind.step)) + " number " +
                   std::to_string(pass));
      for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
      OldFiles();
      if (!KilledAt(kind.step, pass, Step)) break;
      // Only a kill before the journal is in place leaves the old files.
      const bool journal = fs::exists(kJournal);
      EXPECT_EQ(journal, !(kind.step == FileFault::Step::kRename && pass == 0));
      Tidy();
      EXPECT_TRUE(Snapshot(folder_) == (journal ? after : before));
    }
    EXPECT_EQ(pass, kind.kills);
  }
}

// Finishing a step that was finished in part does what is left, and
// finishing it again changes nothing more.
TEST_F(FileSteps, FinishingIsRepeatable) {
  OldFiles();
  ASSERT_TRUE(KilledAt(FileFault::Step::kUnlink, 1, Step));  // LAST.DAT gone, BYE.DAT next
  const std::string journal = Snapshot(folder_).at(kJournal);
  EXPECT_EQ(FinishFileStep(kJournal, kNames), StepLeft::kFinished);
  const FolderSnapshot finished = Snapshot(folder_);
  EXPECT_EQ(finished.at("WEEK.DAT"), "new week");
  EXPECT_EQ(finished.at("TEAM.DAT"), "new team");
  EXPECT_FALSE(finished.contains(kJournal));
  Write(kJournal, journal);
  EXPECT_EQ(FinishFileStep(kJournal, kNames), StepLeft::kFinished);
  EXPECT_TRUE(Snapshot(folder_) == finished);
  EXPECT_EQ(FinishFileStep(kJournal, kNames), StepLeft::kNone);
}

// A journal left in place (the step's Commit failed after it was in, the
// program going on) is never written over nor under: every later step,
// of one file or of several, is refused and changes nothing.
TEST_F(FileSteps, UnfinishedStepBlocksNext) {
  OldFiles();
  {
    ScopedFileFault fault({FileFault::Step::kRename, 0, EIO, 1});  // the week's rename
    EXPECT_THROW(Step(), RunError);
  }
  const FolderSnapshot left = Snapshot(folder_);
  ASSERT_TRUE(left.contains(kJournal));
  const auto oneFile = [] {
    FileStep step(kJournal);
    FileReplacement week("WEEK.DAT");
    week.Write("other week");
    step.Replace(std::move(week));
    step.Commit();
  };
  for (const auto& later : {std::function<void()>(Step), std::function<void()>(oneFile)}) {
    try {
      later();
      ADD_FAILURE() << "a step went ahead of the unfinished one";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::kFileAlreadyExists);
    }
    EXPECT_TRUE(Snapshot(folder_) == left);
  }
}

// The journal of a program that still runs is its own to finish; one of
// a program that has gone, whose id another process took later, is not.
TEST_F(FileSteps, RunningProgramsLeftAlone) {
  const std::string running = std::to_string(::getppid());
  const struct {
    std::string owner;
    StepLeft left;
  } cases[] = {
      {running, StepLeft::kRunning},
      {running + " " +
           [] {
             std::ifstream boot("/proc/sys/kernel/random/boot_id");
             std::string id;
             std::getline(boot, id);
             return id;
           }() +
           "/1",
       StepLeft::kFinished},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
    OldFiles();
    Write(".WEEK.DAT-1-0-1.tmp", "new week");
    Write(kJournal, "QRV file step\npid " + c.owner +
                        "\nreplace .WEEK.DAT-1-0-1.tmp WEEK.DAT\nremove LAST.DAT\n");
    const FolderSnapshot before = Snapshot(folder_);
    EXPECT_EQ(FinishFileStep(kJournal, kNames), c.left);
    const FolderSnapshot after = Snapshot(folder_);
    if (c.left == StepLeft::kRunning) {
      EXPECT_TRUE(after == before);
    } else {
      EXPECT_EQ(after.at("WEEK.DAT"), "new week");
      EXPECT_FALSE(after.contains("LAST.DAT"));
      EXPECT_FALSE(after.contains(kJournal));
    }
  }
}

// A journal from elsewhere (a league folder received from someone) acts on
// nothing but the step's own files, or not at all.
TEST_F(FileSteps, ForeignJournalRefused) {
  const std::string head = "QRV file step\npid 999999999\n";
  const std::string tooLong = [&head] {
    std::string text = head;
    for (int i = 0; i < 70; ++i) text += "remove BYE.DAT\n";
    return text;
  }();
  const struct {
    const char* name;
    std::string text;
  } journals[] = {
      {"a file outside the step", head + "remove NOTES.NOT\n"},
      {"another folder", head + "remove ../WEEK.DAT\n"},
      {"a new file not made for it", head + "replace NOTES.NOT WEEK.DAT\n"},
      {"a new file of another name", head + "replace .NOTES.NOT-1-0-1.tmp WEEK.DAT\n"},
      {"into another folder", head + "replace .WEEK.DAT-1-0-1.tmp sub/WEEK.DAT\n"},
      {"a line of no kind", head + "rename WEEK.DAT TEAM.DAT\n"},
      {"no header", "pid 1\nremove LAST.DAT\n"},
      {"no process id", "QRV file step\npid x\nremove LAST.DAT\n"},
      {"more lines than a step has", tooLong},
      {"a link as the new file", head + "replace .TEAM.DAT-1-0-1.tmp TEAM.DAT\n"},
  };
  for (const auto& journal : journals) {
    SCOPED_TRACE(journal.name);
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
    OldFiles();
    Write(".NOTES.NOT-1-0-1.tmp", "new notes");
    Write(".WEEK.DAT-1-0-1.tmp", "new week");
    fs::create_symlink("NOTES.NOT", ".TEAM.DAT-1-0-1.tmp");
    Write(kJournal, journal.text);
    const FolderSnapshot before = Snapshot(folder_);
    try {
      FinishFileStep(kJournal, kNames);
      ADD_FAILURE() << "not refused";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::kBadFileMode);
    }
    EXPECT_TRUE(Snapshot(folder_) == before);
  }
}

}  // namespace
}  // namespace qrv
