#pragma once
// SCROLLBAR: a scroll bar on one edge of the context's window, with its
// thumb placed by position out of total, and following the mouse while a
// button is held on it.

#include "platform/console.h"
#include "platform/screen_context.h"

namespace qrv {

namespace scrollbar_kind {
inline constexpr int kTop = 0;     // horizontal, on the window's top row
inline constexpr int kBottom = 1;  // horizontal, on the bottom row
inline constexpr int kLeft = 2;    // vertical, on the left column
inline constexpr int kRight = 3;   // vertical, on the right column
}  // namespace scrollbar_kind

// While a button is held on a scroll arrow, one step per this many
// milliseconds of waiting: the viewer's first and last rows scroll at the
// same pace, so holding either feels the same.
inline constexpr int kScrollRepeatMs = 20;

// The track cell (1-based) of the thumb for a position, on a track of
// trackCells cells: 1 for position 1, else |position| / (total / cells)
// rounded half to even, at least 1.
int ScrollThumbCell(int total, int position, int trackCells);

// Draws the bar with its thumb at |position|. With a positive position and
// a mouse, it then follows the left button: on the track the position
// follows the pointer, on an arrow it steps by one (context.mouseButtons
// -1 or +1) while the button stays down. Returns with the bar at position.
void SCROLLBAR(Console& console, ScreenContext& context, int kind, int total, int& position);

}  // namespace qrv
