#pragma once
// A small model of an ANSI terminal for checking what the terminal backend
// writes: it interprets the cursor moves, erases, colour changes and UTF-8
// glyphs the writer uses, the VT100's line-drawing set (chosen with
// ESC ( 0 or ESC ) 0 and SO/SI) and the cursor saved and restored (ESC 7,
// ESC 8, with its pen and character sets), and keeps the resulting screen as
// code page 437 characters with the pen each cell was written in. A line
// feed on the bottom row, or a glyph after the last column of it, scrolls
// the screen up as a terminal does.

#include <string>
#include <string_view>
#include <vector>

namespace qrv::test {

struct AnsiPen {
  int fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false, underline = false;
  friend bool operator==(const AnsiPen&, const AnsiPen&) = default;
};

struct AnsiCell {
  unsigned char ch = ' ';
  AnsiPen pen;
};

class AnsiScreen {
 public:
  // wrapsAtOnce: writing the last column moves to the next line at once (a
  // terminal with automatic margins that lacks the VT100's delayed wrap).
  AnsiScreen(int rows = 25, int columns = 80, bool wrapsAtOnce = false);

  void Feed(std::string_view bytes);

  const AnsiCell& At(int row, int column) const;  // 1-based
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  // How many times the screen scrolled.
  int scrolls() const { return scrolls_; }
  // Sequences it did not understand (a test fails on any).
  const std::vector<std::string>& unknown() const { return unknown_; }

 private:
  void Csi(std::string_view params, char final);
  void Sgr(std::string_view params);
  void Put(char32_t cp);
  void PutLineDrawing(char ch);
  void LineFeed();

  // What ESC 7 saves and ESC 8 restores.
  struct Cursor {
    int row = 1, column = 1;
    bool wrapPending = false;
    AnsiPen pen;
    bool g0LineDrawing = false, g1LineDrawing = false, shiftedOut = false;
  };

  int rows_, columns_;
  bool wrapsAtOnce_;
  std::vector<AnsiCell> cells_;
  int row_ = 1, column_ = 1;
  bool wrapPending_ = false;
  bool cursorVisible_ = true;
  int scrolls_ = 0;
  AnsiPen pen_;
  bool g0LineDrawing_ = false, g1LineDrawing_ = false, shiftedOut_ = false;
  Cursor saved_;
  std::string partial_;
  std::vector<std::string> unknown_;
};

}  // namespace qrv::test
