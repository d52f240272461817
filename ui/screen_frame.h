#pragma once
// The layout every screen lives in: the double-line frame on rows 1 to 24
// with the title box at rows 2 to 4, the work area on rows 5 to 21, the key
// line on row 23 and the message line on row 25.

#include <cstdint>
#include <string_view>

#include "ui/ui_session.h"

namespace qrv {

inline constexpr int kTitleRow = 3;
inline constexpr int kTitleColumn = 23;
inline constexpr int kTitleWidth = 40;
inline constexpr int kWorkTop = 5;
inline constexpr int kWorkBottom = 21;
inline constexpr int kKeyLineRow = 23;
inline constexpr int kMessageRow = 25;

// Fixed colours that do not follow the palette.
inline constexpr std::uint8_t kValueAttr = 0x0F;     // values and input echo
inline constexpr std::uint8_t kWorkAreaAttr = 0x07;  // the cleared work area
inline constexpr std::uint8_t kTitleBoxAttr = 0x0E;  // the title box outline

// Clears the screen in the frame colour and draws the frame and the title
// box. The reports program's frame also carries its key line.
void DrawScreenFrame(UiSession& session);
// Blanks rows 5 to 21, columns 2 to 79, in light grey on black.
void ClearWorkArea(UiSession& session);
// Blanks row 25 in the current colour; the cursor goes to row 25, column 1.
void ClearMessageLine(UiSession& session);

// The screen's title, centred with blanks in 40 characters, at row 3 in
// bright white on the title background.
void WriteTitle(UiSession& session, std::string_view title);
// The key line, from column 2 of row 23 in bright white.
void WriteKeyLine(UiSession& session, std::string_view keys);
// Text centred with blanks in `width` characters (cut when longer).
std::string Centred(std::string_view text, int width);

// Prints a value at a place in bright white on black, as the screens show
// the values of their fields.
void ShowValue(UiSession& session, int row, int column, std::string_view text);
// Prints text at a place in the current colour.
void Print(UiSession& session, int row, int column, std::string_view text);
// Prints text in the label colour (field labels, information).
void PrintLabel(UiSession& session, int row, int column, std::string_view text);

}  // namespace qrv
