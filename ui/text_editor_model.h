#pragma once
// The editor's text: a fixed number of lines, each a paragraph end when it
// carries the end mark (code 255) and a soft line of a wrapped paragraph
// otherwise; the cursor and the first line shown; the key commands; and the
// re-flow that keeps every line within the line width without ever taking
// words across a line that ends in ":" or "_".

#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace qrv {

inline constexpr char kEndMark = '\xFF';

// Where the cursor and the view of an edit stand.
struct EditPlace {
  int line = 1;
  int column = 1;
  int topLine = 1;
  int firstColumn = 1;
};

struct EditSettings {
  int lineWidth = 0;  // W; 0 = no word wrap
  int tabWidth = 8;
  int textRows = 17;     // R
  int textColumns = 71;  // T
  bool insertMode = false;
};

class EditText {
 public:
  // Every line gets the end mark; the text is re-flowed once, whole.
  EditText(const std::vector<std::string>& lines, const EditSettings& settings);

  // What a key did; the screen redraws on `changed` or `moved`.
  struct Outcome {
    bool changed = false;
    bool viewMoved = false;
  };
  Outcome HandleKey(Key key);

  // Mouse: the cursor to a place in the text area (line and column change
  // by the same amounts as the row and column on the screen).
  void MoveCursorBy(int lines, int columns);
  // Scroll-bar jump: the cursor to a line, shown on the first text row
  // unless that leaves the window short of lines up to the last used one.
  void JumpToLine(int line);

  // The edit resumed where an earlier one of the same text ended (help
  // shown in between), kept within the text.
  void Resume(const EditPlace& place);
  EditPlace Place() const { return {line_, column_, topLine_, firstColumn_}; }

  // The lines handed back: one element per screen line (asDisplayed) or one
  // paragraph per element; marks removed.
  std::vector<std::string> HandBack(bool asDisplayed) const;

  int maxLines() const { return static_cast<int>(lines_.size()); }
  int lastUsed() const { return lastUsed_; }
  int line() const { return line_; }
  int column() const { return column_; }
  int topLine() const { return topLine_; }
  int firstColumn() const { return firstColumn_; }
  bool insertMode() const { return insert_; }
  // The line as stored (with its end mark), 1-based.
  const std::string& Line(int n) const { return lines_[static_cast<std::size_t>(n - 1)]; }
  // The line's text without its end mark.
  std::string Text(int n) const;
  // Warning beeps since the last call.
  int TakeBeeps() {
    const int n = beeps_;
    beeps_ = 0;
    return n;
  }

 private:
  // For the edits that always change the line they reach.
  std::string& At(int n) {
    edited_ = true;
    return lines_[static_cast<std::size_t>(n - 1)];
  }
  // Every other write to the lines goes through these, which note in
  // edited_ whether the text really changed.
  void Put(int n, std::string text);
  void ShiftIn(int index, const std::string& line);
  void ShiftOut(int index);
  bool HasMark(int n) const;
  bool OnlyMark(int n) const { return Line(n).size() == 1 && HasMark(n); }
  int TextLength(int n) const;
  void Beep() { ++beeps_; }

  using Command = void (EditText::*)();
  // The command of a key other than a printable character; none for keys
  // the editor ignores.
  static Command CommandFor(Key key);

  void Type(char c);
  void Enter();
  void Delete();
  void Backspace();
  void Tab();
  void DeleteWord();
  void InsertEmptyLine();
  void DeleteLine();
  void End();
  void Home();
  void TextStart();
  void TextEnd();
  void ToggleInsert();
  void CursorUp();
  void CursorDown();
  void CursorLeft();
  void CursorRight();
  void WordRight();
  void WordLeft();
  void PageUp();
  void PageDown();
  void WheelUp() { ScrollView(-kWheelLines); }
  void WheelDown() { ScrollView(kWheelLines); }
  // Moves the view by `lines` (not before line 1, nor past a window that
  // ends at the last used line), the cursor along where it would leave it.
  void ScrollView(int lines);
  void ToNextLineStart();

  // Whether a line can be added after line n without the used lines
  // passing the array's end.
  bool RoomForLineAfter(int n) const;
  void InsertLineAfter(int n, const std::string& content);
  void RemoveLine(int n);
  void GiveMark(int n);
  void ToEndOfPreviousLine();

  void Reflow(bool initial);
  // Breaks an over-long line; false when the re-flow must stop.
  bool BreakLine(int n);
  void PullUp(int n);
  void KeepCursorVisible();

  std::vector<std::string> lines_;
  int width_;
  int tabWidth_;
  int rows_;
  int columns_;
  bool insert_;
  int lastUsed_ = 0;
  int line_ = 1;
  int column_ = 1;
  int topLine_ = 1;
  int firstColumn_ = 1;
  int beeps_ = 0;
  bool edited_ = false;
};

// How many lines the editor shows a stored line as at this line width once
// it is wrapped on entry, counted up to most + 1 (more than most).
int ShownLineCount(const std::string& line, int lineWidth, int most);

}  // namespace qrv
