#include "terminal/screen_writer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace qrv {

namespace {

// PC colour numbers run blue, green, red in bits 0-2; ANSI runs red, green,
// blue: swap bits 0 and 2.
int AnsiColor(int pc) { return (pc & ~5) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

std::string Csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) AppendNumber(s, n);
  s += final;
  return s;
}

std::string Horizontal(int from, int to) {
  if (to == from) return {};
  if (to > from) return Csi(to - from, 'C');
  const int n = from - to;
  std::string back = Csi(n, 'D');
  if (n <= static_cast<int>(back.size())) return std::string(static_cast<std::size_t>(n), '\b');
  return back;
}

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// A run of blanks at least this long is erased (ECH) rather than written.
constexpr int kShortestErase = 8;

}  // namespace

void ScreenWriter::SetTraits(TerminalTraits traits) {
  traits_ = std::move(traits);
  Invalidate();
}

void ScreenWriter::Invalidate() {
  valid_ = false;
  penKnown_ = false;
  row_ = column_ = 0;
  look_ = CursorLook::Unknown;
  charset_ = Charset::Unknown;
}

ScreenWriter::Pen ScreenWriter::PenFor(std::uint8_t attr) const {
  Pen pen;
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x0F;
  switch (traits_.tier) {
    case ColorTier::Sixteen:
      pen.fg = AnsiColor(fg);
      pen.bg = AnsiColor(bg);
      break;
    case ColorTier::Eight:
      pen.fg = AnsiColor(fg & 7);
      pen.bold = (fg & 8) != 0;
      pen.bg = AnsiColor(bg & 7);
      pen.blink = (bg & 8) != 0 && traits_.blinkForBrightBackground;
      break;
    case ColorTier::Monochrome: {
      // As a monochrome adapter shows colour attributes: a light background
      // is reverse video, foreground 1 on black is underlined, bit 3 bright.
      const int f = fg & 7, b = bg & 7;
      pen.reverse = b == 7 || (b != 0 && f == 0);
      pen.underline = f == 1 && b == 0;
      pen.bold = (fg & 8) != 0;
      break;
    }
  }
  return pen;
}

bool ScreenWriter::Shows(const Pen& pen, const Cell& cell) const {
  const Pen want = PenFor(cell.attr);
  if (!IsBlank(cell.ch)) return pen == want;
  // A blank shows only what colours the cell: its background, or the blink
  // that stands for a bright one, reverse video and the underline.
  return pen.bg == want.bg && pen.blink == want.blink && pen.reverse == want.reverse &&
         pen.underline == want.underline;
}

bool ScreenWriter::LooksAlike(const Cell& a, const Cell& b) const {
  return a == b || (IsBlank(a.ch) && IsBlank(b.ch) && Shows(PenFor(a.attr), b));
}

void ScreenWriter::SetPenFor(const Cell& cell, std::string& out) {
  if (!penKnown_ || !Shows(pen_, cell)) SetPen(PenFor(cell.attr), out);
}

void ScreenWriter::SetPen(const Pen& pen, std::string& out) {
  if (penKnown_ && pen == pen_) return;
  const bool reset = !penKnown_ || (pen_.bold && !pen.bold) || (pen_.blink && !pen.blink) ||
                     (pen_.reverse && !pen.reverse) || (pen_.underline && !pen.underline) ||
                     (pen.fg < 0 && pen_.fg >= 0) || (pen.bg < 0 && pen_.bg >= 0);
  const Pen& was = reset ? Pen{} : pen_;
  std::string params;
  auto add = [&params](int n) {
    if (!params.empty()) params += ';';
    AppendNumber(params, n);
  };
  if (reset) add(0);
  if (pen.bold && !was.bold) add(1);
  if (pen.underline && !was.underline) add(4);
  if (pen.blink && !was.blink) add(5);
  if (pen.reverse && !was.reverse) add(7);
  if (pen.fg >= 0 && pen.fg != was.fg) add(pen.fg < 8 ? 30 + pen.fg : 90 + pen.fg - 8);
  if (pen.bg >= 0 && pen.bg != was.bg) add(pen.bg < 8 ? 40 + pen.bg : 100 + pen.bg - 8);
  out += "\x1b[";
  if (params != "0") out += params;
  out += 'm';
  pen_ = pen;
  penKnown_ = true;
}

std::string ScreenWriter::CheapestMove(int row, int column) const {
  std::string best = "\x1b[";
  if (row != 1 || column != 1) AppendNumber(best, row);
  if (column != 1) {
    best += ';';
    AppendNumber(best, column);
  }
  best += 'H';
  if (row_ == 0) return best;
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  // The terminal's line discipline is raw, so LF moves down one row and keeps
  // the column, and CR returns to column 1.
  if (row == row_) {
    consider(Horizontal(column_, column));
    std::string home = "\r";
    home += Horizontal(1, column);
    consider(std::move(home));
  } else if (row == row_ + 1) {
    std::string down = "\n";
    down += Horizontal(column_, column);
    consider(std::move(down));
    std::string nextHome = "\r\n";
    nextHome += Horizontal(1, column);
    consider(std::move(nextHome));
  }
  return best;
}

void ScreenWriter::MoveTo(const ScreenBuffer& screen, int row, int column, std::string& out) {
  if (row_ == row && column_ == column) return;
  // The cells on the way that show in the current pen are cheaper to write
  // again than to jump over when they are few.
  if (row_ == row && column_ > 0 && column_ < column && penKnown_) {
    std::size_t cost = 0;
    bool samePen = true;
    Charset charset = charset_;
    for (int k = column_; k < column && samePen; ++k) {
      samePen = Shows(pen_, screen.At(row, k));
      cost += GlyphCost(screen.At(row, k).ch, charset);
    }
    if (samePen && cost <= CheapestMove(row, column).size()) {
      for (int k = column_; k < column; ++k) PutGlyph(screen.At(row, k).ch, out);
      column_ = column;
      return;
    }
  }
  out += CheapestMove(row, column);
  row_ = row;
  column_ = column;
}

void ScreenWriter::RenderRow(const ScreenBuffer& screen, int row, std::string& out) {
  const auto& cells = screen.Cells();
  const std::size_t base = static_cast<std::size_t>(row - 1) * kScreenColumns;
  auto differs = [&](std::size_t i) { return !valid_ || !LooksAlike(shown_[i], cells[i]); };
  auto changed = [&](int column) {
    const std::size_t i = base + static_cast<std::size_t>(column - 1);
    return differs(i) && (pass_ == Pass::All || held_[i] == (pass_ == Pass::Held));
  };
  int column = 1;
  while (column <= kScreenColumns) {
    if (!changed(column)) {
      ++column;
      continue;
    }
    const std::size_t index = base + static_cast<std::size_t>(column - 1);
    const Cell target = cells[index];
    const bool lastCell = row == traits_.rows && column == traits_.columns;
    const Pen pen = PenFor(target.attr);
    const bool erasable =
        traits_.eraseWithBackground && IsBlank(target.ch) && !pen.reverse && !pen.underline;
    if (lastCell && traits_.lastCellScrolls && !erasable) {
      shown_[index] = target;  // cannot be drawn without scrolling the screen
      break;
    }
    MoveTo(screen, row, column, out);
    SetPenFor(target, out);

    // A long run of blanks in this pen is erased in one go, over any blanks
    // among them that already show so.
    int run = 0;
    if (erasable) {
      for (int k = column; k <= kScreenColumns; ++k) {
        const std::size_t i = base + static_cast<std::size_t>(k - 1);
        if (!IsBlank(cells[i].ch) || !Shows(pen_, cells[i]) || (differs(i) && !changed(k))) break;
        ++run;
      }
      while (run > 0 && !changed(column + run - 1)) --run;
    }
    // Erasing also draws the last cell without writing there.
    if (run >= kShortestErase || (lastCell && traits_.lastCellScrolls)) {
      out += Csi(run, 'X');
      for (int k = 0; k < run; ++k)
        shown_[index + static_cast<std::size_t>(k)] = cells[index + static_cast<std::size_t>(k)];
      column += run;
      continue;  // the cursor stays at the start of the run
    }
    PutGlyph(target.ch, out);
    shown_[index] = target;
    ++column_;
    ++column;
    if (column_ > traits_.columns) row_ = column_ = 0;  // waiting to wrap
  }
}

std::size_t ScreenWriter::GlyphCost(std::uint8_t ch, Charset& charset) const {
  if (!traits_.narrowGlyphs) return Cp437Utf8(ch).size();
  const Charset wanted =
      (*traits_.narrowGlyphs)[ch].alternate ? Charset::Alternate : Charset::Normal;
  if (wanted == charset) return 1;
  charset = wanted;
  return 1 +
         (wanted == Charset::Alternate ? traits_.enterAltCharset : traits_.leaveAltCharset).size();
}

void ScreenWriter::PutGlyph(std::uint8_t ch, std::string& out) {
  if (!traits_.narrowGlyphs) {
    out += Cp437Utf8(ch);
    return;
  }
  const NarrowGlyph glyph = (*traits_.narrowGlyphs)[ch];
  const Charset wanted = glyph.alternate ? Charset::Alternate : Charset::Normal;
  if (wanted != charset_) {
    // After a clear or a hand-over the terminal's set is not known, so the
    // first glyph names its own.
    out += glyph.alternate ? traits_.enterAltCharset : traits_.leaveAltCharset;
    charset_ = wanted;
  }
  out += glyph.ch;
}

void ScreenWriter::RenderCursor(const ScreenBuffer& screen, std::string& out) {
  CursorLook want = CursorLook::Hidden;
  if (screen.cursorVisible) {
    want = screen.cursorShape == CursorShape::Insert ? CursorLook::Insert : CursorLook::Normal;
    MoveTo(screen, std::clamp(screen.cursorRow, 1, kScreenRows),
           std::clamp(screen.cursorColumn, 1, kScreenColumns), out);
  }
  if (want == look_) return;
  const bool shapes = !traits_.shapeNormal.empty() && !traits_.shapeInsert.empty();
  switch (want) {
    case CursorLook::Hidden:
      out += traits_.cursorInvisible;
      break;
    case CursorLook::Normal:
      if (look_ != CursorLook::Insert || !shapes) out += traits_.cursorNormal;
      out += traits_.shapeNormal;
      break;
    case CursorLook::Insert:
      if (look_ != CursorLook::Normal || !shapes) out += traits_.cursorNormal;
      out += shapes ? traits_.shapeInsert : traits_.cursorVeryVisible;
      break;
    case CursorLook::Unknown:
      break;
  }
  look_ = want;
}

void ScreenWriter::HoldTails(const ScreenBuffer& screen) {
  const auto& cells = screen.Cells();
  held_.fill(false);
  for (std::size_t base = 0; base < cells.size(); base += kScreenColumns) {
    auto changed = [&](std::size_t column) {
      return !valid_ || !LooksAlike(shown_[base + column], cells[base + column]);
    };
    std::size_t last = kScreenColumns;
    while (last > 0 && !changed(last - 1)) --last;
    if (last == 0) continue;
    const Pen pen = PenFor(cells[base + last - 1].attr);
    std::size_t start = last - 1;
    while (start > 0 && changed(start - 1) && PenFor(cells[base + start - 1].attr) == pen) --start;
    std::size_t before = start;
    while (before > 0 && !changed(before - 1)) --before;
    // Only a tail after cells of another pen: the row would switch to it and
    // the next row back again.
    if (before == 0 || PenFor(cells[base + before - 1].attr) == pen) continue;
    for (std::size_t column = start; column < last; ++column) held_[base + column] = true;
  }
}

void ScreenWriter::RenderFrame(const ScreenBuffer& screen, std::string& out, Way way) {
  if (!valid_) {
    out += "\x1b[m";
    pen_ = Pen{};
    penKnown_ = true;
    out += traits_.clearScreen;
    row_ = column_ = traits_.clearScreen.empty() ? 0 : 1;
  }
  // Restoring the cursor puts back its place and the pen of the moment it
  // was saved.
  const int savedRow = row_, savedColumn = column_;
  const Pen savedPen = pen_;
  const bool savedPenKnown = penKnown_;
  if (way.returnToSaved) out += traits_.saveCursor;
  if (way.holdTails) HoldTails(screen);
  pass_ = way.holdTails ? Pass::Unheld : Pass::All;
  for (int row = 1; row <= kScreenRows; ++row) RenderRow(screen, row, out);
  if (way.holdTails) {
    pass_ = Pass::Held;
    for (int row = 1; row <= kScreenRows; ++row) RenderRow(screen, row, out);
  }
  pass_ = Pass::All;
  valid_ = true;
  if (way.returnToSaved) {
    out += traits_.restoreCursor;
    row_ = savedRow;
    column_ = savedColumn;
    pen_ = savedPen;
    penKnown_ = savedPenKnown;
    charset_ = Charset::Unknown;  // terminals differ in whether it is saved
  }
  RenderCursor(screen, out);
}

bool ScreenWriter::CanReturnToSaved(const ScreenBuffer& screen) const {
  return valid_ && !traits_.saveCursor.empty() && !traits_.restoreCursor.empty() &&
         screen.cursorVisible && row_ == std::clamp(screen.cursorRow, 1, kScreenRows) &&
         column_ == std::clamp(screen.cursorColumn, 1, kScreenColumns);
}

void ScreenWriter::Render(const ScreenBuffer& screen, std::string& out) {
  // A window's shadow, or the right edge of a box, ends every row it covers
  // in a pen of its own: drawn row by row, each row switches to that pen and
  // the next row back. Drawing those tails in a second pass, down the
  // column, switches once. A change away from the cursor (a message on the
  // bottom row while the cursor waits in a field) may come back by
  // restoring the cursor saved before it. The frame is worked out each way
  // and the shortest sent.
  const bool canReturn = CanReturnToSaved(screen);
  std::optional<ScreenWriter> best;
  std::string bestBytes;
  for (const Way way : {Way{false, false}, Way{true, false}, Way{false, true}, Way{true, true}}) {
    if (way.returnToSaved && !canReturn) continue;
    ScreenWriter trial = *this;
    std::string bytes;
    trial.RenderFrame(screen, bytes, way);
    if (!best || bytes.size() < bestBytes.size()) {
      best = std::move(trial);
      bestBytes = std::move(bytes);
    }
  }
  *this = std::move(*best);
  out += bestBytes;
}

}  // namespace qrv
