#include "terminal/screen_writer.h"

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
// its attribute calls for (for a blank only the background shows), and the
// screen never scrolled. skipLastCell: a terminal that scrolls when its
// last cell is written may leave that cell as it was.
void ExpectShows(const AnsiScreen& terminal, const ScreenBuffer& screen, ColorTier tier,
                 const std::string& when, bool skipLastCell = false) {
  ASSERT_TRUE(terminal.unknown().empty()) << when << ": " << terminal.unknown()[0];
  ASSERT_EQ(terminal.scrolls(), 0) << when;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (skipLastCell && row == kScreenRows && column == kScreenColumns) continue;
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

TerminalTraits SavingTraits(ColorTier tier, bool bce) {
  TerminalTraits traits = Traits(tier, bce);
  traits.saveCursor = "\0337";  // ESC 7
  traits.restoreCursor = "\0338";
  return traits;
}

// The bytes of the next frame.
std::string Frame(ScreenWriter& writer, const ScreenBuffer& screen) {
  std::string bytes;
  writer.Render(screen, bytes);
  return bytes;
}

// Random screens changing in the ways the programs change them: boxes
// opened and closed, text typed, a bar moved, the cursor shown, hidden or
// left in place while something else changes; on terminals of each colour
// tier, with and without erasing in colour, with and without saving the
// cursor, as wide as the screen (the cursor waits to wrap after the last
// column, or the terminal scrolls when its last cell is written) and wider.
TEST(ScreenWriter, TerminalShowsBuffer) {
  struct Setup {
    ColorTier tier;
    bool bce;
    int columns;
    bool saves = true;
    bool lastCellScrolls = false;
  } setups[] = {{ColorTier::Sixteen, true, 80},
                {ColorTier::Sixteen, false, 80},
                {ColorTier::Sixteen, true, 80, false},
                {ColorTier::Eight, true, 80},
                {ColorTier::Eight, false, 80},
                {ColorTier::Monochrome, true, 80},
                {ColorTier::Monochrome, false, 80},
                {ColorTier::Sixteen, false, 100},
                {ColorTier::Sixteen, true, 80, true, true},
                {ColorTier::Monochrome, false, 80, true, true}};
  for (const Setup& setup : setups) {
    const ColorTier tier = setup.tier;
    std::mt19937 random(7);
    auto pick = [&random](int lo, int hi) {
      return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    TerminalTraits traits = setup.saves ? SavingTraits(tier, setup.bce) : Traits(tier, setup.bce);
    traits.columns = setup.columns;
    traits.lastCellScrolls = setup.lastCellScrolls;
    ScreenWriter writer(traits);
    AnsiScreen terminal(kScreenRows, setup.columns, setup.lastCellScrolls);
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
      if (pick(0, 1) == 0) {
        screen.cursorRow = pick(1, 25);
        screen.cursorColumn = pick(1, 80);
        screen.cursorVisible = pick(0, 3) != 0;
      }
      terminal.Feed(Frame(writer, screen));
      ExpectShows(terminal, screen, tier, "frame " + std::to_string(frame), setup.lastCellScrolls);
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
  // move and no attribute, a blank typed over a blank included.
  const std::string typed = "Al Smith";
  for (std::size_t i = 0; i < typed.size(); ++i) {
    screen.Put(screen.cursorRow, screen.cursorColumn, {static_cast<std::uint8_t>(typed[i]), 0x70});
    ++screen.cursorColumn;
    const std::string bytes = Frame(writer, screen);
    if (i == 0) {
      EXPECT_EQ(bytes, "\x1b[30;47mA");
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

// A terminal that scrolls when its last cell is written: a character there
// is left out, a blank is erased into place where the terminal erases in
// colour; the screen never scrolls.
TEST(ScreenWriter, LastCellNeverScrolls) {
  struct Case {
    std::uint8_t ch;
    bool bce;
    bool drawn;
  } cases[] = {{'#', false, false}, {'#', true, false}, {' ', false, false}, {' ', true, true}};
  for (const Case& c : cases) {
    TerminalTraits traits = Traits(ColorTier::Sixteen, c.bce);
    traits.lastCellScrolls = true;
    ScreenWriter writer(traits);
    ScreenBuffer screen;
    screen.cursorVisible = false;
    screen.Write(1, 1, "Top", 0x07);
    AnsiScreen terminal(kScreenRows, kScreenColumns, true);
    terminal.Feed(Frame(writer, screen));
    screen.Fill(25, 70, 25, 79, {'#', 0x07});
    screen.Put(25, 80, {c.ch, 0x1F});
    terminal.Feed(Frame(writer, screen));
    const std::string what = std::string(1, static_cast<char>(c.ch)) + (c.bce ? " erasing" : "");
    EXPECT_EQ(terminal.scrolls(), 0) << what;
    EXPECT_EQ(terminal.At(1, 1).ch, 'T') << what;
    EXPECT_EQ(terminal.At(25, 79).ch, '#') << what;
    EXPECT_EQ(terminal.At(25, 80).ch, ' ') << what;
    EXPECT_EQ(terminal.At(25, 80).pen.bg == kAnsiOfPc[1], c.drawn) << what;
  }
}

// A message on the bottom row while the cursor waits in a field: the cursor
// is saved before and restored after, which brings its pen back too, so the
// next character typed needs no colour; without saving, the cursor is moved
// back. The terminal shows the buffer either way.
TEST(ScreenWriter, MessageRowRestores) {
  struct Case {
    bool saves;
    const char* shown;
    const char* cleared;
    const char* typed;
  } cases[] = {
      {true, "\0337\x1b[25H\x1b[97;44mOwner saved.  [ENTER]\0338",
       "\0337\x1b[25H\x1b[37;40m\x1b[21X\0338", "X"},
      {false, "\x1b[25H\x1b[97;44mOwner saved.  [ENTER]\x1b[14;22H",
       "\x1b[25H\x1b[37;40m\x1b[21X\x1b[14;22H", "\x1b[30;47mX"},
  };
  for (const Case& c : cases) {
    ScreenWriter writer(c.saves ? SavingTraits(ColorTier::Sixteen, true)
                                : Traits(ColorTier::Sixteen, true));
    AnsiScreen terminal;
    ScreenBuffer screen;
    screen.Fill(14, 20, 14, 49, {' ', 0x70});
    screen.Write(14, 20, "A", 0x70);
    screen.cursorRow = 14;
    screen.cursorColumn = 21;
    terminal.Feed(Frame(writer, screen));
    screen.Put(14, 21, {'l', 0x70});  // typed: the field's pen is the terminal's
    screen.cursorColumn = 22;
    terminal.Feed(Frame(writer, screen));
    const std::string how = c.saves ? "saving" : "moving";
    screen.Write(25, 1, "Owner saved.  [ENTER]", 0x1F);
    std::string bytes = Frame(writer, screen);
    EXPECT_EQ(bytes, c.shown) << how;
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, ColorTier::Sixteen, how + ", message shown");
    screen.Write(25, 1, std::string(21, ' '), 0x07);
    bytes = Frame(writer, screen);
    EXPECT_EQ(bytes, c.cleared) << how;
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, ColorTier::Sixteen, how + ", message cleared");
    screen.Put(14, 22, {'X', 0x70});
    screen.cursorColumn = 23;
    bytes = Frame(writer, screen);
    EXPECT_EQ(bytes, c.typed) << how;
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, ColorTier::Sixteen, how + ", typed after");
  }
}

// Blanks show only what colours a cell (the background, reverse video, the
// underline): a row of blanks whose attribute changes in nothing else is
// not sent again.
TEST(ScreenWriter, BlanksSentWhenSeen) {
  struct Case {
    ColorTier tier;
    std::uint8_t from, to;
    bool sent;
  } cases[] = {
      {ColorTier::Sixteen, 0x17, 0x1F, false},   {ColorTier::Sixteen, 0x17, 0x27, true},
      {ColorTier::Eight, 0x17, 0x1F, false},     {ColorTier::Monochrome, 0x07, 0x0F, false},
      {ColorTier::Monochrome, 0x07, 0x01, true}, {ColorTier::Monochrome, 0x07, 0x70, true},
  };
  for (const Case& c : cases) {
    ScreenWriter writer(Traits(c.tier, true));
    AnsiScreen terminal;
    ScreenBuffer screen;
    screen.cursorVisible = false;
    screen.Fill(5, 1, 5, 80, {' ', c.from});
    terminal.Feed(Frame(writer, screen));
    screen.Fill(5, 1, 5, 80, {' ', c.to});
    const std::string bytes = Frame(writer, screen);
    const std::string what = std::to_string(c.from) + " to " + std::to_string(c.to);
    EXPECT_EQ(!bytes.empty(), c.sent) << what;
    terminal.Feed(bytes);
    ExpectShows(terminal, screen, c.tier, what);
  }
}

// A menu's text cleared: the blank between its words, already showing in
// the colour, is erased with them in one go.
TEST(ScreenWriter, EraseSpansShownBlanks) {
  ScreenWriter writer(Traits(ColorTier::Sixteen, true));
  AnsiScreen terminal;
  ScreenBuffer screen;
  screen.cursorVisible = false;
  screen.Clear(0x1F);
  screen.Write(7, 25, " League Options", 0x1F);
  terminal.Feed(Frame(writer, screen));
  screen.Clear(0x1F);
  const std::string bytes = Frame(writer, screen);
  EXPECT_EQ(bytes, "\x1b[7;26H\x1b[14X");
  terminal.Feed(bytes);
  ExpectShows(terminal, screen, ColorTier::Sixteen, "menu text cleared");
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
