/*
 * Prints one-line messages on the message row and waits for a key, with ShowInfo and ShowError
 * both drawing through PrintMessage, which leaves its colour in the session's pen.
 */
#include "ui/messages.h"

#include <string>

#include "platform/sound.h"
#include "ui/screen_frame.h"

namespace qrv {

void ErrorTone(UiSession& session) {
  EnableSound(session.console);
  WarningTone(session.console);
}

void WaitForAnyKey(UiSession& session) { (void)session.console.ReadKey(); }

void PrintMessage(UiSession& session, std::string_view text, std::uint8_t color) {
  session.pen = Palette::OnBlack(color);
  ClearMessageLine(session);
  session.Screen().Write(kMessageRow, 1, text, session.pen);
}

void ShowInfo(UiSession& session, std::string_view text) {
  PrintMessage(session, std::string(text) + ".  [ENTER]", session.palette.labelColor);
  WaitForAnyKey(session);
  ClearMessageLine(session);
}

void ShowError(UiSession& session, std::string_view text) {
  PrintMessage(session, std::string(text) + "   [ENTER]", session.palette.errorColor);
  ErrorTone(session);
  WaitForAnyKey(session);
  // The pen still holds the error colour here; ShowInfo needs no such step, having printed in the
  // label colour.
  session.pen = Palette::OnBlack(session.palette.labelColor);
  ClearMessageLine(session);
}

}  // namespace qrv
