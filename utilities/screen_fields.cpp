/*
 * Asks for values on the maintenance screens: one field, one letter or a whole table of fields.
 * RunTable and AskLetter both work through AskField, which runs a field's check, passes a refusal
 * to Refuse for its message or sound, and asks again. RunTable then lets the caller's move
 * function turn the closing key into the index of the next field. The short drawing helpers hand
 * their text on to the UI session.
 */
#include "utilities/screen_fields.h"

#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

void Refuse(UtilityProgram& program, const Verdict& verdict) {
  switch (verdict.kind) {
    case Verdict::Kind::Message:
      ShowError(program.ui, verdict.message);
      break;
    case Verdict::Kind::Tone:
      ErrorTone(program.ui);
      break;
    case Verdict::Kind::Beep:
      program.ui.console.Beep();
      break;
    case Verdict::Kind::Accept:
      break;
  }
}

}  // namespace

int AskField(UtilityProgram& program, const FieldSpec& field, std::string& value,
             const FieldCheck& check) {
  // Kept for the whole loop: `text` moves on to refused input, but leaving the field must put this
  // back.
  const std::string stored = FieldText(value, field.width);
  std::string text = stored;
  for (;;) {
    FieldRequest request = MakeFieldRequest(field, text);
    const int key = InputFieldWithNotes(program.ui, request);
    if (!FieldKey::Accepts(key)) {
      // A refused value may still stand in the field; the screen shows
      // what is stored.
      ShowValue(program, field.row, field.column, stored);
      value = stored;
      return key;
    }
    std::string typed = request.fieldText;
    // The check works on a copy that it may rewrite; if it accepts, the rewritten text is what is
    // stored.
    const Verdict verdict = check ? check(typed) : Verdict::Accept();
    if (verdict.accepted()) {
      value = FieldText(typed, field.width);
      ShowValue(program, field.row, field.column, value);
      return key;
    }
    Refuse(program, verdict);
    text = request.fieldText;
  }
}

// `start` must be the index of a field, so the list can't be empty. Values accepted before Esc are
// already written through `value`; Cancel only tells the caller.
TableEnd RunTable(UtilityProgram& program, const std::vector<TableField>& fields, int start,
                  const FieldMove& move) {
  int i = start;
  for (;;) {
    const TableField& field = fields[static_cast<std::size_t>(i)];
    const int key = AskField(program, field.input, *field.value, field.check);
    if (key == FieldKey::kEsc) return TableEnd::Cancel;
    if (key == FieldKey::kF10) return TableEnd::Save;
    const int next = move(i, key);
    // A next index outside the list stays on the same field, which is asked again.
    if (next >= 0 && next < static_cast<int>(fields.size())) i = next;
  }
}

char AskLetter(UtilityProgram& program, const FieldSpec& field, std::string_view answers,
               std::string_view start) {
  for (;;) {
    std::string answer(start);
    const int key = AskField(program, field, answer);
    if (key == FieldKey::kEsc) return 0;
    if (key == FieldKey::kEnter && answer.size() == 1 && answer[0] != ' ' &&
        answers.find(answer[0]) != std::string_view::npos) {
      return answer[0];
    }
  }
}

void ShowValue(UtilityProgram& program, int row, int column, std::string_view text) {
  ShowValue(program.ui, row, column, text);
}

void ShowLabel(UtilityProgram& program, int row, int column, std::string_view text) {
  PrintLabel(program.ui, row, column, text);
}

void BlankCells(UtilityProgram& program, int row, int column, int width) {
  program.ui.Screen().Write(row, column, std::string(static_cast<std::size_t>(width), ' '),
                            kWorkAreaAttr);
}

// The choices are copied because the check outlives this call. With "YN" it accepts "Y" and
// refuses "YN", a blank or an empty text.
FieldCheck OneOf(std::string_view choices, Verdict refusal) {
  return [choices = std::string(choices), refusal](std::string& typed) {
    if (typed.size() == 1 && typed[0] != ' ' && choices.find(typed[0]) != std::string::npos) {
      return Verdict::Accept();
    }
    return refusal;
  };
}

}  // namespace qrv
