/*
 * Lays items out in columns, draws the page that holds the selection and moves a highlight bar
 * until a closing key comes. PICKBOX hands the request to a PickBox, which computes the layout
 * once and then loops in Run: draw the page if needed, paint the bar, read a key, remove the bar,
 * move. The request carries data both ways: selection, extKey and asciiKey are updated in it, and
 * its exit keys are upper-cased in place. The first item shown is a reference into the session, so
 * scrolling carries over to the next call.
 */
#include "ui/pick_box_screen.h"

#include <algorithm>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/window_services.h"
#include "ui/ui_modules.h"

namespace qrv {

namespace {

// Whether a key is in the exit-key text. The text is read as keys, so a
// one-byte key never matches the scan-code half of an extended key (";" is
// not F1 although F1 is written 0, 59).
bool IsExitKey(const std::string& exitKeys, int asciiKey, int extKey) {
  // Walks the text key by key: a 0 byte and the byte after it are one extended key and are stepped
  // over together. A 0 at the very end matches nothing.
  for (std::size_t i = 0; i < exitKeys.size(); ++i) {
    const auto byte = static_cast<unsigned char>(exitKeys[i]);
    if (byte == 0) {
      if (i + 1 < exitKeys.size() && asciiKey == 0 &&
          static_cast<unsigned char>(exitKeys[i + 1]) == extKey) {
        return true;
      }
      ++i;
    } else if (extKey == 0 && byte == asciiKey) {
      return true;
    }
  }
  return false;
}

// ReadKeyAndDecide upper-cases the key pressed, so a lower-case exit key would never match without
// this.
void UpperCaseOneByteKeys(std::string& exitKeys) {
  for (std::size_t i = 0; i < exitKeys.size(); ++i) {
    if (exitKeys[i] == '\0') {
      ++i;  // a scan code stays as it is
    } else {
      exitKeys[i] = AsciiUpper(exitKeys[i]);
    }
  }
}

class PickBox {
 public:
  PickBox(UiSession& session, PickBoxRequest& request)
      : session_(session),
        screen_(session.Screen()),
        r_(request),
        layout_(ComputePickBoxLayout(request)),
        count_(static_cast<int>(request.items.size())),
        firstShown_(session.pickFirstShown) {}

  void Run() {
    UpperCaseOneByteKeys(r_.exitKeys);
    std::optional<SavedRegion> saved;
    if (r_.saveArea) saved.emplace(screen_, r_.top, r_.left, r_.bottom, r_.right);
    const bool cursorWasVisible = screen_.cursorVisible;
    screen_.cursorVisible = false;
    // Clicks are not read here; the terminal reports the mouse so that the
    // wheel comes as keys.
    const MouseReportingScope reporting(session_.console, true);

    if (r_.selection < 1) r_.selection = 1;
    // When all items fit on one page, a scroll position left by an earlier list is dropped.
    if (layout_.perPage >= count_) firstShown_ = 1;
    DrawBoxOnce();
    for (bool redraw = true;;) {
      // DrawPage has to run before the first PaintItem, because its PlacePage brings the selection
      // and the first item shown into range.
      if (redraw) DrawPage();
      PaintItem(r_.selection, r_.barAttr);
      if (ReadKeyAndDecide()) break;
      // Removes the bar while the selection and page are still the old ones, so this must come
      // before Move. PaintItem recolours the whole cell, so the hot letter is painted again after
      // it.
      PaintItem(r_.selection, r_.normalAttr);
      PaintHotLetter(r_.selection);
      Move();
      redraw = !OnPage(r_.selection);
    }

    if (saved) saved->Restore(screen_);
    screen_.cursorVisible = cursorWasVisible;
  }

 private:
  const std::string& Item(int i) const { return r_.items[static_cast<std::size_t>(i - 1)]; }
  int HotPos(int i) const {
    const auto index = static_cast<std::size_t>(i - 1);
    // hotPos may be shorter than items; the items beyond it have no hot letter.
    return index < r_.hotPos.size() ? r_.hotPos[index] : 0;
  }

  void DrawBoxOnce() {
    if (r_.frameStyle != 0) {
      DrawBox(screen_, r_.normalAttr, r_.frameStyle, r_.frameAttr, 0, r_.top, r_.left, r_.bottom,
              r_.right);
      return;
    }
    // No line: the inside's outer ring takes the frame colour instead.
    const int top = r_.top + 1, left = r_.left + 1, bottom = r_.bottom - 1, right = r_.right - 1;
    // The order matters: the first fill colours the whole inside, the second covers all but a ring
    // one cell wide.
    screen_.Fill(top, left, bottom, right, {' ', static_cast<std::uint8_t>(r_.frameAttr)});
    screen_.Fill(top + 1, left + 1, bottom - 1, right - 1,
                 {' ', static_cast<std::uint8_t>(r_.normalAttr)});
  }

  // Moves the view by whole columns until the selection is on it.
  void PlacePage() {
    // With 10 rows, 20 items per page and item 1 first, selecting item 21 moves the first item to
    // 11, so items 11 to 30 are shown. Going back to item 5 moves it to 1 again. A position kept
    // from a list with other row counts can step below 1, which the last line corrects.
    if (r_.selection > count_) r_.selection = count_;
    if (firstShown_ == 0) firstShown_ = 1;
    while (firstShown_ + layout_.perPage - 1 < r_.selection) firstShown_ += layout_.rows;
    while (r_.selection < firstShown_) firstShown_ -= layout_.rows;
    if (firstShown_ < 1) firstShown_ = 1;
  }

  bool OnPage(int item) const {
    return item >= firstShown_ && item <= firstShown_ + layout_.perPage - 1 && item <= count_;
  }

  // The cell of an item on the current page.
  int RowOf(int item) const { return r_.top + 1 + (item - firstShown_) % layout_.rows; }
  std::size_t PageColumn(int item) const {
    return static_cast<std::size_t>((item - firstShown_) / layout_.rows);
  }
  int ColumnOf(int item) const { return layout_.columnX[PageColumn(item)]; }
  int WidthOf(int item) const { return layout_.cellWidth[PageColumn(item)]; }

  void DrawPage() {
    PlacePage();
    for (int k = 0; k < layout_.perPage; ++k) {
      const int item = firstShown_ + k;
      const auto width = static_cast<std::size_t>(WidthOf(item));
      std::string text = item <= count_ ? Item(item).substr(0, width) : std::string();
      // Pads to the full cell, and draws blanks for places past the last item, so that nothing of
      // the previous page stays visible.
      text.resize(width, ' ');
      screen_.Write(RowOf(item), ColumnOf(item), text, static_cast<std::uint8_t>(r_.normalAttr));
      if (item <= count_) PaintHotLetter(item);
    }
  }

  void PaintItem(int item, int attr) {
    SetAttributes(screen_, 0, RowOf(item), ColumnOf(item), attr, WidthOf(item));
  }

  void PaintHotLetter(int item) {
    const int pos = HotPos(item);
    // A position outside the visible cell is skipped; painting it would colour the gap, the next
    // column or the frame.
    if (pos < 1 || pos > WidthOf(item)) return;
    screen_.PutAttr(RowOf(item), ColumnOf(item) + pos - 1, static_cast<std::uint8_t>(r_.hotAttr));
  }

  // Waits for a key; true when it closes the box.
  bool ReadKeyAndDecide() {
    // Both are cleared for each key, so the caller can tell a one-byte closing key from an
    // extended one by which of them is set.
    r_.extKey = 0;
    r_.asciiKey = 0;
    std::string key = KEYIN(session_.console);
    while (key.empty()) {
      session_.console.WaitForInput();
      key = KEYIN(session_.console);
    }
    if (key.size() == 1) {
      r_.asciiKey = static_cast<unsigned char>(AsciiUpper(key[0]));
    } else {
      r_.extKey = static_cast<unsigned char>(key[1]);
    }
    // Enter closes the box even when the caller's exit keys do not list it.
    return IsExitKey(r_.exitKeys, r_.asciiKey, r_.extKey) || r_.asciiKey == ascii::kEnter;
  }

  // Keys go round only from the first or last item itself; other steps stop at the ends. With 25
  // items and 10 per page, PgDn from 22 lands on 25, and the next PgDn on 1.
  void Move() {
    const int n = count_;
    int& s = r_.selection;
    switch (r_.extKey) {
      case scan::kHome:
        s = 1;
        break;
      case scan::kEnd:
        s = n;
        break;
      case scan::kPgUp:
        s = s == 1 ? n : s - layout_.perPage;
        break;
      case scan::kPgDn:
        s = s == n ? 1 : s + layout_.perPage;
        break;
      case scan::kRight:
        s = s == n ? 1 : s + layout_.rows;
        break;
      case scan::kLeft:
        s = s == 1 ? n : s - layout_.rows;
        break;
      case scan::kUp:
        s = s == 1 ? n : s - 1;
        break;
      case scan::kDown:
        s = s == n ? 1 : s + 1;
        break;
      case scan::kWheelUp:
      case scan::kWheelDown:
        // The wheel stops at the ends instead of going round.
        s += kWheelLines * (r_.extKey == scan::kWheelDown ? 1 : -1);
        break;
      default:
        break;
    }
    s = std::clamp(s, 1, n);
    const int c = r_.asciiKey;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) FindByLetter(static_cast<char>(c));
  }

  bool HasHotLetter(int item, char letter) const {
    const int pos = HotPos(item);
    // The key arrives in upper case and is compared exactly, so only a hot letter written in upper
    // case (or a digit) can be found.
    return pos >= 1 && pos <= static_cast<int>(Item(item).size()) && Item(item)[pos - 1] == letter;
  }

  void FindByLetter(char letter) {
    for (int i = r_.selection + 1; i <= count_; ++i) {
      if (HasHotLetter(i, letter)) {
        r_.selection = i;
        return;
      }
    }
    // From item 1 the first loop has already looked at all the others. Otherwise the search starts
    // again at the top, so pressing a letter repeatedly steps through its items in turn.
    if (r_.selection <= 1) return;
    for (int i = 1; i <= r_.selection; ++i) {
      if (HasHotLetter(i, letter)) {
        r_.selection = i;
        return;
      }
    }
  }

  UiSession& session_;
  ScreenBuffer& screen_;
  PickBoxRequest& r_;
  const PickBoxLayout layout_;
  const int count_;
  int& firstShown_;
};

}  // namespace

// For a box from column 1 to 80 with 23 rows and 50 items of at most 20 characters, the usable
// width is 76 and a cell 21, which gives 3 columns. The 13 spare cells give a gap of 4, so the
// columns start at 3, 27 and 51.
PickBoxLayout ComputePickBoxLayout(const PickBoxRequest& r) {
  PickBoxLayout layout;
  const int n = static_cast<int>(r.items.size());
  layout.usableWidth = std::max(r.right - r.left - 3, 0);
  layout.rows = std::max(r.bottom - r.top - 1, 1);
  for (const std::string& item : r.items) {
    layout.itemWidth = std::max(layout.itemWidth, static_cast<int>(item.size()));
  }
  const int cell = layout.itemWidth + 1;
  int columns = layout.usableWidth / cell;
  // Rounded up: the number of columns the items really fill. Extra columns are not made, and their
  // space goes into the gap.
  const int needed = (n + layout.rows - 1) / layout.rows;
  if (columns > needed) columns = needed;
  layout.columns = std::max(columns, 1);
  layout.gap = (layout.usableWidth % (cell * layout.columns)) / layout.columns;
  if (layout.gap == 0) layout.gap = 1;
  layout.perPage = layout.columns * layout.rows;
  int x = r.left + 2;
  for (int j = 0; j < layout.columns; ++j) {
    layout.columnX.push_back(x);
    layout.cellWidth.push_back(std::clamp(r.right - x, 0, layout.itemWidth));
    x += layout.itemWidth + layout.gap;
  }
  return layout;
}

void PICKBOX(UiSession& session, PickBoxRequest& request) {
  // PickBox needs at least one item: Move clamps the selection between 1 and the item count, and
  // std::clamp requires the lower bound not to exceed the upper.
  if (request.items.empty()) {
    // Every list holds an item; an empty one is closed as cancelled.
    request.selection = 0;
    request.extKey = 0;
    request.asciiKey = 27;
    return;
  }
  PickBox(session, request).Run();
}

// The result can contain 0 bytes, so it has to stay a std::string; a C string would end at the
// first extended key.
std::string ExitKeyText(std::initializer_list<Key> keys) {
  std::string text;
  for (const Key& key : keys) text += key.Text();
  return text;
}

}  // namespace qrv
