#pragma once
// The 80 x 25 text screen every routine draws into: code page 437 characters
// with PC text-mode attributes (high nibble background, low nibble foreground).
// Rows and columns are 1-based, as on the screens the programs describe.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { Normal, Insert };

class ScreenBuffer {
 public:
  ScreenBuffer();

  static bool Inside(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
  }

  // Cells outside the screen read as a blank and ignore writes, so a routine
  // that runs past the edge clips instead of corrupting memory.
  Cell At(int row, int column) const;
  void Put(int row, int column, Cell cell);
  void PutChar(int row, int column, std::uint8_t ch);
  void PutAttr(int row, int column, std::uint8_t attr);

  // Writes text from (row, column) in one attribute, clipped at the right edge.
  void Write(int row, int column, std::string_view text, std::uint8_t attr);
  // Writes only the characters, keeping the attributes already on screen.
  void WriteChars(int row, int column, std::string_view text);
  void Fill(int top, int left, int bottom, int right, Cell cell);
  void Clear(std::uint8_t attr = 0x07) { Fill(1, 1, kScreenRows, kScreenColumns, {' ', attr}); }

  // The characters of one row (1-based), or of a stretch of it.
  std::string RowText(int row) const;
  std::string Text(int row, int column, int width) const;

  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = true;
  CursorShape cursorShape = CursorShape::Normal;

  const std::array<Cell, kScreenRows * kScreenColumns>& Cells() const { return cells_; }
  friend bool operator==(const ScreenBuffer&, const ScreenBuffer&) = default;

 private:
  std::array<Cell, kScreenRows * kScreenColumns> cells_;
};

}  // namespace qrv
