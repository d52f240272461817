/*
 * Edits one screen field in place and reports the key that ended it. EditField turns a table entry
 * and a value into a FieldRequest, and InputFieldWithNotes runs InputField on it again after each
 * F5. The editor loops over attempts, and each key either ends the attempt or changes the typed
 * buffer. The screen is part of the state: cells right of the cursor are read back into the
 * result, so what they show is what gets stored. A result the mask refuses starts a new attempt
 * from the entry value.
 */
#include "ui/field_input.h"

#include <algorithm>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/numeric_text.h"
#include "ui/dos_shell.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"

namespace qrv {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumericType(char type) { return type == '9' || type == 'N'; }

// An enhanced code counts as extended only with a nonzero scan code; with scan 0 the same byte is
// an ordinary character.
bool IsExtended(const Key& key) {
  return key.ascii == 0 || (key.ascii == ascii::kEnhanced && key.scan != 0);
}

// The key that ends the field, or 0 for the keys handled inside it.
int EndingKeyOf(const Key& key) {
  if (!IsExtended(key)) {
    if (key.ascii == ascii::kEnter || key.ascii == ascii::kTab) return exit_key::kEnter;
    if (key.ascii == ascii::kEsc) return exit_key::kEsc;
    return 0;
  }
  switch (key.scan) {
    case scan::kUp:
    case scan::kShiftTab:
      return exit_key::kUp;
    case scan::kDown:
      return exit_key::kDown;
    case scan::kPgUp:
      return exit_key::kPgUp;
    case scan::kPgDn:
      return exit_key::kPgDn;
    case scan::kF10:
      return exit_key::kF10;
    default:
      break;
  }
  // F1 is left out because HandleKey answers it inside the field. The scan codes run in sequence,
  // so F5 gives 4 + 1 = 5 and FunctionKey returns -5.
  if (key.scan >= scan::kF2 && key.scan <= scan::kF9) {
    return exit_key::FunctionKey(key.scan - scan::kF1 + 1);
  }
  return 0;
}

// One editor serves one InputField call. The cursor has no variable of its own: it follows from
// the length of buffer_, so moving it means adding or removing characters.
class FieldEditor {
 public:
  FieldEditor(UiSession& session, FieldRequest& request)
      : session_(session),
        screen_(session.Screen()),
        request_(request),
        entry_(request.fieldText),
        mask_(EditMask::Read(request.editMask)),
        width_(static_cast<int>(entry_.size())),
        start_(request.column),
        editAttr_(session.palette.EditAttr()) {}

  int Run() {
    ShowPrompt();
    session_.helpKey = request_.helpKey;
    const bool cursorWasVisible = screen_.cursorVisible;
    int exitKey = 0;
    // Zero can mean "refused, try again" because no exit key has that value.
    do {
      exitKey = OneAttempt();
    } while (exitKey == 0);
    screen_.cursorVisible = cursorWasVisible;
    request_.exitKey = exitKey;
    return exitKey;
  }

 private:
  int Cursor() const { return start_ + static_cast<int>(buffer_.size()); }
  // With column 30 and width 2 this is 31; after two characters Cursor() is 32, which marks the
  // field as full and hides the cursor.
  int LastColumn() const { return start_ + width_ - 1; }

  void ShowPrompt() {
    if (request_.prompt.empty()) {
      // Help puts back what the message line shows now.
      session_.prompt = WithoutTrailingBlanks(screen_.RowText(kMessageRow));
      return;
    }
    session_.prompt = request_.prompt;
    screen_.Write(kMessageRow, 1, FieldText(request_.prompt, kScreenColumns),
                  Palette::OnBlack(session_.palette.promptColor));
  }

  void PlaceCursor() {
    screen_.cursorRow = request_.row;
    screen_.cursorColumn = Cursor();
    screen_.cursorVisible = Cursor() <= LastColumn();
  }

  // Returns the exit key, or 0 when the result was refused and the field is
  // edited again from its entry value.
  int OneAttempt() {
    // The entry value must be back on screen before the buffer is emptied for typing, since Finish
    // takes untouched cells from there.
    screen_.Write(request_.row, start_, entry_, editAttr_);
    buffer_.clear();
    for (;;) {
      PlaceCursor();
      const Key key = session_.console.ReadKey().key;
      const int ending = EndingKeyOf(key);
      if (ending == exit_key::kEnter || ending == exit_key::kF10) return Finish(ending);
      if (ending != 0) return Restore(ending);
      const std::size_t typed = buffer_.size();
      HandleKey(key);
      // Only a growing buffer counts as typing: a refused character or a Backspace leaves it no
      // longer than before, and Right, being extended, never ends the field.
      if (request_.exitWhenFull && !IsExtended(key) && buffer_.size() > typed &&
          Cursor() > LastColumn()) {
        return Finish(exit_key::kEnter);
      }
    }
  }

  void HandleKey(const Key& key) {
    if (!IsExtended(key)) {
      if (key.ascii == ascii::kBackspace) {
        Backspace();
      } else {
        Type(static_cast<char>(key.ascii));
      }
      return;
    }
    switch (key.scan) {
      case scan::kF1: {
        // Help ends by printing the prompt on a cleared row 25, where a
        // field of its own may stand (a new note's name): the field comes
        // back as it was shown.
        const std::vector<Cell> shown = FieldCells();
        ShowHelp(session_);
        PutFieldCells(shown);
        break;
      }
      case scan::kAltX:
        DosShell(session_);
        break;
      case scan::kLeft:
        if (Cursor() == start_) {
          ErrorTone(session_);
        } else {
          // The cell keeps its character, unlike with Backspace, so it still belongs to the result
          // unless it is overtyped.
          buffer_.pop_back();
        }
        break;
      case scan::kRight:
        // Right stops on the last column, so it never fills the field; Finish still picks up that
        // last cell from the screen.
        if (Cursor() >= LastColumn()) {
          ErrorTone(session_);
        } else {
          const char shown = static_cast<char>(screen_.At(request_.row, Cursor()).ch);
          buffer_ += mask_.capitals ? AsciiUpper(shown) : shown;
        }
        break;
      default:
        break;  // other extended keys do nothing
    }
  }

  std::vector<Cell> FieldCells() const {
    std::vector<Cell> cells;
    for (int column = start_; column <= std::min(LastColumn(), kScreenColumns); ++column) {
      cells.push_back(screen_.At(request_.row, column));
    }
    return cells;
  }

  void PutFieldCells(const std::vector<Cell>& cells) {
    int column = start_;
    for (const Cell& cell : cells) screen_.Put(request_.row, column++, cell);
  }

  void Backspace() {
    if (Cursor() == start_) {
      ErrorTone(session_);
      return;
    }
    // The buffer shrinks first, so that Cursor() then names the cell to blank.
    buffer_.pop_back();
    screen_.Put(request_.row, Cursor(), {' ', editAttr_});
  }

  void Type(char typed) {
    const char c = mask_.capitals ? AsciiUpper(typed) : typed;
    if (Cursor() > LastColumn() || !mask_.Accepts(c)) {
      ErrorTone(session_);
      return;
    }
    // Typing at the first column replaces the whole old value: 7 typed over "12" leaves "7 ".
    // Moving right first keeps the old text and overtypes only part of it.
    if (Cursor() == start_ && width_ > 1) {
      screen_.Write(request_.row, start_, std::string(static_cast<std::size_t>(width_), ' '),
                    editAttr_);
    }
    // The cell is written before the buffer grows, because Cursor() moves on with the append.
    screen_.Put(request_.row, Cursor(), {static_cast<std::uint8_t>(c), editAttr_});
    buffer_ += c;
  }

  // Joins the typed text with the cells from the cursor to the field's end, so Enter pressed at
  // once on "12" returns "12". On refusal it returns 0 and leaves the request's text unchanged.
  int Finish(int exitKey) {
    std::string result = buffer_;
    for (int column = Cursor(); column <= LastColumn(); ++column) {
      const char shown = static_cast<char>(screen_.At(request_.row, column).ch);
      result += mask_.capitals ? AsciiUpper(shown) : shown;
    }
    if (!ValidateFieldText(mask_, result)) {
      ErrorTone(session_);
      return 0;
    }
    request_.fieldText = result;
    screen_.Write(request_.row, start_, result, kValueAttr);
    ClearMessageLine(session_);
    return exitKey;
  }

  // Skips the mask check, so a field can be left this way even when its entry value would be
  // refused.
  int Restore(int exitKey) {
    session_.pen = kValueAttr;
    request_.fieldText = entry_;
    screen_.Write(request_.row, start_, entry_, kValueAttr);
    ClearMessageLine(session_);
    return exitKey;
  }

  UiSession& session_;
  ScreenBuffer& screen_;
  FieldRequest& request_;
  // Must stay declared before width_, which is initialised from its size. It remains the value to
  // go back to, whatever is typed.
  const std::string entry_;
  const EditMask mask_;
  const int width_;
  const int start_;
  const std::uint8_t editAttr_;
  std::string buffer_;
};

}  // namespace

// Only an exact "Y" sets a flag. An empty mask keeps the default type, and "9" alone gives digits
// with all three flags off.
EditMask EditMask::Read(std::string_view mask) {
  EditMask m;
  auto flag = [&](std::size_t i) { return mask.size() > i && mask[i] == 'Y'; };
  if (!mask.empty()) m.type = mask[0];
  m.capitals = flag(1);
  m.rightAlign = flag(2);
  m.blankRefused = flag(3);
  return m;
}

bool EditMask::Accepts(char c) const {
  const auto code = static_cast<unsigned char>(c);
  if (code < 32 || code > 122) return false;
  // Blanks pass for every type here; ValidateFieldText judges where they stand in a number.
  if (c == ' ') return true;
  switch (type) {
    case '9':
      return IsDigit(c) || c == '.';
    case 'N':
      return IsDigit(c) || c == '.' || c == '-';
    case 'A':
      return IsLetter(c);
    default:
      return true;
  }
}

// May rewrite text even when it then returns false, so callers should use it only on true. An
// all-blank text skips alignment and the numeric checks.
bool ValidateFieldText(const EditMask& mask, std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return !mask.blankRefused;
  if (mask.rightAlign) {
    // Trailing blanks move to the front and the length stays the same: "7  " has kept = 1 and
    // becomes "  7".
    const std::size_t kept = text.find_last_not_of(' ') + 1;
    text = std::string(text.size() - kept, ' ') + text.substr(0, kept);
  }
  if (!IsNumericType(mask.type)) return true;
  if (text.back() == '-') return false;
  // Searched again because alignment may have shifted the text. After the first shown character
  // neither a blank nor a minus may follow: " -5" passes, "1-2" and "1 2" are refused.
  const std::size_t firstShown = text.find_first_not_of(' ');
  return text.find_first_of(" -", firstShown + 1) == std::string::npos;
}

int InputField(UiSession& session, FieldRequest& request) {
  return FieldEditor(session, request).Run();
}

int InputFieldWithNotes(UiSession& session, FieldRequest& request) {
  for (;;) {
    const int exitKey = InputField(session, request);
    if (exitKey != exit_key::kF5) return exitKey;
    // By now F5 has put the entry value back into fieldText, so text typed before it is dropped.
    // The copy shields the request from whatever the hook does to it.
    const FieldRequest saved = request;
    if (session.notesHook) session.notesHook(session);
    request = saved;
  }
}

// A negative width counts as 0. With width 4, "AB" becomes "AB  " and "ABCDE" becomes "ABCD".
std::string FieldText(std::string_view value, int width) {
  std::string text(value.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return text;
}

FieldRequest MakeFieldRequest(const FieldSpec& field, std::string_view value) {
  FieldRequest request;
  request.row = field.row;
  request.column = field.column;
  // The request has no width member; the length of this padded text carries it to the editor.
  request.fieldText = FieldText(value, field.width);
  request.editMask = std::string(field.mask);
  request.prompt = std::string(field.prompt);
  request.helpKey = std::string(field.helpKey);
  request.exitWhenFull = field.exitWhenFull;
  return request;
}

int EditField(UiSession& session, const FieldSpec& field, std::string& value) {
  FieldRequest request = MakeFieldRequest(field, value);
  const int exitKey = InputFieldWithNotes(session, request);
  // Runs for every exit key, so even after Esc the value comes back fitted to the field: "7" in a
  // width of 3 returns as "7  ".
  value = request.fieldText;
  return exitKey;
}

}  // namespace qrv
