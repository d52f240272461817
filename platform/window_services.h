#pragma once
// The window, screen, mouse and keyboard-lock services under the screens:
// saving and restoring screen regions by handle, frames and boxes, writing
// text and attributes, scrolling a window, reading the mouse and the
// keyboard's next event into the ScreenContext. They never throw: a failure
// is a return value, with the cause left in the service error code.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/screen_buffer.h"
#include "platform/screen_context.h"

namespace qrv {

// --- Saved regions -------------------------------------------------------

// A rectangle of cells copied off the screen; a plain value, for routines
// that keep their own save area.
class SavedRegion {
 public:
  SavedRegion() = default;
  // Copies rows top..bottom, columns left..right (clipped to the screen).
  SavedRegion(const ScreenBuffer& screen, int top, int left, int bottom, int right);
  static SavedRegion WholeScreen(const ScreenBuffer& screen) {
    return SavedRegion(screen, 1, 1, kScreenRows, kScreenColumns);
  }

  bool Empty() const { return cells_.empty(); }
  int top() const { return top_; }
  int left() const { return left_; }
  int height() const { return height_; }
  int width() const { return width_; }

  // Puts the cells back where they came from.
  void Restore(ScreenBuffer& screen) const { RestoreAt(screen, top_, left_); }
  // Puts the cells back with their top-left corner at (row, column).
  void RestoreAt(ScreenBuffer& screen, int row, int column) const;

 private:
  int top_ = 1;
  int left_ = 1;
  int height_ = 0;
  int width_ = 0;
  std::vector<Cell> cells_;
};

// Saves a region now and puts it back when the scope ends, on every path.
class ScopedScreenRestore {
 public:
  ScopedScreenRestore(ScreenBuffer& screen, int top, int left, int bottom, int right)
      : screen_(screen), saved_(screen, top, left, bottom, right) {}
  explicit ScopedScreenRestore(ScreenBuffer& screen)
      : screen_(screen), saved_(SavedRegion::WholeScreen(screen)) {}
  ~ScopedScreenRestore() { saved_.Restore(screen_); }
  ScopedScreenRestore(const ScopedScreenRestore&) = delete;
  ScopedScreenRestore& operator=(const ScopedScreenRestore&) = delete;

 private:
  ScreenBuffer& screen_;
  SavedRegion saved_;
};

// Saves the context's window (frame included) into a new block, records its
// handle in context.saveHandle and returns it; -1 (service error 8) when the
// window holds no cell of the screen or no handle is free.
std::int16_t SaveRegion(const ScreenBuffer& screen, ScreenContext& context);
// Puts the region of context.saveHandle back, at its own place or, when
// restoreRow/restoreColumn are set, with its corner there; releases it unless
// keepRegion is set. 0 when done, -1 when the handle is not a saved region,
// -2 when the region would not fit the screen at that place.
std::int16_t RestoreRegion(ScreenBuffer& screen, ScreenContext& context);
// Releases a saved region without drawing it; false for an unknown handle.
bool ReleaseRegion(std::int16_t handle);

// --- Frames, boxes and text ------------------------------------------------

// The eight frame characters of a style, in the order top-left, top-right,
// bottom-left, bottom-right, top edge, left edge, bottom edge, right edge.
struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, top, left, bottom, right;
};
// Style 0 blanks, 1 single, 2 double, 3 double horizontal / single vertical,
// 4 single horizontal / double vertical, 5-7 block frames, 8 and above that
// character code all round.
FrameChars FrameCharsOf(int style);

// The frame of the context's window in its frameStyle and frameAttr; with a
// fillAttr not 0 the inside is filled with blanks in it.
void DrawFrame(ScreenBuffer& screen, const ScreenContext& context);
// The pick-list box: styles 1-4 as in FrameCharsOf, any other value that
// character all round; fillAttr 0 leaves the inside untouched. The page is
// always 0 on this screen and is accepted for the callers' sake.
void DrawBox(ScreenBuffer& screen, int fillAttr, int style, int frameAttr, int page, int top,
             int left, int bottom, int right);

// Text at a cell; attribute 0 writes the characters alone.
void WriteAt(ScreenBuffer& screen, std::string_view text, int row, int column, int attr);
void WriteString(ScreenBuffer& screen, std::string_view text, int page, int row, int column,
                 int attr);
// Sets the attribute of count cells from (row, column) on, running on into
// the following rows as screen memory does.
void SetAttributes(ScreenBuffer& screen, int page, int row, int column, int attr, int count);
// The character code at a cell (a blank outside the screen).
int ScreenCharAt(const ScreenBuffer& screen, int row, int column);

// Scroll the inside of the context's window (inside its frame) by
// scrollCount lines, filling the freed lines with fillChar in fillAttr.
void ScrollWindowUp(ScreenBuffer& screen, const ScreenContext& context);
void ScrollWindowDown(ScreenBuffer& screen, const ScreenContext& context);
// Writes text from the window's top-left cell in fillAttr (0: characters
// alone), clipped at the window's right column.
void WriteInWindow(ScreenBuffer& screen, std::string_view text, const ScreenContext& context);

// ReadWindowText reads context.cellCount cells from the window's top-left
// cell on, in screen order; readMode says what each cell gives.
namespace read_mode {
inline constexpr std::int16_t kCharsAndAttrs = 0;
inline constexpr std::int16_t kChars = 1;
inline constexpr std::int16_t kAttrs = 2;
}  // namespace read_mode
inline constexpr int kReadWindowLimit = kScreenRows * kScreenColumns;
// A count above the work buffer (the whole screen) is cut to it, with the
// service error -1.
std::string ReadWindowText(const ScreenBuffer& screen, ScreenContext& context);

// The code of the text's last character, -1 for an empty text.
int LastCharCode(std::string_view text);

// --- Keyboard and mouse ------------------------------------------------------

// Fills the platform part of the context: version, video segment (0xB800
// colour, 0xB000 monochrome), 25 x 80, display type (2 monochrome), the
// mouse and its buttons. Service error -1 (and false) when the requested
// reserveBytes cannot be had.
bool InitScreenContext(Console& console, ScreenContext& context);

// NumLock: -1 when on, else 0.
std::int16_t NumLockIsOn(const Console& console);
void NumLockOn(Console& console);
void NumLockOff(Console& console);

// Looks at the input without taking a key: a waiting key gives its scan code
// and character (0 for extended keys) and shift state, result 2; otherwise a
// mouse button down gives the buttons and the pointer's cell (column in
// eventScan, row in eventChar), result 1; otherwise 0.
int ReadEvent(Console& console, ScreenContext& context);

// The mouse switches live in the context: (0, 0) switches mouse support off.
void MouseSetState(ScreenContext& context, bool enabled, bool shown);
// Show or hide the pointer; true when the switch changed (the terminal draws
// its own pointer, so the switch is all there is to change).
bool MouseShow(ScreenContext& context);
bool MouseHide(ScreenContext& context);
// Waits until no button is down (or a key arrives).
void MouseWaitRelease(Console& console, ScreenContext& context);
// The button state (bit 0 left, bit 1 right) and the pointer's cell, kept
// inside the limits of MouseLimitToWindow; 0 when the mouse is off.
int MouseRead(Console& console, ScreenContext& context);
// The same from the state the console holds now, without looking at the
// input: for a routine that has just polled (a click's press and release
// may both be waiting, and the press is the one it reacts to).
int MouseCurrentState(const Console& console, ScreenContext& context);

// A hot region of the hit test.
struct MouseRegion {
  int top, bottom, left, right;
};
// The number (1-based) of the first region among context.firstRegion ..
// context.lastLine that holds the pointer's last position; 0 when none, -1
// when the mouse is off.
int MouseHitTest(const std::vector<MouseRegion>& regions, const ScreenContext& context);
// Confines the pointer to the context's window.
void MouseLimitToWindow(ScreenContext& context);

}  // namespace qrv
