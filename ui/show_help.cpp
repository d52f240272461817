/*
 * Runs the session's own help viewer when one is set, else OLHELP, then reports a failure and
 * restores the prompt.
 */
#include "ui/show_help.h"

#include "ui/messages.h"
#include "ui/olhelp.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr const char* kHelpProduct = "QRV";

std::string RunHelpWindow(UiSession& session) {
  if (session.helpViewer) return session.helpViewer(session);
  std::string message = kHelpProduct;
  int errorFlag = 0;
  OLHELP(session.console, session.monochromeFlag, session.screenName, session.helpKey, message,
         session.context, errorFlag);
  // The message already holds text on entry, so only the flag tells failure; an empty result means
  // success.
  return errorFlag != 0 ? message : std::string();
}

}  // namespace

void ShowHelp(UiSession& session) {
  const std::string prompt = session.prompt;
  const std::string failure = RunHelpWindow(session);
  if (!failure.empty()) ShowError(session, failure);
  PrintMessage(session, prompt, session.palette.promptColor);
  session.pen = kValueAttr;
}

}  // namespace qrv
