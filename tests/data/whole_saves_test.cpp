// Saves of the team file and the week file that land whole or not at all:
// a set of team records saved together, the file a program holds followed
// to each new version of it, a team file deleted or replaced by hand
// refused, and the week file built beside the old one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "data/teamfile.h"
#include "data/week_file.h"
#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/open_files.h"
#include "platform/run_error.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using test::LeagueBuilder;
using test::ScratchDir;

// Counts from 1 like the record numbers of the team file, so record 1 starts at byte 0.
std::string Record(const std::string& file, int n) {
  return file.substr(static_cast<std::size_t>(kTeamRecordLength * (n - 1)), kTeamRecordLength);
}

// Names team `t` in the image and writes it as record t.
void WriteTeamName(TeamFile& file, int t, const std::string& name) {
  ReadTeamRecord(file, t);
  file.Team().Set(TeamRecord::kTeamName, name);
  WriteTeamRecord(file, t);
}

// Reads the record again, so it replaces what was in the image. A name of blanks gives an empty
// string, because npos + 1 wraps round to 0.
std::string TeamName(TeamFile& file, int t) {
  ReadTeamRecord(file, t);
  return file.Team().teamName().substr(0, file.Team().teamName().find_last_not_of(' ') + 1);
}

// How many entries the folder holds, hidden ones included.
long Entries(const ScratchDir& dir) {
  return std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
}

// Tells one file from another under the same name. A path that cannot be examined gives 0.
ino_t Inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// While a TeamFileSave is open, writes are held back from the disk but reads through the same
// TeamFile see them. Record 1 is written twice, and the later text is the one that lands.
TEST(TeamSave, WaitForCommitReadBack) {
  ScratchDir dir;
  LeagueBuilder().Teams(4).WriteTo(dir.path());
  const std::string before = dir.ReadFile(kTeamFileName);
  TeamFile file = OpenTeamFile();
  {
    TeamFileSave save(file);
    WriteTeamName(file, 1, "First");
    WriteTeamName(file, 3, "Third");
    WriteTeamName(file, 1, "First again");
    EXPECT_EQ(TeamName(file, 1), "First again");
    EXPECT_EQ(dir.ReadFile(kTeamFileName), before);
    save.Commit();
  }
  const std::string after = dir.ReadFile(kTeamFileName);
  EXPECT_EQ(Record(after, 1).substr(0, 20), "First again         ");
  EXPECT_EQ(Record(after, 3).substr(0, 20), "Third               ");
  // Records that were not written must come through the save byte for byte.
  for (int n : {2, 4, 19, 25}) EXPECT_EQ(Record(after, n), Record(before, n)) << n;
  // The team file is alone in the folder, so the save has left no working file behind.
  EXPECT_EQ(Entries(dir), 1);
}

// Each way leaves a save without a successful outer commit, and all of them must end alike: the
// old bytes on disk, and the old names when read through the file still held.
TEST(TeamSave, NoCommitNothingLands) {
  const struct {
    const char* name;
    std::function<void(TeamFile&)> leave;
  } ways[] = {
      {"a failure on the way",
       [](TeamFile& file) {
         // The exception destroys the save before Commit is reached, and that alone must drop its
         // writes.
         TeamFileSave save(file);
         WriteTeamName(file, 1, "Lost");
         throw std::runtime_error("screen failed");
       }},
      {"an inner save committed, the outer one not",
       [](TeamFile& file) {
         TeamFileSave outer(file);
         WriteTeamName(file, 2, "Lost");
         {
           // An inner save joins the outer one. Its Commit puts nothing on disk by itself, so
           // record 1 is lost along with record 2 when the outer save is abandoned.
           TeamFileSave inner(file);
           WriteTeamName(file, 1, "Lost too");
           inner.Commit();
         }
         throw std::runtime_error("screen failed");
       }},
      {"a commit that fails",
       [](TeamFile& file) {
         TeamFileSave save(file);
         WriteTeamName(file, 1, "Lost");
         // Set up after the write, so the fault is there for the commit, and it is lifted again
         // when the scope ends.
         ScopedFileFault full({FileFault::Step::kWrite, 100, ENOSPC});
         save.Commit();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ScratchDir dir;
    LeagueBuilder().Teams(4).TeamName(1, "Kept").WriteTo(dir.path());
    const std::string before = dir.ReadFile(kTeamFileName);
    TeamFile file = OpenTeamFile();
    EXPECT_ANY_THROW(way.leave(file));
    // The label outlives the exception that set it, so it is cleared before the next step or case.
    SetErrorLabel("");
    EXPECT_EQ(dir.ReadFile(kTeamFileName), before);
    EXPECT_EQ(TeamName(file, 1), "Kept");
    EXPECT_EQ(TeamName(file, 2), "Team 2");
    // The next save writes only its own record.
    WriteTeamName(file, 4, "Later");
    // If the dropped writes were still pending, this later save would carry "Lost" to the disk
    // with it. Records 1 and 2 show that it does not.
    const std::string after = dir.ReadFile(kTeamFileName);
    EXPECT_EQ(Record(after, 1), Record(before, 1));
    EXPECT_EQ(Record(after, 2), Record(before, 2));
    EXPECT_EQ(Record(after, 4).substr(0, 5), "Later");
  }
}

// A single write outside a TeamFileSave also makes a new file and puts it in place of the old one.
// Copies of a TeamFile share the open file, so a copy made before four such saves must still read
// all four.
TEST(TeamSave, NewFileHoldersFollow) {
  ScratchDir dir;
  LeagueBuilder().Teams(4).WriteTo(dir.path());
  TeamFile file = OpenTeamFile();
  const TeamFile other = file;  // another holder of the open file
  ino_t last = Inode(dir.path() / kTeamFileName);
  for (int t = 1; t <= 4; ++t) {
    WriteTeamName(file, t, "Saved " + std::to_string(t));
    const ino_t now = Inode(dir.path() / kTeamFileName);
    EXPECT_NE(now, last) << t;  // swapped in, not written in place
    last = now;
  }
  // The reads need an object that can be changed, so they go through a copy of the const holder.
  TeamFile reader = other;
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(TeamName(reader, t), "Saved " + std::to_string(t));
  // Four files have been replaced by now, and each old one must have been closed when its
  // successor took over.
  EXPECT_EQ(OpenFileCount(), 1);
}

// What a program holding QRVTEAM.DAT finds when the commissioner deleted
// it, or put another in its place, while the program ran.
TEST(TeamSave, DeletedOrReplacedRefused) {
  // The flag says whether a file stands under the name after the change, and so what the folder
  // must still look like once the save has been refused.
  const struct {
    const char* name;
    std::function<void(const ScratchDir&)> change;
    bool replaced;
  } changes[] = {
      {"deleted", [](const ScratchDir& dir) { fs::remove(dir.path() / kTeamFileName); }, false},
      {"replaced",
       [](const ScratchDir& dir) {
         // Written under another name and then moved over the team file, so that the name leads to
         // a different file while the program still holds the first.
         LeagueBuilder().Teams(2).TeamName(1, "Theirs").WriteFile(dir.path() / "COPY.DAT");
         fs::rename(dir.path() / "COPY.DAT", dir.path() / kTeamFileName);
       },
       true},
  };
  const struct {
    const char* name;
    std::function<void(TeamFile&)> save;
  } saves[] = {
      {"one record", [](TeamFile& file) { WriteTeamName(file, 1, "Ours"); }},
      {"the NFL table",
       [](TeamFile& file) {
         SaveNflTable(file, {{"DAL", "Dallas"}});
       }},
      {"a set of records",
       [](TeamFile& file) {
         TeamFileSave save(file);
         WriteTeamName(file, 1, "Ours");
         WriteTeamName(file, 2, "Ours");
         save.Commit();
       }},
  };
  // Each of the two changes meets each of the three kinds of save, six cases in all, each in its
  // own folder.
  for (const auto& change : changes) {
    for (const auto& save : saves) {
      SCOPED_TRACE(std::string(change.name) + ", " + save.name);
      ScratchDir dir;
      LeagueBuilder().Teams(4).TeamName(1, "Held").WriteTo(dir.path());
      TeamFile file = OpenTeamFile();
      change.change(dir);
      const std::string there = change.replaced ? dir.ReadFile(kTeamFileName) : "";
      try {
        save.save(file);
        // Reached when the save wrongly goes through; it records the failure without throwing, so
        // the checks below still run.
        ADD_FAILURE() << "saved";
      } catch (const RunError& e) {
        // A replaced file gives the same error number as a deleted one: the file that was opened
        // is no longer there under its name.
        EXPECT_EQ(e.number(), error::kFileNotFound);
        EXPECT_EQ(ErrorLabel(), "VORTANE");
      }
      SetErrorLabel("");
      // The save must not bring back a deleted file, nor write over the one that was put in its
      // place.
      EXPECT_EQ(dir.Exists(kTeamFileName), change.replaced);
      if (change.replaced) {
        EXPECT_EQ(dir.ReadFile(kTeamFileName), there);
      }
      EXPECT_EQ(Entries(dir), change.replaced ? 1 : 0);
      // The held file stays readable after its name is gone or taken, so the program still sees
      // the data it opened.
      EXPECT_EQ(TeamName(file, 1), "Held");
    }
  }
}

// The name must lead to a regular file. The link is refused although it points to a good team
// file, since a save that swaps in a new file would replace the link and not its target. A pipe
// could leave a plain open waiting for a writer.
TEST(TeamSave, LinkOrPipeRefusedAtOpen) {
  for (const bool pipe : {false, true}) {
    ScratchDir dir;
    LeagueBuilder().Teams(4).WriteFile(dir.path() / "ELSEWHERE.DAT");
    if (pipe) {
      ASSERT_EQ(::mkfifo(kTeamFileName, 0600), 0);
    } else {
      fs::create_symlink(dir.path() / "ELSEWHERE.DAT", kTeamFileName);
    }
    try {
      OpenTeamFile();
      ADD_FAILURE() << "opened";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), error::kBadFileMode);
      EXPECT_EQ(ErrorLabel(), "QRVTEAM");
    }
    SetErrorLabel("");
  }
}

// The build goes to a file beside the old one, and the old bytes stay under the name until Commit.
TEST(NewWeekFile, OldStaysUntilCommit) {
  ScratchDir dir;
  const std::string lastWeek(kWeekRecordCount * kWeekRecordLength, 'o');
  dir.WriteFile(kWeekFileName, lastWeek);
  RosterTable rosters;
  // Rosters are indexed from 0, so this is team 1. The default options do not put the code in the
  // name, so "0042" is absent from the bytes checked below.
  rosters[0].push_back({"Joe Thrower", 'S', 'Q', "DAL", "0042"});
  {
    // Built in full but not committed. Leaving the scope must remove the new file and keep the
    // old.
    NewWeekFile abandoned;
    BuildWeekFile(abandoned.week(), rosters, IdentityOptions{});
    EXPECT_EQ(dir.ReadFile(kWeekFileName), lastWeek);
  }
  EXPECT_EQ(dir.ReadFile(kWeekFileName), lastWeek);
  EXPECT_EQ(Entries(dir), 1);

  NewWeekFile week;
  BuildWeekFile(week.week(), rosters, IdentityOptions{});
  EXPECT_EQ(dir.ReadFile(kWeekFileName), lastWeek);
  week.Commit();
  const std::string built = dir.ReadFile(kWeekFileName);
  EXPECT_EQ(built.size(), lastWeek.size());
  EXPECT_EQ(built.substr(0, 32), "Joe Thrower         sQDAL   0  0");
  // Commit has closed the file, although the NewWeekFile object is still alive here.
  EXPECT_EQ(OpenFileCount(), 0);
}

// The three faults strike while the records are written, when they are forced to disk and when the
// new file takes the name. In each case the error names the week file itself and not the working
// file beside it.
TEST(NewWeekFile, FailNamesFileKeepsOld) {
  const struct {
    const char* name;
    FileFault fault;
  } faults[] = {
      {"disk full while built", {FileFault::Step::kWrite, 8000, ENOSPC}},
      {"fsync", {FileFault::Step::kSync, 0, EIO}},
      {"rename", {FileFault::Step::kRename, 0, EACCES}},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    ScratchDir dir;
    dir.WriteFile(kWeekFileName, "last week");
    try {
      // Declared before the week file, so it covers everything from creation to commit and is
      // still in force while the unfinished file is cleaned up.
      ScopedFileFault injected(fault.fault);
      NewWeekFile week;
      BuildWeekFile(week.week(), RosterTable{}, IdentityOptions{});
      week.Commit();
      ADD_FAILURE() << "committed";
    } catch (const RunError&) {
      EXPECT_EQ(ErrorLabel(), kWeekFileName);
    }
    SetErrorLabel("");
    EXPECT_EQ(dir.ReadFile(kWeekFileName), "last week");
    // One entry means that the working file is gone after the failure too.
    EXPECT_EQ(Entries(dir), 1);
  }
}

// Both backups are present and complete, so the replaced team file is the one reason to refuse.
TEST(Restore, ReplacedTeamRestoresNone) {
  ScratchDir dir;
  LeagueBuilder().Teams(4).TeamName(1, "Now").WriteTo(dir.path());
  LeagueBuilder().Teams(4).TeamName(1, "Before").WriteFile(kTeamBackupName);
  dir.WriteFile(kWeekBackupName, std::string(kWeekRecordCount * kWeekRecordLength, 'b'));
  dir.WriteFile(kWeekFileName, "this week");
  TeamFile team = OpenTeamFile();
  // The file opened above loses its name here, and the next line puts a different one under it
  // while `team` still holds the first.
  fs::remove(kTeamFileName);
  LeagueBuilder().Teams(4).TeamName(1, "Theirs").WriteTo(dir.path());
  const std::string theirs = dir.ReadFile(kTeamFileName);
  try {
    RestoreFromBackups(team);
    ADD_FAILURE() << "restored";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kFileNotFound);
  }
  SetErrorLabel("");
  EXPECT_EQ(dir.ReadFile(kTeamFileName), theirs);
  // The refusal must come before the week file is replaced, or the restored week would stand
  // beside a team file it does not belong to.
  EXPECT_EQ(dir.ReadFile(kWeekFileName), "this week");
}

}  // namespace
}  // namespace qrv
