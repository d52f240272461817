// Printer names and their targets, printing through a private CUPS
// scheduler, device and file failures as printer conditions, and report
// files written whole.

#include "printing/printer_device.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/file_writes.h"
#include "platform/run_error.h"
#include "support/as_nobody.h"
#include "support/cups_scheduler.h"
#include "support/pty_printer.h"
#include "support/scoped_environment.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using test::CupsScheduler;
using test::LeagueFolder;
using test::PtyPrinter;
using test::ReadBytes;
using test::ScopedEnvironment;
using test::WriteBytes;

// A page as a report sends it: lines in CR LF, the printer's escape codes
// (ESC '0'), code page 437 letters above 127, a NUL, the closing form feed.
std::string PageBytes() {
  std::string bytes = "WEEK 3 STANDINGS\r\n";
  // The literal is split because a hex escape takes in every hex digit after it: written as one
  // string, "\x1b0" would be a single escape instead of ESC followed by the digit 0.
  bytes +=
      "\x1b"
      "0";
  // Split for the same reason: the c of "ckner" is a hex digit and would be read as part of \x81.
  // The \xb3 needs no split, since a space follows it.
  bytes +=
      "Br\x81"
      "ckner \xb3 12\r\n";
  // Added as a single char, because appending a string literal stops at its first NUL and would
  // add nothing. From here on the bytes must travel with their length; code that took them for a C
  // string would lose the last 7 of the 42.
  bytes += '\0';
  bytes += "end\r\n\x0c";
  return bytes;
}
// The tests below count on its 42 bytes: the first 7 or 10 are let through by a fault or a limit,
// and the remaining 35 or 32 must follow.
const std::string kPageBytes = PageBytes();

std::string LargeBytes() {
  std::string bytes;
  // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte 256
  // is (1792 + 1) & 0xff = 1. A block lost, doubled or moved on the way therefore shows up in the
  // comparison. The largest sum stays far below the range of int.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

// The path field carries the queue name for this kind. An empty name stands for the scheduler's
// default queue, so "no binding" and "cups:" give the same target.
PrinterTarget Cups(const std::string& name) { return {PrinterKind::kCups, name, 0}; }
// A refusal has the same kind and empty path as a printer bound to "null"; only the error number
// tells them apart. Code that uses a target has to look at errorNumber before kind.
PrinterTarget Refused() { return {PrinterKind::kNull, "", error::kBadFileName}; }

// Resolution is tested without touching the real environment or disk. Blanks around the name, its
// case and one closing colon don't matter for a DOS device, and PRN shares the binding of LPT1.
// The binding's own prefix is matched exactly, so "CUPS:" is refused where "cups:" is taken. A
// name that is no device becomes a file in the folder, provided it has no path separator and is
// neither empty nor "..".
TEST(PrinterTarget, DosBindingElseFolder) {
  using Env = std::map<std::string, std::string>;
  using namespace std::string_literals;
  struct Case {
    std::string name;
    Env environment;
    PrinterTarget expected;
  };
  // The s suffix on the last rows matters: it builds the string with its full length, while a
  // plain literal would be cut at the NUL and the row would test an ordinary name.
  const Case cases[] = {
      {"LPT1", {}, Cups("")},
      {"lpt2:", {}, Cups("")},
      {"Lpt3", {}, Cups("")},
      {"PRN", {}, Cups("")},
      {" LPT1 ", {}, Cups("")},
      {"LPT1", {{"QRV_LPT1", ""}}, Cups("")},
      {"LPT1", {{"QRV_LPT1", "cups:"}}, Cups("")},
      {"prn:", {{"QRV_LPT1", "cups:LASER"}}, Cups("LASER")},
      {"PRN", {{"QRV_LPT2", "null"}}, Cups("")},
      {"LPT2", {{"QRV_LPT2", "cups:OFFICE/draft"}}, Cups("OFFICE/draft")},
      {" lpt1: ", {{"QRV_LPT1", "dev:/dev/usb/lp0"}}, {PrinterKind::kDevice, "/dev/usb/lp0", 0}},
      {"LPT3",
       {{"QRV_LPT3", "file:/tmp/printer.out"}},
       {PrinterKind::kFile, "/tmp/printer.out", 0}},
      {"LPT2:", {{"QRV_LPT2", "null"}}, {PrinterKind::kNull, "", 0}},
      {"LPT1", {{"QRV_LPT1", "lpr"}}, Refused()},
      {"LPT1", {{"QRV_LPT1", "CUPS:"}}, Refused()},
      {"LPT1", {{"QRV_LPT1", "dev:"}}, Refused()},
      {"LPT2", {{"QRV_LPT2", "file:"}}, Refused()},
      {"LPT3", {{"QRV_LPT3", "nul"}}, Refused()},
      {"REPORT.PRN", {{"QRV_LPT1", "null"}}, {PrinterKind::kFile, "REPORT.PRN", 0}},
      {" standings.txt ", {}, {PrinterKind::kFile, "standings.txt", 0}},
      {"LPT4", {}, {PrinterKind::kFile, "LPT4", 0}},
      {"LPT1.TXT", {}, {PrinterKind::kFile, "LPT1.TXT", 0}},
      {"PRINT/OUT.TXT", {}, Refused()},
      {"PRINT\\OUT.TXT", {}, Refused()},
      {"/dev/lp0", {}, Refused()},
      {"../OUT.TXT", {}, Refused()},
      {"..", {}, Refused()},
      {"", {}, Refused()},
      {"   ", {}, Refused()},
      // The system would open the name only up to the NUL byte.
      {"QRVTEAM.DAT\0.TXT"s, {}, Refused()},
      {"LPT1", {{"QRV_LPT1", "file:QRVTEAM.DAT\0.TXT"s}}, Refused()},
      {"LPT2", {{"QRV_LPT2", "cups:\0"s}}, Refused()},
  };
  for (const Case& c : cases) {
    // Hands the resolver an optional, so that a variable that is not set can be told from one set
    // to nothing. The LPT1 rows with no entry and with an empty QRV_LPT1 expect the same default
    // queue.
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    };
    const PrinterTarget target = ResolvePrinterTarget(c.name, lookup);
    EXPECT_EQ(target.kind, c.expected.kind) << "\"" << c.name << "\"";
    EXPECT_EQ(target.path, c.expected.path) << "\"" << c.name << "\"";
    EXPECT_EQ(target.errorNumber, c.expected.errorNumber) << "\"" << c.name << "\"";
  }
}

TEST(PrinterCondition, TimeoutFaultPaper) {
  // The whole range is walked so that near misses count as well: 0 (no error), 26 between two
  // conditions, and 61, the disk-full number of a report file, must all be turned down.
  for (int number = 0; number < 100; ++number) {
    const bool expected = number == 24 || number == 25 || number == 27;
    EXPECT_EQ(IsPrinterCondition(number), expected) << number;
  }
}

TEST(CupsPrinter, JobReachesQueueExactly) {
  CupsScheduler cups;
  // The second argument makes LASER the default queue, which the first two cases rely on: neither
  // of their bindings names a queue.
  cups.AddCaptureQueue("LASER", true);
  cups.AddCaptureQueue("OFFICE");
  struct Case {
    const char* device;
    const char* variable;
    std::optional<std::string> binding;
    std::string bytes;
    const char* queue;
  };
  const Case cases[] = {
      {"LPT1", "QRV_LPT1", std::nullopt, kPageBytes, "LASER"},
      {"prn:", "QRV_LPT1", "cups:", kPageBytes + kPageBytes, "LASER"},
      {"LPT2", "QRV_LPT2", "cups:OFFICE", LargeBytes(), "OFFICE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    ScopedEnvironment binding(c.variable, c.binding);
    // LASER serves two cases in turn, so the job count is taken anew each time and the check below
    // is for one more job, not for a fixed number.
    const std::size_t jobsBefore = cups.CompletedJobs(c.queue).size();
    // Started at -1 here and in the other tests, so that the 0 checked afterwards must have been
    // stored by the open itself.
    int errorNumber = -1;
    auto printer = OpenPrinter(c.device, "Weekly standings", errorNumber);
    ASSERT_NE(printer, nullptr);
    ASSERT_EQ(errorNumber, 0);
    // In pieces, as a report writes line by line.
    for (std::size_t at = 0; at < c.bytes.size(); at += 1000) {
      // substr shortens the last piece by itself: the 200000 bytes go out as 200 writes of 1000,
      // the 42 bytes of a page as one write of 42. The view keeps its length, so the NUL in the
      // page does not end a piece.
      const std::string_view piece = std::string_view(c.bytes).substr(at, 1000);
      const DeviceWrite result = printer->Write(piece);
      ASSERT_EQ(result.errorNumber, 0);
      ASSERT_EQ(result.written, piece.size());
    }
    // The writes only collect the job; Finish hands it over. CUPS prints after it has accepted a
    // job, so the test waits for the capture before it looks at the list of completed jobs.
    ASSERT_EQ(printer->Finish(), 0);
    EXPECT_EQ(cups.WaitForCapture(c.queue), c.bytes);
    const auto jobs = cups.CompletedJobs(c.queue);
    ASSERT_EQ(jobs.size(), jobsBefore + 1);
    EXPECT_EQ(jobs.back().title, "Weekly standings");
    EXPECT_EQ(jobs.back().format, CUPS_FORMAT_RAW);
    EXPECT_EQ(jobs.back().state, IPP_JSTATE_COMPLETED);
  }
}

TEST(CupsPrinter, FaultUntilQueueAnswers) {
  CupsScheduler cups(CupsScheduler::StartMode::kLater);
  ScopedEnvironment binding("QRV_LPT1", "cups:LASER");
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT1", "Roster", errorNumber);
  // Opening succeeds with no scheduler running, because the queue is not contacted until the first
  // write. Callers therefore meet a missing queue as a write error they can retry, not as a failed
  // open.
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(errorNumber, 0);

  DeviceWrite result = printer->Write(kPageBytes);
  EXPECT_EQ(result.errorNumber, error::kDeviceFault);
  // Nothing is taken on a failed write to a queue, so the caller must offer the same bytes again
  // in full. The single copy captured at the end shows that the two failed tries left nothing
  // behind.
  EXPECT_EQ(result.written, 0u);

  cups.Start();
  result = printer->Write(kPageBytes);
  EXPECT_EQ(result.errorNumber, error::kDeviceFault) << "the queue does not exist yet";
  EXPECT_EQ(result.written, 0u);

  cups.AddCaptureQueue("LASER");
  result = printer->Write(kPageBytes);
  EXPECT_EQ(result.errorNumber, 0);
  EXPECT_EQ(result.written, kPageBytes.size());
  ASSERT_EQ(printer->Finish(), 0);
  EXPECT_EQ(cups.WaitForCapture("LASER"), kPageBytes);
  EXPECT_EQ(cups.CompletedJobs("LASER").size(), 1u);
}

TEST(CupsPrinter, NoDefaultIsAFault) {
  CupsScheduler cups;
  // A queue exists but is not the default. The printer must report a fault rather than pick the
  // only queue there is.
  cups.AddCaptureQueue("OFFICE");
  ScopedEnvironment binding("QRV_LPT1", std::nullopt);
  int errorNumber = -1;
  auto printer = OpenPrinter("PRN", "Roster", errorNumber);
  ASSERT_NE(printer, nullptr);
  const DeviceWrite result = printer->Write("x");
  EXPECT_EQ(result.errorNumber, error::kDeviceFault);
  EXPECT_EQ(result.written, 0u);
  EXPECT_EQ(printer->FailureCause(), "no default printer queue");
}

// What keeps a report from the queue is named, one situation after the
// other, on the same printer.
TEST(CupsPrinter, CauseNamesWhatIsWrong) {
  CupsScheduler cups(CupsScheduler::StartMode::kLater);
  ScopedEnvironment binding("QRV_LPT1", "cups:LASER");
  struct Step {
    // Run just before the write of its step. The steps build on each other's scheduler state, so
    // their order can't be changed freely.
    std::function<void()> make;
    const char* cause;  // "" once it prints
  };
  const Step steps[] = {
      {[] {}, "print scheduler not running"},
      {[&] { cups.Start(); }, "no such printer queue: LASER"},
      {[&] {
         cups.AddCaptureQueue("LASER");
         cups.StopQueue("LASER");
       },
       "printer queue LASER stopped"},
      {[&] {
         // The queue is set going again first, so that rejecting jobs is the only thing wrong and
         // the cause can't be the stopped queue of the step before.
         cups.Resume("LASER");
         cups.RejectJobs("LASER");
       },
       "printer queue LASER not accepting jobs"},
      {[&] { cups.Resume("LASER"); }, ""},
  };
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT1", "Roster", errorNumber);
  ASSERT_NE(printer, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.cause);
    step.make();
    const DeviceWrite result = printer->Write(kPageBytes);
    // The write must succeed exactly when the step's cause is empty. The cause is read only after
    // a failure, as it has a meaning to check only then.
    EXPECT_EQ(result.ok(), *step.cause == '\0');
    if (!result.ok()) {
      EXPECT_EQ(printer->FailureCause(), step.cause);
    }
  }
  // Stopped between the last write and the hand-over, the job waits for it.
  cups.StopQueue("LASER");
  // A failed Finish keeps the collected bytes, so calling it again after the queue resumes is
  // enough and no write is repeated. The capture below holds one page although five writes were
  // tried: the four refused ones added nothing.
  EXPECT_EQ(printer->Finish(), error::kDeviceFault);
  EXPECT_EQ(printer->FailureCause(), "printer queue LASER stopped");
  cups.Resume("LASER");
  ASSERT_EQ(printer->Finish(), 0);
  EXPECT_EQ(cups.WaitForCapture("LASER"), kPageBytes);
}

TEST(CupsPrinter, FinishResubmitsJobOnce) {
  CupsScheduler cups;
  cups.AddCaptureQueue("LASER", true);
  ScopedEnvironment binding("QRV_LPT1", std::nullopt);
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT1", "Schedule", errorNumber);
  ASSERT_NE(printer, nullptr);
  ASSERT_TRUE(printer->Write(kPageBytes).ok());
  // Two writes, one job: 42 and 14 bytes must arrive as a single run of 56.
  ASSERT_TRUE(printer->Write("second page\r\n\x0c").ok());

  cups.Stop();
  EXPECT_EQ(printer->Finish(), error::kDeviceFault);
  cups.Start();
  ASSERT_EQ(printer->Finish(), 0);
  EXPECT_EQ(cups.WaitForCapture("LASER"), kPageBytes + "second page\r\n\x0c");
  // Finishing again hands over nothing more.
  EXPECT_EQ(printer->Finish(), 0);
  // One job in all: neither the Finish that failed while the scheduler was down nor the one after
  // success left a job of its own.
  EXPECT_EQ(cups.CompletedJobs("LASER").size(), 1u);
}

// A file-size limit makes a write stop part way, as a printer running out
// of buffer would.
class FileSizeLimit {
 public:
  // The old limit must be read first, since Set builds on it. SIGXFSZ is ignored because its
  // default action ends the process; with it ignored, a write past the limit fails with EFBIG
  // instead and the test can see it.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    Set(bytes);
  }
  // The limit goes back before the handler, so there is no moment at which the small limit is in
  // force and the signal could end the test run.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  void Set(rlim_t bytes) {
    rlimit limit = old_;
    // Only the soft limit is lowered. A process without privileges may raise that again up to the
    // hard limit, which stays as it was; a lowered hard limit could not be taken back by Lift or
    // the destructor.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  void Lift() { ::setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST(DevicePrinter, FailsAsConditions) {
  struct Case {
    const char* binding;
    int expected;
  };
  // /dev/full refuses every write with ENOSPC. Through a printer that becomes "out of paper", a
  // condition the user can put right, under both kinds of binding.
  const Case cases[] = {
      {"file:/dev/full", error::kOutOfPaper},
      {"dev:/dev/full", error::kOutOfPaper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    ScopedEnvironment binding("QRV_LPT2", c.binding);
    int errorNumber = -1;
    auto printer = OpenPrinter("LPT2", "Roster", errorNumber);
    ASSERT_NE(printer, nullptr);
    ASSERT_EQ(errorNumber, 0);
    const DeviceWrite result = printer->Write(kPageBytes);
    EXPECT_EQ(result.errorNumber, c.expected);
    EXPECT_EQ(result.written, 0u);
    EXPECT_TRUE(IsPrinterCondition(result.errorNumber));
    EXPECT_EQ(printer->FailureCause(), "out of paper: /dev/full");
  }
}

TEST(DevicePrinter, ShortWriteThenRest) {
  LeagueFolder folder;
  const fs::path out = folder.path() / "printer.out";
  ScopedEnvironment binding("QRV_LPT3", "file:" + out.string());
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT3", "Roster", errorNumber);
  ASSERT_NE(printer, nullptr);
  // Set only after the open. The limit holds for every file the process writes, so it is kept as
  // short as possible and lifted before the rest is sent.
  FileSizeLimit limit(10);
  DeviceWrite result = printer->Write(kPageBytes);
  EXPECT_EQ(result.errorNumber, error::kDeviceFault);
  // An error and a count above zero come together: 10 of the 42 bytes are in the file although the
  // write failed. A caller that ignored the count and sent everything again would print the first
  // 10 bytes twice.
  ASSERT_EQ(result.written, 10u);
  EXPECT_EQ(printer->FailureCause(), "device fault: " + out.string());
  limit.Lift();
  // The caller, not the printer, skips what was already taken; the printer goes on where the file
  // stands, with 32 bytes to come.
  result = printer->Write(std::string_view(kPageBytes).substr(result.written));
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.written, kPageBytes.size() - 10);
  EXPECT_EQ(printer->Finish(), 0);
  EXPECT_EQ(ReadBytes(out), kPageBytes);
}

TEST(DevicePrinter, RefusesNonPrinters) {
  LeagueFolder folder;
  WriteBytes("REGULAR", "x");
  // Nobody holds the other end of this pipe, so an open for writing that waited for a reader would
  // hang the test here instead of returning an error.
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  fs::create_symlink("REGULAR", "LINK");
  const std::string here = folder.path().string();
  struct Case {
    std::string binding;
    int expected;
  };
  // These targets are turned down at the open, unlike a missing device node, which is only
  // reported at the write. A link has its own number, permission denied; a pipe, a folder, or an
  // ordinary file bound with "dev:" is a bad file mode.
  const Case cases[] = {
      {"dev:" + here + "/REGULAR", error::kBadFileMode},
      {"dev:" + here + "/PIPE", error::kBadFileMode},
      {"file:" + here + "/PIPE", error::kBadFileMode},
      {"file:" + here + "/LINK", error::kPermissionDenied},
      {"file:" + here, error::kBadFileMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    ScopedEnvironment binding("QRV_LPT1", c.binding);
    int errorNumber = -1;
    EXPECT_EQ(OpenPrinter("LPT1", "Roster", errorNumber), nullptr);
    EXPECT_EQ(errorNumber, c.expected);
  }
  EXPECT_EQ(ReadBytes("REGULAR"), "x") << "the link was followed";
}

// A device node that is not there (a USB printer switched off has none) is
// a printer to be switched on: asked about at each write, and printed to
// once it is there.
TEST(DevicePrinter, MissingNodeIsAsked) {
  LeagueFolder folder;
  const std::string node = (folder.path() / "lp0").string();
  ScopedEnvironment binding("QRV_LPT1", "dev:" + node);
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT1", "Roster", errorNumber);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(errorNumber, 0);
  // Two tries, to show that a failure is not remembered as final: each write looks for the node
  // again and gives the same answer while it is missing.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DeviceWrite result = printer->Write(kPageBytes);
    EXPECT_EQ(result.errorNumber, error::kDeviceFault);
    EXPECT_EQ(result.written, 0u);
    EXPECT_EQ(printer->FailureCause(), "device missing: " + node);
  }
  PtyPrinter lp0(node);
  lp0.PlugIn();
  EXPECT_TRUE(printer->Write(kPageBytes).ok());
  EXPECT_EQ(lp0.Received(kPageBytes.size()), kPageBytes);
}

// Unplugged during a report, the old descriptor fails for good; the next
// write opens the node again, finds it gone, and once the printer is back
// the bytes go to the new device.
TEST(DevicePrinter, ReopensAfterUnplug) {
  LeagueFolder folder;
  const std::string node = (folder.path() / "lp0").string();
  PtyPrinter lp0(node);
  lp0.PlugIn();
  ScopedEnvironment binding("QRV_LPT1", "dev:" + node);
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT1", "Roster", errorNumber);
  ASSERT_NE(printer, nullptr);
  ASSERT_TRUE(printer->Write("first\r\n").ok());
  EXPECT_EQ(lp0.Received(7), "first\r\n");

  lp0.Unplug();
  DeviceWrite result = printer->Write("second\r\n");
  EXPECT_EQ(result.errorNumber, error::kDeviceFault);
  EXPECT_EQ(result.written, 0u);
  // Both failed writes return the same error number; only the cause separates the descriptor that
  // went dead under the report from the node that is no longer there.
  EXPECT_EQ(printer->FailureCause(), "device fault: " + node);
  result = printer->Write("second\r\n");
  EXPECT_EQ(result.errorNumber, error::kDeviceFault);
  EXPECT_EQ(printer->FailureCause(), "device missing: " + node);

  lp0.PlugIn();
  result = printer->Write("second\r\n");
  EXPECT_TRUE(result.ok());
  // The 8 bytes that failed twice are taken whole on the new device, so the caller's repeated
  // write loses nothing and needs no new printer object.
  EXPECT_EQ(result.written, 8u);
  EXPECT_EQ(lp0.Received(8), "second\r\n");
}

TEST(DevicePrinter, FilesAndNullTakeAll) {
  LeagueFolder folder;
  WriteBytes("standings.prn", "old and longer than the new bytes");
  // Concerns LPT2 only. STANDINGS.PRN is no device name and goes to a file in the folder whatever
  // is bound.
  ScopedEnvironment binding("QRV_LPT2", "null");
  for (const char* device : {"STANDINGS.PRN", "LPT2"}) {
    SCOPED_TRACE(device);
    int errorNumber = -1;
    auto printer = OpenPrinter(device, "Standings", errorNumber);
    ASSERT_NE(printer, nullptr);
    const DeviceWrite result = printer->Write(kPageBytes);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.written, kPageBytes.size());
    EXPECT_EQ(printer->Finish(), 0);
  }
  // The name found without regard to case, and replaced.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"standings.prn"});
  EXPECT_EQ(ReadBytes("standings.prn"), kPageBytes);
}

// A file standing in for the printer is replaced as a directory entry: a
// hard link of its name to a file elsewhere leaves that file as it was,
// whether the printer is named by the file or bound to it.
TEST(DevicePrinter, HardLinkNotFollowed) {
  LeagueFolder folder;
  fs::create_directory("ELSEWHERE");
  WriteBytes("ELSEWHERE/named", "not the league's");
  WriteBytes("ELSEWHERE/bound", "not the league's either");
  fs::create_hard_link("ELSEWHERE/named", "OUT1");
  fs::create_hard_link("ELSEWHERE/bound", "BOUND.PRN");
  // The binding gives a full path where the other printer is a bare name in the folder, so both
  // ways to reach a file are tried against a hard link.
  ScopedEnvironment binding("QRV_LPT2", "file:" + (folder.path() / "BOUND.PRN").string());
  for (const char* device : {"OUT1", "LPT2"}) {
    SCOPED_TRACE(device);
    int errorNumber = -1;
    auto printer = OpenPrinter(device, "Standings", errorNumber);
    ASSERT_NE(printer, nullptr);
    ASSERT_TRUE(printer->Write(kPageBytes).ok());
    ASSERT_EQ(printer->Finish(), 0);
  }
  EXPECT_EQ(ReadBytes("ELSEWHERE/named"), "not the league's");
  EXPECT_EQ(ReadBytes("ELSEWHERE/bound"), "not the league's either");
  // The count was 2 while OUT1 shared the file. At 1 the name has moved to a new file, which equal
  // contents alone would not prove.
  EXPECT_EQ(fs::hard_link_count("ELSEWHERE/named"), 1u);
  EXPECT_EQ(ReadBytes("OUT1"), kPageBytes);
  EXPECT_EQ(ReadBytes("BOUND.PRN"), kPageBytes);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"BOUND.PRN", "ELSEWHERE", "OUT1"}));
}

TEST(ReportFile, OldStaysUntilFinish) {
  LeagueFolder folder;
  WriteBytes("report.txt", "previous report");
  int errorNumber = -1;
  auto file = OpenReportFile("REPORT.TXT", errorNumber);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(errorNumber, 0);
  ASSERT_TRUE(file->Write(kPageBytes).ok());
  ASSERT_TRUE(file->Write("more\r\n").ok());
  // Checked after two successful writes: until Finish the bytes are in another file, and a reader
  // of the report sees the old one complete.
  EXPECT_EQ(ReadBytes("report.txt"), "previous report");
  ASSERT_EQ(file->Finish(), 0);
  EXPECT_EQ(ReadBytes("report.txt"), kPageBytes + "more\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"report.txt"});
  // Destroying the device drops an unfinished file, so after a successful Finish it must leave the
  // new report alone.
  file.reset();
  EXPECT_EQ(ReadBytes("report.txt"), kPageBytes + "more\r\n");
}

// A report file opened over an old one of that name, the page written.
std::unique_ptr<OutputDevice> PageOver(const char* name, const char* old) {
  WriteBytes(name, old);
  int errorNumber = -1;
  auto file = OpenReportFile(name, errorNumber);
  EXPECT_EQ(errorNumber, 0);
  // The ASSERT macros can't be used in a function that returns a value, so a failed open is passed
  // on as null and each caller asserts on the result.
  if (file) {
    EXPECT_TRUE(file->Write(kPageBytes).ok());
  }
  return file;
}

TEST(ReportFile, DroppedLeavesOldNoTemp) {
  LeagueFolder folder;
  auto file = PageOver("QRVRPT.TMP", "screen report");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(folder.Names().size(), 2u) << "the bytes go to a file beside the old one";
  // Destruction without Finish is how a report is given up: the new file is removed and the old
  // one was never touched.
  file.reset();
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"QRVRPT.TMP"});
  EXPECT_EQ(ReadBytes("QRVRPT.TMP"), "screen report");
}

TEST(ReportFile, LinkReplacedNotFollowed) {
  LeagueFolder folder;
  WriteBytes("ELSEWHERE", "not the league's");
  // A report name that is a link is accepted, where a printer bound with "file:" to a link is
  // refused. Finish gives the name to the new file, so the link goes and its target keeps its
  // bytes.
  fs::create_symlink("ELSEWHERE", "REPORT.TXT");
  int errorNumber = -1;
  auto file = OpenReportFile("REPORT.TXT", errorNumber);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write(kPageBytes).ok());
  ASSERT_EQ(file->Finish(), 0);
  EXPECT_EQ(ReadBytes("ELSEWHERE"), "not the league's");
  EXPECT_FALSE(fs::is_symlink("REPORT.TXT"));
  EXPECT_EQ(ReadBytes("REPORT.TXT"), kPageBytes);
}

// A full disk part-way: the write says how much went in; a report file's
// failure is the disk's (61), a printer file's a condition to put right
// (27, "disk full"), after which the rest follows and the file is whole.
TEST(ReportFile, DiskFullPartWay) {
  struct Case {
    bool printerFile;
    int expected;
    const char* cause;
  };
  const Case cases[] = {{false, error::kDiskFull, ""}, {true, error::kOutOfPaper, "disk full: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printerFile);
    LeagueFolder folder;
    WriteBytes("REPORT.TXT", "previous report");
    int errorNumber = -1;
    auto file = c.printerFile ? OpenPrinter("REPORT.TXT", "Roster", errorNumber)
                              : OpenReportFile("REPORT.TXT", errorNumber);
    ASSERT_NE(file, nullptr);
    {
      // Lets 7 bytes through and then fails with ENOSPC. The inner block ends the fault before the
      // rest is written; left in place, it would still be active for the printer file's second
      // write.
      ScopedFileFault full({FileFault::Step::kWrite, 7, ENOSPC});
      const DeviceWrite result = file->Write(kPageBytes);
      EXPECT_EQ(result.errorNumber, c.expected);
      EXPECT_EQ(result.written, 7u);
      EXPECT_EQ(file->FailureCause(), c.printerFile ? c.cause + std::string("REPORT.TXT") : "");
    }
    EXPECT_EQ(ReadBytes("REPORT.TXT"), "previous report");
    if (c.printerFile) {
      // Picks up at the reported count: 35 bytes follow the first 7. The report file is not
      // carried on after its failure; it is dropped below, and its old contents stay.
      ASSERT_TRUE(file->Write(std::string_view(kPageBytes).substr(7)).ok());
      ASSERT_EQ(file->Finish(), 0);
      EXPECT_EQ(ReadBytes("REPORT.TXT"), kPageBytes);
    }
    file.reset();
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"REPORT.TXT"});
  }
}

// A hand-over that fails leaves the old file and, at once, nothing beside
// it; the failure names the file.
TEST(ReportFile, FailedFinishLeavesOld) {
  for (const FileFault::Step step : {FileFault::Step::kSync, FileFault::Step::kRename}) {
    SCOPED_TRACE(static_cast<int>(step));
    LeagueFolder folder;
    auto file = PageOver("REPORT.TXT", "previous report");
    ASSERT_NE(file, nullptr);
    // Set after PageOver has written the page, so that the failure falls in Finish: once when the
    // bytes are forced to disk, once when the new file takes the name.
    ScopedFileFault fault({step, 0, EIO});
    EXPECT_EQ(file->Finish(), error::kDeviceIo);
    EXPECT_TRUE(file->FailureCause().starts_with("REPORT.TXT: ")) << file->FailureCause();
    // Looked at while the device still exists, so it is Finish itself that removes the new file
    // and not the destructor.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"REPORT.TXT"});
    EXPECT_EQ(ReadBytes("REPORT.TXT"), "previous report");
  }
}

// A read-only report file is kept, as an open for writing would keep it,
// though the folder would let a new file take its name.
TEST(ReportFile, ReadOnlyKeptRefused) {
  LeagueFolder folder;
  WriteBytes("REPORT.TXT", "kept");
  fs::permissions("REPORT.TXT",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // With the folder open to everybody, only the file's own permissions can be the reason for the
  // refusal.
  fs::permissions(folder.path(), fs::perms::all);
  // Run as another user because root is not held back by permission bits. The outcome is passed
  // back as text: "0" for not opened, then the error number.
  const std::string outcome = test::AsNobody([] {
    int errorNumber = -1;
    const bool opened = OpenReportFile("REPORT.TXT", errorNumber) != nullptr;
    return std::to_string(opened) + " " + std::to_string(errorNumber);
  });
  EXPECT_EQ(outcome, "0 " + std::to_string(error::kPermissionDenied));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"REPORT.TXT"});
  EXPECT_EQ(ReadBytes("REPORT.TXT"), "kept");
}

TEST(ReportFile, OutsideFolderRefused) {
  LeagueFolder folder;
  fs::create_directory("SUB");
  for (const char* name : {"SUB/REPORT.TXT", "SUB\\REPORT.TXT", "../REPORT.TXT", "..", "", " "}) {
    int errorNumber = -1;
    EXPECT_EQ(OpenReportFile(name, errorNumber), nullptr) << "\"" << name << "\"";
    EXPECT_EQ(errorNumber, error::kBadFileName) << "\"" << name << "\"";
  }
  // A refused name must be turned down before anything is created: no file appears in the folder
  // or, as checked next, in SUB.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"SUB"});
  EXPECT_TRUE(fs::is_empty("SUB"));
}

}  // namespace
}  // namespace qrv
