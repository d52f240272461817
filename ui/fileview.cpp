#include "ui/fileview.h"

#include <algorithm>
#include <cctype>

#include "platform/ascii_case.h"
#include "platform/service_error.h"
#include "platform/window_services.h"
#include "ui/scrollbar.h"
#include "ui/ui_modules.h"

namespace qrv {

namespace {

constexpr int kAsciiMode = 1;
constexpr int kHexMode = 2;

std::string WithArrows(const char* before) {
  std::string text = before;
  text += "1 = ASCII    2 = HEX    (\x18) (\x19)    PgUp PgDn";
  return text;
}
std::string Legend(bool wrap) {
  if (wrap) return WithArrows("          ");
  return WithArrows("<HOME>    ") + "     (\x1B) (\x1A)";
}

// The legend's items as hot regions on the bottom row: fixed screen columns,
// matching the legend centred in a window as wide as the screen.
struct LegendItem {
  int left, right;
  Key acts;
};
const LegendItem kLegendItems[] = {
    {6, 11, ExtKey(scan::kHome)},          {16, 24, CharKey('1', scan::kDigit1)},
    {29, 35, CharKey('2', scan::kDigit2)}, {40, 42, ExtKey(scan::kUp)},
    {44, 46, ExtKey(scan::kDown)},         {51, 54, ExtKey(scan::kPgUp)},
    {56, 59, ExtKey(scan::kPgDn)},         {65, 67, ExtKey(scan::kLeft)},
    {69, 71, ExtKey(scan::kRight)},
};

// Bytes per scroll-bar unit: small files in 100-byte steps, large ones in
// steps that keep the bar's total within its 16-bit range.
std::uint64_t ScrollUnit(std::uint64_t size) {
  if (size < 65536) return 100;
  if (size < 1048576) return 1000;
  return std::max<std::uint64_t>(32767, (size + 32766) / 32767);
}

std::int16_t Rounded(std::uint64_t value, std::uint64_t unit) {
  return static_cast<std::int16_t>(std::min<std::uint64_t>(32767, (value + unit / 2) / unit));
}

}  // namespace

class FileViewSession {
 public:
  FileViewSession(Console& console, FileViewer& viewer, ScreenContext& context)
      : console_(console),
        screen_(console.Screen()),
        viewer_(viewer),
        context_(context),
        text_(viewer.source_) {}

  void Run(const std::string& fileName, const std::vector<std::string>& exitKeys);

 private:
  ViewSource& source() { return viewer_.source_; }
  std::uint64_t& top() { return viewer_.top_; }
  bool hex() const { return mode_ == kHexMode; }
  // Text rows of the window (none in a window of two rows with a frame);
  // paging takes at least one.
  int TextRows() const { return std::max(0, lastRow_ - firstRow_ + 1); }
  int PageRows() const { return std::max(1, TextRows()); }
  std::uint64_t BytesPerRow() {
    return static_cast<std::uint64_t>(HexBytesPerRow(width_, source().Size()));
  }

  void Layout();
  void DrawFrame(const std::string& fileName);
  void DrawRows();
  void DrawScrollBar();
  int ScrollTotal();
  int ScrollPosition();
  std::uint64_t LastTop();
  std::uint64_t HexLastTop();
  void Act(Key key);
  void JumpTo(std::uint64_t position);
  // Whether the window from rowStart is full (so rowStart is at or above
  // the last window's top).
  bool FullWindowFrom(std::uint64_t rowStart);
  // Whether a left click ended the call.
  bool Click(int row, int column);
  // Steps one row at a time while the left button stays down on that row.
  void HoldScroll(Key step, int row);
  // Waits for the next input while a button is held where it does nothing.
  void AwaitChange();

  Console& console_;
  ScreenBuffer& screen_;
  FileViewer& viewer_;
  ScreenContext& context_;
  ViewText text_;
  int mode_ = kAsciiMode;
  bool wrap_ = false;
  bool framed_ = false;
  int step_ = 15;
  int offset_ = 0;
  int firstRow_ = 1, lastRow_ = 1, firstColumn_ = 1, width_ = 1;
  std::uint64_t lastTop_ = 0;
  bool lastTopKnown_ = false;
};

void FileViewSession::Layout() {
  framed_ = context_.frameStyle != 0;
  if (framed_) {
    firstRow_ = context_.windowTop + 1;
    lastRow_ = context_.windowBottom - 1;
    firstColumn_ = context_.windowLeft + 2;
    width_ = context_.windowRight - context_.windowLeft - 3;
  } else {
    firstRow_ = context_.windowTop;
    lastRow_ = context_.windowBottom;
    firstColumn_ = context_.windowLeft;
    width_ = context_.windowRight - context_.windowLeft + 1;
  }
  width_ = std::max(1, width_);
  text_.SetLayout(width_, context_.tabWidth, wrap_);
  lastTopKnown_ = false;
}

void FileViewSession::DrawFrame(const std::string& fileName) {
  if (!framed_) return;
  ScreenContext frame = context_;
  frame.fillAttr = context_.textAttr;
  qrv::DrawFrame(screen_, frame);
  const int textWidth = width_;
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal
  // joined in front of a string.
  std::string title = " ";
  title += AsciiUpper(fileName);
  title += ' ';
  if (!fileName.empty() && static_cast<int>(title.size()) <= textWidth) {
    const int column = context_.windowLeft + (textWidth - static_cast<int>(title.size())) / 2;
    screen_.Write(context_.windowTop, column, title, static_cast<std::uint8_t>(context_.titleAttr));
  }
  const std::string legend = Legend(wrap_);
  if (static_cast<int>(legend.size()) <= textWidth) {
    const int column = context_.windowLeft + (textWidth - static_cast<int>(legend.size())) / 2;
    screen_.Write(context_.windowBottom, column, legend,
                  static_cast<std::uint8_t>(context_.frameAttr));
  }
}

void FileViewSession::DrawRows() {
  const int rows = TextRows();
  viewer_.rowPositions_.assign(static_cast<std::size_t>(rows), source().Size());
  std::uint64_t pos = top();
  const auto attr = static_cast<std::uint8_t>(context_.textAttr);
  for (int i = 0; i < rows; ++i) {
    std::string cells(static_cast<std::size_t>(width_), ' ');
    if (pos < source().Size()) {
      viewer_.rowPositions_[static_cast<std::size_t>(i)] = pos;
      if (hex()) {
        cells = HexRowText(source(), pos, width_);
        pos += BytesPerRow();
      } else {
        cells = text_.RowText(pos, offset_);
        pos = text_.NextRowStart(pos);
      }
    }
    screen_.Write(firstRow_ + i, firstColumn_, cells, attr);
  }
}

void FileViewSession::DrawScrollBar() {
  if (!framed_) return;
  int position = -ScrollPosition();
  SCROLLBAR(console_, context_, scrollbar_kind::kRight, ScrollTotal(), position);
}

int FileViewSession::ScrollTotal() {
  return std::max<int>(1, Rounded(source().Size(), ScrollUnit(source().Size())));
}
int FileViewSession::ScrollPosition() { return Rounded(top(), ScrollUnit(source().Size())); }

std::uint64_t FileViewSession::LastTop() {
  if (!lastTopKnown_) {
    lastTop_ = text_.LastWindowTop(PageRows());
    lastTopKnown_ = true;
  }
  return lastTop_;
}

std::uint64_t FileViewSession::HexLastTop() {
  const std::uint64_t size = source().Size();
  const std::uint64_t perRow = BytesPerRow();
  const std::uint64_t lastRowStart = size == 0 ? 0 : (size - 1) / perRow * perRow;
  const std::uint64_t above = perRow * static_cast<std::uint64_t>(PageRows() - 1);
  return lastRowStart > above ? lastRowStart - above : 0;
}

void FileViewSession::JumpTo(std::uint64_t position) {
  if (hex()) {
    top() = std::min(position, HexLastTop());
    return;
  }
  if (position == 0) {
    top() = 0;
    return;
  }
  const std::uint64_t line = text_.AfterLineEndFrom(position);
  // A full window below the line needs no search for the last window: the
  // rows counted are those the drawing shows next.
  top() = FullWindowFrom(line) ? line : std::min(line, LastTop());
}

bool FileViewSession::FullWindowFrom(std::uint64_t rowStart) {
  if (lastTopKnown_) return rowStart <= lastTop_;
  std::uint64_t row = rowStart;
  for (int i = 1; i < PageRows() && row < source().Size(); ++i) row = text_.NextRowStart(row);
  return row < source().Size();
}

void FileViewSession::Act(Key key) {
  if (const int notch = WheelNotch(key); notch != 0) {
    for (int i = 0; i < kWheelLines; ++i) Act(ExtKey(notch > 0 ? scan::kDown : scan::kUp));
    return;
  }
  const std::uint64_t size = source().Size();
  const int rows = PageRows();
  const bool keyOne = key.ascii == '1' || (key.ascii == 0 && key.scan == scan::kDigit1);
  const bool keyTwo = key.ascii == '2' || (key.ascii == 0 && key.scan == scan::kDigit2);
  if (keyOne) {
    if (hex()) {
      mode_ = kAsciiMode;
      top() = text_.RowStartOf(top());
    }
    return;
  }
  if (keyTwo) {
    mode_ = kHexMode;
    return;
  }
  if (key.ascii != 0) return;
  if (hex()) {
    const std::uint64_t perRow = BytesPerRow();
    const std::uint64_t window = perRow * static_cast<std::uint64_t>(rows);
    const std::uint64_t rowsToEnd = top() < size ? (size - top() + perRow - 1) / perRow : 0;
    switch (key.scan) {
      case scan::kUp:
        top() = top() >= perRow ? top() - perRow : 0;
        break;
      case scan::kDown:
        if (rowsToEnd > static_cast<std::uint64_t>(rows)) top() += perRow;
        break;
      case scan::kPgUp:
        top() = top() >= window ? top() - window : 0;
        break;
      case scan::kPgDn:
        if (rowsToEnd > static_cast<std::uint64_t>(rows)) {
          top() += perRow * std::min<std::uint64_t>(rows, rowsToEnd - rows);
        }
        break;
      // Ctrl-Home and Ctrl-End go to the first and the last window in
      // both modes: nothing else reaches the end of a large file from the
      // keyboard.
      case scan::kCtrlHome:
        top() = 0;
        break;
      case scan::kCtrlEnd:
        top() = HexLastTop();
        break;
      default:
        break;
    }
    return;
  }
  switch (key.scan) {
    case scan::kUp:
      top() = text_.PreviousRowStart(top());
      break;
    case scan::kDown:
      if (top() < LastTop()) top() = text_.NextRowStart(top());
      break;
    case scan::kPgUp:
      for (int i = 0; i < rows && top() > 0; ++i) top() = text_.PreviousRowStart(top());
      break;
    case scan::kPgDn:
      for (int i = 0; i < rows && top() < LastTop(); ++i) {
        top() = std::min(text_.NextRowStart(top()), LastTop());
      }
      break;
    case scan::kHome:
      offset_ = 0;
      break;
    case scan::kCtrlHome:
      offset_ = 0;
      top() = 0;
      break;
    case scan::kCtrlEnd:
      offset_ = 0;
      top() = LastTop();
      break;
    case scan::kLeft:
      if (!wrap_) offset_ = std::max(0, offset_ - step_);
      break;
    case scan::kRight:
      if (!wrap_) offset_ = std::min(1 << 20, offset_ + step_);
      break;
    default:
      break;
  }
}

bool FileViewSession::Click(int row, int column) {
  if (framed_ && row == context_.windowBottom) {
    for (const LegendItem& item : kLegendItems) {
      if (column >= item.left && column <= item.right) {
        Act(item.acts);
        MouseWaitRelease(console_, context_);
        return false;
      }
    }
  }
  const bool inWindow = row >= context_.windowTop && row <= context_.windowBottom &&
                        column >= context_.windowLeft && column <= context_.windowRight;
  if (!inWindow && context_.clickOutsideExits != 0) return true;
  if (!inWindow) {
    AwaitChange();
  } else if (row == firstRow_ || row == lastRow_) {
    HoldScroll(ExtKey(row == firstRow_ ? scan::kUp : scan::kDown), row);
  } else if (framed_ && column == context_.windowRight) {
    // The scroll bar follows the button; the view goes where it was let go.
    const int before = std::max(1, ScrollPosition());
    int position = before;
    SCROLLBAR(console_, context_, scrollbar_kind::kRight, ScrollTotal(), position);
    if (position != before) {
      const int total = ScrollTotal();
      if (position <= 1) {
        JumpTo(0);
      } else if (position >= total) {
        JumpTo(source().Size());
      } else {
        JumpTo(static_cast<std::uint64_t>(position) * ScrollUnit(source().Size()));
      }
    }
  } else {
    AwaitChange();
  }
  return false;
}

void FileViewSession::AwaitChange() {
  // The button is still down where it does nothing: the event loop would
  // find it so again at once and never rest. Nothing changes until the next
  // report or key.
  console_.WaitForInput();
}

void FileViewSession::HoldScroll(Key step, int row) {
  for (;;) {
    Act(step);
    DrawRows();
    DrawScrollBar();
    // Without a pause the view would run off as fast as the file can be
    // read and the terminal written: a short hold would cross thousands of
    // lines. Any report or key ends the wait early, as on the scroll bar.
    console_.WaitForInput(kScrollRepeatMs);
    if (console_.PeekKey()) return;
    MouseCurrentState(console_, context_);
    if (context_.leftButton == 0 || context_.mouseRow != row) return;
  }
}

void FileViewSession::Run(const std::string& fileName, const std::vector<std::string>& exitKeys) {
  mode_ = context_.viewMode == 0 ? kHexMode : context_.viewMode;
  wrap_ = context_.lineWidth != 0;
  step_ = context_.sidewaysStep == 0 ? 15 : std::abs(context_.sidewaysStep);
  Layout();
  const int cursorRow = screen_.cursorRow, cursorColumn = screen_.cursorColumn;
  const bool cursorVisible = screen_.cursorVisible;

  context_.resultCode = 0;
  if (fileName.empty()) {
    source().OpenMemory(viewer_.memory_);
  } else if (const int code = source().OpenFile(fileName); code != 0) {
    source().Close();
    context_.resultCode = static_cast<std::int16_t>(code);
    SetServiceError(static_cast<std::int16_t>(code));
    return;
  }
  SetServiceError(0);
  if (!viewer_.resume_ || top() > source().Size()) top() = 0;
  viewer_.resume_ = false;
  offset_ = 0;

  SavedRegion saved;
  if (context_.screenSaved == 0) {
    saved = SavedRegion(screen_, context_.windowTop, context_.windowLeft, context_.windowBottom,
                        context_.windowRight);
  }
  DrawFrame(fileName);
  screen_.cursorVisible = false;
  // On even when the caller has the mouse off: the terminal then reports
  // the wheel, which scrolls; clicks do nothing.
  const MouseReportingScope reporting(console_, true);

  for (;;) {
    DrawRows();
    DrawScrollBar();
    std::string key;
    MouseShow(context_);
    for (;;) {
      key = MOUSEKEY(console_, context_);
      if (!key.empty() || context_.leftButton != 0 || context_.rightButton != 0) break;
      console_.WaitForInput();
    }
    MouseHide(context_);
    if (!key.empty() && std::find(exitKeys.begin(), exitKeys.end(), key) != exitKeys.end()) {
      break;
    }
    if (key.empty() && context_.rightButton != 0) {
      MouseWaitRelease(console_, context_);
      context_.eventScan = context_.rightClickScan;
      context_.eventChar = context_.rightClickChar;
      break;
    }
    if (key.empty()) {
      const int row = context_.mouseRow, column = context_.mouseColumn;
      if (Click(row, column)) break;
      continue;
    }
    Key pressed{static_cast<std::uint8_t>(key[0]),
                static_cast<std::uint8_t>(key.size() > 1 ? key[1] : context_.eventScan)};
    Act(pressed);
  }

  if (!saved.Empty()) saved.Restore(screen_);
  screen_.cursorRow = cursorRow;
  screen_.cursorColumn = cursorColumn;
  screen_.cursorVisible = cursorVisible;
}

void FileViewer::Release() {
  source_.Close();
  rowPositions_.clear();
  rowPositions_.shrink_to_fit();
}

void FILEVIEW(Console& console, FileViewer& viewer, ScreenContext& context,
              const std::string& fileName, const std::vector<std::string>& exitKeys) {
  if (context.viewRelease == -1) {
    viewer.Release();
    return;
  }
  FileViewSession session(console, viewer, context);
  session.Run(fileName, exitKeys);
}

}  // namespace qrv
