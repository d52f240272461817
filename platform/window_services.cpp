/*
 * Works on a screen of cells steered by a ScreenContext: its window fields say where to save,
 * draw, scroll or read, and handles, key codes and pointer cells are written back into it. Saved
 * regions sit in one process-wide map from SaveRegion until RestoreRegion or ReleaseRegion erases
 * them. Mouse reads go through TakeMouseState, which stores the console's pointer, clamped to the
 * context's limits; MouseHitTest looks only at that stored cell, so a read has to come before it.
 */
#include "platform/window_services.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "platform/service_error.h"

namespace qrv {

namespace {

constexpr std::int16_t kErrorOutOfMemory = 8;
constexpr std::int16_t kServiceFailed = -1;
// The segment does not fit a signed 16-bit value, so its bit pattern is kept: 0xB800 is held as
// -18432.
constexpr std::int16_t kColourSegment = static_cast<std::int16_t>(0xB800);
constexpr std::int16_t kMonochromeSegment = static_cast<std::int16_t>(0xB000);
// The working memory the programs ask for is tiny next to what Linux gives;
// only a nonsensical request is refused.
constexpr std::int32_t kMostReserveBytes = 64 * 1024 * 1024;

// Keeps the low eight bits, so 263 becomes 7 and -1 becomes 255.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Saved regions are memory blocks handed out by handle, like the blocks of
// the memory services: they outlive the routine that saved them until a
// restore releases them.
std::map<std::int16_t, SavedRegion>& SavedRegions() {
  static std::map<std::int16_t, SavedRegion> regions;
  return regions;
}

// Goes on from the last handle given out and wraps from 32767 to 1, so a released handle is not
// reused at once. The tries cover every positive handle once; 0 is never a handle and stands for
// none free.
std::int16_t FreeHandle() {
  static std::int16_t next = 0;
  auto& regions = SavedRegions();
  for (int tries = 0; tries < 32767; ++tries) {
    next = static_cast<std::int16_t>(next == 32767 ? 1 : next + 1);
    if (!regions.contains(next)) return next;
  }
  return 0;
}

FrameChars AllRound(std::uint8_t c) { return {c, c, c, c, c, c, c, c}; }

// Cells counted from 0 in row order: with 80 columns, row 2 column 1 is 80. The loops that use it
// turn the index back with / and %.
int LinearIndex(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }

}  // namespace

SavedRegion::SavedRegion(const ScreenBuffer& screen, int top, int left, int bottom, int right) {
  top_ = std::max(top, 1);
  left_ = std::max(left, 1);
  const int lastRow = std::min(bottom, kScreenRows);
  const int lastColumn = std::min(right, kScreenColumns);
  // A rectangle wholly off the screen keeps height and width 0 and no cells, which Empty reports
  // and RestoreAt draws as nothing.
  if (lastRow < top_ || lastColumn < left_) return;
  height_ = lastRow - top_ + 1;
  width_ = lastColumn - left_ + 1;
  cells_.reserve(static_cast<std::size_t>(height_ * width_));
  for (int row = top_; row <= lastRow; ++row) {
    for (int column = left_; column <= lastColumn; ++column) {
      cells_.push_back(screen.At(row, column));
    }
  }
}

void SavedRegion::RestoreAt(ScreenBuffer& screen, int row, int column) const {
  // One running index is enough because the constructor stored the cells in this same order, row
  // by row.
  std::size_t i = 0;
  for (int r = 0; r < height_; ++r) {
    for (int c = 0; c < width_; ++c) screen.Put(row + r, column + c, cells_[i++]);
  }
}

std::int16_t SaveRegion(const ScreenBuffer& screen, ScreenContext& context) {
  SavedRegion region(screen, context.windowTop, context.windowLeft, context.windowBottom,
                     context.windowRight);
  // An empty region and a full handle table share one failure path, which leaves
  // context.saveHandle as it was.
  const std::int16_t handle = region.Empty() ? 0 : FreeHandle();
  if (handle == 0) {
    SetServiceError(kErrorOutOfMemory);
    return kServiceFailed;
  }
  SavedRegions().emplace(handle, std::move(region));
  context.saveHandle = handle;
  return handle;
}

std::int16_t RestoreRegion(ScreenBuffer& screen, ScreenContext& context) {
  auto& regions = SavedRegions();
  const auto found = regions.find(context.saveHandle);
  if (found == regions.end()) {
    SetServiceError(kServiceFailed);
    return -1;
  }
  const SavedRegion& region = found->second;
  // Zero means not set, for each coordinate by itself: restoreRow 5 with restoreColumn 0 draws at
  // row 5 in the region's old column.
  const int row = context.restoreRow != 0 ? context.restoreRow : region.top();
  const int column = context.restoreColumn != 0 ? context.restoreColumn : region.left();
  // The whole region must fit, with no clipping: on 25 rows a region 10 high can start at row 16
  // at the lowest (16 + 10 - 1 = 25). A refused region stays saved, so the caller can try another
  // place.
  if (row < 1 || column < 1 || row + region.height() - 1 > kScreenRows ||
      column + region.width() - 1 > kScreenColumns) {
    SetServiceError(-2);
    return -2;
  }
  region.RestoreAt(screen, row, column);
  // Has to come after the drawing, since region refers into the map entry that is erased here.
  if (context.keepRegion == 0) regions.erase(found);
  return 0;
}

bool ReleaseRegion(std::int16_t handle) { return SavedRegions().erase(handle) > 0; }

// Indexed by style: the box-drawing sets of code page 437, then the block
// frames.
constexpr FrameChars kFrameStyles[] = {
    {32, 32, 32, 32, 32, 32, 32, 32},         {218, 191, 192, 217, 196, 179, 196, 179},
    {201, 187, 200, 188, 205, 186, 205, 186}, {213, 184, 212, 190, 205, 179, 205, 179},
    {214, 183, 211, 189, 196, 186, 196, 186}, {219, 219, 219, 219, 223, 221, 220, 222},
    {220, 220, 223, 223, 220, 221, 223, 222}, {219, 219, 219, 219, 223, 219, 220, 219},
};

FrameChars FrameCharsOf(int style) {
  if (style >= 0 && style < static_cast<int>(std::size(kFrameStyles))) return kFrameStyles[style];
  // Negative values end up here too, cut to a byte: style 42 gives asterisks all round, -1 gives
  // code 255.
  return AllRound(Byte(style));
}

namespace {

void DrawFrameLines(ScreenBuffer& screen, const FrameChars& f, std::uint8_t attr, int top, int left,
                    int bottom, int right) {
  if (bottom < top || right < left) return;
  // The edges stop short of the corners, which are put last. In a window one row high the bottom
  // characters overwrite the top ones, and in one a single column wide the right overwrite the
  // left.
  for (int column = left + 1; column < right; ++column) {
    screen.Put(top, column, {f.top, attr});
    screen.Put(bottom, column, {f.bottom, attr});
  }
  for (int row = top + 1; row < bottom; ++row) {
    screen.Put(row, left, {f.left, attr});
    screen.Put(row, right, {f.right, attr});
  }
  screen.Put(top, left, {f.topLeft, attr});
  screen.Put(top, right, {f.topRight, attr});
  screen.Put(bottom, left, {f.bottomLeft, attr});
  screen.Put(bottom, right, {f.bottomRight, attr});
}

void FillInside(ScreenBuffer& screen, std::uint8_t attr, int top, int left, int bottom, int right) {
  // One cell in from the frame on each side: a window of rows 5 to 10 is filled in rows 6 to 9.
  screen.Fill(top + 1, left + 1, bottom - 1, right - 1, {' ', attr});
}

}  // namespace

void DrawFrame(ScreenBuffer& screen, const ScreenContext& context) {
  if (context.fillAttr != 0) {
    FillInside(screen, Byte(context.fillAttr), context.windowTop, context.windowLeft,
               context.windowBottom, context.windowRight);
  }
  DrawFrameLines(screen, FrameCharsOf(context.frameStyle), Byte(context.frameAttr),
                 context.windowTop, context.windowLeft, context.windowBottom, context.windowRight);
}

void DrawBox(ScreenBuffer& screen, int fillAttr, int style, int frameAttr, int /*page*/, int top,
             int left, int bottom, int right) {
  // Only the line styles take their pictures here; every other value is the
  // character drawn all round.
  const FrameChars chars = (style >= 1 && style <= 4) ? FrameCharsOf(style) : AllRound(Byte(style));
  if (fillAttr != 0) FillInside(screen, Byte(fillAttr), top, left, bottom, right);
  DrawFrameLines(screen, chars, Byte(frameAttr), top, left, bottom, right);
}

void WriteAt(ScreenBuffer& screen, std::string_view text, int row, int column, int attr) {
  if (attr == 0) {
    screen.WriteChars(row, column, text);
  } else {
    screen.Write(row, column, text, Byte(attr));
  }
}

void WriteString(ScreenBuffer& screen, std::string_view text, int /*page*/, int row, int column,
                 int attr) {
  // Attribute 0 is written as a real attribute here, whereas WriteAt takes it to mean that the
  // characters go in alone.
  screen.Write(row, column, text, Byte(attr));
}

void SetAttributes(ScreenBuffer& screen, int /*page*/, int row, int column, int attr, int count) {
  // The index is meaningful only for a cell on the screen: column 81 of row 1 would pass for
  // column 1 of row 2.
  if (!ScreenBuffer::Inside(row, column)) return;
  const int first = LinearIndex(row, column);
  // Ten cells from row 1, column 76 have the indexes 75 to 84: the last five of row 1 and the
  // first five of row 2. A run past the last cell is cut, and a count of 0 or less changes
  // nothing.
  const int last = std::min(first + count, kScreenRows * kScreenColumns);
  for (int i = first; i < last; ++i) {
    screen.PutAttr(1 + i / kScreenColumns, 1 + i % kScreenColumns, Byte(attr));
  }
}

int ScreenCharAt(const ScreenBuffer& screen, int row, int column) {
  return screen.At(row, column).ch;
}

namespace {

void ScrollInside(ScreenBuffer& screen, const ScreenContext& context, bool up) {
  const int top = context.windowTop + 1;
  const int bottom = context.windowBottom - 1;
  const int left = context.windowLeft + 1;
  const int right = context.windowRight - 1;
  // A window that is all frame has no inside to scroll.
  if (bottom < top || right < left) return;
  const int height = bottom - top + 1;
  // A negative count acts as 0, which copies each row onto itself; a count of the full height or
  // more blanks the inside. With inside rows 6 to 11 and a count of 2, scrolling up moves rows 8
  // to 11 to 6 to 9 and blanks 10 and 11.
  const int count = std::clamp<int>(context.scrollCount, 0, height);
  const Cell blank{Byte(context.fillChar), Byte(context.fillAttr)};
  for (int i = 0; i < height; ++i) {
    // Up copies each row from the one `count` below it, top to bottom; down
    // the mirror image, bottom to top, so no row is read after it is written.
    const int row = up ? top + i : bottom - i;
    const int source = up ? row + count : row - count;
    const bool fromInside = up ? source <= bottom : source >= top;
    for (int column = left; column <= right; ++column) {
      screen.Put(row, column, fromInside ? screen.At(source, column) : blank);
    }
  }
}

}  // namespace

void ScrollWindowUp(ScreenBuffer& screen, const ScreenContext& context) {
  ScrollInside(screen, context, true);
}

void ScrollWindowDown(ScreenBuffer& screen, const ScreenContext& context) {
  ScrollInside(screen, context, false);
}

void WriteInWindow(ScreenBuffer& screen, std::string_view text, const ScreenContext& context) {
  const int room = context.windowRight - context.windowLeft + 1;
  // Must come before the cast below, which would turn a negative width into a huge one and leave
  // the text unclipped.
  if (room <= 0) return;
  WriteAt(screen, text.substr(0, static_cast<std::size_t>(room)), context.windowTop,
          context.windowLeft, context.fillAttr);
}

std::string ReadWindowText(const ScreenBuffer& screen, ScreenContext& context) {
  std::string text;
  // A start off the screen gives an empty text without setting a service error.
  if (!ScreenBuffer::Inside(context.windowTop, context.windowLeft)) return text;
  // The cut count is written back to the context, and the read still goes ahead, so the caller
  // gets both a text and an error code.
  if (context.cellCount > kReadWindowLimit) {
    context.cellCount = kReadWindowLimit;
    SetServiceError(kServiceFailed);
  }
  const int first = LinearIndex(context.windowTop, context.windowLeft);
  // The run is bounded by the end of the screen and not by the window's right column: only the
  // window's top-left cell matters here.
  const int last =
      std::min(first + std::max<int>(context.cellCount, 0), kScreenRows * kScreenColumns);
  for (int i = first; i < last; ++i) {
    const Cell cell = screen.At(1 + i / kScreenColumns, 1 + i % kScreenColumns);
    // Any mode other than kChars and kAttrs passes both tests, so each cell gives its character
    // and then its attribute: 3 cells make 6 bytes.
    if (context.readMode != read_mode::kAttrs) text += static_cast<char>(cell.ch);
    if (context.readMode != read_mode::kChars) text += static_cast<char>(cell.attr);
  }
  return text;
}

int LastCharCode(std::string_view text) {
  if (text.empty()) return -1;
  // The cast keeps codes above 127 positive; with a signed char, code 255 would come out as -1,
  // the answer for an empty text.
  return static_cast<unsigned char>(text.back());
}

bool InitScreenContext(Console& console, ScreenContext& context) {
  // The size is only checked against its range, nothing is allocated; a refusal leaves the context
  // unchanged.
  if (context.reserveBytes < 0 || context.reserveBytes > kMostReserveBytes) {
    SetServiceError(kServiceFailed);
    return false;
  }
  context.dosMajor = 6;
  context.dosMinor = 22;
  const bool colour = console.HasColors();
  context.videoSegment = colour ? kColourSegment : kMonochromeSegment;
  context.displayType = colour ? 3 : 2;
  context.screenRows = kScreenRows;
  context.screenColumns = kScreenColumns;
  context.retraceWait = 0;
  context.mousePresent = console.MousePresent() ? 1 : 0;
  context.mouseButtons = console.MousePresent() ? 2 : 0;
  // A mouse that is present starts switched on, with its pointer marked as hidden until MouseShow.
  context.mouseEnabled = context.mousePresent;
  context.mouseShown = 0;
  return true;
}

std::int16_t NumLockIsOn(const Console& console) { return console.NumLock() ? -1 : 0; }
void NumLockOn(Console& console) { console.SetNumLock(true); }
void NumLockOff(Console& console) { console.SetNumLock(false); }

namespace {

// Takes the console's pointer state into the context, kept inside the limits.
int TakeMouseState(const Console& console, ScreenContext& context) {
  const MouseState& mouse = console.Mouse();
  // std::clamp needs each lower limit to be no greater than its upper one, so the limits must be
  // set in that order before any mouse read.
  context.mouseRow = static_cast<std::int16_t>(
      std::clamp<int>(mouse.row, context.mouseLimitTop, context.mouseLimitBottom));
  context.mouseColumn = static_cast<std::int16_t>(
      std::clamp<int>(mouse.column, context.mouseLimitLeft, context.mouseLimitRight));
  context.leftButton = mouse.left ? 1 : 0;
  context.rightButton = mouse.right ? 1 : 0;
  // Left alone gives 1, right alone 2, both 3.
  return (mouse.left ? 1 : 0) | (mouse.right ? 2 : 0);
}

}  // namespace

int ReadEvent(Console& console, ScreenContext& context) {
  // The peek comes first because a waiting key wins over a button, and because peeking also
  // applies the next pending pointer report, which TakeMouseState then sees.
  if (const auto pending = console.PeekKey()) {
    const Key key = pending->key;
    context.eventScan = key.scan;
    context.eventChar = key.ascii;
    context.shiftState = pending->shiftState;
    return 2;
  }
  if (context.mouseEnabled == 0) return 0;
  if (TakeMouseState(console, context) == 0) return 0;
  // The key fields are reused for the pointer: at row 5, column 20, eventScan is 20 and eventChar
  // 5. Only the result, 1 or 2, tells which meaning holds.
  context.eventScan = context.mouseColumn;
  context.eventChar = context.mouseRow;
  return 1;
}

void MouseSetState(ScreenContext& context, bool enabled, bool shown) {
  context.mouseEnabled = enabled ? 1 : 0;
  context.mouseShown = shown ? 1 : 0;
}

bool MouseShow(ScreenContext& context) {
  // False when the mouse is off and also when the pointer is already shown, so true tells the
  // caller that this very call made the change.
  if (context.mouseEnabled == 0 || context.mouseShown != 0) return false;
  context.mouseShown = 1;
  return true;
}

bool MouseHide(ScreenContext& context) {
  if (context.mouseEnabled == 0 || context.mouseShown == 0) return false;
  context.mouseShown = 0;
  return true;
}

int MouseRead(Console& console, ScreenContext& context) {
  // With the mouse off the buttons are cleared, but the last pointer cell stays in the context.
  if (context.mouseEnabled == 0) {
    context.leftButton = 0;
    context.rightButton = 0;
    return 0;
  }
  console.PeekKey();  // applies the next pending pointer report
  return TakeMouseState(console, context);
}

int MouseCurrentState(const Console& console, ScreenContext& context) {
  // Unlike MouseRead, this leaves the stored buttons alone when the mouse is off.
  if (context.mouseEnabled == 0) return 0;
  return TakeMouseState(console, context);
}

void MouseWaitRelease(Console& console, ScreenContext& context) {
  if (context.mouseEnabled == 0) return;
  // A key behind the button's reports would hide the release for ever, so a
  // key ends the wait too.
  while (console.PeekKey() == std::nullopt && TakeMouseState(console, context) != 0) {
    console.WaitForInput();
  }
  // When a key ends the loop, its second test is not run, so the state is taken once more to leave
  // the context up to date.
  TakeMouseState(console, context);
}

int MouseHitTest(const std::vector<MouseRegion>& regions, const ScreenContext& context) {
  if (context.mouseEnabled == 0) return -1;
  // Numbers outside the list are pulled in: a firstRegion of 0 starts at 1, and a lastLine past
  // the end stops at the last region. An empty list gives 0.
  const int first = std::max<int>(context.firstRegion, 1);
  const int last = std::min<int>(context.lastLine, static_cast<int>(regions.size()));
  for (int i = first; i <= last; ++i) {
    const MouseRegion& r = regions[static_cast<std::size_t>(i - 1)];
    // All four borders belong to the region, and where regions overlap the lowest number wins.
    if (context.mouseRow >= r.top && context.mouseRow <= r.bottom &&
        context.mouseColumn >= r.left && context.mouseColumn <= r.right) {
      return i;
    }
  }
  return 0;
}

void MouseLimitToWindow(ScreenContext& context) {
  // The limits are a copy of the window's bounds, clipped to the screen: after the window moves
  // they stay put until the next call. The stored pointer cell is not touched here; the next mouse
  // read clamps it.
  context.mouseLimitTop = std::max<std::int16_t>(context.windowTop, 1);
  context.mouseLimitLeft = std::max<std::int16_t>(context.windowLeft, 1);
  context.mouseLimitBottom = std::min<std::int16_t>(context.windowBottom, kScreenRows);
  context.mouseLimitRight = std::min<std::int16_t>(context.windowRight, kScreenColumns);
}

}  // namespace qrv
