/*
 * Runs a private CUPS scheduler for tests, with its own folder, socket, configuration and queues,
 * apart from the system's. The constructor makes the folder, points the environment and libcups at
 * the new socket, writes the configuration and, if asked, starts cupsd. Queues added afterwards
 * use a small backend that writes each job to a file, which the waiting functions read once the
 * queue is idle. Queue commands run as child processes and find the scheduler through the changed
 * environment. Failures go through one function that throws with the ends of the logs, and
 * cleaning up stops cupsd before the folder goes.
 */
#include "support/cups_scheduler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qrv::test {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Bounds starting, stopping and waiting for jobs alike. Two error messages spell out "30 s", so
// change them along with it.
constexpr auto kWaitLimit = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(50);
// Has to name each variable the constructor changes, since only these are saved and put back.
constexpr const char* kEnvironmentTaken[] = {"CUPS_SERVER", "LPDEST", "PRINTER"};
constexpr const char* kCupsLibraryFolder = "/usr/lib/cups";

// Given no arguments a backend names the devices it serves; given a job it
// copies the job's file (or standard input) to the path in its URI. The
// copy is renamed into place so a reader never sees half of it.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Capture"'
  exit 0
fi
out="${DEVICE_URI#capture:}"
if [ -n "$6" ]; then
  cat "$6" > "$out.part" || exit 1
else
  cat > "$out.part" || exit 1
fi
mv "$out.part" "$out"
)";

// A file that cannot be opened gives an empty string, not an error. Fail relies on this when cupsd
// has not written a log yet.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces any earlier content, and throws if the file cannot be opened.
void WriteWhole(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Keeps the end of a log, where the latest messages are. With a count of 2000, a text of 2500
// characters becomes "..." and its last 2000.
std::string Tail(const std::string& text, std::size_t count) {
  return text.size() <= count ? text : "..." + text.substr(text.size() - count);
}

// Searches PATH first, then the usual system folders, because an ordinary user's PATH often lacks
// the sbin folders where cupsd is installed. Returns an empty string when nothing is found, which
// callers must check.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = std::string(path ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin";
  std::istringstream list(folders);
  for (std::string folder; std::getline(list, folder, ':');) {
    // An unset PATH leaves an empty first entry, which must not turn into a path relative to the
    // current folder.
    if (folder.empty()) continue;
    const fs::path candidate = fs::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// Lets a unique_ptr close the connection on each way out, including when Fail throws.
struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};

// Forks and runs the program with its output in `log`; the child only
// makes async-signal-safe calls.
pid_t Spawn(const std::vector<std::string>& command, const std::string& log, bool ownGroup) {
  // The argument array is built before the fork because allocating memory in the child is not
  // async-signal-safe. It points into `command`, which stays alive during the call.
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  // Covers both the parent and a failed fork, which returns -1 for the caller to handle.
  if (pid != 0) return pid;
  if (ownGroup) ::setpgid(0, 0);
  const int in = ::open("/dev/null", O_RDONLY);
  // Output is appended, so a restarted cupsd adds to its earlier log; Run deletes its own log
  // before each command.
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (in >= 0) ::dup2(in, 0);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  ::execv(argv[0], argv.data());
  // Reached only when execv fails. The parent sees exit code 127, and _exit keeps the child from
  // running the parent's exit handlers.
  _exit(127);
}

}  // namespace

// Any failure after the folder exists has to undo what was done, because the destructor does not
// run for an object whose constructor throws. That is why the later steps sit in a try block.
CupsScheduler::CupsScheduler(StartMode mode) {
  std::string pattern = (fs::temp_directory_path() / "qrv-cups-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("CupsScheduler: mkdtemp failed: " + std::string(strerror(errno)));
  }
  folder_ = pattern;
  socketPath_ = folder_ + "/cups.sock";
  // Saved before the first change. An unset variable is stored as nullopt, so it is later unset
  // again and not set to an empty string.
  for (const char* name : kEnvironmentTaken) {
    const char* value = std::getenv(name);
    savedEnvironment_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  ::setenv("CUPS_SERVER", socketPath_.c_str(), 1);
  ::unsetenv("LPDEST");
  ::unsetenv("PRINTER");
  // libcups keeps the server it read first; this makes it read ours.
  cupsSetServer(socketPath_.c_str());
  try {
    // The path needs room for its terminating null, hence >=. On Linux the field has 108 bytes, so
    // 107 characters fit and 108 do not. Under /tmp the path has only 30.
    if (socketPath_.size() >= sizeof(sockaddr_un{}.sun_path)) {
      Fail("the socket path " + socketPath_ + " is too long for a Unix socket (shorten TMPDIR)");
    }
    WriteConfiguration();
    if (mode == StartMode::kNow) Start();
  } catch (...) {
    CleanUp();
    throw;
  }
}

CupsScheduler::~CupsScheduler() { CleanUp(); }

// The order matters: cupsd must be gone before its folder is deleted, and the environment is
// restored before libcups is told to forget our server. remove_all deletes the symbolic links in
// bin but does not follow them, so the system's CUPS files stay.
void CupsScheduler::CleanUp() noexcept {
  Stop();
  for (const auto& [name, value] : savedEnvironment_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  savedEnvironment_.clear();
  cupsSetServer(nullptr);
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

// Builds the folder tree and the two configuration files. cupsd listens only on the private
// socket, and the policy asks for no login, so lpadmin works without a password. Log rotation is
// off (MaxLogSize 0), which keeps all messages in the one file that Fail reads.
void CupsScheduler::WriteConfiguration() {
  const fs::path root(folder_);
  // Checked before anything is linked, so a machine without CUPS gets a hint about what to install
  // instead of a file system error.
  if (!fs::is_directory(kCupsLibraryFolder) || FindProgram("cupsd").empty()) {
    Fail("cupsd or /usr/lib/cups is missing: install cups-daemon and cups-client (tools/setup.sh)");
  }
  // cupsd runs its helpers as lp, which must reach the folders below.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  for (const char* sub :
       {"bin", "bin/backend", "spool", "cache", "state", "tmp", "log", "capture"}) {
    fs::create_directories(root / sub);
  }
  // ServerBin is the system's, with one more backend.
  for (const auto& entry : fs::directory_iterator(kCupsLibraryFolder)) {
    // bin/backend already exists as a real folder, so a link of that name would fail. It has to be
    // a real folder to hold the extra backend beside the links made below.
    if (entry.path().filename() == "backend") continue;
    fs::create_symlink(entry.path(), root / "bin" / entry.path().filename());
  }
  const fs::path systemBackends = fs::path(kCupsLibraryFolder) / "backend";
  if (fs::is_directory(systemBackends)) {
    for (const auto& entry : fs::directory_iterator(systemBackends)) {
      fs::create_symlink(entry.path(), root / "bin/backend" / entry.path().filename());
    }
  }
  const fs::path backend = root / "bin/backend/capture";
  // The file is created without execute permission, which the next step adds.
  WriteWhole(backend, kCaptureBackend);
  // cupsd runs a backend only when neither it nor its folder can be changed
  // by anyone but root.
  fs::permissions(backend, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);

  const bool asRoot = ::geteuid() == 0;
  std::string userLines;
  if (asRoot) {
    // cupsd refuses to run its jobs as root.
    const passwd* lp = ::getpwnam("lp");
    const group* lpGroup = ::getgrnam("lp");
    if (lp == nullptr || lpGroup == nullptr) Fail("there is no user or group lp for cupsd");
    // These are the folders that jobs running as lp need to write to. bin is not among them: it
    // stays with root, as the rule for backends above demands.
    for (const char* sub : {"spool", "cache", "state", "tmp", "capture"}) {
      if (::chown((root / sub).c_str(), lp->pw_uid, lpGroup->gr_gid) != 0) {
        Fail("cannot give " + (root / sub).string() + " to lp: " + strerror(errno));
      }
    }
    userLines = "User lp\nGroup lp\nSystemGroup root\n";
  } else {
    // Without root, cupsd runs as the current user, so no User line is written. SystemGroup gives
    // the user's own group the right to administer the scheduler; if the group has no name, the
    // line is left out.
    const group* own = ::getgrgid(::getegid());
    if (own != nullptr) userLines = "SystemGroup " + std::string(own->gr_name) + "\n";
    fs::permissions(root / "capture", fs::perms::all);
  }

  // Each path points into the private folder, so spool, state and logs do not mix with those of a
  // system scheduler.
  WriteWhole(root / "cups-files.conf",
             userLines +                                         //
                 "ServerRoot " + folder_ + "\n" +                //
                 "ServerBin " + folder_ + "/bin\n" +             //
                 "RequestRoot " + folder_ + "/spool\n" +         //
                 "CacheDir " + folder_ + "/cache\n" +            //
                 "StateDir " + folder_ + "/state\n" +            //
                 "TempDir " + folder_ + "/tmp\n" +               //
                 "ErrorLog " + folder_ + "/log/error_log\n" +    //
                 "AccessLog " + folder_ + "/log/access_log\n" +  //
                 "PageLog " + folder_ + "/log/page_log\n" +      //
                 "Printcap " + folder_ + "/printcap\n");
  // A failed job is aborted rather than stopping the queue, so a waiting
  // test ends; queues are saved at once so they survive a restart.
  WriteWhole(root / "cupsd.conf",
             "LogLevel debug\n"
             "MaxLogSize 0\n"
             "Listen " +
                 socketPath_ +
                 "\n"
                 "Browsing No\n"
                 "WebInterface No\n"
                 "DefaultAuthType None\n"
                 "ErrorPolicy abort-job\n"
                 "DirtyCleanInterval 0\n"
                 "<Location />\n"
                 "  Order allow,deny\n"
                 "  Allow all\n"
                 "</Location>\n"
                 "<Policy default>\n"
                 "  <Limit All>\n"
                 "    Order deny,allow\n"
                 "  </Limit>\n"
                 "</Policy>\n");
}

// Does nothing if cupsd already runs. After a Stop it can be called again and finds the same
// folder, so the queues are still there. The option -f keeps cupsd in the foreground; otherwise it
// would detach and pid_ would no longer be its process.
void CupsScheduler::Start() {
  if (running()) return;
  const std::vector<std::string> command{
      FindProgram("cupsd"),    "-f", "-c",
      folder_ + "/cupsd.conf", "-s", folder_ + "/cups-files.conf"};
  pid_ = Spawn(command, folder_ + "/log/cupsd.out", true);
  // Also here, so the group exists before the child gets to run.
  if (pid_ > 0) ::setpgid(pid_, pid_);
  // setpgid is skipped after a failed fork, so errno still holds the reason for it.
  if (pid_ < 0) {
    pid_ = -1;
    Fail("cannot fork cupsd: " + std::string(strerror(errno)));
  }
  WaitUntilAnswering();
}

// Asks cupsd to end and waits up to 30 seconds before killing the whole group. It returns only
// after waitpid, so no zombie remains and the folder can be deleted.
void CupsScheduler::Stop() noexcept {
  if (!running()) return;
  // cupsd leads a process group of its own, its backends included.
  ::kill(-pid_, SIGTERM);
  const auto deadline = Clock::now() + kWaitLimit;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // Forgetting the pid keeps a later call from signalling an unrelated process that was given the
  // same number.
  pid_ = -1;
}

// Returns once cupsd answers a real request; a socket that merely accepts connections is not
// enough. An attempt is made before the deadline is checked, so at least one takes place.
void CupsScheduler::WaitUntilAnswering() {
  const auto deadline = Clock::now() + kWaitLimit;
  for (;;) {
    int status = 0;
    // Looking for an early exit first reports a bad configuration at once instead of after 30
    // seconds. The status is the raw wait value, so exit code 1 shows as 256.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      Fail("cupsd exited at start (status " + std::to_string(status) + ")");
    }
    std::unique_ptr<http_t, HttpCloser> http(httpConnect2(socketPath_.c_str(), ippPort(), nullptr,
                                                          AF_LOCAL, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                                          1000, nullptr));
    if (http) {
      // cupsDoRequest frees the request itself, so only the response is deleted here. Any response
      // will do, even one that carries an error status.
      ipp_t* response = cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
      if (response != nullptr) {
        ippDelete(response);
        return;
      }
    }
    if (Clock::now() > deadline) Fail("cupsd did not answer on " + socketPath_ + " within 30 s");
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Runs a client command to its end and throws unless it exits with 0. The command must have at
// least one word. There is no time limit on the wait.
void CupsScheduler::Run(const std::vector<std::string>& command) {
  std::vector<std::string> resolved = command;
  // execv does not search PATH, so the full path is needed. The message below still shows the
  // command as the caller gave it.
  resolved[0] = FindProgram(command[0]);
  if (resolved[0].empty()) Fail(command[0] + " is missing: install cups-client (tools/setup.sh)");
  const std::string log = folder_ + "/log/command.out";
  std::error_code ignored;
  fs::remove(log, ignored);
  const pid_t pid = Spawn(resolved, log, false);
  int status = 0;
  // A command killed by a signal counts as failed too. If execv itself failed, the status shown is
  // 32512, which is 127 times 256.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::string line;
    for (const std::string& word : command) line += word + " ";
    Fail(line + "failed (status " + std::to_string(status) + "): " + ReadWhole(log));
  }
}

// The part of the URI before the colon selects the backend of that name; the backend strips it and
// writes to the rest. With -E after -p, the queue is enabled and accepts jobs at once.
void CupsScheduler::AddCaptureQueue(const std::string& name, bool makeDefault) {
  if (!running()) Fail("AddCaptureQueue(" + name + ") needs the scheduler running");
  Run({"lpadmin", "-p", name, "-E", "-v", "capture:" + CapturePath(name)});
  if (makeDefault) Run({"lpadmin", "-d", name});
}

// New jobs are still accepted but wait in the queue. They count as active, so WaitUntilIdle would
// run into its time limit until Resume is called.
void CupsScheduler::StopQueue(const std::string& name) { Run({"cupsdisable", name}); }

// Refuses new jobs only; those already queued are still processed.
void CupsScheduler::RejectJobs(const std::string& name) { Run({"cupsreject", name}); }

// Undoes both StopQueue and RejectJobs, whichever was used.
void CupsScheduler::Resume(const std::string& name) {
  Run({"cupsenable", name});
  Run({"cupsaccept", name});
}

// One file per queue, not per job: each new job replaces the capture of the one before.
std::string CupsScheduler::CapturePath(const std::string& name) const {
  return folder_ + "/capture/" + name + ".out";
}

// Polls until the queue has no active jobs. A queue that never got a job is idle at once, so
// submit the job before calling this.
void CupsScheduler::WaitUntilIdle(const std::string& name) {
  const auto deadline = Clock::now() + kWaitLimit;
  for (;;) {
    std::unique_ptr<http_t, HttpCloser> http(httpConnect2(socketPath_.c_str(), ippPort(), nullptr,
                                                          AF_LOCAL, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                                          5000, nullptr));
    if (!http) Fail("cupsd does not answer on " + socketPath_);
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, not just the caller's.
    const int active = cupsGetJobs2(http.get(), &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    // Freed before the checks, since Fail throws. A count of -1 signals an error and is passed on
    // as 0.
    cupsFreeJobs(active > 0 ? active : 0, jobs);
    if (active < 0) Fail("listing the jobs of " + name + ": " + cupsLastErrorString());
    if (active == 0) return;
    if (Clock::now() > deadline) {
      Fail(std::to_string(active) + " job(s) of " + name + " still active after 30 s");
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The backend renames its file into place before it exits, so once the queue is idle the capture
// is complete. If several jobs were sent, this is the last one written.
std::string CupsScheduler::WaitForCapture(const std::string& name) {
  WaitUntilIdle(name);
  const fs::path capture = CapturePath(name);
  if (!fs::exists(capture)) {
    std::string states;
    // The states are IPP numbers, for example 9 for completed and 8 for aborted, which tells a job
    // that failed from one that wrote nothing.
    for (const Job& job : CompletedJobs(name)) {
      states += " \"" + job.title + "\" state " + std::to_string(job.state);
    }
    Fail("queue " + name + " captured nothing; its finished jobs:" + states);
  }
  return ReadWhole(capture);
}

// Lists jobs that have ended in any way, aborted and cancelled ones included, so callers must look
// at the state.
std::vector<CupsScheduler::Job> CupsScheduler::CompletedJobs(const std::string& name) {
  std::unique_ptr<http_t, HttpCloser> http(httpConnect2(socketPath_.c_str(), ippPort(), nullptr,
                                                        AF_LOCAL, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                                        5000, nullptr));
  if (!http) Fail("cupsd does not answer on " + socketPath_);
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(http.get(), &jobs, name.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
  if (count < 0) Fail("listing the jobs of " + name + ": " + cupsLastErrorString());
  std::vector<Job> result;
  for (int i = 0; i < count; ++i) {
    // The texts are copied before cupsFreeJobs releases them. A null title or format becomes an
    // empty string, because std::string cannot be built from a null pointer.
    result.push_back({jobs[i].title ? jobs[i].title : "", jobs[i].format ? jobs[i].format : "",
                      static_cast<int>(jobs[i].state)});
  }
  cupsFreeJobs(count, jobs);
  return result;
}

// Always throws, and callers rely on that by going on without a return. The log ends are copied
// into the message here, while the folder still exists; CleanUp deletes it afterwards.
void CupsScheduler::Fail(const std::string& what) const {
  const fs::path root(folder_);
  throw std::runtime_error("private CUPS scheduler in " + folder_ + ": " + what +
                           "\n--- cupsd output ---\n" +
                           Tail(ReadWhole(root / "log/cupsd.out"), 2000) + "\n--- error_log ---\n" +
                           Tail(ReadWhole(root / "log/error_log"), 4000));
}

}  // namespace qrv::test
