#pragma once
// F1 on any field or list: the help topic of the current screen and field,
// with the prompt of the field in progress put back on row 25 afterwards.

#include "ui/ui_session.h"

namespace qrv {

// Shows help for session.screenName / session.helpKey. A failure of the help
// window is shown as an error; then session.prompt is printed on row 25
// again in the prompt colour.
void ShowHelp(UiSession& session);

}  // namespace qrv
