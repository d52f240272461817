#pragma once
// Turns the screen buffer into the bytes that bring a terminal's screen up to
// date: only cells that changed since the last frame, in as few bytes as the
// terminal allows (runs of cells, short cursor moves, attribute changes only
// where the pen changes). Pure: it knows the terminal only through its
// traits and writes into a string, so tests can replay its output.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/screen_buffer.h"

namespace qrv {

enum class ColorTier { Monochrome, Eight, Sixteen };

struct TerminalTraits {
  ColorTier tier = ColorTier::Sixteen;
  // 8-colour Linux console: a bright background shows as blink.
  bool blinkForBrightBackground = false;
  // ECH erases in the current background colour (terminfo bce).
  bool eraseWithBackground = false;
  // Writing the last cell of the screen scrolls it (am without xenl); only
  // matters when the terminal is exactly as large as the buffer.
  bool lastCellScrolls = false;
  int rows = kScreenRows;
  int columns = kScreenColumns;
  // Terminal strings (terminfo); empty when the terminal lacks them.
  std::string clearScreen = "\x1b[H\x1b[2J";
  std::string cursorInvisible;
  std::string cursorNormal;
  std::string cursorVeryVisible;
  // DECSCUSR-style shapes; when empty, insert shape falls back to
  // cursorVeryVisible.
  std::string shapeNormal;
  std::string shapeInsert;
  // A terminal whose locale is not UTF-8 gets one byte a cell, those marked
  // alternate between enterAltCharset and leaveAltCharset (smacs, rmacs).
  // Without them every cell goes out as its UTF-8 glyph.
  std::optional<NarrowGlyphs> narrowGlyphs;
  std::string enterAltCharset;
  std::string leaveAltCharset;
  // Save and restore the cursor's place and pen (sc, rc); empty when the
  // terminal lacks them.
  std::string saveCursor;
  std::string restoreCursor;
};

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalTraits traits = {}) : traits_(std::move(traits)) {}

  const TerminalTraits& Traits() const { return traits_; }
  void SetTraits(TerminalTraits traits);

  // Appends the bytes that make the terminal show the buffer and its cursor.
  void Render(const ScreenBuffer& screen, std::string& out);
  // Forgets what the terminal shows: the next Render clears it and draws
  // every cell (start, resize, return from a shell).
  void Invalidate();

 private:
  struct Pen {
    int fg = -1, bg = -1;  // ANSI colour numbers 0-15, -1 none
    bool bold = false, blink = false, reverse = false, underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  enum class CursorLook { Unknown, Hidden, Normal, Insert };
  enum class Charset { Unknown, Normal, Alternate };

  // How a frame goes out: the changed cells once (holdTails false), or
  // twice: the rows without their tails, then the tails (HoldTails); the
  // cursor moved to its place, or brought back there by restoring it when
  // it was saved before the changes (returnToSaved).
  struct Way {
    bool holdTails = false;
    bool returnToSaved = false;
  };

  Pen PenFor(std::uint8_t attr) const;
  // Whether a cell written in the pen shows as the cell asks, and whether
  // two cells look the same (blanks that differ only in what a blank does
  // not show do).
  bool Shows(const Pen& pen, const Cell& cell) const;
  bool LooksAlike(const Cell& a, const Cell& b) const;
  void SetPen(const Pen& pen, std::string& out);
  void SetPenFor(const Cell& cell, std::string& out);
  void MoveTo(const ScreenBuffer& screen, int row, int column, std::string& out);
  std::string CheapestMove(int row, int column) const;
  void RenderRow(const ScreenBuffer& screen, int row, std::string& out);
  void RenderFrame(const ScreenBuffer& screen, std::string& out, Way way);
  bool CanReturnToSaved(const ScreenBuffer& screen) const;
  void HoldTails(const ScreenBuffer& screen);
  void RenderCursor(const ScreenBuffer& screen, std::string& out);
  // The glyph of a code, after the switch of character set it needs.
  // GlyphCost counts the bytes PutGlyph would write with the terminal in
  // charset, and moves charset on as PutGlyph moves the terminal.
  void PutGlyph(std::uint8_t ch, std::string& out);
  std::size_t GlyphCost(std::uint8_t ch, Charset& charset) const;

  TerminalTraits traits_;
  std::array<Cell, kScreenRows * kScreenColumns> shown_{};
  // The changed cells at the end of a row that the first pass leaves to the
  // second.
  enum class Pass { All, Unheld, Held };
  Pass pass_ = Pass::All;
  std::array<bool, kScreenRows * kScreenColumns> held_{};
  bool valid_ = false;
  // Where the terminal's cursor is; 0 = not known (after writing the last
  // column the cursor waits to wrap, so its place is left unknown).
  int row_ = 0, column_ = 0;
  Pen pen_;
  bool penKnown_ = false;
  CursorLook look_ = CursorLook::Unknown;
  Charset charset_ = Charset::Unknown;
};

}  // namespace qrv
