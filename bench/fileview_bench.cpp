// Times the file viewer on generated text files of 1 MiB, 100 MiB and
// 1 GiB: the first window, PgDn from the start, PgUp from the end, and a
// jump through the scroll bar to the middle; with the peak memory of each.
// The per-key times should not grow with the file size.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "ui/fileview.h"
#include "ui/ui_modules.h"

namespace {

using Clock = std::chrono::steady_clock;

void Generate(const std::filesystem::path& path, std::uint64_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string chunk;
  std::uint64_t line = 0;
  char text[96];
  std::uint64_t written = 0;
  while (written < size) {
    chunk.clear();
    while (chunk.size() < (1 << 20)) {
      ++line;
      const int n = std::snprintf(text, sizeof text, "%010llu  Week %2llu  Team %02llu  %s\r\n",
                                  static_cast<unsigned long long>(line),
                                  static_cast<unsigned long long>(line % 20 + 1),
                                  static_cast<unsigned long long>(line % 16 + 1),
                                  line % 3 ? "Touchdown pass, 42 yards" : "Field goal");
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

// One viewing with the given script (Esc appended); the seconds it took.
double Time(qrv::FileViewer& viewer, const std::string& file,
            void (*script)(qrv::HeadlessConsole&)) {
  qrv::HeadlessConsole console;
  qrv::ScreenContext context;
  qrv::UIINIT(console, context);
  context.windowTop = 1;
  context.windowLeft = 1;
  context.windowBottom = 24;
  context.windowRight = 80;
  context.viewMode = 1;
  context.sidewaysStep = 1;
  script(console);
  console.Keys({qrv::EscKey()});
  const auto start = Clock::now();
  qrv::FILEVIEW(console, viewer, context, file, {std::string(1, '\x1b')});
  return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kKeys = 1000;

}  // namespace

int main() {
  const std::vector<std::pair<const char*, std::uint64_t>> sizes = {
      {"1 MiB", 1ull << 20}, {"100 MiB", 100ull << 20}, {"1 GiB", 1ull << 30}};
  std::printf("%-8s %12s %14s %14s %10s %8s %10s\n", "file", "first (ms)", "PgDn (us/key)",
              "PgUp (us/key)", "jump (ms)", "to (%)", "peak KiB");
  for (const auto& [label, size] : sizes) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qrv_view_bench_" + std::to_string(getpid()));
    Generate(path, size);
    ResetPeakMemory();
    qrv::FileViewer viewer;
    const double first = Time(viewer, path, [](qrv::HeadlessConsole&) {});
    const double down = Time(viewer, path, [](qrv::HeadlessConsole& c) {
      for (int i = 0; i < kKeys; ++i) c.Keys({qrv::ExtKey(qrv::scan::kPgDn)});
    });
    // The foot of the scroll bar's track jumps to the last window.
    const double toEnd = Time(viewer, path, [](qrv::HeadlessConsole& c) { c.Click(22, 80); });
    const double up = Time(viewer, path, [](qrv::HeadlessConsole& c) {
      c.Click(22, 80);
      for (int i = 0; i < kKeys; ++i) c.Keys({qrv::ExtKey(qrv::scan::kPgUp)});
    });
    const double middle = Time(viewer, path, [](qrv::HeadlessConsole& c) { c.Click(12, 80); });
    const double landed = static_cast<double>(viewer.topPosition()) / static_cast<double>(size);
    const long peak = PeakMemoryKiB();
    std::printf("%-8s %12.3f %14.2f %14.2f %10.3f %8.1f %10ld\n", label, first * 1e3,
                (down - first) / kKeys * 1e6, (up - toEnd) / kKeys * 1e6, (middle - first) * 1e3,
                landed * 100, peak);
    std::filesystem::remove(path);
  }
  return 0;
}
