/*
 * Builds the error text from the number, the label and the program's own endings, then either
 * hands it to ShowError or prints it on the message line and holds it there until a key.
 */
#include "ui/runtime_error_handler.h"

#include "platform/numeric_text.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

std::string RuntimeErrorText(const ProgramTexts& texts, int errorNumber,
                             std::string_view errorLabel) {
  std::string text = "Basic error" + NumberText(errorNumber);
  if (errorLabel.empty()) {
    text += " detected - program aborted.";
    text += texts.abortedEnd;
    return text;
  }
  text += " in ";
  text += errorLabel;
  text += texts.labelEnd;
  return text;
}

void RuntimeErrorHandler(UiSession& session, int errorNumber, std::string_view errorLabel) {
  const std::string text = RuntimeErrorText(session.texts, errorNumber, errorLabel);
  if (!session.texts.errorWaitsForKey) {
    ShowError(session, text);
    return;
  }
  // The blanks take the pen as it was on entry, because the error colour is set after this call.
  ClearMessageLine(session);
  session.pen = Palette::OnBlack(session.palette.errorColor);
  ErrorTone(session);
  PrintMessage(session, text, session.palette.errorColor);
  WaitForAnyKey(session);
}

}  // namespace qrv
