// The viewer's bytes and its line and row arithmetic over any file. The
// block cache over a file must give the bytes the file holds, exactly as
// the same bytes shown from memory; lines found forwards, backwards and by
// position (long lines broken where the read buffers end) must be the line
// starts a plain scan finds; rows walked down and back up must be the same
// rows; every row's text is exactly the width. The input's first bytes set
// the layout and how often the rest is repeated, so that files pass the
// cache's and the read buffer's sizes.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tests/support/plain_line_starts.h"
#include "ui/view_source.h"

using namespace qrv;
using qrv::test::PlainLineStarts;

namespace {

void CheckSources(ViewSource& file, ViewSource& memory, std::string_view bytes,
                  std::uint64_t probe) {
  QRV_CHECK(file.Size() == bytes.size() && memory.Size() == bytes.size());
  // Every byte, through the cache in a stride that keeps evicting blocks.
  const std::uint64_t stride = 1 + probe % 9973;
  for (std::uint64_t pos = probe % (bytes.size() + 1); pos < bytes.size(); pos += stride) {
    QRV_CHECK(file.At(pos) == static_cast<std::uint8_t>(bytes[pos]));
    QRV_CHECK(memory.At(pos) == static_cast<std::uint8_t>(bytes[pos]));
  }
  QRV_CHECK(file.At(bytes.size()) == -1 && memory.At(bytes.size()) == -1);
  for (const std::uint64_t pos : {std::uint64_t{0}, probe % (bytes.size() + 1),
                                  static_cast<std::uint64_t>(bytes.size())}) {
    for (ViewSource* source : {&file, &memory}) {
      const std::span<const std::uint8_t> from = source->BytesFrom(pos);
      QRV_CHECK(pos + from.size() <= bytes.size());
      QRV_CHECK(from.empty() == (pos >= bytes.size()));
      QRV_CHECK(std::equal(from.begin(), from.end(), bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
      const std::span<const std::uint8_t> before = source->BytesBefore(pos);
      QRV_CHECK(before.size() <= pos && before.empty() == (pos == 0));
      QRV_CHECK(std::equal(before.begin(), before.end(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(pos - before.size()),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
      std::vector<std::uint8_t> out(300);
      const std::size_t got = source->Read(pos, out);
      QRV_CHECK(got == std::min<std::uint64_t>(out.size(), bytes.size() - pos));
      QRV_CHECK(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got),
                           bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    }
  }
}

void CheckLines(ViewText& view, std::string_view bytes, std::uint64_t probe) {
  const std::vector<std::uint64_t> starts = PlainLineStarts(bytes);
  const std::uint64_t size = bytes.size();
  // Forwards from every line start, then backwards.
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::uint64_t next = i + 1 < starts.size() ? starts[i + 1] : size;
    QRV_CHECK(view.NextLineStart(starts[i]) == next);
    QRV_CHECK(view.LineStartOf(starts[i]) == starts[i]);
  }
  for (std::size_t i = starts.size(); i-- > 1;) {
    QRV_CHECK(view.PreviousLineStart(starts[i]) == starts[i - 1]);
  }
  if (!starts.empty()) {
    QRV_CHECK(view.PreviousLineStart(0) == 0);
    QRV_CHECK(view.LineStartOf(size) == starts.back());
  }
  // A position inside a line (or its line end) belongs to that line.
  for (int k = 0; k < 64 && size > 0; ++k) {
    const std::uint64_t pos = (probe * 2654435761u + static_cast<std::uint64_t>(k) * 40503u) % size;
    const auto line = std::upper_bound(starts.begin(), starts.end(), pos) - 1;
    QRV_CHECK(view.LineStartOf(pos) == *line);
    const std::uint64_t next = line + 1 != starts.end() ? *(line + 1) : size;
    QRV_CHECK(view.AfterLineEndFrom(pos) == next);
  }
}

void CheckRows(ViewText& view, std::uint64_t size, int offset, bool wrap) {
  // Down from the top; a wrapped row is never empty and never longer than
  // its line.
  // A wrapped row scans its line to the end, so a long line costs its
  // length per row: the walk is kept short enough for the search's pace.
  const std::size_t most = wrap ? 600 : 3000;
  std::vector<std::uint64_t> rows;
  for (std::uint64_t row = 0; row < size && rows.size() < most;) {
    rows.push_back(row);
    const std::uint64_t next = view.NextRowStart(row);
    QRV_CHECK(next > row && next <= size);
    if (rows.size() <= 100) {
      QRV_CHECK(view.RowText(row, offset).size() == static_cast<std::size_t>(view.width()));
    }
    row = next;
  }
  const bool whole = rows.empty() || view.NextRowStart(rows.back()) >= size;
  if (!whole) return;
  // Up from the bottom: the same rows, in reverse. A wrapped row is found
  // by rescanning its line from the start, so only a stretch of them.
  if (!rows.empty()) {
    QRV_CHECK(view.RowStartOf(size) == rows.back());
    std::uint64_t row = rows.back();
    const std::size_t steps = wrap ? 30 : 400;
    for (std::size_t i = rows.size() - 1, n = 0; i > 0 && n < steps; --i, ++n) {
      row = view.PreviousRowStart(row);
      QRV_CHECK(row == rows[i - 1]);
    }
  }
  const int windowRows = 1 + static_cast<int>(size % 23);
  const std::uint64_t top = view.LastWindowTop(windowRows);
  const std::size_t expected = rows.size() > static_cast<std::size_t>(windowRows)
                                   ? rows.size() - static_cast<std::size_t>(windowRows)
                                   : 0;
  QRV_CHECK(top == (rows.empty() ? 0 : rows[expected]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int width = 1 + data[0] % 90;
  const int tab = data[1] % 12;
  const bool wrap = (data[2] & 1) != 0;
  const std::size_t times = 1 + (data[2] >> 1) % 64 * (data[3] % 64);
  const std::string_view piece = fuzz::AsText(data + 4, size - 4);
  std::string bytes;
  for (std::size_t i = 0; i < times && bytes.size() < 100000; ++i) bytes += piece;
  const std::uint64_t probe = size * 7919u + data[3];

  const fuzz::ScratchFile file(bytes);
  ViewSource fromFile;
  QRV_CHECK(fromFile.OpenFile(file.path()) == 0);
  ViewSource fromMemory;
  fromMemory.OpenMemory(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  CheckSources(fromFile, fromMemory, bytes, probe);

  for (ViewSource* source : {&fromFile, &fromMemory}) {
    ViewText view(*source);
    view.SetLayout(width, tab, false);
    CheckLines(view, bytes, probe);
    CheckRows(view, bytes.size(), static_cast<int>(probe % 40), false);
    ViewText wrapped(*source);
    wrapped.SetLayout(width, tab, true);
    if (wrap) CheckRows(wrapped, bytes.size(), 0, true);
    // The dump: one row of exactly the width for any start.
    for (const std::uint64_t pos : {std::uint64_t{0}, probe % (bytes.size() + 1)}) {
      QRV_CHECK(HexRowText(*source, pos, width).size() == static_cast<std::size_t>(width));
    }
    const int perRow = HexBytesPerRow(width, bytes.size());
    QRV_CHECK(perRow >= 1 && perRow <= 16);
  }
  QRV_CHECK(HexPosition(probe).size() >= 5);
  fromFile.Close();
  QRV_CHECK(!fromFile.IsOpen());
  return 0;
}
