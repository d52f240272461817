// The screen writer on a terminal whose locale is not UTF-8: one byte a
// cell, frames in the terminal's line-drawing set.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "ansi_screen.h"
#include "terminal/screen_writer.h"

namespace qrv {
namespace {

using test::AnsiScreen;

constexpr const char* kVt100Acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// The two ways terminals switch to the line-drawing set: VT100 shifts to G1
// (made the line-drawing set once, by enacs), xterm designates it as G0.
struct Switching {
  const char* name;
  const char* enable;
  const char* enter;
  const char* leave;
};
constexpr Switching kSwitchings[] = {
    {"shift out", "\x1b(B\x1b)0", "\x0e", "\x0f"},
    {"designate", "", "\x1b(0", "\x1b(B"},
};

TerminalTraits NarrowTraits(const Switching& s) {
  TerminalTraits traits;
  traits.tier = ColorTier::Monochrome;
  traits.cursorInvisible = "\x1b[?25l";
  traits.cursorNormal = "\x1b[?25h";
  traits.narrowGlyphs = NarrowGlyphsFor(kVt100Acsc);
  traits.enterAltCharset = s.enter;
  traits.leaveAltCharset = s.leave;
  traits.saveCursor = "\0337";  // ESC 7
  traits.restoreCursor = "\0338";
  return traits;
}

std::string Frame(ScreenWriter& writer, const ScreenBuffer& screen) {
  std::string bytes;
  writer.Render(screen, bytes);
  return bytes;
}

// A writer that has drawn a blank screen with the cursor hidden, so a test
// sees only the bytes of its own change.
struct DrawnOnce {
  explicit DrawnOnce(const Switching& s) : writer(NarrowTraits(s)) {
    screen.cursorVisible = false;
    Frame(writer, screen);
  }
  std::string Next() { return Frame(writer, screen); }

  ScreenWriter writer;
  ScreenBuffer screen;
};

bool AllSevenBit(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Codes and what a VT100 shows for them, written from its line-drawing
// chart.
const std::map<std::uint8_t, std::uint8_t> kShown = {
    {'A', 'A'},   {'Q', 'Q'},   {'q', 'q'},   {'l', 'l'},   {' ', ' '},   {0xC9, 0xDA},
    {0xCD, 0xC4}, {0xBB, 0xBF}, {0xBA, 0xB3}, {0xC4, 0xC4}, {0xB3, 0xB3}, {0xC8, 0xC0},
    {0xBC, 0xD9}, {0xC5, 0xC5}, {0xB0, 0xB1}, {0xDB, '#'},  {0x82, 'e'},  {0x18, '^'},
    {0x19, 'v'},  {0x01, 'o'},  {0x7F, '^'},  {0xFF, ' '},  {0x00, ' '},
};

// Random screens drawn with the codes above, changing in the ways the
// programs change them, the cursor moved or left in place: the terminal
// always shows what the buffer holds, in the right character set, and never
// gets a byte above 127.
TEST(NarrowWriter, TerminalShowsBuffer) {
  std::vector<std::uint8_t> codes;
  for (const auto& [code, shown] : kShown) codes.push_back(code);
  for (const Switching& s : kSwitchings) {
    std::mt19937 random(11);
    auto pick = [&random](int lo, int hi) {
      return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    auto code = [&] {
      return codes[static_cast<std::size_t>(pick(0, static_cast<int>(codes.size()) - 1))];
    };
    ScreenWriter writer(NarrowTraits(s));
    AnsiScreen terminal;
    terminal.Feed(s.enable);
    ScreenBuffer screen;
    for (int frame = 0; frame < 300; ++frame) {
      for (int k = pick(0, 4); k > 0; --k) {
        const int top = pick(1, 25), left = pick(1, 80);
        const int bottom = std::min(25, top + pick(0, 6)), right = std::min(80, left + pick(0, 30));
        switch (pick(0, 3)) {
          case 0:
            screen.Fill(top, left, bottom, right, {code(), 0x07});
            break;
          case 1:
            screen.Write(top, left, "\xC9\xCD\xCD Ql \xCD\xBB", 0x07);
            break;
          case 2:
            for (int c = left; c <= right; ++c) screen.PutChar(top, c, code());
            break;
          default:
            screen.PutChar(top, left, code());
        }
      }
      if (pick(0, 20) == 0) writer.Invalidate();
      if (pick(0, 1) == 0) {
        screen.cursorRow = pick(1, 25);
        screen.cursorColumn = pick(1, 80);
      }
      const std::string bytes = Frame(writer, screen);
      ASSERT_TRUE(AllSevenBit(bytes)) << s.name << " frame " << frame;
      terminal.Feed(bytes);
      ASSERT_TRUE(terminal.unknown().empty()) << s.name << ": " << terminal.unknown()[0];
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
          ASSERT_EQ(terminal.At(row, column).ch, kShown.at(screen.At(row, column).ch))
              << s.name << " frame " << frame << " at " << row << "," << column;
        }
      }
      EXPECT_EQ(terminal.row(), screen.cursorRow);
      EXPECT_EQ(terminal.column(), screen.cursorColumn);
    }
  }
}

// A frame's run of lines goes out in one switch, and the set is switched
// back only when a normal character follows.
TEST(NarrowWriter, LineRunSwitchesOnce) {
  for (const Switching& s : kSwitchings) {
    DrawnOnce drawn(s);
    drawn.screen.Write(5, 10, "\xC9\xCD\xCD\xBB", 0x07);
    EXPECT_EQ(drawn.Next(), std::string("\x1b[5;10H") + s.enter + "lqqk") << s.name;
    drawn.screen.Write(5, 14, "\xBA", 0x07);
    EXPECT_EQ(drawn.Next(), "x") << s.name;
    drawn.screen.Write(5, 15, "Ok", 0x07);
    EXPECT_EQ(drawn.Next(), std::string(s.leave) + "Ok") << s.name;
  }
}

// After a clear, a hand-over or a shell the terminal's set is not known: the
// first character says which set it is in, even a plain letter.
TEST(NarrowWriter, FirstCharNamesItsSet) {
  for (const Switching& s : kSwitchings) {
    TerminalTraits traits = NarrowTraits(s);
    ScreenWriter writer(traits);
    ScreenBuffer screen;
    screen.cursorVisible = false;
    screen.Write(1, 1, "Hi", 0x07);
    const std::string first = Frame(writer, screen);
    EXPECT_EQ(first.rfind(std::string("\x1b[m") + traits.clearScreen + s.leave + "Hi", 0), 0u)
        << s.name;
    screen.Write(1, 1, "\xC9", 0x07);
    Frame(writer, screen);  // the terminal is in the line-drawing set now
    writer.Invalidate();
    screen.Write(1, 1, "Hi", 0x07);
    const std::string again = Frame(writer, screen);
    EXPECT_NE(again.find(std::string(s.leave) + "Hi"), std::string::npos) << s.name;
  }
}

// Every code of the page goes out as one seven-bit byte (switches apart).
TEST(NarrowWriter, CodesAreSevenBitBytes) {
  for (const Switching& s : kSwitchings) {
    DrawnOnce drawn(s);
    for (int code = 0; code < 256; ++code) {
      drawn.screen.PutChar(1 + code / 64, 1 + code % 64, static_cast<std::uint8_t>(code));
    }
    const std::string bytes = drawn.Next();
    EXPECT_TRUE(AllSevenBit(bytes)) << s.name;
    AnsiScreen terminal;
    terminal.Feed(s.enable);
    terminal.Feed(bytes);
    EXPECT_TRUE(terminal.unknown().empty()) << s.name << ": " << terminal.unknown()[0];
    EXPECT_EQ(terminal.At(4, 10).ch, 0xDA) << s.name;  // code 201, a double corner
    EXPECT_EQ(terminal.At(3, 3).ch, 'e') << s.name;    // code 130, e acute
  }
}

// The switch strings alone change nothing: without the narrow glyphs every
// code goes out as its UTF-8 glyph, as on any UTF-8 terminal.
TEST(NarrowWriter, Utf8GetsUnicodeGlyphs) {
  TerminalTraits traits;
  traits.cursorInvisible = "\x1b[?25l";
  traits.enterAltCharset.push_back('\x0e');
  traits.leaveAltCharset.push_back('\x0f');
  ScreenWriter writer(traits);
  ScreenBuffer screen;
  screen.cursorVisible = false;
  Frame(writer, screen);
  screen.Write(5, 10, "\xC9\xCD\x82", 0x07);
  EXPECT_EQ(Frame(writer, screen), "\x1b[5;10H\xE2\x95\x94\xE2\x95\x90\xC3\xA9");
}

}  // namespace
}  // namespace qrv
