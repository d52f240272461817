#pragma once
// What every screen with fields does with one input field: place it, ask it
// with the notes key available, check the typed value and either store it or
// refuse it (a message or a tone) and ask the same field again.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/field_input.h"

namespace qrv {

// Enter and F10 hand back the typed text; every other key the old value.
inline bool AcceptsValue(int key) { return key == exit_key::kEnter || key == exit_key::kF10; }

// The shared refusal text of the field checks.
inline constexpr std::string_view kEntryNotValid = "Entry is not valid - try again.";

// A check's verdict on a typed value.
struct Verdict {
  enum class Kind { Accept, Tone, Beep, Message };
  Kind kind = Kind::Accept;
  std::string message;

  static Verdict Accept() { return {}; }
  // The falling error tone.
  static Verdict Tone() { return {Kind::Tone, {}}; }
  // The plain short beep of the scoring switches.
  static Verdict Beep() { return {Kind::Beep, {}}; }
  // The error message on row 25, waiting for a key.
  static Verdict Error(std::string_view text) { return {Kind::Message, std::string(text)}; }
  static Verdict Invalid() { return Error(kEntryNotValid); }
  bool accepted() const { return kind == Kind::Accept; }
};

// A check may rewrite the typed text (formatting an amount) before it is
// stored.
using FieldCheck = std::function<Verdict(std::string& typed)>;

// Asks the field (FieldSpec of the field routine: row, column, width, mask,
// prompt, help key) until a key other than Enter or F10 ends it, or the
// value typed passes the check. An accepted value is stored into `value`
// (cut or padded to the field's width) and shown in bright white; after any
// other key `value` is unchanged and shown again. Returns the key that ended
// the field.
int AskField(UiSession& session, const FieldSpec& field, std::string& value,
             const FieldCheck& check = {});

// The answer to a one-letter question on the message line: asks the field
// until the answer is one of `answers` (capital letters), given with Enter,
// or Esc is pressed. Returns the letter, or 0 after Esc. F10 answers
// nothing: a question is not a screen to save.
char AskLetter(UiSession& session, const FieldSpec& field, std::string_view answers,
               std::string_view start = " ");

// A screen's fields as a table: where each is, what it edits, how a typed
// value is checked.
struct TableField {
  FieldSpec input;
  std::string* value;
  FieldCheck check;
};
// Where a key leads from field i (Enter after its value was stored, Up,
// Down, the page keys, F2 to F9); -1 stays in the field.
using FieldMove = std::function<int(int index, int key)>;
enum class TableEnd { Save, Cancel };
// Asks the fields from `start` on, moving as `move` says, until F10 (the
// field's value stored first: Save) or Esc (Cancel).
TableEnd RunTable(UiSession& session, const std::vector<TableField>& fields, int start,
                  const FieldMove& move);

// Blanks `width` columns from (row, column) in light grey on black.
void BlankCells(UiSession& session, int row, int column, int width);

// The check of a one-character choice: the typed character must be one of
// `choices`, else `refusal`.
FieldCheck OneOf(std::string_view choices, Verdict refusal);

}  // namespace qrv
