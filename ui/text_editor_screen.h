#pragma once
// TEXTEDIT: the modal full-screen editor for a fixed array of text lines in
// a framed window: insert and overwrite typing, word wrap with paragraph
// re-flow, word and line commands, the row and column on the bottom border,
// a scroll bar on the right border and the mouse.

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen_context.h"
#include "ui/text_editor_model.h"

namespace qrv {

// Edits `lines` (its size is the most lines the text may have) in the
// context's window until a key of exitKeys (key texts: one byte, or a 0
// byte and the scan code) or a right click (reported as Esc through
// context.rightClickScan / rightClickChar). context.lineWidth is the wrap
// width; negative hands the text back one screen line per element, zero or
// positive one paragraph per element. The ending key is left in
// context.eventScan / eventChar and the last used line in
// context.lastLine. The screen under the window is restored unless
// context.screenSaved says the caller saved it. With `place`, the edit
// starts where it says and leaves there where it ended, so that an edit
// left for help goes on where it was.
void TEXTEDIT(Console& console, ScreenContext& context, const std::string& title,
              std::vector<std::string>& lines, const std::vector<std::string>& exitKeys,
              EditPlace* place = nullptr);

}  // namespace qrv
