#pragma once
// A private CUPS scheduler for one test: its own folder, configuration and
// Unix socket (no network port, so tests may run side by side), and raw
// queues whose jobs land byte for byte in a capture file.
//
// While it exists, CUPS_SERVER names its socket (for libcups and the lp
// tools alike) and LPDEST/PRINTER are cleared, so "the default destination"
// is the one the test chose. Every failure throws std::runtime_error with
// the scheduler's own log attached, which fails the test that made it.
//
//   CupsScheduler cups;                        // started and answering
//   cups.AddCaptureQueue("LASER", true);       // raw queue, made default
//   ... print to the default destination ...
//   EXPECT_EQ(cups.WaitForCapture("LASER"), expectedBytes);
//   EXPECT_EQ(cups.CompletedJobs("LASER").size(), 1u);

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qrv::test {

class CupsScheduler {
 public:
  enum class StartMode { kNow, kLater };

  struct Job {
    std::string title;
    std::string format;  // the document format, e.g. CUPS_FORMAT_RAW
    int state = 0;       // ipp_jstate_t
  };

  explicit CupsScheduler(StartMode mode = StartMode::kNow);
  ~CupsScheduler();
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  // Starts cupsd and waits (bounded) until it answers. The configuration
  // and queues made before a Stop are kept.
  void Start();
  // Stops cupsd and waits for it to exit; the socket goes away with it.
  void Stop() noexcept;
  bool running() const { return pid_ > 0; }

  // The socket CUPS_SERVER names, from construction on (also before Start).
  const std::string& socketPath() const { return socketPath_; }

  // A raw queue (no driver) whose every job overwrites its capture file.
  void AddCaptureQueue(const std::string& name, bool makeDefault = false);
  // Stops a queue (it holds its jobs), or has it refuse new jobs, as
  // cupsdisable and cupsreject do; Resume undoes both.
  void StopQueue(const std::string& name);
  void RejectJobs(const std::string& name);
  void Resume(const std::string& name);
  // The capture file of a queue.
  std::string CapturePath(const std::string& name) const;
  // Waits (bounded) until the queue has no active job, then returns what
  // the last job delivered.
  std::string WaitForCapture(const std::string& name);
  // Jobs of the queue that are over (completed, cancelled or aborted).
  std::vector<Job> CompletedJobs(const std::string& name);

 private:
  void WriteConfiguration();
  void WaitUntilAnswering();
  void WaitUntilIdle(const std::string& name);
  void Run(const std::vector<std::string>& command);
  [[noreturn]] void Fail(const std::string& what) const;
  void CleanUp() noexcept;

  std::string folder_;
  std::string socketPath_;
  pid_t pid_ = -1;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

}  // namespace qrv::test
