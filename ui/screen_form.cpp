/*
 * Converts between packed form blocks and cell pictures, and draws such blocks on the screen.
 * ShowForm reads the header, records the window, has DecodeForm unpack the block, then recolours
 * and writes the cells and adds the shadow if asked. DecodeForm runs a StreamExpander twice over
 * one shared offset, characters first and attributes second, so the second stream is found only by
 * reading the first. EncodeForm goes the other way through AppendStream. FormConsoleState carries
 * the display options and the last window from one call to the next.
 */
#include "ui/screen_form.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace qrv {

namespace {

// Expands one stream starting at block[offset] and moves offset past it.
class StreamExpander {
 public:
  // The output vector is held by reference and emptied here, so it must outlive the expander, and
  // what it held before is lost.
  StreamExpander(std::size_t cellCount, std::vector<std::uint8_t>& out)
      : cellCount_(cellCount), out_(out) {
    out_.clear();
    out_.reserve(cellCount);
  }

  // The offset must not lie past the end of the block, or the unsigned subtraction would wrap. It
  // is moved behind the whole payload before unpacking, so the next stream starts at the right
  // place even when this one holds surplus bytes.
  FormResult Expand(std::span<const std::uint8_t> block, std::size_t& offset) {
    if (block.size() - offset < 3) return FormResult::Truncated;
    const std::uint8_t method = block[offset];
    const std::size_t length = block[offset + 1] | (block[offset + 2] << 8);
    offset += 3;
    if (block.size() - offset < length) return FormResult::Truncated;
    const auto payload = block.subspan(offset, length);
    offset += length;

    bool complete = true;
    switch (method) {
      case 0:
        for (std::uint8_t b : payload) Emit(b, 1);
        break;
      case 1:
        complete = ExpandHighBitRuns(payload);
        break;
      default:
        complete = ExpandEscapeRuns(payload);
        break;
    }
    if (!complete) return FormResult::Truncated;
    return out_.size() < cellCount_ ? FormResult::ShortStream : FormResult::Drawn;
  }

 private:
  void Emit(std::uint8_t value, std::size_t count) {
    // Anything past the form's own cells is dropped, whatever the count says.
    const std::size_t room = cellCount_ - out_.size();
    // Because each insert is capped at the room left, the size never exceeds cellCount_ and the
    // subtraction above cannot go below zero.
    out_.insert(out_.end(), std::min(count, room), value);
  }

  // For example 0xC1 0x05 gives five bytes of 0x41, while 0x41 alone gives one. A run byte with no
  // count after it makes the stream truncated.
  bool ExpandHighBitRuns(std::span<const std::uint8_t> p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      if ((p[i] & 0x80) == 0) {
        Emit(p[i], 1);
        continue;
      }
      if (i + 1 >= p.size()) return false;
      Emit(static_cast<std::uint8_t>(p[i] & 0x7F), p[i + 1]);
      ++i;
    }
    return true;
  }

  bool ExpandEscapeRuns(std::span<const std::uint8_t> p) {
    if (p.size() < 2) return false;
    const std::uint8_t escLow = p[0];
    const std::uint8_t escHigh = p[1];
    // A one-byte escape is followed by count and value; a two-byte escape
    // word (low byte first, as stored) is too.
    const std::size_t escLength = escHigh == 0 ? 1 : 2;
    for (std::size_t i = 2; i < p.size(); ++i) {
      // With a two-byte escape, the low byte alone is an ordinary value: it counts as an escape
      // only when the high byte follows it directly.
      const bool isEscape =
          p[i] == escLow && (escLength == 1 || (i + 1 < p.size() && p[i + 1] == escHigh));
      if (!isEscape) {
        Emit(p[i], 1);
        continue;
      }
      // Count and value must both be present. With a one-byte escape at i they are at i + 1 and i
      // + 2, and the loop's own ++i then steps past the value.
      if (i + escLength + 1 >= p.size()) return false;
      Emit(p[i + escLength + 1], p[i + escLength]);
      i += escLength + 1;
    }
    return true;
  }

  std::size_t cellCount_;
  std::vector<std::uint8_t>& out_;
};

// Five bytes of 65 become 0, 5, 65, and a lone 0 becomes 0, 1, 0, since a bare 0 would be read as
// an escape.
void AppendStream(std::vector<std::uint8_t>& block, const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint8_t kEscape = 0;
  std::vector<std::uint8_t> packed = {kEscape, 0};  // escape word 0x0000
  for (std::size_t i = 0; i < bytes.size();) {
    const std::uint8_t value = bytes[i];
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == value && run < 255) ++run;
    if (run >= 4 || value == kEscape) {
      packed.insert(packed.end(), {kEscape, static_cast<std::uint8_t>(run), value});
    } else {
      packed.insert(packed.end(), run, value);
    }
    i += run;
  }
  // The length field has 16 bits. Large pictures that alternate 0 with other values can pass that
  // limit, as each such pair takes four bytes. The check comes before the block is touched.
  if (packed.size() > 0xFFFF) throw std::length_error("form stream too long");
  block.push_back(2);
  block.push_back(static_cast<std::uint8_t>(packed.size() & 0xFF));
  block.push_back(static_cast<std::uint8_t>(packed.size() >> 8));
  block.insert(block.end(), packed.begin(), packed.end());
}

void DrawShadow(ScreenBuffer& screen, const FormConsoleState& state, const FormWindow& w) {
  const int width = std::clamp(state.shadowWidth, 1, 2);
  // The shadow is drawn whole or not at all, and the test asks for two free columns even when the
  // width is 1.
  if (w.right + 2 > kScreenColumns || w.bottom + 1 > kScreenRows) return;
  auto shade = [&](int row, int column) {
    if (state.shadowChar) {
      screen.Put(row, column, {*state.shadowChar, state.shadowAttr});
    } else {
      screen.PutAttr(row, column, state.shadowAttr);
    }
  };
  // The right strip starts one row below the top and includes the corner. A window of rows 5 to 8
  // and columns 10 to 20 with width 2 shades columns 21 and 22 in rows 6 to 9, then columns 12 to
  // 20 in row 9.
  for (int row = w.top + 1; row <= w.bottom + 1; ++row) {
    for (int column = w.right + 1; column <= w.right + width; ++column) shade(row, column);
  }
  for (int column = w.left + width; column <= w.right; ++column) shade(w.bottom + 1, column);
}

}  // namespace

FormResult DecodeForm(std::span<const std::uint8_t> block, FormPicture& picture) {
  picture = FormPicture{};
  if (block.size() < kFormHeaderBytes) return FormResult::Truncated;
  // Work goes into a local picture that is moved out only on success, so each early return leaves
  // the caller's picture empty.
  FormPicture result;
  result.top = block[0];
  result.left = block[1];
  result.width = block[2];
  result.height = block[3];
  if (result.width == 0 || result.height == 0) return FormResult::BadSize;

  std::size_t offset = kFormHeaderBytes;
  // The table is only stored here; the cells keep their untranslated colour numbers until ShowForm
  // applies it.
  if (block[4] != 0) {
    if (block.size() - offset < kFormColourTableBytes) return FormResult::Truncated;
    std::array<std::uint8_t, kFormColourTableBytes> table{};
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), table.size(), table.begin());
    result.colourTable = table;
    offset += kFormColourTableBytes;
  }

  const auto cellCount = static_cast<std::size_t>(result.width) * result.height;
  std::vector<std::uint8_t> chars;
  std::vector<std::uint8_t> attrs;
  if (auto r = StreamExpander(cellCount, chars).Expand(block, offset); r != FormResult::Drawn) {
    return r;
  }
  if (auto r = StreamExpander(cellCount, attrs).Expand(block, offset); r != FormResult::Drawn) {
    return r;
  }
  result.cells.resize(cellCount);
  for (std::size_t i = 0; i < cellCount; ++i) result.cells[i] = {chars[i], attrs[i]};
  picture = std::move(result);
  return FormResult::Drawn;
}

std::vector<std::uint8_t> EncodeForm(const FormPicture& picture) {
  const auto cellCount = static_cast<std::size_t>(picture.width) * picture.height;
  if (picture.width < 1 || picture.width > 255 || picture.height < 1 || picture.height > 255 ||
      picture.cells.size() != cellCount) {
    throw std::invalid_argument("form picture does not match its size");
  }
  std::vector<std::uint8_t> block = {
      static_cast<std::uint8_t>(picture.top), static_cast<std::uint8_t>(picture.left),
      static_cast<std::uint8_t>(picture.width), static_cast<std::uint8_t>(picture.height), 0};
  std::vector<std::uint8_t> chars;
  std::vector<std::uint8_t> attrs;
  for (const Cell& cell : picture.cells) {
    chars.push_back(cell.ch);
    attrs.push_back(cell.attr);
  }
  AppendStream(block, chars);
  AppendStream(block, attrs);
  return block;
}

// Background 7 counts as reverse video and gets a black foreground: 0x7F becomes 0x78. Other
// values lose their background and get foreground 7: 0x1E becomes 0x0F, and 0x94 becomes 0x87 with
// its blink bit kept.
std::uint8_t MonochromeAttr(std::uint8_t attr) {
  if ((attr & 0x70) == 0x70) return static_cast<std::uint8_t>((attr & 0xF8) | 0x70);
  return static_cast<std::uint8_t>((attr | 0x07) & 0x8F);
}

void UseMonochromeForms(FormConsoleState& state) { state.monochrome = true; }

FormResult ShowForm(ScreenBuffer& screen, FormConsoleState& state,
                    std::span<const std::uint8_t> block, int row, int column) {
  if (block.size() < kFormHeaderBytes) return FormResult::Truncated;
  const int width = block[2];
  const int height = block[3];
  if (width == 0 || height == 0) return FormResult::BadSize;
  const int top = row != 0 ? row : block[0];
  const int left = column != 0 ? column : block[1];
  const FormWindow window{top, left, top + height - 1, left + width - 1};
  state.lastWindow = window;
  if (state.skipNextForm) {
    // The switch works once. A block refused for its header returns earlier and leaves it set for
    // the next form.
    state.skipNextForm = false;
    return FormResult::Skipped;
  }

  FormPicture picture;
  // Unpacking finishes before the first cell is written, so a bad stream cannot leave half a form
  // on the screen.
  if (auto r = DecodeForm(block, picture); r != FormResult::Drawn) return r;
  for (std::size_t i = 0; i < picture.cells.size(); ++i) {
    Cell cell = picture.cells[i];
    // The table translates colour numbers 0 to 19; other attributes pass as they are.
    if (picture.colourTable && cell.attr < kFormColourTableBytes) {
      cell.attr = (*picture.colourTable)[cell.attr];
    }
    if (state.monochrome) cell.attr = MonochromeAttr(cell.attr);
    // Cells run row by row: with width 10, cell 23 lands two rows below the top and three columns
    // right of the left edge.
    const int cellRow = top + static_cast<int>(i) / width;
    const int cellColumn = left + static_cast<int>(i) % width;
    // The comparison sees the attribute after the colour table and the monochrome conversion, so
    // transparentAttr has to be given in its final form.
    if (state.transparentAttr && cell.attr == *state.transparentAttr) {
      screen.PutChar(cellRow, cellColumn, cell.ch);
    } else {
      screen.Put(cellRow, cellColumn, cell);
    }
  }
  if (state.shadow) DrawShadow(screen, state, window);
  return FormResult::Drawn;
}

}  // namespace qrv
