/*
 * Builds the text for a failure from the program, error number and label, then shows it in the
 * running program's way. RuntimeErrorHandler passes the import text to ShowError and otherwise
 * writes the message row itself.
 */
#include "ui/runtime_error_handler.h"

#include "data/numeric_text.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

std::string RuntimeErrorText(ProgramKind program, int errorNumber, std::string_view errorLabel) {
  std::string text = "Basic error" + NumberText(errorNumber);
  const bool import = program == ProgramKind::Import;
  if (errorLabel.empty()) {
    text += import ? " detected - program aborted." : " detected - program aborted.  [ENTER]";
    return text;
  }
  text += " in ";
  text += errorLabel;
  // The label's tail differs by program: a single space for import, two spaces before [ENTER] for
  // reports, three for the rest.
  switch (program) {
    case ProgramKind::Import:
      text += " ";
      break;
    case ProgramKind::Reports:
      text += "  [ENTER]";
      break;
    default:
      text += "   [ENTER]";
      break;
  }
  return text;
}

void RuntimeErrorHandler(UiSession& session, int errorNumber, std::string_view errorLabel) {
  const std::string text = RuntimeErrorText(session.program, errorNumber, errorLabel);
  if (session.program == ProgramKind::Import) {
    ShowError(session, text);
    return;
  }
  // Clearing uses the pen still in force; the error colour becomes the pen only afterwards.
  ClearMessageLine(session);
  session.pen = Palette::OnBlack(session.palette.errorColor);
  ErrorTone(session);
  PrintMessage(session, text, session.palette.errorColor);
  WaitForAnyKey(session);
}

}  // namespace qrv
