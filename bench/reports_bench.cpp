// The report programs as a commissioner meets them, in a pseudo-terminal:
//
// - a long Transaction report (99,998 log records) and a long Notes report
//   (a 10 MB note file) written to a file: QRVRPT's run minus a run that
//   opens its menu and leaves, against `cat` writing the same output to a
//   file (process start included on both sides);
// - QRVRPT and QRVUTL from the process start to their first frame, against
//   `less` from its process start to its first screen of a 26-line file.
//
// Each figure is the median of the rounds, ours and the baseline taken in
// turn in the same run. The programs come from this program's folder; a
// stand-in QRV beside a copy of them ends each run where the real one would
// show its menu again.
//
//   bench_reports [ROUNDS]

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/handoff.h"
#include "terminal/pseudo_terminal.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kGiveUp = std::chrono::seconds(60);

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

fs::path ProgramFolder() { return fs::canonical("/proc/self/exe").parent_path(); }

// A running program on the slave side of a fresh pseudo-terminal.
struct Run {
  qrv::PseudoTerminal pty;
  pid_t child = -1;
  Clock::time_point start;

  Run(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder) {
    start = Clock::now();
    child = pty.Fork();
    if (child == 0) {
      pty.TakeAsTerminal();
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("LESSHISTFILE", "-", 1);
      unsetenv("LESS");
      unsetenv("LESSOPEN");
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
  }

  // The moment the text was first on the terminal; false on giving up.
  bool WaitFor(const std::string& text, Clock::time_point* seen = nullptr) {
    for (;;) {
      if (pty.Output().find(text) != std::string::npos) {
        if (seen) *seen = Clock::now();
        return true;
      }
      if (Clock::now() - start > kGiveUp) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }

  // The step's answer has come when the text shows; the terminal's bytes
  // so far are dropped so the next wait sees only what follows.
  bool Answer(const std::string& waitFor, const std::string& keys) {
    if (!WaitFor(waitFor)) return false;
    pty.Take();
    pty.Type(keys);
    return true;
  }

  double Finish() {
    int status = 0;
    waitpid(child, &status, 0);
    return Seconds(start, Clock::now());
  }

  void Kill() {
    kill(child, SIGKILL);
    Finish();
  }
};

// A league folder from the demo league, with the programs copied beside a
// stand-in QRV that ends the chain.
struct League {
  fs::path root;
  fs::path folder;
  fs::path bin;

  League() {
    char pattern[] = "/tmp/qrvbench.XXXXXX";
    root = mkdtemp(pattern);
    folder = root / "league";
    bin = root / "bin";
    fs::create_directories(folder);
    fs::create_directories(bin);
    const fs::path here = ProgramFolder();
    const std::string build = (here / "make_demo_league").string() + " " +
                              QRV_SOURCE_DIR "/assets/demo_league.txt " + folder.string();
    if (std::system((build + " >/dev/null").c_str()) != 0) {
      std::fprintf(stderr, "make_demo_league failed\n");
      std::exit(1);
    }
    for (const char* program : {"QRVRPT", "QRVUTL"}) {
      fs::copy_file(here / program, bin / program);
    }
    std::ofstream stub(bin / "QRV");
    stub << "#!/bin/sh\nexit 0\n";
    stub.close();
    fs::permissions(bin / "QRV", fs::perms::owner_all);
  }
  ~League() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void HandOff(int menuItem) const {
    qrv::HandOff h;
    h.screenSegment = -18432;
    h.menuItem = static_cast<std::int16_t>(menuItem);
    h.monochrome = "N";
    h.bannerText = "Bench";
    h.setupStamp = "S";
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    qrv::WriteHandOff(h);
    fs::current_path(previous);
  }
};

void WriteLog(const fs::path& path, int records) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(records + 1) * 128);
  char header[6];
  std::snprintf(header, sizeof header, "%05d", records + 1);
  bytes += std::string(header) + std::string(123, ' ');
  for (int n = 0; n < records; ++n) {
    char record[129];
    std::snprintf(record, sizeof record, "%2d%2d%-50s%5s%c%-50s%18s", 1 + n % 8, 1 + n % 17,
                  ("Added Player " + std::to_string(n) + ", WR MIN").c_str(), "10.00",
                  n % 3 ? 'N' : 'Y', n % 5 ? "" : "a note on the second line", "");
    bytes.append(record, 128);
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteNote(const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string line;
  for (std::size_t n = 0, written = 0; written < bytes; ++n) {
    line =
        "Note line " + std::to_string(n) + " of the commissioner's long note, kept as typed.\r\n";
    out << line;
    written += line.size();
  }
}

double Cat(const fs::path& from, const fs::path& to) {
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    execlp("cat", "cat", from.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return Seconds(start, Clock::now());
}

const std::string kReportsTitle = "Reports";

// QRVRPT opened on its menu and left at once.
double MenuOnly(const League& league) {
  league.HandOff(0);
  Run run(league.bin / "QRVRPT", {}, league.folder);
  if (!run.Answer(kReportsTitle, "\x1b")) {
    run.Kill();
    return -1;
  }
  return run.Finish();
}

// QRVRPT opened on a report's menu item, its questions answered in turn,
// then left from the menu it comes back to.
double Report(const League& league, int item,
              const std::vector<std::pair<std::string, std::string>>& steps) {
  league.HandOff(item);
  Run run(league.bin / "QRVRPT", {}, league.folder);
  for (const auto& [waitFor, keys] : steps) {
    if (!run.Answer(waitFor, keys)) {
      run.Kill();
      return -1;
    }
  }
  if (!run.Answer(kReportsTitle, "\x1b")) {
    run.Kill();
    return -1;
  }
  return run.Finish();
}

// To a file named OUT.TXT, one copy.
// Each step waits for a word of the prompt (words only: a terminal may be
// sent a cursor move instead of a blank that is already there).
const std::vector<std::pair<std::string, std::string>> kToFile = {
    {"[F]", "F\r"}, {"valid", "OUT.TXT\r"}, {"copies", "\r"}, {"printed.", "\r"}};

struct Pair {
  std::vector<double> ours, baseline;
};

void Print(const char* what, const Pair& p) {
  const double ours = Median(p.ours), base = Median(p.baseline);
  std::printf("%-44s %9.2f ms %9.2f ms %7.2fx\n", what, ours * 1e3, base * 1e3,
              base > 0 ? ours / base : 0);
}

double FirstFrame(const fs::path& program, const std::vector<std::string>& args,
                  const fs::path& folder, const std::string& text) {
  Run run(program, args, folder);
  Clock::time_point seen;
  const bool shown = run.WaitFor(text, &seen);
  run.Kill();
  return shown ? Seconds(run.start, seen) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  League league;
  WriteLog(league.folder / "QRVLOG.DAT", 99998);
  // The only note file, so the pick list opens on it.
  for (const auto& entry : fs::directory_iterator(league.folder)) {
    if (entry.path().extension() == ".NOT") fs::remove(entry.path());
  }
  WriteNote(league.folder / "LONG.NOT", 10u << 20);
  {
    std::ofstream short_file(league.folder / "SHORT.TXT");
    for (int n = 1; n <= 26; ++n) short_file << "line " << n << "\n";
  }

  // Transaction report: all teams, all weeks. Notes report: the note file
  // typed by name.
  const auto transactionSteps = [] {
    std::vector<std::pair<std::string, std::string>> steps = {{"teams.", "0\r"}, {"weeks.", "0\r"}};
    steps.insert(steps.end(), kToFile.begin(), kToFile.end());
    return steps;
  }();
  const auto notesSteps = [] {
    std::vector<std::pair<std::string, std::string>> steps = {{"LONG.NOT", "\r"}};
    steps.insert(steps.end(), kToFile.begin(), kToFile.end());
    return steps;
  }();

  Pair transactions, notes, reportsStart, utilitiesStart;
  for (int round = 0; round < rounds; ++round) {
    const double menu = MenuOnly(league);
    const double t = Report(league, 5, transactionSteps);
    if (menu > 0 && t > 0) {
      transactions.ours.push_back(t - menu);
      transactions.baseline.push_back(Cat(league.folder / "OUT.TXT", league.root / "COPY.TXT"));
    }
    const double n = Report(league, 9, notesSteps);
    if (menu > 0 && n > 0) {
      notes.ours.push_back(n - menu);
      notes.baseline.push_back(Cat(league.folder / "LONG.NOT", league.root / "COPY.TXT"));
    }
    const fs::path less = "/usr/bin/less";
    league.HandOff(0);
    reportsStart.ours.push_back(
        FirstFrame(league.bin / "QRVRPT", {}, league.folder, kReportsTitle));
    reportsStart.baseline.push_back(FirstFrame(less, {"SHORT.TXT"}, league.folder, "line 24"));
    league.HandOff(0);
    utilitiesStart.ours.push_back(
        FirstFrame(league.bin / "QRVUTL", {}, league.folder, "Utilities"));
    utilitiesStart.baseline.push_back(FirstFrame(less, {"SHORT.TXT"}, league.folder, "line 24"));
  }
  std::printf("%-44s %12s %12s %8s\n", "measure (median)", "ours", "baseline", "ratio");
  Print("Transaction report, 99,998 records (vs cat)", transactions);
  Print("Notes report, 10 MB note (vs cat)", notes);
  Print("QRVRPT start to first frame (vs less)", reportsStart);
  Print("QRVUTL start to first frame (vs less)", utilitiesStart);
  if (transactions.ours.empty() || notes.ours.empty()) {
    std::fprintf(stderr, "a report run did not finish (see the steps in reports_bench.cpp)\n");
    return 1;
  }
  return 0;
}
