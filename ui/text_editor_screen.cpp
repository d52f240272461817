/*
 * Runs a modal edit of the caller's lines inside the context's window. The text, the cursor and
 * the view position live in an EditText; EditorScreen holds only the window edges and the status
 * last drawn, and paints from the model. Keys go to the model through Apply, and clicks on or
 * beyond the border mostly become arrow keys on that same path. Each pass of the event loop draws
 * the status and places the cursor first, then waits for one event. On exit the lines are copied
 * back before the screen and the cursor are put back as they were.
 */
#include "ui/text_editor_screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/numeric_text.h"
#include "platform/window_services.h"
#include "ui/scrollbar.h"
#include "ui/text_editor_model.h"
#include "ui/ui_modules.h"

namespace qrv {

namespace {

struct BorderCaps {
  std::uint8_t left, right, filler;
};
// The pieces that set the title and the status into the border.
BorderCaps CapsOf(int frameStyle) {
  switch (frameStyle) {
    case 1:
    case 4:
      return {180, 195, 196};
    case 2:
    case 3:
      return {181, 198, 205};
    default:
      // A filler of 0 makes DrawStatus take the border's own bottom character instead.
      return {' ', ' ', 0};
  }
}

class EditorScreen {
 public:
  EditorScreen(Console& console, ScreenContext& context, EditText& text)
      : console_(console), screen_(console.Screen()), context_(context), text_(text) {
    // The edges are the border cells themselves, so text fills only what lies strictly between
    // them: top 4 and bottom 22 leave rows 5 to 21, 17 in all. They are copied once and do not
    // follow later changes to the context.
    top_ = context.windowTop;
    left_ = context.windowLeft;
    bottom_ = context.windowBottom;
    right_ = context.windowRight;
  }

  void DrawWindow(const std::string& title);
  void DrawText();
  void DrawStatus();
  void DrawScrollBar();
  void PlaceCursor();
  // Runs until an exit; the key text that ended it ("" for the mouse).
  void Run(const std::vector<std::string>& exitKeys);

 private:
  int CursorRow() const { return top_ + 1 + text_.line() - text_.topLine(); }
  int CursorColumn() const { return left_ + 1 + text_.column() - text_.firstColumn(); }
  void Apply(Key key);
  // Whether the click ends the edit.
  bool Click(int row, int column);

  Console& console_;
  ScreenBuffer& screen_;
  ScreenContext& context_;
  EditText& text_;
  int top_, left_, bottom_, right_;
  // Empty until the first DrawStatus, which therefore always draws; its length later tells how
  // many border cells to wipe.
  std::string shownStatus_;
};

void EditorScreen::DrawWindow(const std::string& title) {
  if (context_.frameStyle != 0) {
    // Works on a copy so that the changed fill colour does not reach the caller's context.
    ScreenContext frame = context_;
    frame.fillAttr = context_.textAttr;
    DrawFrame(screen_, frame);
  }
  // A window without a frame still carries its title on the top row.
  if (title.empty()) return;
  const int width = right_ - left_ + 1;
  // The band starts two cells in and adds two caps, so five cells are held back to spare the right
  // corner: a width of 20 allows 15 title characters, and the band ends at offset 18 of 0 to 19.
  const int shown = std::max(0, std::min(static_cast<int>(title.size()), width - 5));
  const BorderCaps caps = CapsOf(context_.frameStyle);
  std::string band;
  band += static_cast<char>(caps.left);
  band += std::string(static_cast<std::size_t>(shown), ' ');
  band += static_cast<char>(caps.right);
  screen_.Write(top_, left_ + 2, band, static_cast<std::uint8_t>(context_.frameAttr));
  screen_.Write(top_, left_ + 3, title.substr(0, static_cast<std::size_t>(shown)),
                static_cast<std::uint8_t>(context_.titleAttr));
}

void EditorScreen::DrawText() {
  const int rows = bottom_ - top_ - 1;
  const int columns = right_ - left_ - 1;
  const auto attr = static_cast<std::uint8_t>(context_.textAttr);
  for (int i = 0; i < rows; ++i) {
    const int n = text_.topLine() + i;
    std::string cells;
    // Rows past the last used line stay empty here and are padded below, which erases whatever
    // they showed before.
    if (n <= text_.lastUsed() && n <= text_.maxLines()) {
      const std::string& line = text_.Line(n);
      const auto from = static_cast<std::size_t>(text_.firstColumn() - 1);
      // The test matters when the view is scrolled sideways past a short line, as substr throws
      // for a start beyond the end.
      if (from < line.size()) cells = line.substr(from, static_cast<std::size_t>(columns));
      std::replace(cells.begin(), cells.end(), kEndMark, ' ');
    }
    cells.resize(static_cast<std::size_t>(std::max(0, columns)), ' ');
    screen_.Write(top_ + 1 + i, left_ + 1, cells, attr);
  }
}

void EditorScreen::DrawStatus() {
  const int width = right_ - left_ + 1;
  if (width <= 19) return;
  const std::string status = "Row" + NumberText(text_.line()) + " Col" +
                             NumberText(text_.column()) +
                             (text_.insertMode() ? " Insert" : " Overwrite");
  if (status == shownStatus_) return;
  const auto attr = static_cast<std::uint8_t>(context_.frameAttr);
  const BorderCaps caps = CapsOf(context_.frameStyle);
  // Put the border back where a longer status stood before.
  const std::uint8_t edge =
      caps.filler != 0 ? caps.filler : FrameCharsOf(context_.frameStyle).bottom;
  // The old status plus its two caps is wiped, so a 20-character status clears 22 cells; the loop
  // stops short of the right corner.
  const int wipe = std::max<int>(6, static_cast<int>(shownStatus_.size()) + 2);
  for (int i = 0; i < wipe && left_ + 2 + i < right_; ++i) {
    screen_.Put(bottom_, left_ + 2 + i, {edge, attr});
  }
  std::string band;
  band += static_cast<char>(caps.left);
  band += status;
  band += static_cast<char>(caps.right);
  screen_.Write(bottom_, left_ + 2, band, attr);
  shownStatus_ = status;
  // The line number is part of the status, so a cursor that changed lines gets past the early
  // return above and moves the bar too.
  DrawScrollBar();
}

void EditorScreen::DrawScrollBar() {
  // The line goes in negated here and the result is dropped, whereas Click passes it positive and
  // reads back a new line.
  int position = -text_.line();
  SCROLLBAR(console_, context_, scrollbar_kind::kRight, std::max(1, text_.lastUsed()), position);
}

void EditorScreen::PlaceCursor() {
  screen_.cursorRow = CursorRow();
  screen_.cursorColumn = CursorColumn();
  screen_.cursorVisible = true;
  screen_.cursorShape = text_.insertMode() ? CursorShape::Insert : CursorShape::Normal;
}

void EditorScreen::Apply(Key key) {
  const EditText::Outcome outcome = text_.HandleKey(key);
  for (int beeps = text_.TakeBeeps(); beeps > 0; --beeps) console_.Beep();
  // Passed on after every key, since a key may have switched the mode and TEXTEDIT takes its
  // starting mode from the console.
  console_.SetInsertMode(text_.insertMode());
  if (outcome.changed || outcome.viewMoved) DrawText();
}

bool EditorScreen::Click(int row, int column) {
  const bool outsideExits = context_.clickOutsideExits != 0;
  // Rows are tested before columns, so the corners count as above or below and never as part of
  // the scroll bar.
  if (row <= top_) {
    if (outsideExits) return true;
    Apply(ExtKey(scan::kUp));
  } else if (row >= bottom_) {
    if (outsideExits) return true;
    Apply(ExtKey(scan::kDown));
  } else if (column < left_ + 1) {
    if (outsideExits) return true;
    Apply(ExtKey(scan::kLeft));
  } else if (column == right_) {
    if (row == top_ + 1) {
      Apply(ExtKey(scan::kUp));
    } else if (row == bottom_ - 1) {
      Apply(ExtKey(scan::kDown));
    } else {
      int position = text_.line();
      SCROLLBAR(console_, context_, scrollbar_kind::kRight, std::max(1, text_.lastUsed()),
                position);
      if (position != text_.line()) {
        text_.JumpToLine(position);
        DrawText();
      }
    }
  } else if (column > right_) {
    if (outsideExits) return true;
    Apply(ExtKey(scan::kRight));
  } else {
    const int top = text_.topLine(), first = text_.firstColumn();
    // The model moves by distances, not to places: with the cursor on row 7, a click on row 10
    // moves it 3 lines down. Text is redrawn only if that scrolled the view; Run places the
    // cursor.
    text_.MoveCursorBy(row - CursorRow(), column - CursorColumn());
    if (text_.topLine() != top || text_.firstColumn() != first) DrawText();
  }
  return false;
}

void EditorScreen::Run(const std::vector<std::string>& exitKeys) {
  for (;;) {
    DrawStatus();
    PlaceCursor();
    MouseShow(context_);
    std::string key;
    for (;;) {
      // MOUSEKEY returns at once, so the wait sits in this loop, which ends only on a key or a
      // pressed button.
      key = MOUSEKEY(console_, context_);
      if (!key.empty() || context_.leftButton != 0 || context_.rightButton != 0) break;
      console_.WaitForInput();
    }
    // Hidden again before Click or Apply starts to draw over the text.
    MouseHide(context_);
    if (key.empty()) {
      if (context_.rightButton != 0) {
        // The right click leaves its configured codes where an ending key would leave its own, so
        // the caller can treat both alike.
        context_.eventScan = context_.rightClickScan;
        context_.eventChar = context_.rightClickChar;
        MouseWaitRelease(console_, context_);
        return;
      }
      if (Click(context_.mouseRow, context_.mouseColumn)) return;
      continue;
    }
    // Tested before the key reaches the model, so an exit key never edits the text.
    if (std::find(exitKeys.begin(), exitKeys.end(), key) != exitKeys.end()) return;
    // A two-byte key text is a 0 byte and the scan code; a one-byte text has no scan code of its
    // own, so that comes from the context.
    const Key pressed{static_cast<std::uint8_t>(key[0]),
                      static_cast<std::uint8_t>(key.size() > 1 ? key[1] : context_.eventScan)};
    // Code 255 is the editor's own paragraph mark, never text.
    if (pressed.ascii == static_cast<std::uint8_t>(kEndMark)) continue;
    Apply(pressed);
  }
}

}  // namespace

void TEXTEDIT(Console& console, ScreenContext& context, const std::string& title,
              std::vector<std::string>& lines, const std::vector<std::string>& exitKeys,
              EditPlace* place) {
  ScreenBuffer& screen = console.Screen();
  SavedRegion saved;
  // When the caller has saved the screen, this region stays empty and the restore at the end is
  // skipped.
  if (context.screenSaved == 0) {
    saved = SavedRegion(screen, context.windowTop, context.windowLeft, context.windowBottom,
                        context.windowRight);
  }
  const struct {
    int row, column;
    bool visible;
    CursorShape shape;
  } cursorBefore{screen.cursorRow, screen.cursorColumn, screen.cursorVisible, screen.cursorShape};

  EditSettings settings;
  settings.lineWidth = context.lineWidth;
  settings.tabWidth = context.tabWidth;
  settings.textRows = context.windowBottom - context.windowTop - 1;
  settings.textColumns = context.windowRight - context.windowLeft - 1;
  settings.insertMode = console.InsertMode();
  EditText text(lines, settings);
  // Must follow the constructor, which re-flows the text, because the place is kept within the
  // resulting lines.
  if (place) text.Resume(*place);

  EditorScreen editor(console, context, text);
  // On even when the caller has the mouse off, for the wheel.
  const MouseReportingScope reporting(console, true);
  editor.DrawWindow(title);
  editor.DrawScrollBar();
  editor.DrawText();
  editor.Run(exitKeys);
  if (place) *place = text.Place();

  const std::vector<std::string> handedBack = text.HandBack(context.lineWidth < 0);
  // The count comes from the caller's array, which keeps its size; the handed-back list must be at
  // least that long.
  std::copy(handedBack.begin(), handedBack.begin() + static_cast<std::ptrdiff_t>(lines.size()),
            lines.begin());
  if (!saved.Empty()) saved.Restore(screen);
  screen.cursorRow = cursorBefore.row;
  screen.cursorColumn = cursorBefore.column;
  screen.cursorVisible = cursorBefore.visible;
  screen.cursorShape = cursorBefore.shape;
  // An empty array is edited as one line that cannot be handed back.
  context.lastLine =
      static_cast<std::int16_t>(std::min<std::size_t>(text.lastUsed(), lines.size()));
}

}  // namespace qrv
