/*
 * Edits text held in an array of lines whose length stays fixed. A kEndMark at the end of a line
 * closes a paragraph; a line without one runs on into the next. HandleKey clears edited_, runs
 * Type or the command bound to the key, re-flows after a change and then brings the cursor back
 * into view. Lines and columns count from 1, and lastUsed_ is the last line that belongs to the
 * text. HandBack removes the marks and can join the wrapped lines again.
 */
#include "ui/text_editor_model.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

namespace qrv {

namespace {

// These bound a word for DeleteWord; WordLeft and WordRight go by blanks alone.
constexpr std::string_view kWordDelimiters = "(){}[];:?.,<> +=-*&^%!";

// Wrapping breaks after one of these, so the blank or hyphen stays at the end of the upper line.
bool IsBreakChar(char c) { return c == ' ' || c == '-'; }
bool IsWordDelimiter(char c) { return kWordDelimiters.find(c) != std::string_view::npos; }
// A line ending in one of these never takes words from the next line.
bool IsKeptLineEnd(char c) { return c == ':' || c == '_'; }

// An empty paragraph, which is also what fills the unused lines of the array.
const std::string kMarkOnly(1, kEndMark);

}  // namespace

// A lineWidth of 0 turns wrapping off; a negative one counts by its size.
EditText::EditText(const std::vector<std::string>& lines, const EditSettings& settings)
    : width_(std::abs(settings.lineWidth)),
      tabWidth_(settings.tabWidth > 0 ? settings.tabWidth : 8),
      rows_(std::max(1, settings.textRows)),
      columns_(std::max(1, settings.textColumns)),
      insert_(settings.insertMode) {
  lines_.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines_.push_back(lines[i] + kEndMark);
    // Empty lines at the end are not counted as used: "a", "", "b", "" gives 3.
    if (!lines[i].empty()) lastUsed_ = static_cast<int>(i) + 1;
  }
  // The cursor needs a line to stand on, so an empty input still gives an array of one.
  if (lines_.empty()) lines_.push_back(kMarkOnly);
  Reflow(true);
}

bool EditText::HasMark(int n) const {
  const std::string& s = Line(n);
  return !s.empty() && s.back() == kEndMark;
}

int EditText::TextLength(int n) const {
  return static_cast<int>(Line(n).size()) - (HasMark(n) ? 1 : 0);
}

std::string EditText::Text(int n) const {
  return Line(n).substr(0, static_cast<std::size_t>(TextLength(n)));
}

void EditText::GiveMark(int n) {
  if (!HasMark(n)) At(n) += kEndMark;
}

bool EditText::RoomForLineAfter(int n) const { return std::max(lastUsed_, n) < maxLines(); }

// Writing the same text again is not an edit, so a re-flow that changes nothing does not set
// edited_.
void EditText::Put(int n, std::string text) {
  if (Line(n) == text) return;
  lines_[static_cast<std::size_t>(n - 1)] = std::move(text);
  edited_ = true;
}

// The array keeps its length: a line put in pushes the last one out, a line
// taken out lets an empty one in at the end. Either leaves the text as it
// was only when every line from there down is the line that moves.
void EditText::ShiftIn(int index, const std::string& line) {
  const auto at = lines_.begin() + index;
  if (std::any_of(at, lines_.end(), [&](const std::string& s) { return s != line; })) {
    edited_ = true;
  }
  lines_.insert(at, line);
  lines_.pop_back();
}

void EditText::ShiftOut(int index) {
  const auto at = lines_.begin() + index;
  if (std::any_of(at, lines_.end(), [](const std::string& s) { return s != kMarkOnly; })) {
    edited_ = true;
  }
  lines_.erase(at);
  lines_.push_back(kMarkOnly);
}

// The caller must have checked that there is room, because ShiftIn drops the array's last line. A
// cursor further down moves along with its text.
void EditText::InsertLineAfter(int n, const std::string& content) {
  ShiftIn(n, content);
  ++lastUsed_;
  if (line_ > n) ++line_;
}

// A cursor on line n itself stays there and so lands on the text that moves up.
void EditText::RemoveLine(int n) {
  ShiftOut(n - 1);
  if (n <= lastUsed_) --lastUsed_;
  if (line_ > n) --line_;
}

// Called once the cursor's line is gone. The mark closes the line above, which might otherwise run
// on into whatever now follows it.
void EditText::ToEndOfPreviousLine() {
  if (line_ == 1) {
    column_ = 1;
    return;
  }
  --line_;
  GiveMark(line_);
  column_ = TextLength(line_) + 1;
}

// The limit is the array, not the text, so the cursor may come to stand below the last used line;
// Type then takes that line into use.
void EditText::ToNextLineStart() {
  if (line_ >= maxLines()) {
    Beep();
    return;
  }
  ++line_;
  column_ = 1;
}

// ---------------------------------------------------------------------------
// Re-flow

bool EditText::BreakLine(int n) {
  const std::string text = Text(n);
  const bool mark = HasMark(n);
  const int length = static_cast<int>(text.size());
  int breakAt = 0;
  // The last break character within the width decides. At width 10, "hello worl" breaks after
  // column 6: "hello " stays and "worl" goes down.
  for (int i = std::min(width_, length); i >= 1; --i) {
    if (IsBreakChar(text[static_cast<std::size_t>(i - 1)])) {
      breakAt = i;
      break;
    }
  }
  // A word that fills the line is cut at the width. If the text is just that long, the part moved
  // down is empty and the next line merely continues the paragraph.
  if (breakAt == 0) breakAt = std::min(width_, length);
  // The array's last line has nowhere to pass words on to. What lies beyond the width is lost, and
  // false stops the re-flow.
  if (n == maxLines()) {
    Put(n, text.substr(0, static_cast<std::size_t>(width_)) + kEndMark);
    Beep();
    return false;
  }
  std::string part = text.substr(static_cast<std::size_t>(breakAt));
  Put(n, text.substr(0, static_cast<std::size_t>(breakAt)));
  const bool cursorInPart = line_ == n && column_ > breakAt;

  // The mark moves down with the tail, so both lines still form one paragraph.
  if (mark && lastUsed_ < maxLines()) {
    InsertLineAfter(n, part + kEndMark);
  } else if (mark) {
    // No free line for a new paragraph line: the words join the next line
    // (its paragraph) rather than pushing the last line out of the text.
    if (part.size() > 0 && !IsBreakChar(part.back())) part += ' ';
    Put(n + 1, part + Line(n + 1));
    if (line_ == n + 1) column_ += static_cast<int>(part.size());
    Beep();
  } else if (OnlyMark(n + 1) || n + 1 > lastUsed_) {
    // The part ends the paragraph the empty line ended.
    Put(n + 1, part + kEndMark);
    lastUsed_ = std::max(lastUsed_, n + 1);
  } else {
    // The blank keeps the moved words apart from those already there: "world" before "wide"
    // becomes "world wide".
    if (part.size() > 1 && !IsBreakChar(part.back())) part += ' ';
    Put(n + 1, part + Line(n + 1));
    // Text was put in front of the cursor's line, so the cursor shifts right to stay on its
    // character.
    if (line_ == n + 1) column_ += static_cast<int>(part.size());
  }
  // The cursor follows its character down. In "hello worl" at width 10, column 10 becomes column 4
  // of the next line.
  if (cursorInPart) {
    line_ = n + 1;
    column_ -= breakAt;
  }
  return true;
}

void EditText::PullUp(int n) {
  while (n < maxLines() && !HasMark(n)) {
    std::string text = Text(n);
    if (!text.empty() && IsKeptLineEnd(text.back())) return;
    const std::string next = Text(n + 1);
    if (next.empty()) return;
    // One column is held back. Without it "worl" would be pulled up behind "hello " again at width
    // 10, just after BreakLine moved it down.
    int space = width_ - static_cast<int>(text.size()) - 1;
    const bool needsBlank = !text.empty() && !IsBreakChar(text.back());
    if (needsBlank) --space;
    if (space <= 0) return;
    // The number of characters in front of the pulled-up text, which is what a cursor inside that
    // text moves right by.
    const int base = static_cast<int>(text.size()) + (needsBlank ? 1 : 0);

    if (static_cast<int>(next.size()) <= space) {
      if (needsBlank) text += ' ';
      // Line(n + 1) brings its mark along if it has one, and that ends the loop.
      Put(n, text + Line(n + 1));
      const bool cursorOnNext = line_ == n + 1;
      RemoveLine(n + 1);
      if (cursorOnNext) {
        line_ = n;
        column_ += base;
      }
      continue;  // the line may take words from its new next line too
    }
    int take = 0;
    // Looking one place past the space admits a closing blank. At width 20, "the quick" leaves 9
    // places; of "brown fox jumps" the first 10 characters move up and "jumps" stays.
    for (int i = std::min(space + 1, static_cast<int>(next.size())); i >= 1; --i) {
      if (IsBreakChar(next[static_cast<std::size_t>(i - 1)])) {
        take = i;
        break;
      }
    }
    // Not even the first word fits, so both lines stay as they are.
    if (take == 0) return;
    if (needsBlank) text += ' ';
    Put(n, text + next.substr(0, static_cast<std::size_t>(take)));
    Put(n + 1, Line(n + 1).substr(static_cast<std::size_t>(take)));
    if (line_ == n + 1) {
      // A cursor within the words taken goes up with them; one behind them moves left by their
      // number.
      if (column_ <= take) {
        line_ = n;
        column_ += base;
      } else {
        column_ -= take;
      }
    }
    return;
  }
}

void EditText::Reflow(bool initial) {
  if (width_ == 0) return;
  int start = 1;
  if (!initial) {
    // A change can make room on the line above, so the pass starts there, unless that line is an
    // empty paragraph, which takes no words.
    start = std::max(1, line_ - 1);
    if (OnlyMark(start)) start = line_;
  }
  // lastUsed_ is read again on each turn because breaking and pulling change it. A tail moved down
  // by BreakLine is checked on the next turn.
  for (int n = start; n <= lastUsed_ && n <= maxLines(); ++n) {
    // After an edit the pass ends at the first empty paragraph, as words do not flow across it;
    // the first pass covers the whole text.
    if (!initial && OnlyMark(n)) break;
    const int length = TextLength(n);
    // A line that is just full also breaks when the cursor is in its last column, so that the word
    // being typed moves down before the next character.
    if (length > width_ || (n == line_ && column_ >= width_ && length >= width_)) {
      if (!BreakLine(n)) break;
    }
    PullUp(n);
  }
}

// ---------------------------------------------------------------------------
// Commands

void EditText::Type(char c) {
  if (lastUsed_ == 0) lastUsed_ = 1;
  // The line just below the text is where typing at the end goes on.
  if (line_ == lastUsed_ + 1) lastUsed_ = line_;
  if (line_ > lastUsed_) return;
  if (insert_ && width_ != 0 && line_ == maxLines() &&
      static_cast<int>(Line(line_).size()) >= width_) {
    Beep();
    return;
  }
  // Re-flowing cuts the array's last line at the line width and may take
  // away just what was typed. When the text fills the array (or will with
  // the one line a re-flow adds) the lines the re-flow reaches are kept, so
  // a change the cut undid is not reported.
  const bool mayCut = width_ != 0 && lastUsed_ + 1 >= maxLines();
  // The index of the line above the cursor, the earliest one that Reflow(false) touches.
  const auto reflowFrom = static_cast<std::ptrdiff_t>(std::max(0, line_ - 2));
  std::vector<std::string> before;
  if (mayCut) before.assign(lines_.begin() + reflowFrom, lines_.end());
  std::string s = Line(line_);
  const auto at = static_cast<std::size_t>(column_ - 1);
  if (insert_ && column_ <= TextLength(line_)) {
    s.insert(at, 1, c);
  } else {
    const bool mark = HasMark(line_);
    // Typing beyond the end fills the gap with blanks in front of the mark: "ab" with the cursor
    // in column 5 becomes "ab  c".
    while (s.size() < static_cast<std::size_t>(column_))
      s.insert(s.size() - (mark ? 1 : 0), 1, ' ');
    // A character that lands on the mark replaces it, so the mark is put back behind it.
    const bool overMark = s[at] == kEndMark;
    s[at] = c;
    if (overMark) s += kEndMark;
  }
  Put(line_, std::move(s));
  Reflow(false);
  if (mayCut) edited_ = !std::equal(before.begin(), before.end(), lines_.begin() + reflowFrom);
  // column_ is read after the re-flow, which may have taken the cursor to the next line along with
  // its word.
  if (width_ != 0 && column_ >= width_) {
    ToNextLineStart();
  } else {
    ++column_;
  }
}

void EditText::Enter() {
  if (!insert_) {
    ToNextLineStart();
    return;
  }
  // Below the text the cursor's line becomes used as well, so the room is
  // counted from whichever is further down.
  if (!RoomForLineAfter(line_)) {
    Beep();
    return;
  }
  if (line_ > lastUsed_) lastUsed_ = line_;
  const std::string s = Line(line_);
  const auto cut = static_cast<std::size_t>(std::min(column_ - 1, TextLength(line_)));
  // The part keeps the line's mark if there is one. A marked part becomes a line of its own; an
  // unmarked one belongs to a paragraph that goes on below and is put in front of its next line.
  const std::string part = s.substr(cut);
  Put(line_, s.substr(0, cut) + kEndMark);
  if (!part.empty() && part.back() == kEndMark) {
    InsertLineAfter(line_, part);
  } else {
    Put(line_ + 1, part + Line(line_ + 1));
  }
  ++line_;
  column_ = 1;
}

void EditText::Delete() {
  if (line_ > lastUsed_) {
    Beep();
    return;
  }
  const int length = TextLength(line_);
  if (length == 0) {
    if (line_ == lastUsed_) {
      Beep();
      return;
    }
    RemoveLine(line_);
    return;
  }
  if (column_ <= length) {
    At(line_).erase(static_cast<std::size_t>(column_ - 1), 1);
    if (TextLength(line_) == 0) {
      if (line_ == lastUsed_) {
        // The last used line is emptied in place and given up, as no text follows that could move
        // up.
        Put(line_, kMarkOnly);
        --lastUsed_;
      } else {
        RemoveLine(line_);
      }
      ToEndOfPreviousLine();
    }
    return;
  }
  if (line_ == lastUsed_) {
    Beep();
    return;
  }
  // At the end of a line its mark is dropped and the next line's is taken over, which joins the
  // paragraphs. The result may be too wide; HandleKey re-flows it.
  Put(line_, Text(line_) + Line(line_ + 1));
  RemoveLine(line_ + 1);
}

void EditText::Backspace() {
  // Backspace is Left followed by Del wherever the cursor stands, so beyond
  // the end of a line it joins the next line as Del there does.
  if (column_ > 1) {
    --column_;
    Delete();
    return;
  }
  if (line_ == 1) {
    Beep();
    return;
  }
  // An empty line above is simply taken out, and RemoveLine moves the cursor up with its text.
  if (TextLength(line_ - 1) == 0) {
    RemoveLine(line_ - 1);
    return;
  }
  --line_;
  column_ = TextLength(line_) + 1;
  Delete();
}

void EditText::Tab() {
  // Stops lie at columns 1, 9, 17 for a tab width of 8: column 1 gives 8, while column 8 gives 9,
  // which the loop reduces to 1. Both lead to column 9.
  int n = tabWidth_ - column_ % tabWidth_ + 1;
  while (n > tabWidth_) n -= tabWidth_;
  // Insert mode puts real blanks into the line; in overwrite mode just the cursor moves.
  if (insert_ && line_ <= lastUsed_ + 1) {
    if (lastUsed_ < line_) lastUsed_ = line_;
    const auto at = static_cast<std::size_t>(std::min(column_ - 1, TextLength(line_)));
    At(line_).insert(at, static_cast<std::size_t>(n), ' ');
  }
  column_ += n;
  if (width_ != 0 && column_ >= width_) ToNextLineStart();
}

void EditText::DeleteWord() {
  const std::string text = Text(line_);
  const int length = static_cast<int>(text.size());
  if (line_ > lastUsed_ || column_ > length) return;
  auto ch = [&](int pos) { return text[static_cast<std::size_t>(pos - 1)]; };
  int from = column_;
  int to = column_ + 1;  // exclusive
  // On a delimiter just that character goes. Inside a word the whole word goes with one blank
  // after it: "one two three" with the cursor on the "w" becomes "one three", cursor in column 5.
  if (!IsWordDelimiter(ch(column_))) {
    while (from > 1 && !IsWordDelimiter(ch(from - 1))) --from;
    to = column_;
    while (to <= length && !IsWordDelimiter(ch(to))) ++to;
    if (to <= length && ch(to) == ' ') ++to;
  }
  At(line_).erase(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from));
  column_ = from;
  if (TextLength(line_) == 0) GiveMark(line_);
}

void EditText::InsertEmptyLine() {
  if (lastUsed_ >= maxLines()) {
    Beep();
    return;
  }
  // The new line takes the cursor's place and the old one moves down. The line above then needs a
  // mark, or its paragraph would run on into the empty line.
  ShiftIn(line_ - 1, kMarkOnly);
  lastUsed_ = std::max(lastUsed_ + 1, line_);
  if (line_ > 1) GiveMark(line_ - 1);
  column_ = 1;
}

void EditText::DeleteLine() {
  if (line_ > lastUsed_) {
    Beep();
    return;
  }
  if (line_ == lastUsed_) {
    Put(line_, kMarkOnly);
    --lastUsed_;
    ToEndOfPreviousLine();
    return;
  }
  RemoveLine(line_);
  column_ = 1;
}

void EditText::End() {
  // An empty line receives a blank and counts as used from then on, so this key can change the
  // text.
  if (TextLength(line_) == 0) {
    Put(line_, std::string(" ") + kEndMark);
    lastUsed_ = std::max(lastUsed_, line_);
    column_ = 1;
    return;
  }
  column_ = TextLength(line_) + 1;
}

void EditText::CursorLeft() {
  if (column_ > 1) {
    --column_;
  } else if (line_ == 1) {
    Beep();
  } else {
    --line_;
    column_ = TextLength(line_) + 1;
  }
}

void EditText::CursorRight() {
  // The size includes the mark, so on a paragraph's last line the cursor can stand just behind the
  // text. On a line that runs on it stops at the last character, as the next place is the start of
  // the line below. Without wrapping there is no limit.
  if (width_ == 0 || (column_ < width_ && column_ < static_cast<int>(Line(line_).size()))) {
    ++column_;
  } else if (line_ + 1 <= lastUsed_) {
    ++line_;
    column_ = 1;
  } else {
    Beep();
  }
}

void EditText::WordRight() {
  const std::string text = Text(line_);
  const auto blank = text.find(' ', static_cast<std::size_t>(column_ - 1));
  // Blanks with no word after them do not count; the cursor then goes to the next line.
  if (blank != std::string::npos) {
    const auto word = text.find_first_not_of(' ', blank);
    if (word != std::string::npos) {
      column_ = static_cast<int>(word) + 1;
      return;
    }
  }
  if (line_ + 1 <= lastUsed_) {
    ++line_;
    column_ = 1;
  } else {
    Beep();
  }
}

void EditText::WordLeft() {
  if (column_ == 1) {
    // From column 1 the search goes up past empty lines to the end of the nearest one with text.
    int n = line_ - 1;
    while (n >= 1 && TextLength(n) == 0) --n;
    if (n < 1) {
      Beep();
      return;
    }
    line_ = n;
    column_ = TextLength(n) + 1;
  }
  const std::string text = Text(line_);
  int c = std::min(column_, static_cast<int>(text.size()) + 1);
  while (c > 1 && text[static_cast<std::size_t>(c - 2)] == ' ') --c;
  while (c > 1 && text[static_cast<std::size_t>(c - 2)] != ' ') --c;
  column_ = c;
}

void EditText::PageUp() {
  if (line_ == 1) {
    Beep();
  } else if (line_ != topLine_) {
    line_ = topLine_;
  } else {
    line_ = std::max(1, line_ - (rows_ - 1));
    topLine_ = line_;
  }
}

void EditText::PageDown() {
  const int last = std::max(1, lastUsed_);
  const int bottomRow = topLine_ + rows_ - 1;
  if (line_ >= last) {
    Beep();
  } else if (line_ != bottomRow) {
    line_ = std::min(bottomRow, last);
  } else {
    const int to = std::min(line_ + rows_, last);
    topLine_ += to - line_;
    line_ = to;
  }
}

void EditText::KeepCursorVisible() {
  line_ = std::clamp(line_, 1, maxLines());
  column_ = std::max(1, column_);
  if (line_ < topLine_) topLine_ = line_;
  if (line_ > topLine_ + rows_ - 1) topLine_ = line_ - rows_ + 1;
  topLine_ = std::max(1, topLine_);
  // The view's first column comes back as far left as the cursor allows,
  // so a line is shown from its start whenever the cursor fits in the
  // window.
  if (column_ < firstColumn_) {
    firstColumn_ = column_;
  } else {
    // In a window of 78 columns, cursor column 100 makes 23 the first column shown.
    firstColumn_ = std::max(1, column_ - columns_ + 1);
  }
}

void EditText::ScrollView(int lines) {
  const int lastTop = std::max(1, lastUsed_ - rows_ + 1);
  // TextEnd can leave the top further down than the last full page. The larger limit keeps such a
  // view from jumping back when scrolled.
  topLine_ = std::clamp(topLine_ + lines, 1, std::max(lastTop, topLine_));
  line_ = std::clamp(line_, topLine_, topLine_ + rows_ - 1);
}

void EditText::CursorUp() {
  if (line_ == 1) {
    Beep();
  } else {
    --line_;
  }
}

void EditText::CursorDown() {
  if (line_ + 1 <= lastUsed_) {
    ++line_;
  } else {
    Beep();
  }
}

// In a window of 78 columns, column 100 goes to 23 and a second press to 1.
void EditText::Home() { column_ = column_ > columns_ ? column_ - (columns_ - 1) : 1; }

void EditText::TextStart() {
  if (topLine_ != 1) {
    line_ = 1;
    column_ = 1;
    topLine_ = 1;
  }
}

void EditText::TextEnd() {
  if (line_ != lastUsed_ && lastUsed_ > 0) {
    line_ = lastUsed_;
    column_ = 1;
    topLine_ = lastUsed_;
  }
}

void EditText::ToggleInsert() { insert_ = !insert_; }

EditText::Command EditText::CommandFor(Key key) {
  struct Binding {
    std::uint8_t code;
    Command command;
  };
  static constexpr Binding kByCharacter[] = {
      {ascii::kEnter, &EditText::Enter},
      {ascii::kBackspace, &EditText::Backspace},
      {ascii::kTab, &EditText::Tab},
      {ascii::kCtrlT, &EditText::DeleteWord},
      {ascii::kCtrlN, &EditText::InsertEmptyLine},
      {ascii::kCtrlY, &EditText::DeleteLine},
  };
  static constexpr Binding kByScan[] = {
      {scan::kUp, &EditText::CursorUp},         {scan::kDown, &EditText::CursorDown},
      {scan::kLeft, &EditText::CursorLeft},     {scan::kRight, &EditText::CursorRight},
      {scan::kCtrlRight, &EditText::WordRight}, {scan::kCtrlLeft, &EditText::WordLeft},
      {scan::kHome, &EditText::Home},           {scan::kEnd, &EditText::End},
      {scan::kCtrlHome, &EditText::TextStart},  {scan::kCtrlEnd, &EditText::TextEnd},
      {scan::kPgUp, &EditText::PageUp},         {scan::kPgDn, &EditText::PageDown},
      {scan::kIns, &EditText::ToggleInsert},    {scan::kDel, &EditText::Delete},
      {scan::kWheelUp, &EditText::WheelUp},     {scan::kWheelDown, &EditText::WheelDown},
  };
  // Keys without a character carry 0 in ascii and are looked up by scan code; two tables keep
  // equal numbers of the two kinds apart. An unbound key gives nullptr, which HandleKey passes
  // over.
  const std::span<const Binding> bindings =
      key.ascii != 0 ? std::span<const Binding>(kByCharacter) : std::span<const Binding>(kByScan);
  const std::uint8_t code = key.ascii != 0 ? key.ascii : key.scan;
  for (const Binding& binding : bindings) {
    if (binding.code == code) return binding.command;
  }
  return nullptr;
}

EditText::Outcome EditText::HandleKey(Key key) {
  const int top = topLine_, left = firstColumn_;
  // The writes to the lines note whether they changed one, so a key that
  // only moves the cursor costs no copy of the text.
  edited_ = false;
  const bool typed = key.ascii >= ascii::kFirstPrintable;
  if (typed) {
    Type(static_cast<char>(key.ascii));  // re-flows as it types
  } else if (const Command command = CommandFor(key)) {
    (this->*command)();
  }
  Outcome outcome;
  outcome.changed = edited_;
  // The re-flow may move the cursor, so it has to come before the view is fitted to it.
  if (outcome.changed && !typed) Reflow(false);
  KeepCursorVisible();
  outcome.viewMoved = topLine_ != top || firstColumn_ != left;
  return outcome;
}

void EditText::MoveCursorBy(int lines, int columns) {
  line_ = std::clamp(line_ + lines, 1, std::max(1, lastUsed_));
  column_ = std::max(1, column_ + columns);
  KeepCursorVisible();
}

// The place may come from a longer text, so it is fitted to this one. The line and column come
// first because they bound the top line and first column.
void EditText::Resume(const EditPlace& place) {
  line_ = std::clamp(place.line, 1, std::max(1, lastUsed_));
  column_ = std::max(1, place.column);
  topLine_ = std::clamp(place.topLine, 1, line_);
  firstColumn_ = std::clamp(place.firstColumn, 1, column_);
  KeepCursorVisible();
}

void EditText::JumpToLine(int line) {
  line = std::clamp(line, 1, std::max(1, lastUsed_));
  if (line < topLine_ || line > topLine_ + rows_ - 1) {
    topLine_ = line;
    // The target goes to the top of the window unless that would leave rows empty below the text:
    // with 20 rows and 50 lines, a jump to 45 puts 31 on top.
    if (topLine_ + rows_ - 1 > lastUsed_) topLine_ = std::max(1, lastUsed_ - rows_ + 1);
  }
  line_ = line;
  KeepCursorVisible();
}

int ShownLineCount(const std::string& line, int lineWidth, int most) {
  const auto width = static_cast<std::size_t>(std::abs(lineWidth));
  if (width == 0 || line.size() <= width) return 1;
  // The editor's own wrapping, in an array one longer than asked: a line
  // that would need more fills it.
  std::vector<std::string> lines(static_cast<std::size_t>(std::max(most, 0) + 1));
  lines.front() = line;
  // The result is at most one more than `most`, and that value means the line needs more rows than
  // asked for.
  return EditText(lines, {lineWidth, 8, 1, 1, false}).lastUsed();
}

std::vector<std::string> EditText::HandBack(bool asDisplayed) const {
  std::vector<std::string> out = lines_;
  auto hasMark = [](const std::string& s) { return !s.empty() && s.back() == kEndMark; };
  for (std::size_t n = 0; n < out.size(); ++n) {
    if (!asDisplayed) {
      // Joins a paragraph into its first line until the mark is reached, with a blank between
      // parts where the upper one does not end in one. An empty line is added at the end for each
      // line taken out, so the count stays the same.
      while (!out[n].empty() && !hasMark(out[n]) && n + 1 < out.size()) {
        if (out[n].back() != ' ') out[n] += ' ';
        out[n] += out[n + 1];
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(n + 1));
        out.push_back(kMarkOnly);
      }
    }
    if (hasMark(out[n])) out[n].pop_back();
  }
  return out;
}

}  // namespace qrv
