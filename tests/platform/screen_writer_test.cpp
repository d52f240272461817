#include "platform/screen_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "ansi_screen.h"

namespace qrv {
namespace {

using test::AnsiPen;
using test::AnsiScreen;

// PC colour number to ANSI colour number, written out by hand.
constexpr int kAnsiOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

AnsiPen ExpectedPen(std::uint8_t attr, ColorTier tier) {
  AnsiPen pen;
  const int fg = attr & 15, bg = attr >> 4;
  if (tier == ColorTier::Sixteen) {
    pen.fg = kAnsiOfPc[fg];
    pen.bg = kAnsiOfPc[bg];
  } else if (tier == ColorTier::Eight) {
    pen.fg = kAnsiOfPc[fg & 7];
    pen.bold = fg >= 8;
    pen.bg = kAnsiOfPc[bg & 7];
  } else {
    pen.reverse = (bg & 7) == 7 || ((bg & 7) != 0 && (fg & 7) == 0);
    pen.underline = (fg & 7) == 1 && (bg & 7) == 0;
    pen.bold = fg >= 8;
  }
  return pen;
}

bool Blank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// Every cell of the model terminal shows the buffer's character in the pen
// its attribute calls for (for a blank only the background shows).
void ExpectShows(const AnsiScreen& terminal, const ScreenBuffer& screen, ColorTier tier,
                 const std::string& when) {
  ASSERT_TRUE(terminal.unknown().empty()) << when << ": " << terminal.unknown()[0];
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell want = screen.At(row, column);
      const auto& got = terminal.At(row, column);
      const AnsiPen pen = ExpectedPen(want.attr, tier);
      auto where = [&] {
        return when + " at " + std::to_string(row) + "," + std::to_string(column);
      };
      if (Blank(want.ch)) {
        ASSERT_TRUE(Blank(got.ch)) << where();
        ASSERT_EQ(got.pen.bg, pen.bg) << where();
        ASSERT_EQ(got.pen.reverse, pen.reverse) << where();
      } else {
        ASSERT_EQ(got.ch, want.ch) << where();
        ASSERT_EQ(got.pen, pen) << where();
      }
    }
  }
  if (screen.cursorVisible) {
    EXPECT_EQ(terminal.row(), screen.cursorRow) << when;
    EXPECT_EQ(terminal.column(), screen.cursorColumn) << when;
  }
  EXPECT_EQ(terminal.cursorVisible(), screen.cursorVisible) << when;
}

TerminalTraits Traits(ColorTier tier, bool bce) {
  TerminalTraits traits;
  traits.tier = tier;
  traits.eraseWithBackground = bce;
  traits.cursorInvisible = "\x1b[?25l";
  traits.cursorNormal = "\x1b[?25h";
  traits.cursorVeryVisible = "\x1b[?12;25h";
  return traits;
}

// The bytes of the next frame.
std::string Frame(ScreenWriter& writer, const ScreenBuffer& screen) {
  std::string bytes;
  writer.Render(screen, bytes);
  return bytes;
}

// Random screens changing in the ways the programs change them: boxes
// opened and closed, text typed, a bar moved, the cursor shown and hidden;
// on terminals of each colour tier, with and without erasing in colour, as
// wide as the screen (the cursor waits to wrap after the last column) and
// wider.
TEST(ScreenWriter, TerminalShowsBuffer) {
  struct Setup {
    ColorTier tier;
    bool bce;
    int columns;
  } setups[] = {{ColorTier::Sixteen, true, 80},    {ColorTier::Sixteen, false, 80},
                {ColorTier::Eight, true, 80},      {ColorTier::Eight, false, 80},
                {ColorTier::Monochrome, true, 80}, {ColorTier::Monochrome, false, 80},
                {ColorTier::Sixteen, false, 100}};
  for (const Setup& setup : setups) {
    const ColorTier tier = setup.tier;
    std::mt19937 random(7);
    auto pick = [&random](int lo, int hi) {
      return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    TerminalTraits traits = Traits(tier, setup.bce);
    traits.columns = setup.columns;
    ScreenWriter writer(traits);
    AnsiScreen terminal(kScreenRows, setup.columns);
    ScreenBuffer screen;
    for (int frame = 0; frame < 200; ++frame) {
      const int changes = pick(0, 4);
      for (int k = 0; k < changes; ++k) {
        const int top = pick(1, 25), left = pick(1, 80);
        const int bottom = std::min(25, top + pick(0, 8)), right = std::min(80, left + pick(0, 30));
        const auto attr = static_cast<std::uint8_t>(pick(0, 255));
        switch (pick(0, 3)) {
          case 0:
            screen.Fill(top, left, bottom, right, {' ', attr});
            break;
          case 1:
            screen.Write(top, left, "Text \xC9\xCD\xBB\x01\x7F\xFF", attr);
            break;
          case 2:
            for (int c = left; c <= right; ++c) screen.PutAttr(top, c, attr);
            break;
          default:
            screen.PutChar(top, left, static_cast<std::uint8_t>(pick(0, 255)));
        }
      }
      screen.cursorRow = pick(1, 25);
      screen.cursorColumn = pick(1, 80);
      screen.cursorVisible = pick(0, 3) != 0;
      terminal.Feed(Frame(writer, screen));
      ExpectShows(terminal, screen, tier, "frame " + std::to_string(frame));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(ScreenWriter, UnchangedSendsNothing) {
  ScreenWriter writer(Traits(ColorTier::Sixteen, true));
  ScreenBuffer screen;
  screen.Write(3, 5, "Hello", 0x1E);
  Frame(writer, screen);
  EXPECT_EQ(Frame(writer, screen), "");
}

TEST(ScreenWriter, TypedCharCostsOneByte) {
  ScreenWriter writer(Traits(ColorTier::Sixteen, true));
  ScreenBuffer screen;
  screen.Fill(10, 20, 10, 40, {' ', 0x70});
  screen.cursorRow = 10;
  screen.cursorColumn = 20;
  Frame(writer, screen);
  // The first character takes the field's pen up again; the rest need no
  // move and no attribute.
  const std::string typed = "Smith";
  for (std::size_t i = 0; i < typed.size(); ++i) {
    screen.Put(screen.cursorRow, screen.cursorColumn, {static_cast<std::uint8_t>(typed[i]), 0x70});
    ++screen.cursorColumn;
    const std::string bytes = Frame(writer, screen);
    if (i == 0) {
      EXPECT_EQ(bytes, "\x1b[30;47mS");
    } else {
      EXPECT_EQ(bytes, std::string(1, typed[i]));
    }
  }
}

// A window's shadow ends every row it covers in a pen of its own: the rows
// go out first and the shadow down its column after them, so its pen is
// set once; the terminal shows the buffer all the same.
TEST(ScreenWriter, ShadowPenSetOnce) {
  for (const bool bce : {true, false}) {
    ScreenWriter writer(Traits(ColorTier::Sixteen, bce));
    AnsiScreen terminal;
    ScreenBuffer screen;
    screen.Fill(1, 1, 25, 80, {' ', 0x1F});
    screen.cursorVisible = false;
    terminal.Feed(Frame(writer, screen));
    screen.Fill(8, 30, 20, 60, {' ', 0x30});
    screen.Fill(8, 30, 8, 60, {0xC4, 0x34});
    screen.Fill(20, 30, 20, 60, {0xC4, 0x34});
    for (int row = 9; row <= 20; ++row) {
      screen.Put(row, 30, {0xB3, 0x34});
      screen.Put(row, 60, {0xB3, 0x34});
      screen.PutAttr(row, 61, 0x08);
    }
    for (int column = 32; column <= 61; ++column) screen.PutAttr(21, column, 0x08);
    for (int row = 9; row <= 18; ++row) screen.Write(row, 31, " Team", 0x30);
    const std::string bytes = Frame(writer, screen);
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, ColorTier::Sixteen, bce ? "erasing" : "writing blanks");
    std::size_t shadowPens = 0;  // dark grey on black
    for (std::size_t at = bytes.find("90;40m"); at != std::string::npos;
         at = bytes.find("90;40m", at + 1)) {
      ++shadowPens;
    }
    EXPECT_EQ(shadowPens, 1u) << (bce ? "erasing" : "writing blanks");
  }
}

// One changed cell in a known pen state: the exact bytes per colour tier.
TEST(ScreenWriter, AttributesSetTierPen) {
  struct Case {
    ColorTier tier;
    std::uint8_t attr;
    const char* bytes;
  } cases[] = {
      {ColorTier::Sixteen, 0x1F, "\x1b[5;10H\x1b[97;44mX"},  // white on blue
      {ColorTier::Sixteen, 0x4E, "\x1b[5;10H\x1b[93;41mX"},  // yellow on red
      {ColorTier::Sixteen, 0x87, "\x1b[5;10H\x1b[100mX"},    // bright background
      {ColorTier::Eight, 0x1F, "\x1b[5;10H\x1b[1;44mX"},
      {ColorTier::Eight, 0x87, "\x1b[5;10HX"},  // bright background dropped
      {ColorTier::Monochrome, 0x70, "\x1b[5;10H\x1b[7mX"},
      {ColorTier::Monochrome, 0x0F, "\x1b[5;10H\x1b[1mX"},
      {ColorTier::Monochrome, 0x01, "\x1b[5;10H\x1b[4mX"},
      {ColorTier::Monochrome, 0x07, "\x1b[5;10HX"},
  };
  for (const Case& c : cases) {
    ScreenWriter writer(Traits(c.tier, false));
    ScreenBuffer screen;
    screen.cursorVisible = false;
    screen.Clear(0x07);
    Frame(writer, screen);
    // The pen is that of attribute 7 now, so only what differs is sent.
    screen.Put(5, 10, {'X', c.attr});
    EXPECT_EQ(Frame(writer, screen), c.bytes) << static_cast<int>(c.attr);
  }
}

TEST(ScreenWriter, LinuxBrightBgIsBlink) {
  TerminalTraits traits = Traits(ColorTier::Eight, false);
  traits.blinkForBrightBackground = true;
  ScreenWriter writer(traits);
  ScreenBuffer screen;
  screen.cursorVisible = false;
  Frame(writer, screen);
  screen.Put(1, 1, {'X', 0xF0});
  EXPECT_EQ(Frame(writer, screen), "\x1b[H\x1b[5;30;47mX");
}

TEST(ScreenWriter, InvalidateRedrawsAll) {
  ScreenWriter writer(Traits(ColorTier::Sixteen, false));
  ScreenBuffer screen;
  screen.Write(1, 1, "Title", 0x4F);
  Frame(writer, screen);
  writer.Invalidate();
  const std::string bytes = Frame(writer, screen);
  AnsiScreen fresh;  // a terminal that lost its contents
  fresh.Feed(bytes);
  ExpectShows(fresh, screen, ColorTier::Sixteen, "after invalidate");
}

TEST(ScreenWriter, LastCellNeverScrolls) {
  TerminalTraits traits = Traits(ColorTier::Sixteen, false);
  traits.lastCellScrolls = true;
  ScreenWriter writer(traits);
  ScreenBuffer screen;
  screen.cursorVisible = false;
  screen.Fill(25, 70, 25, 80, {'#', 0x07});
  AnsiScreen terminal;
  terminal.Feed(Frame(writer, screen));
  EXPECT_EQ(terminal.At(25, 79).ch, '#');
  EXPECT_EQ(terminal.At(25, 80).ch, ' ');
}

TEST(ScreenWriter, CursorShapesFollow) {
  TerminalTraits traits = Traits(ColorTier::Sixteen, false);
  traits.shapeNormal = "\x1b[3 q";
  traits.shapeInsert = "\x1b[1 q";
  ScreenWriter writer(traits);
  ScreenBuffer screen;
  EXPECT_NE(Frame(writer, screen).find("\x1b[3 q"), std::string::npos);
  screen.cursorShape = CursorShape::Insert;
  EXPECT_EQ(Frame(writer, screen), "\x1b[1 q");
  screen.cursorVisible = false;
  EXPECT_EQ(Frame(writer, screen), "\x1b[?25l");
  screen.cursorVisible = true;
  screen.cursorShape = CursorShape::Normal;
  EXPECT_EQ(Frame(writer, screen), "\x1b[?25h\x1b[3 q");
}

}  // namespace
}  // namespace qrv
