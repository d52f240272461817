#pragma once
// The small modules under the pick list, help, editor and viewer: filling
// the screen context at start-up, reading the next keyboard or mouse event,
// taking a waiting key, emptying the keyboard, and the file-exists test.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/screen_context.h"

namespace qrv {

// Fills the context once at program start: the platform's part, then the
// default frame, shadow, editor settings, colours (the monochrome set on a
// monochrome display) and cursor shapes; with a mouse, the pointer is kept
// to the whole screen. False when the platform cannot be initialised; the
// program then ends.
bool UIINIT(Console& console, ScreenContext& context);

// Reads the next event without waiting: a waiting key is taken and returned
// as key text (one byte, or a 0 byte and the scan code), with its codes in
// the context; otherwise a pressed mouse button is reported in the context
// (column in eventScan, row in eventChar) and the key is "". Keypad Enter
// is reported as Enter; Alt-1 .. Alt-0 as the scan codes of the digit keys.
std::string MOUSEKEY(Console& console, ScreenContext& context);

// The next waiting key as key text, taken out of the queue; "" when none.
std::string KEYIN(Console& console);
// Takes every waiting key out of the keyboard queue.
void KBCLEAR(Console& console);
// -1 when an entry (file or directory) matches fileName, wildcards allowed;
// 0 otherwise and for an empty name.
std::int16_t EXIST(std::string_view fileName);

}  // namespace qrv
