// Replays a scripted session (menu navigation, typing into fields, a pick
// list opened and closed over a framed screen, a message on the bottom row)
// through the terminal console into a pseudo-terminal and counts the bytes
// that arrive on the master side, next to two figures worked out from the
// same frames: the changed-cell minimum (the fewest bytes that could change
// the cells: cursor moves, glyphs, colour changes, the cursor left in place)
// and the glyph bytes of the changed cells alone.

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "terminal/pseudo_terminal.h"
#include "terminal/terminal_console.h"
#include "terminal/terminfo.h"

namespace qrv {
namespace {

constexpr std::uint8_t kFrame = 0x1B, kTitle = 0x4F, kText = 0x1F, kLabel = 0x1E, kField = 0x70,
                       kBar = 0x4E, kBox = 0x30, kBoxFrame = 0x34, kShadow = 0x08, kKeys = 0x1A,
                       kMessage = 0x1F, kInfo = 0x0F;

void Box(ScreenBuffer& s, int top, int left, int bottom, int right, std::uint8_t attr,
         bool doubleLine) {
  // These are code page 437 line characters. The edges stop one cell short of the corners, which
  // would otherwise be overwritten, and the inside of the box is left as it was.
  const std::uint8_t h = doubleLine ? 0xCD : 0xC4, v = doubleLine ? 0xBA : 0xB3;
  s.Put(top, left, {static_cast<std::uint8_t>(doubleLine ? 0xC9 : 0xDA), attr});
  s.Put(top, right, {static_cast<std::uint8_t>(doubleLine ? 0xBB : 0xBF), attr});
  s.Put(bottom, left, {static_cast<std::uint8_t>(doubleLine ? 0xC8 : 0xC0), attr});
  s.Put(bottom, right, {static_cast<std::uint8_t>(doubleLine ? 0xBC : 0xD9), attr});
  for (int c = left + 1; c < right; ++c) {
    s.Put(top, c, {h, attr});
    s.Put(bottom, c, {h, attr});
  }
  for (int r = top + 1; r < bottom; ++r) {
    s.Put(r, left, {v, attr});
    s.Put(r, right, {v, attr});
  }
}

void FramedScreen(ScreenBuffer& s, const char* title) {
  s.Clear(kText);
  Box(s, 1, 1, 24, 80, kFrame, true);
  s.Fill(3, 2, 3, 79, {' ', kTitle});
  const std::string t = title;
  // Half the length is taken off column 41 to centre the title: the 17 characters of "Owner
  // Maintenance" run from column 33 to 49.
  s.Write(3, 41 - static_cast<int>(t.size()) / 2, t, kTitle);
  s.Write(23, 3, "F1=Help  F10=Save  Esc=Exit  Alt+X=DOS Shell", kKeys);
}

const char* kMenu[] = {"League Options",
                       "Scoring",
                       "Schedule",
                       "Win/Loss Records",
                       "Owners",
                       "NFL Teams",
                       "Bye Weeks",
                       "Restore Previous Week",
                       "Clear for New Season",
                       "Notes"};
// Must equal the number of kMenu entries, which MenuBar indexes without a check. The ten items
// fill rows 7 to 16.
constexpr int kMenuItems = 10;

void MenuBar(ScreenBuffer& s, int item, bool on) {
  const int row = 7 + item;
  std::string text = std::string(" ") + kMenu[item];
  // Padding gives the bar the same 30 columns for each item, whatever the length of its text.
  text.resize(30, ' ');
  s.Write(row, 25, text, on ? kBar : kText);
}

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }
// ESC [ n final, with n left out when it is 1.
int CsiLength(int n) { return 3 + (n == 1 ? 0 : Digits(n)); }

// The fewest bytes that take a 16-colour terminal that erases in colour
// from one frame to the next. Each stretch of changed cells on a row is
// reached by the shortest single move (none when the cursor is there: an
// absolute move, one along the row or onto the next, or the glyphs of the
// cells in between when they already show in the pen), takes the colour
// changes it needs (only the parameters that differ; a blank needs only its
// background) and its glyphs, or one erase where a blank stretch is longer
// than the erase sequence. Then the cursor goes where the program leaves it
// (back to where the frame began may be a save before and a restore after)
// and is shown or hidden. A cell counts as changed when it looks different:
// a blank whose foreground alone changed does not.
class ChangedCellMinimum {
 public:
  // The lengths of the terminal's strings that hide, show, save and restore
  // the cursor.
  struct CursorStrings {
    int hide, show, save, restore;
  };
  explicit ChangedCellMinimum(CursorStrings cursor) : cursor_(cursor) {}

  long Frame(const ScreenBuffer& was, const ScreenBuffer& now, bool all) {
    const int startRow = row_, startColumn = column_;
    long bytes = 0;
    for (int r = 1; r <= kScreenRows; ++r) {
      int c = 1;
      while (c <= kScreenColumns) {
        if (!all && Looks(was.At(r, c), now.At(r, c))) {
          ++c;
          continue;
        }
        int end = c;
        while (end < kScreenColumns && (all || !Looks(was.At(r, end + 1), now.At(r, end + 1)))) {
          ++end;
        }
        bytes += MoveCost(r, c, now) + Stretch(now, r, c, end);
        c = end + 1;
      }
    }
    if (now.cursorVisible) {
      const bool back = bytes > 0 && cursor_.save > 0 && cursor_.restore > 0 &&
                        startRow == now.cursorRow && startColumn == now.cursorColumn;
      const int move = MoveCost(now.cursorRow, now.cursorColumn, now);
      bytes += back ? std::min(move, cursor_.save + cursor_.restore) : move;
    }
    if (now.cursorVisible != visible_) bytes += now.cursorVisible ? cursor_.show : cursor_.hide;
    visible_ = now.cursorVisible;
    return bytes;
  }

 private:
  static bool Blank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }
  static int Ansi(int pc) { return (pc & 2) | ((pc & 1) << 2) | ((pc & 4) >> 2) | (pc & 8); }
  static int Foreground(const Cell& cell) { return Ansi(cell.attr & 15); }
  static int Background(const Cell& cell) { return Ansi(cell.attr >> 4); }
  static bool Looks(const Cell& a, const Cell& b) {
    if (Blank(a.ch) && Blank(b.ch)) return Background(a) == Background(b);
    return a == b;
  }
  bool InPen(const Cell& cell) const {
    return Background(cell) == bg_ && (Blank(cell.ch) || Foreground(cell) == fg_);
  }
  static int Along(int from, int to) {
    if (to >= from) return to == from ? 0 : CsiLength(to - from);
    return std::min(from - to, CsiLength(from - to));
  }

  int MoveCost(int r, int c, const ScreenBuffer& now) {
    int best = 3 + (r == 1 && c == 1 ? 0 : Digits(r)) + (c == 1 ? 0 : 1 + Digits(c));
    if (row_ == r) {
      best = std::min({best, Along(column_, c), 1 + Along(1, c)});
      int again = 0;  // writing the cells in between once more
      for (int k = column_; k < c && again < best; ++k) {
        again = InPen(now.At(r, k)) ? again + static_cast<int>(Cp437Utf8(now.At(r, k).ch).size())
                                    : best;
      }
      if (column_ > 0 && column_ < c) best = std::min(best, again);
    } else if (row_ > 0 && row_ + 1 == r) {
      best = std::min({best, 1 + Along(column_, c), 2 + Along(1, c)});
    }
    row_ = r;
    column_ = c;
    return best;
  }

  // Colour parameters to change the pen to the cell's colours.
  int PenCost(const Cell& cell) {
    int params = 0, length = 0;
    const int fg = Foreground(cell), bg = Background(cell);
    if (!Blank(cell.ch) && fg != fg_) {
      ++params;
      length += 2;
      fg_ = fg;
    }
    if (bg != bg_) {
      ++params;
      length += bg < 8 ? 2 : 3;
      bg_ = bg;
    }
    return params == 0 ? 0 : 3 + length + params - 1;
  }

  int Stretch(const ScreenBuffer& now, int r, int from, int to) {
    int bytes = 0;
    for (int c = from; c <= to;) {
      const Cell cell = now.At(r, c);
      bytes += PenCost(cell);
      int run = 1;
      while (Blank(cell.ch) && c + run <= to && Blank(now.At(r, c + run).ch) &&
             Background(now.At(r, c + run)) == bg_) {
        ++run;
      }
      if (run > 1 && CsiLength(run) + (c + run <= to ? Along(c, c + run) : 0) < run) {
        bytes += CsiLength(run) + (c + run <= to ? Along(c, c + run) : 0);
        column_ = c + run <= to ? c + run : c;
        c += run;
        continue;
      }
      bytes += static_cast<int>(Cp437Utf8(cell.ch).size());
      ++c;
      column_ = c;
    }
    if (column_ > kScreenColumns) row_ = column_ = 0;  // waiting to wrap: the place is not known
    return bytes;
  }

  CursorStrings cursor_;
  int row_ = 0, column_ = 0;
  int fg_ = -1, bg_ = -1;
  bool visible_ = true;
};

// Per phase of the session: frames, changed cells, their changed-cell
// minimum and glyph bytes, and the bytes the console sent for them.
struct Phase {
  std::string name;
  long frames = 0, cells = 0, minimum = 0, glyphBytes = 0;
  std::uint64_t bytes = 0;
};

struct Meter {
  explicit Meter(ChangedCellMinimum minimum) : fewest(minimum) {}

  ChangedCellMinimum fewest;
  ScreenBuffer previous;
  bool first = true;
  std::vector<Phase> phases{Phase{"first full draw"}};
  std::size_t current = 0;
  std::vector<ScreenBuffer> recorded;

  void Begin(const std::string& name) {
    // The name is looked up so that later rounds add to the phase the first round made. When it is
    // not found, current equals the old size, which is the index of the phase then appended.
    for (current = 0; current < phases.size() && phases[current].name != name; ++current) {
    }
    if (current == phases.size()) phases.push_back({name});
  }

  void Count(const ScreenBuffer& now, std::uint64_t bytes) {
    Phase& phase = phases[first ? 0 : current];
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int col = 1; col <= kScreenColumns; ++col) {
        if (first || !(now.At(r, col) == previous.At(r, col))) {
          ++phase.cells;
          phase.glyphBytes += static_cast<long>(Cp437Utf8(now.At(r, col).ch).size());
        }
      }
    }
    phase.minimum += fewest.Frame(previous, now, first);
    phase.bytes += bytes;
    ++phase.frames;
    previous = now;
    recorded.push_back(now);
    first = false;
  }
};

void Session(TerminalConsole& console, Meter& meter, const std::function<void()>& frame) {
  ScreenBuffer& s = console.Screen();
  // The utility menu on its framed screen.
  meter.Begin("menu");
  FramedScreen(s, "QRVUTL - League Utilities");
  for (int i = 0; i < kMenuItems; ++i) MenuBar(s, i, i == 0);
  s.cursorVisible = false;
  frame();
  // Down through the menu and back up a little.
  int item = 0;
  for (int step : {1, 1, 1, 1, 1, 1, -1, -1, 1, 1, 1, 1, -1}) {
    MenuBar(s, item, false);
    item += step;
    MenuBar(s, item, true);
    frame();
  }
  // Owner form: labels and fields, typing into them.
  meter.Begin("form and typing");
  FramedScreen(s, "Owner Maintenance");
  const char* labels[] = {"Owner name:", "Address:", "City:", "Phone:", "Team:"};
  for (int i = 0; i < 5; ++i) {
    s.Write(6 + 2 * i, 5, labels[i], kLabel);
    s.Fill(6 + 2 * i, 20, 6 + 2 * i, 49, {' ', kField});
  }
  s.Write(25, 1, std::string(80, ' '), 0x07);
  s.cursorVisible = true;
  s.cursorRow = 6;
  s.cursorColumn = 20;
  frame();
  const char* typed[] = {"Pat Smithers", "12 Elm Street", "Springfield", "555-0142", "07"};
  for (int i = 0; i < 5; ++i) {
    s.cursorRow = 6 + 2 * i;
    s.cursorColumn = 20;
    frame();  // Tab to the field
    for (const char* p = typed[i]; *p; ++p) {
      s.Put(s.cursorRow, s.cursorColumn, {static_cast<std::uint8_t>(*p), kField});
      ++s.cursorColumn;
      frame();
    }
  }
  // Backspace twice and retype.
  for (int k = 0; k < 2; ++k) {
    --s.cursorColumn;
    s.Put(s.cursorRow, s.cursorColumn, {' ', kField});
    frame();
  }
  for (char c : std::string("12")) {
    s.Put(s.cursorRow, s.cursorColumn, {static_cast<std::uint8_t>(c), kField});
    ++s.cursorColumn;
    frame();
  }
  // A pick list over the form, moved through and closed again.
  meter.Begin("pick list");
  const ScreenBuffer under = s;
  const int top = 8, left = 30, bottom = 20, right = 60;
  s.Fill(top, left, bottom, right, {' ', kBox});
  Box(s, top, left, bottom, right, kBoxFrame, false);
  for (int r = top + 1; r <= bottom + 1; ++r) s.PutAttr(r, right + 1, kShadow);
  for (int c = left + 2; c <= right + 1; ++c) s.PutAttr(bottom + 1, c, kShadow);
  for (int i = 0; i < 10; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, " %02d - Team number %-9d", i + 1, i + 1);
    s.Write(top + 1 + i, left + 1, line, i == 0 ? kBar : kBox);
  }
  s.cursorVisible = false;
  frame();
  for (int i = 0; i < 6; ++i) {
    s.PutAttr(top + 1 + i, left + 1, kBox);
    for (int c = left + 1; c < right; ++c) s.PutAttr(top + 1 + i, c, kBox);
    for (int c = left + 1; c < right; ++c) s.PutAttr(top + 2 + i, c, kBar);
    frame();
  }
  s = under;  // the list restores what it covered
  frame();
  meter.Begin("message line");
  s.Write(25, 1, "Owner saved.  [ENTER]", kMessage);
  frame();
  s.Write(25, 1, std::string(80, ' '), 0x07);
  frame();
  // As the programs' information messages go: the row cleared on black,
  // the cursor waiting at its start, then back into the field.
  meter.Begin("info message");
  const int fieldRow = s.cursorRow, fieldColumn = s.cursorColumn;
  s.Write(25, 1, std::string(80, ' '), kInfo);
  s.Write(25, 1, "Owner saved.  [ENTER]", kInfo);
  s.cursorRow = 25;
  s.cursorColumn = 1;
  frame();
  s.Write(25, 1, std::string(80, ' '), kInfo);
  frame();
  s.cursorRow = fieldRow;
  s.cursorColumn = fieldColumn;
  frame();
}

// The same frames drawn through ncurses' own screen optimiser, as the
// baseline the screen writer has to beat: every changed cell is put with
// its colour pair and doupdate sends what it thinks necessary.
std::uint64_t NcursesBytes(const std::vector<ScreenBuffer>& frames, const char* term) {
  PseudoTerminal pty;
  if (!pty.ok()) return 0;
  // Each stream gets a duplicate descriptor, so the fclose calls at the end leave the slave
  // descriptor held by pty open.
  FILE* out = fdopen(dup(pty.slave()), "w");
  FILE* in = fdopen(dup(pty.slave()), "r");
  SCREEN* screen = newterm(term, out, in);
  if (screen == nullptr) return 0;
  start_color();
  // PC colours number blue 1 and red 4, curses the other way round, so those two bits swap while
  // green (2) and intensity (8) stay: yellow, 14, becomes 11.
  static constexpr short kCursesOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int attr = 0; attr < 256; ++attr) {
    // Pair 0 is reserved for the terminal's default colours, so the 256 attributes take pairs 1 to
    // 256.
    init_extended_pair(attr + 1, kCursesOfPc[attr & 15], kCursesOfPc[attr >> 4]);
  }
  pty.WaitQuiet();
  const std::uint64_t setup = pty.BytesRead();
  ScreenBuffer previous;
  bool first = true;
  for (const ScreenBuffer& frame : frames) {
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) {
        const Cell cell = frame.At(r, c);
        if (!first && cell == previous.At(r, c)) continue;
        wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
        cchar_t cc;
        int pair = cell.attr + 1;
        // ncurses takes the pair from the int behind the last argument when one is given, and the
        // 0 before it is then ignored.
        setcchar(&cc, text, A_NORMAL, 0, &pair);
        mvwadd_wch(stdscr, r - 1, c - 1, &cc);
      }
    }
    curs_set(frame.cursorVisible ? 1 : 0);
    wmove(stdscr, frame.cursorRow - 1, frame.cursorColumn - 1);
    wrefresh(stdscr);
    previous = frame;
    first = false;
  }
  pty.WaitQuiet();
  // Read before endwin, so that the sequences restoring the terminal are not charged to the
  // frames.
  const std::uint64_t bytes = pty.BytesRead() - setup;
  endwin();
  delscreen(screen);
  std::fclose(out);
  std::fclose(in);
  return bytes;
}

int Run(const char* term) {
  setenv("TERM", term, 1);
  unsetenv("NO_COLOR");
  PseudoTerminal pty;
  if (!pty.ok()) {
    std::fprintf(stderr, "no pseudo-terminal\n");
    return 1;
  }
  std::string error;
  auto console = OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
  if (!console) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  pty.WaitQuiet();
  const std::uint64_t setup = pty.BytesRead();
  auto length = [](const char* capability) {
    return static_cast<int>(terminfo::String(capability).size());
  };
  Meter meter(ChangedCellMinimum({length("civis"), length("cnorm"), length("sc"), length("rc")}));
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    Session(*console, meter, [&] {
      const std::uint64_t before = console->BytesWritten();
      console->WaitForInput(0);
      meter.Count(console->Screen(), console->BytesWritten() - before);
    });
  }
  pty.WaitQuiet();
  const std::uint64_t sent = pty.BytesRead() - setup;
  console.reset();
  pty.WaitQuiet();

  std::printf("Terminal bytes for a scripted session, %d rounds, TERM=%s\n", kRounds, term);
  std::printf(
      "minimum = the changed-cell minimum (cursor moves, glyphs, colour changes, the cursor\n"
      "          put back; see ChangedCellMinimum), glyphs = the glyph bytes alone\n\n");
  std::printf("%-18s %6s %6s %8s %8s %8s %7s %7s\n", "phase", "frames", "cells", "minimum",
              "glyphs", "bytes", "ratio", "/glyphs");
  auto line = [](const Phase& p) {
    std::printf("%-18s %6ld %6ld %8ld %8ld %8llu %7.3f %7.3f\n", p.name.c_str(), p.frames, p.cells,
                p.minimum, p.glyphBytes, static_cast<unsigned long long>(p.bytes),
                static_cast<double>(p.bytes) / static_cast<double>(p.minimum),
                static_cast<double>(p.bytes) / static_cast<double>(p.glyphBytes));
  };
  Phase total{"all frames"};
  for (const Phase& p : meter.phases) {
    line(p);
    total.frames += p.frames;
    total.cells += p.cells;
    total.minimum += p.minimum;
    total.glyphBytes += p.glyphBytes;
    total.bytes += p.bytes;
  }
  line(total);
  // The first frame draws a whole screen, mostly blanks that go out as
  // erase sequences: it would hide what the later frames cost.
  const Phase& first = meter.phases.front();
  line({"after the first", total.frames - first.frames, total.cells - first.cells,
        total.minimum - first.minimum, total.glyphBytes - first.glyphBytes,
        total.bytes - first.bytes});
  std::printf(
      "goal: 1.1 or below against the minimum, for typing in a form and the message line\n");
  std::printf(
      "\nbytes read on the master side for the frames: %llu (set-up and give-back %llu more)\n",
      static_cast<unsigned long long>(sent),
      static_cast<unsigned long long>(pty.BytesRead() - sent));
  const std::uint64_t curses = NcursesBytes(meter.recorded, term);
  std::printf("baseline, the same frames through ncurses' optimiser: %llu bytes, ratio %.3f\n",
              static_cast<unsigned long long>(curses),
              static_cast<double>(curses) / static_cast<double>(total.minimum));
  return 0;
}

}  // namespace
}  // namespace qrv

// The terminal type to measure may be given (default xterm-256color).
int main(int argc, char** argv) { return qrv::Run(argc > 1 ? argv[1] : "xterm-256color"); }
