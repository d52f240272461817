// The files the programs write whole, under a disk that fills or fails
// part-way, and with links and pipes placed in the league folder: the note
// save (F10), the hand-off file, the bye file and the help scratch file.
// What the user is told, and that nothing is lost or changed where it must
// not be: the league folder byte for byte after a failure, the rest of the
// disk always.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "data/bye_file.h"
#include "data/handoff.h"
#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/run_error.h"
#include "shell/notes.h"
#include "support/folder_snapshot.h"
#include "support/scratch_dir.h"
#include "ui/olhelp.h"
#include "ui/runtime_error_handler.h"
#include "ui/ui_modules.h"
#include "ui_fixture.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using test::Fixture;
using test::ScratchDir;
using test::Script;
using test::Snapshot;
using test::Trimmed;

// What a user would read for a failure of the file layer.
std::string Told(const RunError& e) {
  const std::string text =
      RuntimeErrorText(TextsOf(ProgramKind::Reports), e.number(), ErrorLabel());
  SetErrorLabel("");
  return text;
}

constexpr const char* kSaved = "saved";

// The three writes of a whole file, each from a league folder that holds
// its file already. Each returns kSaved, or what the user is told.
struct Operation {
  const char* name;
  const char* file;
  std::function<void(ScratchDir&)> setUp;
  std::function<std::string(Fixture&)> run;
  std::size_t newSize;  // bytes of the file the operation writes
};

std::string OldNotes() {
  std::string text;
  for (int i = 1; i <= 100; ++i)
    text += "Rule " + std::to_string(i) + std::string(60, '.') + "\r\n";
  return text;
}

std::vector<Operation> WholeFileWrites() {
  return {
      {"note save", "COMMISH.NOT",
       [](ScratchDir& dir) { dir.WriteFile("COMMISH.NOT", OldNotes()); },
       [](Fixture& f) -> std::string {
         UseProgram(f.session, ProgramKind::Reports);
         Script(f.console, "<End>!<F10>");
         try {
           EditCommissionerNotes(f.session);
         } catch (const ScriptExhausted&) {
           return Trimmed(f.Row(25));  // waiting on the message
         }
         return kSaved;
       },
       OldNotes().size() + 1},
      {"hand-off write", "QRVCNTRL.DAT",
       [](ScratchDir& dir) { dir.WriteFile("QRVCNTRL.DAT", " 1 -18432  0  0  3  0 N,Old,S\r\n"); },
       [](Fixture&) -> std::string {
         HandOff h;
         h.menuItem = 5;
         h.monochrome = "N";
         h.bannerText = "New banner";
         try {
           WriteHandOff(h);
         } catch (const RunError& e) {
           return Told(e);
         }
         return kSaved;
       },
       std::string(" 0  0  0  0  5  0 N,New banner,\r\n").size()},
      {"bye-file write", "QRVBYE.DAT",
       [](ScratchDir& dir) { dir.WriteFile("QRVBYE.DAT", "DAL NYG " + std::string(792, ' ')); },
       [](Fixture&) -> std::string {
         try {
           ByeFile bye = OpenByeFile();
           WriteByeWeek(bye, 9, {"KC", "SF"});
         } catch (const RunError& e) {
           return Told(e);
         }
         return kSaved;
       },
       800},
  };
}

TEST(WriteFaults, FolderKeptByteForByte) {
  const struct {
    const char* name;
    FileFault fault;
    int number;
  } faults[] = {
      {"disk full at 0 bytes", {FileFault::Step::kWrite, 0, ENOSPC}, error::kDiskFull},
      {"disk full after 4096 bytes", {FileFault::Step::kWrite, 4096, ENOSPC}, error::kDiskFull},
      {"I/O error after 20 bytes", {FileFault::Step::kWrite, 20, EIO}, error::kDeviceIo},
      {"I/O error at the fsync", {FileFault::Step::kSync, 0, EIO}, error::kDeviceIo},
      {"rename refused", {FileFault::Step::kRename, 0, EACCES}, error::kPermissionDenied},
  };
  for (const Operation& op : WholeFileWrites()) {
    for (const auto& fault : faults) {
      ScratchDir dir;
      Fixture f;
      ASSERT_TRUE(UIINIT(f.console, f.session.context));
      op.setUp(dir);
      const auto before = Snapshot(dir.path());
      std::string told;
      {
        ScopedFileFault injected(fault.fault);
        told = op.run(f);
      }
      // A write fault past the end of a small file never fires.
      const bool fires = fault.fault.step != FileFault::Step::kWrite ||
                         static_cast<std::size_t>(fault.fault.afterBytes) < op.newSize;
      const std::string where = std::string(op.name) + ", " + fault.name;
      if (fires) {
        EXPECT_EQ(told, RuntimeErrorText(TextsOf(ProgramKind::Reports), fault.number, op.file))
            << where;
        EXPECT_EQ(Snapshot(dir.path()), before) << where;
      } else {
        EXPECT_EQ(told, kSaved) << where;
        const auto after = Snapshot(dir.path());
        EXPECT_EQ(after.size(), before.size()) << where;
        EXPECT_EQ(after.at(op.file).size(), op.newSize) << where;
      }
      EXPECT_EQ(ErrorLabel(), "") << where;
    }
  }
}

// A folder outside the league folder whose bytes must never change.
class Outside {
 public:
  Outside() {
    std::string pattern = (fs::temp_directory_path() / "qrv-outside-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    std::ofstream(path_ / "target", std::ios::binary) << "outside bytes\r\n";
  }
  ~Outside() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Outside(const Outside&) = delete;
  Outside& operator=(const Outside&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A pipe with no other reader or writer than this test, which holds it
// open both ways so that nothing under test can wait on it; what reached
// it is read back without waiting.
class Pipe {
 public:
  explicit Pipe(const char* name) {
    EXPECT_EQ(::mkfifo(name, 0600), 0);
    fd_ = ::open(name, O_RDWR | O_NONBLOCK);
  }
  ~Pipe() { ::close(fd_); }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool Untouched() const {
    char byte;
    return ::read(fd_, &byte, 1) < 0 && errno == EAGAIN;
  }

 private:
  int fd_ = -1;
};

enum class Placed { kLinkToFile, kLinkToNothing, kPipe };

constexpr const char* kHelpText = "*UTILITY MENU\r\n!SELECTION\r\nPick a utility.\r\n";

// Each operation with each hostile entry under its file's name: what the
// user gets, and whether the name then holds the league's own file.
TEST(HostileNames, NeverRedirectNorHang) {
  const std::function<std::string(Fixture&)> help = [](Fixture& f) {
    std::string message = "QRV";
    int flag = 0;
    f.console.Keys({EscKey()});
    OLHELP(f.console, "N", "UTILITY MENU", "SELECTION", message, f.session.context, flag);
    return flag != 0 ? message : std::string(kSaved);
  };
  const auto writes = WholeFileWrites();
  const auto run = [&](const char* name) {
    for (const auto& op : writes) {
      if (std::string(op.name) == name) return op.run;
    }
    return std::function<std::string(Fixture&)>();
  };
  const std::string helpRefused = "Error trying to display file.  261";
  const struct {
    const char* operation;
    const char* file;
    Placed placed;
    std::function<std::string(Fixture&)> run;
    std::string told;
    bool replaced;  // the name holds a regular file of the league afterwards
  } cases[] = {
      {"help", "QRVHELP", Placed::kLinkToFile, help, helpRefused, false},
      {"help", "QRVHELP", Placed::kLinkToNothing, help, helpRefused, false},
      {"help", "QRVHELP", Placed::kPipe, help, helpRefused, false},
      {"note save", "COMMISH.NOT", Placed::kLinkToFile, run("note save"), kSaved, true},
      {"note save", "COMMISH.NOT", Placed::kLinkToNothing, run("note save"), kSaved, true},
      {"note save", "COMMISH.NOT", Placed::kPipe, run("note save"),
       "Basic error 54 in COMMISH.NOT  [ENTER]", false},
      {"hand-off write", "QRVCNTRL.DAT", Placed::kLinkToFile, run("hand-off write"), kSaved, true},
      {"hand-off write", "QRVCNTRL.DAT", Placed::kLinkToNothing, run("hand-off write"), kSaved,
       true},
      {"hand-off write", "QRVCNTRL.DAT", Placed::kPipe, run("hand-off write"), kSaved, true},
      {"bye-file write", "QRVBYE.DAT", Placed::kLinkToFile, run("bye-file write"), kSaved, true},
      {"bye-file write", "QRVBYE.DAT", Placed::kLinkToNothing, run("bye-file write"), kSaved, true},
      {"bye-file write", "QRVBYE.DAT", Placed::kPipe, run("bye-file write"),
       "Basic error 54 in QRVBYE.DAT  [ENTER]", false},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    Outside outside;
    Fixture f;
    ASSERT_TRUE(UIINIT(f.console, f.session.context));
    dir.WriteFile("QRV.HLP", kHelpText);
    std::unique_ptr<Pipe> pipe;
    switch (c.placed) {
      case Placed::kLinkToFile:
        fs::create_symlink(outside.path() / "target", c.file);
        break;
      case Placed::kLinkToNothing:
        fs::create_symlink(outside.path() / "missing", c.file);
        break;
      case Placed::kPipe:
        pipe = std::make_unique<Pipe>(c.file);
        break;
    }
    const auto outsideBefore = Snapshot(outside.path());
    const auto kindBefore = fs::symlink_status(c.file).type();
    std::string told;
    try {
      told = c.run(f);
    } catch (const RunError& e) {
      told = Told(e);
    }
    const std::string where = std::string(c.operation) + " over " + c.file + " placed as " +
                              std::to_string(static_cast<int>(c.placed));
    EXPECT_EQ(told, c.told) << where;
    EXPECT_EQ(Snapshot(outside.path()), outsideBefore) << where;
    if (pipe) {
      EXPECT_TRUE(pipe->Untouched()) << where;
    }
    if (c.replaced) {
      EXPECT_EQ(fs::symlink_status(c.file).type(), fs::file_type::regular) << where;
    } else {
      EXPECT_EQ(fs::symlink_status(c.file).type(), kindBefore) << where;
    }
    SetErrorLabel("");
  }
}

}  // namespace
}  // namespace qrv
