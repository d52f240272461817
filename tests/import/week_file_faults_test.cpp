// The import's week file under a disk that fills or fails at each point of
// its making: last week's QRVWEEK.DAT stays byte for byte until the new one
// holds every record and every point, the message names the file, and no
// new file is left beside it. Without a fault the new week replaces the old
// one whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/week_file.h"
#include "import/import_run.h"
#include "line_and_options.h"
#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/headless_console.h"
#include "platform/open_files.h"
#include "platform/run_error.h"
#include "support/folder_snapshot.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "ui/runtime_error_handler.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;
using test::Snapshot;
using test::Stat;
using test::StatLine;

// Row 25 as it stands while the program waits for the key of its closing
// message.
class WatchingConsole : public HeadlessConsole {
 public:
  std::string row25;

 protected:
  void Pump(int timeoutMs) override {
    row25 = Screen().RowText(25);
    HeadlessConsole::Pump(timeoutMs);
  }
};

constexpr std::int64_t kWeekBytes = kWeekRecordCount * kWeekRecordLength;

// A Tarvel league with Basic scoring (rushing touchdowns 6) and a week of
// its statistics, in a folder that holds last week's file.
struct Folder {
  Folder() {
    LeagueBuilder league;
    league.Teams(2)
        .ImportOption('B')
        .Player(1, "Run Back", "R", "NYG", 'S')
        .Player(2, "Joe Thrower", "Q", "DAL", 'S')
        .Options([](const OptionsRecord& o) { o.Set(OptionsRecord::BasicPoints(3), 6); });
    league.WriteTo(dir.path());
    dir.WriteFile("WEEK9.TXT",
                  StatLine(Stat{.name = "BACK,RUN", .team = "NYG", .codes = "R12"}) + "\r\n");
    dir.WriteFile("QRVWEEK.DAT", lastWeek);
  }
  // Imports the week; the row the closing message stands on.
  std::string Import() {
    dir.WriteFile("QRVCNTRL.DAT", " 0 -18432  0  9  2  0 N,Week nine,AB12\r\nWEEK9.TXT\r\n");
    WatchingConsole console;
    ImportProgram program(console);
    console.Keys({EnterKey()});
    try {
      RunImport(program);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "waited for a second key";
    }
    EXPECT_EQ(OpenFileCount(), 0);
    return console.row25;
  }
  ScratchDir dir;
  const std::string lastWeek = std::string(kWeekBytes, 'o');
};

TEST(ImportWeekFile, AnyFailureKeepsLast) {
  std::string imported;  // the week an import without a fault gives
  {
    Folder f;
    const std::string row = f.Import();
    EXPECT_NE(row.find("Scores have been imported"), std::string::npos) << row;
    imported = f.dir.ReadFile("QRVWEEK.DAT");
    ASSERT_EQ(imported.size(), static_cast<std::size_t>(kWeekBytes));
    EXPECT_EQ(imported.substr(0, 32), "Run Back            sRNYG   6  0");
  }
  const struct {
    const char* name;
    FileFault fault;
    int number;
  } faults[] = {
      {"disk full at 0 bytes", {FileFault::Step::kWrite, 0, ENOSPC}, error::kDiskFull},
      {"disk full after 4096 bytes", {FileFault::Step::kWrite, 4096, ENOSPC}, error::kDiskFull},
      // The records go in one write, their points in them: it fails at the
      // last record.
      {"I/O error at the last record",
       {FileFault::Step::kWrite, kWeekBytes - kWeekRecordLength, EIO},
       error::kDeviceIo},
      {"I/O error at the fsync", {FileFault::Step::kSync, 0, EIO}, error::kDeviceIo},
      {"rename refused", {FileFault::Step::kRename, 0, EACCES}, error::kPermissionDenied},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    Folder f;
    auto before = Snapshot(f.dir.path());
    std::string row;
    {
      ScopedFileFault injected(fault.fault);
      row = f.Import();
    }
    const std::string told =
        RuntimeErrorText(TextsOf(ProgramKind::Import), fault.number, kWeekFileName);
    EXPECT_EQ(row.substr(0, told.size()), told);
    // The import takes its hand-off file away as it reads it; nothing else
    // changes.
    before.erase("QRVCNTRL.DAT");
    EXPECT_TRUE(Snapshot(f.dir.path()) == before);
    EXPECT_EQ(f.dir.ReadFile("QRVWEEK.DAT"), f.lastWeek);

    // The same import again, nothing failing: the whole new week.
    EXPECT_NE(f.Import().find("Scores have been imported"), std::string::npos);
    EXPECT_TRUE(f.dir.ReadFile("QRVWEEK.DAT") == imported);
    EXPECT_EQ(Snapshot(f.dir.path()).size(), before.size());
    SetErrorLabel("");
  }
}

}  // namespace
}  // namespace qrv
