// Times the file viewer on generated files of 1 MiB, 100 MiB and (with
// room in the temporary folder) 1 GiB, as text lines and as one line with no
// line ends: the first window, PgDn, PgUp and Up from the end, Ctrl-End and
// a jump through the scroll bar to the middle, each operation timed by
// itself over many rounds (the median). Then the same file is shown in a
// pseudo-terminal by our viewer on the terminal console (this program
// started again as "bench_fileview view FILE") and by `less`: the first
// screen from the process start, the end (Ctrl-End / G), the next page
// (PgDn / space) and the middle (the scroll bar / "50%") from the keys
// typed, each to the last byte the program wrote, with our time over
// less's. Last, a button held 100 ms on the last text row: the lines it
// crossed and the bytes it sent. The per-key times should not grow with the
// file size. With the argument "headless" only the first table is measured.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless_console.h"
#include "terminal/pseudo_terminal.h"
#include "terminal/terminal_console.h"
#include "ui/fileview.h"
#include "ui/ui_modules.h"

namespace {

using Clock = std::chrono::steady_clock;
using qrv::ExtKey;
namespace scan = qrv::scan;

void Generate(const std::filesystem::path& path, std::uint64_t size, bool lineEnds) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string chunk;
  std::uint64_t line = 0;
  char text[96];
  std::uint64_t written = 0;
  while (written < size) {
    chunk.clear();
    while (chunk.size() < (1 << 20)) {
      ++line;
      const int n = std::snprintf(
          text, sizeof text, "%010llu  Week %2llu  Team %02llu  %s%s",
          static_cast<unsigned long long>(line), static_cast<unsigned long long>(line % 20 + 1),
          static_cast<unsigned long long>(line % 16 + 1),
          line % 3 ? "Touchdown pass, 42 yards" : "Field goal", lineEnds ? "\r\n" : "  ");
      chunk.append(text, static_cast<std::size_t>(n));
    }
    const std::uint64_t take = std::min<std::uint64_t>(chunk.size(), size - written);
    out.write(chunk.data(), static_cast<std::streamsize>(take));
    written += take;
  }
}

// Resets the peak resident size so each file's figure is its own.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
long PeakMemoryKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Of the measurements taken (0: nothing came back).
double Median(std::vector<double> values) {
  std::erase(values, 0.0);
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Notes the moment each scripted event is handed to the viewer: the time
// between two of them is what the viewer did with the first.
class StampingConsole : public qrv::HeadlessConsole {
 public:
  std::vector<Clock::time_point> stamps;

 protected:
  void Pump(int timeoutMs) override {
    if (ScriptLeft() > 0) stamps.push_back(Clock::now());
    HeadlessConsole::Pump(timeoutMs);
  }
};

void ReportWindow(qrv::ScreenContext& context) {
  context.windowTop = 1;
  context.windowLeft = 1;
  context.windowBottom = 24;
  context.windowRight = 80;
  context.viewMode = 1;
  context.sidewaysStep = 1;
}

const std::vector<std::string> kEscOnly = {std::string(1, '\x1b')};

// One viewing with a fresh viewer (Esc appended): the time to the first
// window, and the stamps of the events.
struct Viewing {
  double first;
  std::vector<Clock::time_point> stamps;
};
Viewing View(const std::string& file, void (*script)(qrv::HeadlessConsole&)) {
  StampingConsole console;
  qrv::ScreenContext context;
  qrv::UIINIT(console, context);
  ReportWindow(context);
  script(console);
  console.Keys({qrv::EscKey()});
  qrv::FileViewer viewer;
  const auto start = Clock::now();
  qrv::FILEVIEW(console, viewer, context, file, kEscOnly);
  return {Seconds(start, console.stamps.front()), std::move(console.stamps)};
}

constexpr int kRounds = 15;
constexpr int kKeys = 100;

struct Figures {
  double first = 0, pgDn = 0, pgUp = 0, up = 0, end = 0, middle = 0;
};

// Each key's own time: the gaps between consecutive stamps from `from` on,
// the last one (Esc) excluded.
void Gaps(const Viewing& v, std::size_t from, std::vector<double>& into) {
  for (std::size_t i = from; i + 1 < v.stamps.size(); ++i) {
    into.push_back(Seconds(v.stamps[i], v.stamps[i + 1]));
  }
}

Figures Headless(const std::string& file) {
  std::vector<double> first, down, up, line, end, middle;
  for (int round = 0; round < kRounds; ++round) {
    const Viewing e = View(file, [](qrv::HeadlessConsole& c) { c.Keys({ExtKey(scan::kCtrlEnd)}); });
    first.push_back(e.first);
    end.push_back(Seconds(e.stamps[0], e.stamps[1]));
    Gaps(View(file,
              [](qrv::HeadlessConsole& c) {
                for (int i = 0; i < kKeys; ++i) c.Keys({ExtKey(scan::kPgDn)});
              }),
         0, down);
    Gaps(View(file,
              [](qrv::HeadlessConsole& c) {
                c.Keys({ExtKey(scan::kCtrlEnd)});
                for (int i = 0; i < kKeys; ++i) c.Keys({ExtKey(scan::kPgUp)});
              }),
         1, up);
    Gaps(View(file,
              [](qrv::HeadlessConsole& c) {
                c.Keys({ExtKey(scan::kCtrlEnd)});
                for (int i = 0; i < kKeys; ++i) c.Keys({ExtKey(scan::kUp)});
              }),
         1, line);
    // A click on the middle of the scroll bar's track: press and release,
    // then the redrawn window.
    const Viewing m = View(file, [](qrv::HeadlessConsole& c) { c.Click(12, 80); });
    middle.push_back(Seconds(m.stamps[0], m.stamps.back()));
  }
  return {Median(first), Median(down), Median(up), Median(line), Median(end), Median(middle)};
}

// A program that has not answered a key in this long is not waited for any
// more: its figure is shown as at least this.
constexpr std::chrono::milliseconds kGiveUp{10000};
constexpr double kGiveUpSeconds = 10;

// Waits until the terminal has been quiet for a while; the time from
// `start` to the last byte that came (0 when none came).
// Waits at most `patience` for the first byte.
double Response(qrv::PseudoTerminal& pty, Clock::time_point start, std::uint64_t before,
                std::chrono::milliseconds patience) {
  std::uint64_t seen = before;
  Clock::time_point last = start;
  const auto quiet = std::chrono::milliseconds(60);
  for (auto now = Clock::now(); now - last < quiet || seen == before; now = Clock::now()) {
    // A key that changes nothing on the screen writes nothing.
    if (seen == before && now - start > patience) break;
    if (now - start > kGiveUp) break;
    const std::uint64_t bytes = pty.BytesRead();
    if (bytes != seen) {
      seen = bytes;
      last = now;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return seen == before ? 0 : Seconds(start, last);
}

double Timed(qrv::PseudoTerminal& pty, const std::string& keys,
             std::chrono::milliseconds patience = kGiveUp) {
  const std::uint64_t before = pty.BytesRead();
  const auto start = Clock::now();
  pty.Type(keys);
  return Response(pty, start, before, patience);
}

// A program in the pseudo-terminal answering keys: `less`, or our viewer on
// the terminal console in a thread of its own.
struct Keys {
  std::string end, pgDn, middle, home, quit;
};
const Keys kLessKeys{"G", " ", "50%", "g", "q"};
// Ctrl-End, PgDn, a click on the middle of the scroll bar's track, Ctrl-Home.
const Keys kOurKeys{"\x1b[1;5F", "\x1b[6~", "\x1b[<0;80;12M\x1b[<0;80;12m", "\x1b[1;5H", "\x1b"};

Figures InTerminal(const Keys& keys,
                   const std::function<Clock::time_point(qrv::PseudoTerminal&)>& start,
                   const std::function<void(qrv::PseudoTerminal&, bool)>& stop) {
  std::vector<double> first, end, down, middle;
  const auto nothing = std::chrono::milliseconds(500);
  bool gaveUp = false;
  // A measured key that got no answer in time counts as kGiveUpSeconds and
  // ends the measuring of this program on this file.
  auto measure = [&](qrv::PseudoTerminal& pty, const std::string& k, std::vector<double>& into,
                     std::chrono::milliseconds patience = kGiveUp) {
    const double t = Timed(pty, k, patience);
    if (t <= 0 && patience < kGiveUp) return;  // nothing left to page to
    into.push_back(t > 0 ? t : kGiveUpSeconds);
    gaveUp = gaveUp || t <= 0 || t >= kGiveUpSeconds;
  };
  for (int round = 0; round < 5 && !gaveUp; ++round) {
    qrv::PseudoTerminal pty;
    const auto begin = start(pty);
    first.push_back(Response(pty, begin, 0, kGiveUp));
    for (int i = 0; i < 5 && !gaveUp; ++i) {
      // From the top each time: at the end already, the key changes nothing.
      if (i > 0) Timed(pty, keys.home, nothing);
      measure(pty, keys.end, end);
      if (!gaveUp) Timed(pty, keys.home, nothing);
      if (!gaveUp) measure(pty, keys.middle, middle);
      if (!gaveUp) Timed(pty, keys.home, nothing);
      for (int k = 0; k < 4 && !gaveUp; ++k) measure(pty, keys.pgDn, down, nothing);
    }
    pty.Type(keys.quit);
    stop(pty, gaveUp);
  }
  return {Median(first), Median(down), 0, 0, Median(end), Median(middle)};
}

// A program started in the pseudo-terminal as its only terminal: the
// clock starts before the fork, so the figures hold the program's whole
// start (exec, libraries, terminal set-up) on either side.
struct Started {
  pid_t child = -1;

  Clock::time_point Start(qrv::PseudoTerminal& pty, const std::vector<std::string>& args) {
    const auto begin = Clock::now();
    child = pty.Fork();
    if (child == 0) {
      pty.TakeAsTerminal();
      setenv("TERM", "xterm-256color", 1);
      setenv("LESSHISTFILE", "-", 1);
      unsetenv("LESS");
      unsetenv("LESSOPEN");
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return begin;
  }

  void Stop(bool busy) {
    if (busy) kill(child, SIGKILL);  // still at work on the key it was given
    int status = 0;
    waitpid(child, &status, 0);
  }
};

Figures InProcess(const Keys& keys, const std::vector<std::string>& args) {
  Started program;
  return InTerminal(
      keys, [&](qrv::PseudoTerminal& pty) { return program.Start(pty, args); },
      [&](qrv::PseudoTerminal&, bool busy) { program.Stop(busy); });
}

Figures Less(const std::string& file) { return InProcess(kLessKeys, {"less", file}); }

// Our viewer as a program of its own: this benchmark started again with
// "view FILE" (ViewFile below).
Figures Ours(const std::string& file) {
  return InProcess(kOurKeys, {std::filesystem::canonical("/proc/self/exe").string(), "view", file});
}

// The viewer over the whole screen on the terminal console, as a report
// is shown, until Esc.
int ViewFile(const std::string& file) {
  std::string error;
  const std::unique_ptr<qrv::Console> console = qrv::OpenTerminalConsole(error);
  if (!console) {
    std::fprintf(stderr, "bench_fileview: %s\n", error.c_str());
    return 1;
  }
  qrv::ScreenContext context;
  qrv::UIINIT(*console, context);
  ReportWindow(context);
  qrv::FileViewer viewer;
  qrv::FILEVIEW(*console, viewer, context, file, kEscOnly);
  return 0;
}

// A button held 100 ms on the last text row of our viewer in the terminal:
// the lines it crossed and the bytes sent meanwhile.
std::pair<std::uint64_t, std::uint64_t> HeldScroll(const std::string& file) {
  setenv("TERM", "xterm-256color", 1);
  qrv::PseudoTerminal pty;
  std::string error;
  auto console = qrv::OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
  qrv::ScreenContext context;
  qrv::UIINIT(*console, context);
  ReportWindow(context);
  qrv::FileViewer viewer;
  std::thread thread([&] { qrv::FILEVIEW(*console, viewer, context, file, kEscOnly); });
  pty.WaitQuiet();
  const std::uint64_t before = pty.BytesRead();
  pty.Type("\x1b[<0;10;23M");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  pty.Type("\x1b[<0;10;23m");
  pty.WaitQuiet();
  const std::uint64_t sent = pty.BytesRead() - before;
  pty.Type("\x1b");
  thread.join();
  const std::uint64_t top = viewer.topPosition();
  console.reset();
  // The lines above the new top.
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes(static_cast<std::size_t>(top));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return {static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n')), sent};
}

bool RoomFor(const std::filesystem::path& folder, std::uint64_t size) {
  struct statvfs fs {};
  if (statvfs(folder.c_str(), &fs) != 0) return false;
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize > size + (256ull << 20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "view") return ViewFile(argv[2]);
  // "headless": only the first table, for a quick look after a change.
  const bool headlessOnly = argc > 1 && std::string(argv[1]) == "headless";
  const bool haveLess = std::system("command -v less >/dev/null 2>&1") == 0;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::vector<std::pair<const char*, std::uint64_t>> sizes = {
      {"1 MiB", 1ull << 20}, {"100 MiB", 100ull << 20}, {"1 GiB", 1ull << 30}};
  std::printf("Headless (no terminal), median of %d rounds (keys: %d a round)\n", kRounds, kKeys);
  std::printf("%-18s %10s %9s %9s %9s %9s %9s %9s\n", "file", "first(ms)", "PgDn(us)", "PgUp(us)",
              "Up(us)", "CEnd(us)", "mid(us)", "peak KiB");
  struct Row {
    std::string label;
    Figures ours, less;
    std::pair<std::uint64_t, std::uint64_t> held;
  };
  std::vector<Row> rows;
  for (const auto& [label, size] : sizes) {
    if (!RoomFor(folder, size)) {
      std::printf("%-18s skipped: not enough room in %s\n", label, folder.c_str());
      continue;
    }
    for (const bool lineEnds : {true, false}) {
      const std::filesystem::path path = folder / ("qrv_view_bench_" + std::to_string(getpid()));
      Generate(path, size, lineEnds);
      const std::string name = std::string(label) + (lineEnds ? " lines" : " no ends");
      ResetPeakMemory();
      const Figures f = Headless(path);
      const long peak = PeakMemoryKiB();
      std::printf("%-18s %10.3f %9.2f %9.2f %9.2f %9.2f %9.2f %9ld\n", name.c_str(), f.first * 1e3,
                  f.pgDn * 1e6, f.pgUp * 1e6, f.up * 1e6, f.end * 1e6, f.middle * 1e6, peak);
      std::fflush(stdout);
      if (headlessOnly) {
        std::filesystem::remove(path);
        continue;
      }
      Row row{name,
              Ours(path),
              {},
              lineEnds ? HeldScroll(path) : std::pair<std::uint64_t, std::uint64_t>{}};
      if (haveLess) row.less = Less(path);
      rows.push_back(row);
      std::filesystem::remove(path);
    }
  }
  if (headlessOnly) return 0;
  std::printf("\nIn a pseudo-terminal, keys typed to the last byte written (ms), ours / less\n");
  if (!haveLess) std::printf("(less is not installed: tools/setup.sh installs it)\n");
  std::printf("%-18s %21s %21s %21s %21s\n", "file", "first screen", "end (G)", "PgDn (space)",
              "middle (50%)");
  auto cell = [&](double ours, double less) {
    if (!haveLess || less <= 0) return std::printf(" %6.2f %14s", ours * 1e3, "");
    // At least kGiveUpSeconds: less did not answer in that time.
    const char* atLeast = less >= kGiveUpSeconds ? ">" : " ";
    return std::printf(" %6.2f/%s%-7.2f %4.2f", ours * 1e3, atLeast, less * 1e3, ours / less);
  };
  for (const Row& r : rows) {
    std::printf("%-18s", r.label.c_str());
    cell(r.ours.first, r.less.first);
    cell(r.ours.end, r.less.end);
    cell(r.ours.pgDn, r.less.pgDn);
    cell(r.ours.middle, r.less.middle);
    std::printf("\n");
  }
  std::printf("\nA button held 100 ms on the last text row (terminal)\n");
  for (const Row& r : rows) {
    if (r.held.second == 0) continue;
    std::printf("%-18s %6llu lines %9llu bytes\n", r.label.c_str(),
                static_cast<unsigned long long>(r.held.first),
                static_cast<unsigned long long>(r.held.second));
  }
  return 0;
}
