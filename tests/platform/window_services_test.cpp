/*
 * Drives the screen, window and mouse services against an in-memory ScreenBuffer and a
 * HeadlessConsole, so no real terminal is needed. A ScreenContext carries the request into each
 * windowed call (edges, attributes, counts) and often brings results back, such as a save handle,
 * a shortened cell count or the mouse position. Rows and columns count from 1 and window edges are
 * inclusive. Failures show as negative or false returns, in some cases with a code left in
 * LastServiceError.
 */
#include "platform/window_services.h"

#include <gtest/gtest.h>

#include "platform/headless_console.h"
#include "platform/service_error.h"

namespace qrv {
namespace {

// Takes its edges in the order top, left, bottom, right, unlike MouseRegion below, which lists
// top, bottom, left, right. Fields not set here keep the defaults of ScreenContext, and several
// tests rely on that.
ScreenContext Window(int top, int left, int bottom, int right) {
  ScreenContext context;
  context.windowTop = static_cast<std::int16_t>(top);
  context.windowLeft = static_cast<std::int16_t>(left);
  context.windowBottom = static_cast<std::int16_t>(bottom);
  context.windowRight = static_cast<std::int16_t>(right);
  return context;
}

struct FrameCase {
  int style;
  // top-left, top-right, bottom-left, bottom-right, top, left, bottom, right
  std::array<int, 8> codes;
};

// A case is known by its style number, which also keeps the test's name
// short where the test runner appends the printed parameter.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.style; }

class FrameStyles : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameStyles, DrawOnTheEdges) {
  const FrameCase& c = GetParam();
  ScreenBuffer screen;
  ScreenContext context = Window(3, 5, 7, 12);
  context.frameStyle = static_cast<std::int16_t>(c.style);
  context.frameAttr = 0x1E;
  DrawFrame(screen, context);
  // Must keep the order of FrameCase::codes, since the loop compares the two by index. Row 5 and
  // column 8 lie clear of the corners, so those cells show the plain edges.
  const std::array<Cell, 8> seen = {screen.At(3, 5),  screen.At(3, 12), screen.At(7, 5),
                                    screen.At(7, 12), screen.At(3, 8),  screen.At(5, 5),
                                    screen.At(7, 8),  screen.At(5, 12)};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].ch, c.codes[i]) << "style " << c.style << " position " << i;
    EXPECT_EQ(seen[i].attr, 0x1E);
  }
  // fillAttr 0 leaves the inside as it was; the cells next to the frame too.
  EXPECT_EQ(screen.At(5, 8), Cell{});
  EXPECT_EQ(screen.At(2, 5), Cell{});
  EXPECT_EQ(screen.At(3, 13), Cell{});
}

// Styles 1 to 4 are the single and double line characters of code page 437 and their two mixtures;
// 5 to 7 use its block characters. Style 42 has no set of its own: the number itself is the
// character, '*', in all eight positions.
INSTANTIATE_TEST_SUITE_P(All, FrameStyles,
                         ::testing::Values(FrameCase{0, {32, 32, 32, 32, 32, 32, 32, 32}},
                                           FrameCase{1, {218, 191, 192, 217, 196, 179, 196, 179}},
                                           FrameCase{2, {201, 187, 200, 188, 205, 186, 205, 186}},
                                           FrameCase{3, {213, 184, 212, 190, 205, 179, 205, 179}},
                                           FrameCase{4, {214, 183, 211, 189, 196, 186, 196, 186}},
                                           FrameCase{5, {219, 219, 219, 219, 223, 221, 220, 222}},
                                           FrameCase{6, {220, 220, 223, 223, 220, 221, 223, 222}},
                                           FrameCase{7, {219, 219, 219, 219, 223, 219, 220, 219}},
                                           FrameCase{42, {42, 42, 42, 42, 42, 42, 42, 42}}));

TEST(DrawFrame, FillAttributeFillsInside) {
  ScreenBuffer screen;
  // The 'x' background tells cells that were blanked from cells that were never touched.
  screen.Fill(1, 1, 25, 80, {'x', 0x07});
  ScreenContext context = Window(2, 2, 5, 6);
  context.frameStyle = 2;
  context.frameAttr = 0x09;
  context.fillAttr = 0x30;
  DrawFrame(screen, context);
  // Columns 2 to 6 of an inside row: 0xBA is 186, the double upright of style 2, and the three 'x'
  // between have become blanks.
  EXPECT_EQ(screen.Text(3, 2, 5), "\xBA   \xBA");
  EXPECT_EQ(screen.At(4, 4).attr, 0x30);
  EXPECT_EQ(screen.At(6, 4).ch, 'x');
}

TEST(DrawBox, CharStyleDrawsAllRound) {
  ScreenBuffer screen;
  // 0x4F is the fill attribute, as the inside cell shows, and style 177 (0xB1) is drawn as a
  // character. The last four numbers are top, left, bottom and right, so the box is four columns
  // wide.
  DrawBox(screen, 0x4F, 177, 0x40, 0, 2, 2, 4, 5);
  EXPECT_EQ(screen.Text(2, 2, 4), "\xB1\xB1\xB1\xB1");
  EXPECT_EQ(screen.Text(3, 2, 4), "\xB1  \xB1");
  EXPECT_EQ(screen.At(3, 3).attr, 0x4F);
  DrawBox(screen, 0, 1, 0x40, 0, 10, 10, 12, 12);
  // 0xDA, 0xC4 and 0xBF are 218, 196 and 191, the same top edge that DrawFrame gives for style 1.
  EXPECT_EQ(screen.Text(10, 10, 3), "\xDA\xC4\xBF");
  EXPECT_EQ(screen.At(11, 11), Cell{});  // fill 0: inside untouched
}

TEST(SavedRegions, ExactRestoreFreesIt) {
  ScreenBuffer screen;
  // Each row gets its own letter, 'b' for row 1 up to 'z' for row 25, so a row restored at the
  // wrong height would show.
  for (int row = 1; row <= 25; ++row)
    screen.Write(row, 1, std::string(80, static_cast<char>('a' + row % 26)), 0x17);
  const ScreenBuffer before = screen;
  ScreenContext context = Window(4, 10, 8, 30);
  const std::int16_t handle = SaveRegion(screen, context);
  ASSERT_GT(handle, 0);
  // The handle also stays in the context, which is where RestoreRegion finds it.
  EXPECT_EQ(context.saveHandle, handle);
  // Overwrites the whole screen, so whatever differs from '#' afterwards came from the restore.
  screen.Fill(1, 1, 25, 80, {'#', 0x4E});
  EXPECT_EQ(RestoreRegion(screen, context), 0);
  EXPECT_EQ(screen.Text(4, 10, 21), before.Text(4, 10, 21));
  EXPECT_EQ(screen.At(8, 30), before.At(8, 30));
  EXPECT_EQ(screen.At(9, 30).ch, '#');  // outside the window nothing changed
  EXPECT_EQ(screen.At(4, 9).ch, '#');
  EXPECT_EQ(RestoreRegion(screen, context), -1);  // released
}

TEST(SavedRegions, KeptRestoreElsewhere) {
  ScreenBuffer screen;
  screen.Write(1, 1, "AB", 0x07);
  screen.Write(2, 1, "CD", 0x07);
  ScreenContext context = Window(1, 1, 2, 2);
  SaveRegion(screen, context);
  context.keepRegion = 1;
  // Moves the top left corner of the saved block from 1,1 to 10,40; its second row therefore lands
  // on row 11.
  context.restoreRow = 10;
  context.restoreColumn = 40;
  EXPECT_EQ(RestoreRegion(screen, context), 0);
  EXPECT_EQ(screen.Text(10, 40, 2), "AB");
  EXPECT_EQ(screen.Text(11, 40, 2), "CD");
  // The block is two rows high and would need row 26. The refusal leaves the region saved, as the
  // successful restore below shows.
  context.restoreRow = 25;
  EXPECT_EQ(RestoreRegion(screen, context), -2);
  // With the keep flag cleared, the next successful restore releases the region, and the one after
  // it finds nothing.
  context.keepRegion = 0;
  context.restoreRow = 0;
  context.restoreColumn = 0;
  EXPECT_EQ(RestoreRegion(screen, context), 0);
  EXPECT_EQ(RestoreRegion(screen, context), -1);
}

TEST(SavedRegions, OffScreenNotSaved) {
  ScreenBuffer screen;
  ScreenContext context = Window(30, 1, 31, 10);
  EXPECT_EQ(SaveRegion(screen, context), -1);
  EXPECT_EQ(LastServiceError(), 8);
}

TEST(ScreenText, AttrZeroKeepsSetWraps) {
  ScreenBuffer screen;
  screen.Fill(1, 1, 25, 80, {' ', 0x1F});
  WriteAt(screen, "abc", 1, 1, 0);
  EXPECT_EQ(screen.At(1, 2), (Cell{'b', 0x1F}));
  WriteAt(screen, "d", 1, 4, 0x4E);
  EXPECT_EQ(screen.At(1, 4), (Cell{'d', 0x4E}));
  // Four cells from row 1, column 79 run past the edge: columns 79 and 80, then columns 1 and 2 of
  // row 2. Column 78 and row 2, column 3 are the untouched neighbours.
  SetAttributes(screen, 0, 1, 79, 0x70, 4);
  EXPECT_EQ(screen.At(1, 78).attr, 0x1F);
  EXPECT_EQ(screen.At(1, 80).attr, 0x70);
  EXPECT_EQ(screen.At(2, 2).attr, 0x70);
  EXPECT_EQ(screen.At(2, 3).attr, 0x1F);
  SetAttributes(screen, 0, 25, 80, 0x70, 10);  // clipped at the end of the screen
  EXPECT_EQ(ScreenCharAt(screen, 1, 3), 'c');
  // Row 26 is off the screen and reads as a blank.
  EXPECT_EQ(ScreenCharAt(screen, 26, 1), ' ');
}

TEST(ScrollWindow, MovesByCountFillsRest) {
  ScreenBuffer screen;
  // Row n is filled with the digit n, so each result shows which row its text came from.
  for (int row = 1; row <= 6; ++row)
    screen.Write(row, 1, std::string(6, static_cast<char>('0' + row)), 0x07);
  ScreenContext context = Window(1, 1, 6, 6);  // inside: rows 2-5, columns 2-5
  context.scrollCount = 2;
  context.fillChar = '.';
  context.fillAttr = 0x30;
  // Rows 4 and 5 of the inside move up to 2 and 3, and the two rows left free are filled with '.'.
  // Columns 1 and 6 belong to the frame and keep their own digits.
  ScrollWindowUp(screen, context);
  EXPECT_EQ(screen.RowText(2).substr(0, 6), "244442");
  EXPECT_EQ(screen.RowText(3).substr(0, 6), "355553");
  EXPECT_EQ(screen.RowText(4).substr(0, 6), "4....4");
  EXPECT_EQ(screen.RowText(6).substr(0, 6), "666666");
  EXPECT_EQ(screen.At(5, 3).attr, 0x30);
  context.scrollCount = 1;
  // Works on the result of the scroll up: the inside, from row 2 down, held 4, 5, '.', '.' and
  // becomes '.', 4, 5, '.'.
  ScrollWindowDown(screen, context);
  EXPECT_EQ(screen.RowText(2).substr(0, 6), "2....2");
  EXPECT_EQ(screen.RowText(3).substr(0, 6), "344443");
  EXPECT_EQ(screen.RowText(4).substr(0, 6), "455554");
}

TEST(ReadWindowText, InOrderCutAtBuffer) {
  ScreenBuffer screen;
  // The text runs over the end of row 1 to column 1 of row 2, which is outside the window's
  // columns. Expecting "abc" fixes that reading starts at the window's top left and follows the
  // screen, not the window's width.
  screen.Write(1, 79, "ab", 0x1E);
  screen.Write(2, 1, "c", 0x2F);
  ScreenContext context = Window(1, 79, 2, 80);
  context.cellCount = 3;
  context.readMode = read_mode::kChars;
  EXPECT_EQ(ReadWindowText(screen, context), "abc");
  context.readMode = read_mode::kAttrs;
  EXPECT_EQ(ReadWindowText(screen, context), "\x1E\x1E\x2F");
  context.readMode = read_mode::kCharsAndAttrs;
  EXPECT_EQ(ReadWindowText(screen, context),
            "a\x1E"
            "b\x1E"
            "c\x2F");
  context = Window(1, 1, 25, 80);
  // More cells than the 25 by 80 screen has. The count is cut to 2000 and written back, and the
  // 4000 bytes are a character and an attribute for each cell.
  context.cellCount = 5000;
  // Clears the error first, so the -1 checked below must come from this read.
  SetServiceError(0);
  EXPECT_EQ(ReadWindowText(screen, context).size(), 4000u);
  EXPECT_EQ(context.cellCount, 2000);
  EXPECT_EQ(LastServiceError(), -1);
  EXPECT_EQ(LastCharCode("AB"), 'B');
  EXPECT_EQ(LastCharCode(""), -1);
}

TEST(Mouse, HideTwiceSwitchesOnce) {
  ScreenContext context;
  MouseSetState(context, true, true);
  EXPECT_TRUE(MouseHide(context));
  // Hide and show return whether they switched the pointer, so a second hide in a row gives false.
  EXPECT_FALSE(MouseHide(context));
  EXPECT_TRUE(MouseShow(context));
  MouseSetState(context, false, false);
  EXPECT_FALSE(MouseShow(context));
  // Without a mouse the answer is -1, which callers can tell from 0, a mouse that is over no
  // region.
  EXPECT_EQ(MouseHitTest({{1, 25, 1, 80}}, context), -1);
  HeadlessConsole console;
  console.MouseAt(3, 4, true);
  EXPECT_EQ(MouseRead(console, context), 0);
}

TEST(Mouse, HitTestFindsNamedRegion) {
  HeadlessConsole console;
  ScreenContext context;
  InitScreenContext(console, context);
  console.MouseAt(5, 20, true);
  EXPECT_EQ(MouseRead(console, context), 1);
  const std::vector<MouseRegion> regions = {{1, 3, 1, 80}, {5, 5, 10, 30}, {5, 5, 20, 20}};
  // Regions are numbered from 1 and searched from firstRegion to lastLine, the first hit winning.
  // The pointer at row 5, column 20 lies in regions 2 and 3, so starting at 1 gives 2 and starting
  // at 3 gives 3.
  context.firstRegion = 1;
  context.lastLine = 3;
  EXPECT_EQ(MouseHitTest(regions, context), 2);
  context.firstRegion = 3;
  EXPECT_EQ(MouseHitTest(regions, context), 3);
  context.lastLine = 2;  // the range is empty
  EXPECT_EQ(MouseHitTest(regions, context), 0);
}

TEST(Mouse, PointerStaysInLimits) {
  HeadlessConsole console;
  ScreenContext context = Window(5, 10, 15, 40);
  InitScreenContext(console, context);
  MouseLimitToWindow(context);
  // Row 20 is below the window and column 2 is left of it, so each is pulled to the nearest edge,
  // 15 and 10.
  console.MouseAt(20, 2, false, true);
  EXPECT_EQ(MouseRead(console, context), 2);
  EXPECT_EQ(context.mouseRow, 15);
  EXPECT_EQ(context.mouseColumn, 10);
}

TEST(ReadEvent, KeyBeforeMouseNotTaken) {
  HeadlessConsole console;
  ScreenContext context;
  InitScreenContext(console, context);
  console.MouseAt(7, 9, true).Keys({FunctionKey(2)});
  EXPECT_EQ(ReadEvent(console, context), 1);  // the press arrives first
  // For a mouse event eventScan holds the column and eventChar the row; for a key they hold the
  // scan code and the character, which is 0 for F2.
  EXPECT_EQ(context.eventScan, 9);
  EXPECT_EQ(context.eventChar, 7);
  EXPECT_EQ(ReadEvent(console, context), 2);
  EXPECT_EQ(context.eventScan, 60);
  EXPECT_EQ(context.eventChar, 0);
  // ReadEvent only reports the key; it is still waiting for whoever takes it.
  EXPECT_TRUE(console.TakeKey());
}

TEST(InitScreenContext, ColourOrMono) {
  HeadlessConsole colour(true, true), mono(false, false);
  ScreenContext a, b;
  ASSERT_TRUE(InitScreenContext(colour, a));
  ASSERT_TRUE(InitScreenContext(mono, b));
  // The segment is kept in a signed 16-bit field: 0xB800 is 47104, and 47104 - 65536 = -18432.
  EXPECT_EQ(a.videoSegment, -18432);  // 0xB800
  EXPECT_EQ(b.videoSegment, static_cast<std::int16_t>(0xB000));
  EXPECT_EQ(b.displayType, 2);
  EXPECT_EQ(a.mousePresent, 1);
  EXPECT_EQ(b.mouseButtons, 0);
  ScreenContext bad;
  bad.reserveBytes = -1;
  EXPECT_FALSE(InitScreenContext(colour, bad));
  EXPECT_EQ(LastServiceError(), -1);
}

}  // namespace
}  // namespace qrv
