#pragma once
// The two kinds of message on row 25: information (".  [ENTER]") and error
// ("   [ENTER]" with the warning tone). Both wait for any key and leave the
// message line clear.

#include <string_view>

#include "ui/ui_session.h"

namespace qrv {

// Shows text followed by ".  [ENTER]" in the label colour and waits.
void ShowInfo(UiSession& session, std::string_view text);
// Shows text followed by "   [ENTER]" in the error colour, sounds the error
// tone and waits.
void ShowError(UiSession& session, std::string_view text);
// The warning tone.
void ErrorTone(UiSession& session);
// Waits until any key (or extended key) is pressed; the key is discarded.
void WaitForAnyKey(UiSession& session);
// Prints a message-line text at row 25, column 1, in `color` on black, over
// a cleared row (so nothing of an earlier message remains).
void PrintMessage(UiSession& session, std::string_view text, std::uint8_t color);

}  // namespace qrv
