// The way back to QRV: the hand-off written, the files closed, QRV started
// from the right place, and what happens when it cannot be.

#include "shell/return_to_main.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/console.h"
#include "platform/error_label.h"
#include "platform/open_files.h"
#include "platform/process.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// The values QRV handed over (their bytes are the hand-off tests' business).
HandOff Example() { return ParseHandOff(" 0 -18432  0  0  3  0 N,T,S\r\n"); }

// Runs `body` in a child process and returns its exit status.
int InChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ReturnToMain, WritesAndExecsQrv) {
  ScratchDir dir;
  dir.WriteFile("QRV", "#!/bin/sh\ncp QRVCNTRL.DAT seen-by-qrv\nexit 42\n");
  ::chmod("QRV", 0755);
  const std::vector<std::string> places = {dir.path().string() + "/QRV"};
  const int status = InChild([&] {
    RecordFile open = RecordFile::Open("OTHER.DAT", 10);  // closed on the way out
    HandOff h = Example();
    h.menuItem = 7;
    h.importFile = "NOT-RETURNED.TXT";
    return ReturnToMain(h, nullptr, places);
  });
  EXPECT_EQ(status, 42);  // the script ran in place of the program
  EXPECT_EQ(dir.ReadFile("seen-by-qrv"), " 0 -18432  0  0  7  0 N,T,S\r\n");
}

TEST(ReturnToMain, BesideProgramThenCwd) {
  ScratchDir dir;
  EXPECT_EQ(MainProgramPlaces(), (std::vector<std::string>{RunningProgramDirectory() + "QRV",
                                                           dir.path().string() + "/QRV"}));
  dir.WriteFile("qrv", "");  // a differently-cased copy is used
  EXPECT_EQ(MainProgramPlaces().back(), dir.path().string() + "/qrv");
}

TEST(ReturnToMain, InstalledNotLeagueQrv) {
  ScratchDir dir;
  std::filesystem::create_directory("bin");
  dir.WriteFile("bin/QRV", "#!/bin/sh\nexit 44\n");
  dir.WriteFile("QRV", "#!/bin/sh\ntouch slipped-in\nexit 45\n");
  ::chmod("bin/QRV", 0755);
  ::chmod("QRV", 0755);
  const std::vector<std::string> places = {dir.path().string() + "/bin/QRV",
                                           dir.path().string() + "/QRV"};
  EXPECT_EQ(InChild([&] { return StartMainProgram(places, nullptr); }), 44);
  EXPECT_FALSE(dir.Exists("slipped-in"));
}

// Counts the hand-overs of the terminal.
class CountingConsole : public Console {
 public:
  void Beep() override {}
  void Sleep(int) override {}
  bool HasColors() const override { return true; }
  void Suspend() override {}
  void Resume() override { events += "resume;"; }
  void PrepareExec() override { events += "prepare;"; }
  std::string events;

 protected:
  void Present() override {}
  void Pump(int) override {}
};

TEST(ReturnToMain, NoQrvFailsAndResumes) {
  ScratchDir dir;
  dir.WriteFile("QRV", "not executable");
  CountingConsole console;
  const int status =
      StartMainProgram({dir.path().string() + "/QRV", dir.path().string() + "/none/QRV"}, &console);
  EXPECT_NE(status, 0);
  EXPECT_EQ(console.events, "prepare;resume;");
  EXPECT_NE(StartMainProgram({}, nullptr), 0);
}

TEST(ReturnToMain, FallsBackToNextPlace) {
  ScratchDir dir;
  std::filesystem::create_directory("bin");
  dir.WriteFile("bin/QRV", "#!/bin/sh\nexit 43\n");
  ::chmod("bin/QRV", 0755);
  const std::string first = dir.path().string() + "/QRV";  // missing
  const std::string second = dir.path().string() + "/bin/QRV";
  EXPECT_EQ(InChild([&] { return StartMainProgram({first, second}, nullptr); }), 43);
}

TEST(ReturnToMain, FailedWriteIsRunError) {
  ScratchDir dir;
  std::filesystem::create_directory("QRVCNTRL.DAT");  // cannot be created as a file
  const int status = InChild([] {
    RecordFile open = RecordFile::Open("OTHER.DAT", 10);
    try {
      (void)ReturnToMain(Example(), nullptr, {});
      return 1;
    } catch (const RunError&) {
      if (ErrorLabel() != "QRVCNTRL.DAT") return 7;           // the message names the file
      return OpenFileCount() == 0 && !open.IsOpen() ? 5 : 6;  // files closed first
    }
  });
  EXPECT_EQ(status, 5);
}

}  // namespace
}  // namespace qrv
