/*
 * Keeps the screen as one row-major array behind 1-based coordinates. The single-cell methods test
 * Inside before they compute an index; Write, WriteChars, Fill and Text go through them cell by
 * cell and so clip without checks of their own.
 */
#include "platform/screen_buffer.h"

namespace qrv {

namespace {
// Row 25, column 80 gives 24 * 80 + 79 = 1999, the last cell. Check Inside first: column 81 would
// land on the next row's first cell.
int IndexOf(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }
}  // namespace

ScreenBuffer::ScreenBuffer() { cells_.fill(Cell{}); }

Cell ScreenBuffer::At(int row, int column) const {
  if (!Inside(row, column)) return Cell{};
  return cells_[IndexOf(row, column)];
}

void ScreenBuffer::Put(int row, int column, Cell cell) {
  if (Inside(row, column)) cells_[IndexOf(row, column)] = cell;
}

void ScreenBuffer::PutChar(int row, int column, std::uint8_t ch) {
  if (Inside(row, column)) cells_[IndexOf(row, column)].ch = ch;
}

void ScreenBuffer::PutAttr(int row, int column, std::uint8_t attr) {
  if (Inside(row, column)) cells_[IndexOf(row, column)].attr = attr;
}

void ScreenBuffer::Write(int row, int column, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    Put(row, column + static_cast<int>(i), {static_cast<std::uint8_t>(text[i]), attr});
  }
}

void ScreenBuffer::WriteChars(int row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    PutChar(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]));
  }
}

void ScreenBuffer::Fill(int top, int left, int bottom, int right, Cell cell) {
  // A bottom above top, or a right before left, fills nothing.
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) Put(row, column, cell);
  }
}

std::string ScreenBuffer::RowText(int row) const { return Text(row, 1, kScreenColumns); }

std::string ScreenBuffer::Text(int row, int column, int width) const {
  std::string text;
  // Positions off the screen add a blank, so the result keeps its full width.
  for (int i = 0; i < width; ++i) text += static_cast<char>(At(row, column + i).ch);
  return text;
}

}  // namespace qrv
