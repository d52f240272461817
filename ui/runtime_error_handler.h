#pragma once
// The last stop of every failure no screen handles: the message on row 25
// that names the error number and the file label, then a key. The program's
// main returns to QRV afterwards; this routine only tells the user.

#include <string>
#include <string_view>

#include "ui/ui_session.h"

namespace qrv {

// The message text the running program shows for an error number and the
// label set at the time (empty: no labelled operation was running). For the
// program whose message does not wait for a key it is the text handed to
// ShowError, without its suffix.
std::string RuntimeErrorText(const ProgramTexts& texts, int errorNumber,
                             std::string_view errorLabel);

// Shows the run-time error message of the running program (and waits for a
// key where its message does).
void RuntimeErrorHandler(UiSession& session, int errorNumber, std::string_view errorLabel);

}  // namespace qrv
