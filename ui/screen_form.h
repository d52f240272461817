#pragma once
// Stored screen forms: a whole screen layout (characters and attributes)
// kept as one compressed byte block and put on the screen in a single step.
//
// Block layout: default top row, default left column, width, height (one
// byte each, rows and columns 1-based), a colour-table flag, the 20-byte
// colour table when the flag is not 0, then the character stream and the
// attribute stream. Each stream is a method byte, a 16-bit little-endian
// length counting the bytes after it, and the packed bytes:
//   method 0   the bytes as they are;
//   method 1   a byte with the top bit set is followed by a count and stands
//              for count copies of (byte AND 0x7F), other bytes are literal;
//   method 2+  a 16-bit escape word comes first; with a high byte of 0 its low
//              byte introduces count and value, otherwise the two bytes of the
//              word in stream order do; other bytes are literal.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/screen_buffer.h"

namespace qrv {

inline constexpr int kFormHeaderBytes = 5;
inline constexpr int kFormColourTableBytes = 20;

// The screen rectangle a form covers (1-based, inclusive).
struct FormWindow {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  friend bool operator==(const FormWindow&, const FormWindow&) = default;
};

// What the console keeps between form displays. The options after the
// monochrome switch stay at their defaults in the league programs; they are
// here so that the display rules are complete.
struct FormConsoleState {
  bool monochrome = false;    // set by UseMonochromeForms
  FormWindow lastWindow;      // the window of the last form shown (or skipped)
  bool skipNextForm = false;  // the next ShowForm records its window and draws nothing
  std::optional<std::uint8_t> transparentAttr;  // cells of this attribute keep the screen's
  bool shadow = false;
  std::optional<std::uint8_t> shadowChar;  // no value: the shadow keeps the characters
  std::uint8_t shadowAttr = 0x08;
  int shadowWidth = 2;  // 1 or 2 columns along the right edge
};

// The unpacked form: cells in row-major order, width x height of them.
struct FormPicture {
  int top = 1;
  int left = 1;
  int width = 0;
  int height = 0;
  std::optional<std::array<std::uint8_t, kFormColourTableBytes>> colourTable;
  std::vector<Cell> cells;
};

enum class FormResult {
  Drawn,
  Skipped,      // the skip-next-form switch was set
  Truncated,    // the block or one of its items ends early
  BadSize,      // width or height is 0
  ShortStream,  // a stream expands to fewer than width x height bytes
};

// Unpacks a block; on failure the result tells why and the picture is empty.
// Bytes a stream expands to beyond width x height are dropped.
FormResult DecodeForm(std::span<const std::uint8_t> block, FormPicture& picture);

// Packs a picture with method 2 and escape byte 0 (no colour table is
// written). Runs of four or more equal bytes, and every 0 byte, become
// escape items; a run longer than 255 takes several items.
std::vector<std::uint8_t> EncodeForm(const FormPicture& picture);

// Black and white for a monochrome display: reverse video stays reverse,
// everything else becomes white on black keeping intensity and blink.
std::uint8_t MonochromeAttr(std::uint8_t attr);

void UseMonochromeForms(FormConsoleState& state);

// Draws a form with its top-left corner at (row, column); 0 stands for the
// form's default row or column. The window is recorded once the header has
// been read, even when the switch skips the drawing. A block that cannot be
// unpacked leaves the screen untouched.
FormResult ShowForm(ScreenBuffer& screen, FormConsoleState& state,
                    std::span<const std::uint8_t> block, int row, int column);

}  // namespace qrv
