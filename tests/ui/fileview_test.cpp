#include "ui/fileview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>
#include <utility>

#include "platform/headless_console.h"
#include "platform/window_services.h"
#include "support/scratch_dir.h"
#include "ui/scrollbar.h"
#include "ui/ui_modules.h"

namespace qrv {
namespace {

const std::string kEsc(1, '\x1b');

// A console whose script is timed: each event arrives at its millisecond,
// and waiting with a time-out lets that much simulated time pass. Polling
// without waiting lets none pass, so a loop that never waits cannot get to
// the release and fails as an exhausted script.
class TimedConsole : public HeadlessConsole {
 public:
  TimedConsole& At(int ms, InputEvent event) {
    timed_.push_back({ms, event});
    return *this;
  }
  int now() const { return now_; }
  // Looks at the input that found nothing, and waits with a time limit.
  int emptyPolls() const { return emptyPolls_; }
  int timedWaits() const { return timedWaits_; }

 protected:
  void Pump(int timeoutMs) override {
    if (timed_.empty()) throw ScriptExhausted();
    if (timeoutMs > 0) ++timedWaits_;
    if (timed_.front().ms > now_) {
      if (timeoutMs == 0) {
        ++emptyPolls_;
        if (++idlePolls_ > 10000) throw ScriptExhausted();
        return;
      }
      now_ = timeoutMs < 0 ? timed_.front().ms : std::min(timed_.front().ms, now_ + timeoutMs);
      if (timed_.front().ms > now_) return;
    }
    idlePolls_ = 0;
    Push(timed_.front().event);
    timed_.pop_front();
  }

 private:
  struct Timed {
    int ms;
    InputEvent event;
  };
  std::deque<Timed> timed_;
  int now_ = 0;
  int idlePolls_ = 0;
  int emptyPolls_ = 0;
  int timedWaits_ = 0;
};

MouseInput Pointer(int row, int column, bool left) {
  return MouseInput{{left, false, row, column}};
}

// The report viewer's window: the whole screen above the message line.
class FileViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UIINIT(console, context));
    context.windowTop = 1;
    context.windowLeft = 1;
    context.windowBottom = 24;
    context.windowRight = 80;
    context.frameStyle = 1;
    context.frameAttr = 7;
    context.textAttr = 7;
    context.titleAttr = 15;
    context.viewMode = 1;
    context.sidewaysStep = 1;
  }
  void View(const std::string& name, const std::vector<std::string>& exitKeys = {kEsc}) {
    FILEVIEW(console, viewer, context, name, exitKeys);
  }
  // Row text inside the frame, trailing blanks cut.
  std::string Row(int row) {
    std::string text = console.Screen().Text(row, 3, 76);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  static std::string Numbered(int lines) {
    std::string text;
    char line[32];
    for (int i = 1; i <= lines; ++i) {
      std::snprintf(line, sizeof line, "Line %03d\r\n", i);
      text += line;
    }
    return text;
  }

  test::ScratchDir dir;
  HeadlessConsole console;
  ScreenContext context;
  FileViewer viewer;
};

TEST_F(FileViewTest, ShowsAndRestores) {
  dir.WriteFile("report.txt", "Standings\r\nTeam\tWon\rLost\n\fPage 2");
  console.Screen().Write(10, 1, "under the window", 7);
  const ScreenBuffer before = console.Screen();
  console.Type(kEsc);
  View("report.txt");
  EXPECT_EQ(console.Screen().RowText(10).substr(0, 16), "under the window");
  EXPECT_EQ(console.Screen(), before);

  // Run again and stop at the first wait to read the window.
  EXPECT_THROW(View("report.txt", {}), ScriptExhausted);
  EXPECT_EQ(Row(2), "Standings");
  EXPECT_EQ(Row(3), "Team    Won");
  EXPECT_EQ(Row(4), "Lost");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(6), "Page 2");
  EXPECT_NE(console.Screen().RowText(1).find(" REPORT.TXT "), std::string::npos);
  EXPECT_EQ(console.Screen().Text(24, 6, 6), "<HOME>");
  EXPECT_EQ(console.Screen().Text(24, 16, 9), "1 = ASCII");
  EXPECT_EQ(console.Screen().Text(24, 56, 4), "PgDn");
  EXPECT_EQ(console.Screen().At(24, 65).ch, '(');
  EXPECT_EQ(console.Screen().At(24, 66).ch, 27);
}

TEST_F(FileViewTest, PagesByWindows) {
  dir.WriteFile("r.txt", Numbered(100));
  const Key pgDn = ExtKey(scan::kPgDn), pgUp = ExtKey(scan::kPgUp);
  struct Step {
    std::vector<Key> keys;
    std::string firstRow, lastRow;
  };
  const std::vector<Step> steps = {
      {{}, "Line 001", "Line 022"},
      {{pgDn}, "Line 023", "Line 044"},
      {{pgDn, pgDn, pgDn, pgDn}, "Line 079", "Line 100"},  // the last window stays full
      {{pgDn, pgDn, pgDn, pgDn, pgDn, ExtKey(scan::kDown)}, "Line 079", "Line 100"},
      {{pgDn, pgDn, pgDn, pgDn, pgUp}, "Line 057", "Line 078"},
      {{pgDn, ExtKey(scan::kUp), ExtKey(scan::kUp)}, "Line 021", "Line 042"},
      {{pgDn, pgDn, ExtKey(scan::kCtrlHome)}, "Line 001", "Line 022"},
      {{pgUp, ExtKey(scan::kUp)}, "Line 001", "Line 022"},
      // Ctrl-End and Ctrl-Home: the last and the first window.
      {{ExtKey(scan::kCtrlEnd)}, "Line 079", "Line 100"},
      {{ExtKey(scan::kCtrlEnd), ExtKey(scan::kUp)}, "Line 078", "Line 099"},
      {{ExtKey(scan::kCtrlEnd), ExtKey(scan::kCtrlHome)}, "Line 001", "Line 022"},
      {{pgDn, ExtKey(scan::kCtrlEnd), ExtKey(scan::kCtrlEnd)}, "Line 079", "Line 100"},
  };
  for (const Step& step : steps) {
    for (Key key : step.keys) console.Keys({key});
    EXPECT_THROW(View("r.txt", {}), ScriptExhausted);
    EXPECT_EQ(Row(2), step.firstRow);
    EXPECT_EQ(Row(23), step.lastRow);
  }
}

// A notch of the wheel scrolls three lines, in both directions, and stops
// at either end as the arrows do; the mouse switched off does not stop it.
TEST_F(FileViewTest, WheelScrollsThree) {
  dir.WriteFile("r.txt", Numbered(100));
  const Key down = ExtKey(scan::kWheelDown), up = ExtKey(scan::kWheelUp);
  struct Step {
    std::vector<Key> keys;
    std::string firstRow;
  };
  const std::vector<Step> steps = {
      {{down}, "Line 004"},
      {{down, down, up}, "Line 004"},
      {{down, up, up}, "Line 001"},
      {{ExtKey(scan::kCtrlEnd), down}, "Line 079"},
      {{ExtKey(scan::kCtrlEnd), up}, "Line 076"},
  };
  MouseSetState(context, false, false);
  for (const Step& step : steps) {
    for (Key key : step.keys) console.Keys({key});
    EXPECT_THROW(View("r.txt", {}), ScriptExhausted);
    EXPECT_EQ(Row(2), step.firstRow) << step.keys.size();
  }
}

TEST_F(FileViewTest, EmptyFileEmptyWindow) {
  dir.WriteFile("empty.txt", "");
  console.Keys({ExtKey(scan::kDown), ExtKey(scan::kPgDn), CharKey('2', 3)});
  EXPECT_THROW(View("empty.txt", {}), ScriptExhausted);
  for (int row = 2; row <= 23; ++row) EXPECT_EQ(Row(row), "") << row;
  EXPECT_EQ(viewer.topPosition(), 0u);
}

TEST_F(FileViewTest, LongLineSideways) {
  std::string line;
  for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
  dir.WriteFile("long.txt", line);
  context.sidewaysStep = 0;  // 15 columns a step
  console.Keys({ExtKey(scan::kDown), ExtKey(scan::kPgDn), ExtKey(scan::kRight)});
  EXPECT_THROW(View("long.txt", {}), ScriptExhausted);
  EXPECT_EQ(Row(2), line.substr(15, 76));
  EXPECT_EQ(Row(3), "");
  console.Keys({ExtKey(scan::kRight), ExtKey(scan::kHome)});
  EXPECT_THROW(View("long.txt", {}), ScriptExhausted);
  EXPECT_EQ(Row(2), line.substr(0, 76));
}

TEST_F(FileViewTest, WrapContinuesLines) {
  const std::string line(100, 'w');
  dir.WriteFile("wide.txt", line + "\r\nnext");
  context.lineWidth = 1;
  EXPECT_THROW(View("wide.txt", {}), ScriptExhausted);
  EXPECT_EQ(Row(2), line.substr(0, 76));
  EXPECT_EQ(Row(3), line.substr(76));
  EXPECT_EQ(Row(4), "next");
  // The legend has no sideways items then.
  EXPECT_EQ(console.Screen().Text(24, 22, 9), "1 = ASCII");
  EXPECT_EQ(console.Screen().RowText(24).find("<HOME>"), std::string::npos);
}

TEST_F(FileViewTest, HexModeShowsBytes) {
  std::string bytes(65536 + 16, '.');
  bytes.replace(65536, 16, "0123456789ABCDEF");
  dir.WriteFile("data.bin", bytes);
  // 2 switches to HEX; a click at the foot of the scroll bar's track goes
  // to the last window.
  console.Keys({CharKey('2', 3)}).Click(22, 80);
  EXPECT_THROW(View("data.bin", {}), ScriptExhausted);
  EXPECT_EQ(Row(23),
            "10000 30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46       0123456789ABCDEF");
  EXPECT_EQ(Row(22).substr(0, 5), "0FFF0");
  console.Keys({ExtKey(scan::kCtrlHome), CharKey('1', 2)});
  EXPECT_THROW(View("data.bin", {}), ScriptExhausted);
  EXPECT_EQ(Row(2), std::string(76, '.'));
}

TEST_F(FileViewTest, HexPagingStopsFull) {
  dir.WriteFile("data.bin", std::string(1000, 'x'));
  const Key pgDn = ExtKey(scan::kPgDn);
  console.Keys({CharKey('2', 3), pgDn, pgDn, pgDn, ExtKey(scan::kDown)});
  EXPECT_THROW(View("data.bin", {}), ScriptExhausted);
  EXPECT_EQ(Row(2).substr(0, 5), "00290");  // 656: 22 rows of 16 up to the last byte
  EXPECT_EQ(Row(23).substr(0, 5), "003E0");
  console.Keys({CharKey('2', 3), pgDn, ExtKey(scan::kPgUp), ExtKey(scan::kUp)});
  EXPECT_THROW(View("data.bin", {}), ScriptExhausted);
  EXPECT_EQ(Row(2).substr(0, 5), "00000");
}

TEST_F(FileViewTest, HexCtrlEndAndHome) {
  dir.WriteFile("data.bin", std::string(1000, 'x'));
  console.Keys({CharKey('2', 3), ExtKey(scan::kCtrlEnd)});
  EXPECT_THROW(View("data.bin", {}), ScriptExhausted);
  EXPECT_EQ(Row(2).substr(0, 5), "00290");
  EXPECT_EQ(Row(23).substr(0, 5), "003E0");
  console.Keys({CharKey('2', 3), ExtKey(scan::kCtrlEnd), ExtKey(scan::kCtrlHome)});
  EXPECT_THROW(View("data.bin", {}), ScriptExhausted);
  EXPECT_EQ(Row(2).substr(0, 5), "00000");
}

// A file of gigabytes without a line end: its lines are the read buffer's
// 32767 bytes, so Ctrl-End shows the last of them (each from its start)
// and the sideways offset goes back to 0.
TEST_F(FileViewTest, CtrlEndHugeUnended) {
  constexpr std::uint64_t kBuffer = 32767;
  const std::uint64_t size = (3ull << 30) + 999;
  dir.WriteFile("huge.bin", "first");
  ASSERT_EQ(::truncate("huge.bin", static_cast<off_t>(size)), 0);
  const std::uint64_t last = (size - 1) / kBuffer * kBuffer;
  {
    std::FILE* f = std::fopen("huge.bin", "r+b");
    ASSERT_NE(f, nullptr);
    for (const auto& [at, text] : {std::pair{last, "the last line"},
                                   std::pair{last - 21 * kBuffer, "top of the last window"}}) {
      std::fseek(f, static_cast<long>(at), SEEK_SET);
      std::fputs(text, f);
    }
    std::fclose(f);
  }
  console.Keys({ExtKey(scan::kRight), ExtKey(scan::kCtrlEnd)});
  EXPECT_THROW(View("huge.bin", {}), ScriptExhausted);
  EXPECT_EQ(viewer.topPosition(), last - 21 * kBuffer);
  EXPECT_EQ(console.Screen().Text(2, 3, 22), "top of the last window");
  EXPECT_EQ(console.Screen().Text(23, 3, 13), "the last line");
  console.Keys({ExtKey(scan::kCtrlEnd), ExtKey(scan::kCtrlHome)});
  EXPECT_THROW(View("huge.bin", {}), ScriptExhausted);
  EXPECT_EQ(console.Screen().Text(2, 3, 5), "first");
}

TEST_F(FileViewTest, HoldEdgeRowRepeats) {
  dir.WriteFile("r.txt", Numbered(500));
  for (const int heldMs : {0, 100, 400}) {
    TimedConsole timed;
    ScreenContext held = context;
    // Down the last text row for heldMs, then up the first row for half as long.
    timed.At(0, Pointer(23, 10, true)).At(heldMs, Pointer(23, 10, false));
    timed.At(heldMs, Pointer(2, 10, true)).At(heldMs + heldMs / 2, Pointer(2, 10, false));
    timed.At(heldMs + heldMs / 2, KeyInput{EscKey()});
    FILEVIEW(timed, viewer, held, "r.txt", {kEsc});
    // A step at once, then one more each time the repeat interval passes
    // with the button still down.
    const auto steps = [](int ms) {
      return std::max(1, (ms + kScrollRepeatMs - 1) / kScrollRepeatMs);
    };
    const int down = steps(heldMs);
    const int up = steps(heldMs / 2);
    // Ten bytes a line ("Line 001" CR LF).
    EXPECT_EQ(viewer.topPosition(), 10u * static_cast<unsigned>(down - up))
        << "held " << heldMs << " ms";
  }
}

// A button held where it does nothing (in the text, on the title row, on
// the frame, beside the text, outside the window) leaves the view as it is,
// and the viewer rests until the next report as it does with no button
// down: the timed console's clock moves only by waiting, and a loop that
// kept looking would be seen polling (and stopped as an exhausted script).
TEST_F(FileViewTest, IdleHoldWaitsForInput) {
  dir.WriteFile("r.txt", Numbered(500));
  const struct { int row, column; } places[] = {{12, 10}, {1, 40}, {12, 1}, {12, 79}, {25, 40}};
  for (const auto& place : places) {
    TimedConsole timed;
    ScreenContext held = context;
    timed.At(0, Pointer(place.row, place.column, true));
    timed.At(300, Pointer(place.row, place.column, false)).At(300, KeyInput{EscKey()});
    ASSERT_NO_THROW(FILEVIEW(timed, viewer, held, "r.txt", {kEsc}))
        << place.row << "," << place.column;
    EXPECT_EQ(timed.ScriptLeft(), 0u);
    EXPECT_EQ(timed.now(), 300);
    EXPECT_LE(timed.emptyPolls(), 2) << place.row << "," << place.column;
    EXPECT_EQ(timed.timedWaits(), 0) << place.row << "," << place.column;
    EXPECT_EQ(viewer.topPosition(), 0u);
  }
}

// Dragged from the middle of the text onto the last row, the button starts
// the repeat there: one step at once and one per interval until released.
TEST_F(FileViewTest, DragToLastRowRepeats) {
  dir.WriteFile("r.txt", Numbered(500));
  TimedConsole timed;
  timed.At(0, Pointer(12, 10, true)).At(100, Pointer(23, 10, true));
  timed.At(200, Pointer(23, 10, false)).At(200, KeyInput{EscKey()});
  FILEVIEW(timed, viewer, context, "r.txt", {kEsc});
  EXPECT_EQ(viewer.topPosition(), 10u * (100 / kScrollRepeatMs));
}

// A console that cuts a file short once the viewer has read a number of
// events, as when another program rewrites the file being shown.
class ShrinkingConsole : public HeadlessConsole {
 public:
  ShrinkingConsole(std::string name, std::size_t after, off_t size)
      : name_(std::move(name)), after_(after), size_(size) {}

 protected:
  void Pump(int timeoutMs) override {
    if (++events_ == after_) {
      EXPECT_EQ(::truncate(name_.c_str(), size_), 0);
    }
    HeadlessConsole::Pump(timeoutMs);
  }

 private:
  std::string name_;
  std::size_t after_, events_ = 0;
  off_t size_;
};

// Rows already found and blocks already read stay as they were; what is
// read after the cut ends where the file now ends. No key may hang, crash
// or draw rows out of order.
TEST_F(FileViewTest, FileShrinksWhileShown) {
  constexpr std::size_t kBuffer = ViewText::kLongestLine;
  std::string bytes(40 * kBuffer, 'x');
  for (std::size_t i = 5; i < bytes.size(); i += 7919) bytes[i] = i % 3 ? '\n' : '\0';
  for (const off_t cut : {off_t{0}, off_t{1}, off_t{5000}, static_cast<off_t>(20 * kBuffer + 3)}) {
    for (std::size_t after = 1; after <= 4; ++after) {
      dir.WriteFile("big.txt", bytes);
      ShrinkingConsole shrinking("big.txt", after, cut);
      ScreenContext shown = context;
      shrinking.Keys({ExtKey(scan::kPgDn), ExtKey(scan::kCtrlEnd), ExtKey(scan::kPgUp),
                      ExtKey(scan::kUp), ExtKey(scan::kDown)});
      shrinking.Click(12, 80).Keys({ExtKey(scan::kCtrlHome), ExtKey(scan::kPgDn), EscKey()});
      FILEVIEW(shrinking, viewer, shown, "big.txt", {kEsc});
      EXPECT_EQ(shrinking.ScriptLeft(), 0u) << "cut " << cut << " after " << after;
      const std::vector<std::uint64_t>& rows = viewer.rowPositions();
      for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i] > rows[i - 1] || rows[i] == bytes.size())
            << "cut " << cut << " after " << after << " row " << i;
      }
    }
  }
}

TEST_F(FileViewTest, LegendAndRightClick) {
  dir.WriteFile("r.txt", Numbered(100));
  console.Click(24, 57).RightClick(10, 10);
  View("r.txt");
  EXPECT_EQ(viewer.topPosition(), 22u * 10u);
  EXPECT_EQ(context.eventScan, 1);
  EXPECT_EQ(context.eventChar, 27);
}

TEST_F(FileViewTest, AnyListedKeyEnds) {
  dir.WriteFile("r.txt", "x");
  console.Keys({FunctionKey(3), FunctionKey(10)});
  View("r.txt", {kEsc, std::string{'\0', static_cast<char>(scan::kF10)}});
  EXPECT_EQ(context.eventScan, scan::kF10);
  EXPECT_EQ(console.ScriptLeft(), 0u);
}

TEST_F(FileViewTest, MissingFileReported) {
  const ScreenBuffer before = console.Screen();
  View("NOFILE.TXT");
  EXPECT_EQ(context.resultCode, 258);
  EXPECT_EQ(console.Screen(), before);
  EXPECT_FALSE(viewer.allocated());
}

TEST_F(FileViewTest, ReleaseFreesBuffers) {
  dir.WriteFile("r.txt", "x");
  console.Type(kEsc);
  View("r.txt");
  EXPECT_TRUE(viewer.allocated());
  context.viewRelease = -1;
  View("r.txt");
  EXPECT_FALSE(viewer.allocated());
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

TEST_F(FileViewTest, EmptyNameShowsMemory) {
  const std::uint8_t block[] = {'Q', 'R', 'V', 13, 10, 'O', 'K'};
  viewer.SetMemory(block);
  console.Keys({});
  EXPECT_THROW(View(""), ScriptExhausted);
  EXPECT_EQ(Row(2), "QRV");
  EXPECT_EQ(Row(3), "OK");
  console.Keys({ExtKey(scan::kAlt1 + 1)});  // Alt-2 acts as 2
  EXPECT_THROW(View(""), ScriptExhausted);
  EXPECT_EQ(Row(2).substr(0, 26), "00000 51 52 56 0D 0A 4F 4B");
}

TEST_F(FileViewTest, PipeRefusedAtOnce) {
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  View("PIPE");
  EXPECT_NE(context.resultCode, 0);
}

}  // namespace
}  // namespace qrv
