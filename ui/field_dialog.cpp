/*
 * Runs input fields until a key settles them. AskField repeats one field until its check passes or
 * a key other than Enter or F10 ends it. RunTable uses it to step through a list of fields, and
 * AskLetter to insist on a listed letter. Both go by the key it returns, since refusals are dealt
 * with inside AskField.
 */
#include "ui/field_dialog.h"

#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

void Refuse(UiSession& session, const Verdict& verdict) {
  switch (verdict.kind) {
    case Verdict::Kind::Message:
      ShowError(session, verdict.message);
      break;
    case Verdict::Kind::Tone:
      ErrorTone(session);
      break;
    case Verdict::Kind::Beep:
      session.console.Beep();
      break;
    case Verdict::Kind::Accept:
      break;
  }
}

}  // namespace

int AskField(UiSession& session, const FieldSpec& field, std::string& value,
             const FieldCheck& check) {
  const std::string stored = FieldText(value, field.width);
  std::string text = stored;
  for (;;) {
    FieldRequest request = MakeFieldRequest(field, text);
    const int key = InputFieldWithNotes(session, request);
    if (!AcceptsValue(key)) {
      // A refused value may still stand in the field; the screen shows
      // what is stored.
      ShowValue(session, field.row, field.column, stored);
      value = stored;
      return key;
    }
    // The check gets a copy: its rewriting is kept only on acceptance, and after a refusal the
    // field reopens with the text as typed.
    std::string typed = request.fieldText;
    const Verdict verdict = check ? check(typed) : Verdict::Accept();
    if (verdict.accepted()) {
      value = FieldText(typed, field.width);
      ShowValue(session, field.row, field.column, value);
      return key;
    }
    Refuse(session, verdict);
    text = request.fieldText;
  }
}

// start must be a valid index, so fields cannot be empty. Esc does not undo values that earlier
// fields have already stored.
TableEnd RunTable(UiSession& session, const std::vector<TableField>& fields, int start,
                  const FieldMove& move) {
  int i = start;
  for (;;) {
    const TableField& field = fields[static_cast<std::size_t>(i)];
    const int key = AskField(session, field.input, *field.value, field.check);
    if (key == exit_key::kEsc) return TableEnd::Cancel;
    if (key == exit_key::kF10) return TableEnd::Save;
    const int next = move(i, key);
    // Any index outside the table, not just -1, asks the same field again.
    if (next >= 0 && next < static_cast<int>(fields.size())) i = next;
  }
}

char AskLetter(UiSession& session, const FieldSpec& field, std::string_view answers,
               std::string_view start) {
  for (;;) {
    std::string answer(start);
    const int key = AskField(session, field, answer);
    if (key == exit_key::kEsc) return 0;
    // With answers "YN", Enter on Y returns 'Y', while F10 on Y asks again from start. The field
    // must be one column wide, as a padded answer fails the size test.
    if (key == exit_key::kEnter && answer.size() == 1 && answer[0] != ' ' &&
        answers.find(answer[0]) != std::string_view::npos) {
      return answer[0];
    }
  }
}

void BlankCells(UiSession& session, int row, int column, int width) {
  session.Screen().Write(row, column, std::string(static_cast<std::size_t>(width), ' '),
                         kWorkAreaAttr);
}

FieldCheck OneOf(std::string_view choices, Verdict refusal) {
  // The choices are copied into a string because the check may outlive the text the view points
  // to.
  return [choices = std::string(choices), refusal](std::string& typed) {
    if (typed.size() == 1 && typed[0] != ' ' && choices.find(typed[0]) != std::string::npos) {
      return Verdict::Accept();
    }
    return refusal;
  };
}

}  // namespace qrv
