/*
 * Turns a stream of terminal output into a grid of cells that tests can inspect. Feed splits the
 * bytes into controls, escape sequences and glyphs: sequences go to Csi and from there to Sgr for
 * the pen, glyphs go to Put, directly or through PutLineDrawing. Put and LineFeed share the cursor
 * and the pending wrap, which decide where the next glyph lands and when the screen scrolls. What
 * the model does not know is noted in unknown_ while the screen goes on.
 */
#include "ansi_screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace qrv::test {

namespace {
// An empty parameter becomes -1, which keeps it apart from a written 0: "5;;7" gives 5, -1, 7, and
// empty text gives a single -1.
std::vector<int> Params(std::string_view text) {
  std::vector<int> out;
  int value = -1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
    } else if (c == ';') {
      out.push_back(value);
      value = -1;
    }
  }
  out.push_back(value);
  return out;
}
// Missing, empty and 0 all give the fallback, as a terminal moves by one for a count of 0.
int Param(const std::vector<int>& p, std::size_t i, int fallback) {
  return i < p.size() && p[i] > 0 ? p[i] : fallback;
}

// What the VT100's line-drawing set shows for 0x5F-0x7E, as the nearest
// code page 437 character; 0 for its glyphs the code page lacks (scan
// lines, the control pictures, not-equal).
std::uint8_t LineDrawingGlyph(char ch) {
  static const struct {
    char ch;
    std::uint8_t code;
  } kGlyphs[] = {
      {'_', ' '},  {'`', 0x04}, {'a', 0xB1}, {'f', 0xF8}, {'g', 0xF1}, {'j', 0xD9}, {'k', 0xBF},
      {'l', 0xDA}, {'m', 0xC0}, {'n', 0xC5}, {'q', 0xC4}, {'t', 0xC3}, {'u', 0xB4}, {'v', 0xC1},
      {'w', 0xC2}, {'x', 0xB3}, {'y', 0xF3}, {'z', 0xF2}, {'{', 0xE3}, {'}', 0x9C}, {'~', 0xFA},
  };
  for (const auto& g : kGlyphs) {
    if (g.ch == ch) return g.code;
  }
  return 0;
}
}  // namespace

AnsiScreen::AnsiScreen(int rows, int columns, bool wrapsAtOnce)
    : rows_(rows),
      columns_(columns),
      wrapsAtOnce_(wrapsAtOnce),
      cells_(static_cast<std::size_t>(rows * columns)) {}

// The column stays as it is; only a carriage return or a wrap goes back to column 1. On the bottom
// row the cells move up by one row's width, and the freed row takes the current background.
void AnsiScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ < rows_) {
    ++row_;
    return;
  }
  ++scrolls_;
  const auto width = static_cast<std::ptrdiff_t>(columns_);
  std::copy(cells_.begin() + width, cells_.end(), cells_.begin());
  std::fill(cells_.end() - width, cells_.end(), AnsiCell{' ', AnsiPen{-1, pen_.bg}});
}

const AnsiCell& AnsiScreen::At(int row, int column) const {
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

// With the delayed wrap on 80 columns, the 80th glyph leaves the cursor in column 80, and only the
// 81st moves to the next row. A full bottom row therefore does not scroll until more text comes.
void AnsiScreen::Put(char32_t cp) {
  if (wrapPending_) {
    column_ = 1;
    LineFeed();
  }
  const auto ch = UnicodeToCp437(cp);
  // The '?' keeps the following glyphs in their columns.
  if (!ch) unknown_.push_back("glyph " + std::to_string(cp));
  cells_[static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1)] = {ch.value_or('?'), pen_};
  if (column_ < columns_) {
    ++column_;
  } else if (wrapsAtOnce_) {
    column_ = 1;
    LineFeed();
  } else {
    wrapPending_ = true;
  }
}

void AnsiScreen::PutLineDrawing(char ch) {
  // The set replaces only 0x5F to 0x7E; capitals, digits and blanks print as themselves.
  if (ch < 0x5F || ch > 0x7E) {
    Put(static_cast<char32_t>(ch));
    return;
  }
  const std::uint8_t code = LineDrawingGlyph(ch);
  if (code == 0) unknown_.push_back(std::string("line drawing ") + ch);
  Put(Cp437ToUnicode(code == 0 ? std::uint8_t{'?'} : code));
}

// Codes work from left to right on the same pen: "0;1;33" resets it, then sets bold and foreground
// 3. Empty parameters reset too, since they arrive as -1.
void AnsiScreen::Sgr(std::string_view params) {
  for (int n : Params(params)) {
    if (n <= 0) {
      pen_ = AnsiPen{};
    } else if (n == 1) {
      pen_.bold = true;
    } else if (n == 4) {
      pen_.underline = true;
    } else if (n == 5) {
      pen_.blink = true;
    } else if (n == 7) {
      pen_.reverse = true;
    } else if (n >= 30 && n <= 37) {
      pen_.fg = n - 30;
    } else if (n >= 90 && n <= 97) {
      // Bright colours follow the eight normal ones: 91 becomes 8 + 1 = 9.
      pen_.fg = n - 90 + 8;
    } else if (n >= 40 && n <= 47) {
      pen_.bg = n - 40;
    } else if (n >= 100 && n <= 107) {
      pen_.bg = n - 100 + 8;
    } else {
      unknown_.push_back("SGR " + std::to_string(n));
    }
  }
}

void AnsiScreen::Csi(std::string_view params, char final) {
  if (!params.empty() && params[0] == '?') {
    if (params == "?25" || params == "?12;25") cursorVisible_ = final == 'h';
    return;  // other private modes do not change the screen
  }
  const auto p = Params(params);
  wrapPending_ = false;
  switch (final) {
    case 'H':
      // Rows and columns count from 1. Without parameters the cursor goes to the top left, and
      // "99;99" on 25 by 80 ends at 25, 80.
      row_ = std::clamp(Param(p, 0, 1), 1, rows_);
      column_ = std::clamp(Param(p, 1, 1), 1, columns_);
      break;
    case 'C':
      column_ = std::min(columns_, column_ + Param(p, 0, 1));
      break;
    case 'D':
      column_ = std::max(1, column_ - Param(p, 0, 1));
      break;
    case 'X':
      // Erases from the cursor to the right without moving it, and stops at the end of the row.
      for (int k = 0; k < Param(p, 0, 1) && column_ + k <= columns_; ++k) {
        AnsiPen blank;
        blank.bg = pen_.bg;
        cells_[static_cast<std::size_t>((row_ - 1) * columns_ + column_ + k - 1)] = {' ', blank};
      }
      break;
    case 'J':
      if (params == "2")
        std::fill(cells_.begin(), cells_.end(), AnsiCell{' ', AnsiPen{-1, pen_.bg}});
      break;
    case 'm':
      Sgr(params);
      break;
    case 'q':  // cursor shape
    case 't':  // window title stack
      break;
    default:
      unknown_.push_back("CSI " + std::string(params) + final);
  }
}

// Input may be cut anywhere, even inside a sequence or a glyph. A branch that lacks bytes leaves
// the loop with i still at the start of its sequence, so that tail stays in partial_ for the next
// call.
void AnsiScreen::Feed(std::string_view bytes) {
  partial_.append(bytes);
  std::size_t i = 0;
  const std::string& b = partial_;
  while (i < b.size()) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) {
      if (i + 1 >= b.size()) break;
      if (b[i + 1] == '[') {
        std::size_t j = i + 2;
        while (j < b.size() && !(b[j] >= 0x40 && b[j] <= 0x7e)) ++j;
        if (j >= b.size()) break;
        Csi(std::string_view(b).substr(i + 2, j - i - 2), b[j]);
        i = j + 1;
      } else if (b[i + 1] == '(' || b[i + 1] == ')') {  // character set designation
        if (i + 2 >= b.size()) break;
        (b[i + 1] == '(' ? g0LineDrawing_ : g1LineDrawing_) = b[i + 2] == '0';
        i += 3;
      } else if (b[i + 1] == '7') {
        saved_ = {row_, column_, wrapPending_, pen_, g0LineDrawing_, g1LineDrawing_, shiftedOut_};
        i += 2;
      } else if (b[i + 1] == '8') {
        row_ = saved_.row;
        column_ = saved_.column;
        wrapPending_ = saved_.wrapPending;
        pen_ = saved_.pen;
        g0LineDrawing_ = saved_.g0LineDrawing;
        g1LineDrawing_ = saved_.g1LineDrawing;
        shiftedOut_ = saved_.shiftedOut;
        i += 2;
      } else {
        i += 2;  // keypad modes and the like
      }
    } else if (c == '\r') {
      column_ = 1;
      wrapPending_ = false;
      ++i;
    } else if (c == '\n') {
      LineFeed();
      ++i;
    } else if (c == '\b') {
      column_ = std::max(1, column_ - 1);
      wrapPending_ = false;
      ++i;
    } else if (c == 0x0E || c == 0x0F) {
      // SO (0x0E) selects G1 and SI (0x0F) goes back to G0.
      shiftedOut_ = c == 0x0E;
      ++i;
    } else if (c < 0x20 || c == 0x7f) {
      ++i;  // bell and the like
    } else if (c < 0x80 && (shiftedOut_ ? g1LineDrawing_ : g0LineDrawing_)) {
      PutLineDrawing(static_cast<char>(c));
      ++i;
    } else {
      // The lead byte gives the length, and the mask below keeps its payload bits: 5, 4 or 3 for
      // lengths 2, 3 and 4. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (i + length > b.size()) break;
      char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
      for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
      Put(cp);
      i += length;
    }
  }
  partial_.erase(0, i);
}

}  // namespace qrv::test
