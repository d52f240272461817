#pragma once
// Code page 437, the character set of the screen buffer and of every data
// file, turned into the Unicode glyphs a terminal draws, and back for typed
// characters; for a terminal that is not UTF-8, into ASCII and its
// line-drawing set.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

// The glyph of a code page 437 byte. Codes below 32 and 127 are the PC's
// picture characters (smileys, arrows, the house), never control codes; 0 is
// a blank.
char32_t Cp437ToUnicode(std::uint8_t ch);

// The code page 437 byte that shows this code point, if there is one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// The UTF-8 form of the glyph of a code page 437 byte.
const std::string& Cp437Utf8(std::uint8_t ch);

// The nearest printable ASCII character (32-126) of a code page 437 byte,
// for a terminal whose locale is not UTF-8: accented letters as their base
// letter, arrows as ^ v < >, lines as - | + and corners as +, blocks as #.
char Cp437ToAscii(std::uint8_t ch);

// The VT100 line-drawing character (a key of terminfo's acsc) that shows a
// code page 437 byte, or 0 when none does. Double lines share the single
// line's key: the line-drawing set has no double lines.
char Cp437ToAcs(std::uint8_t ch);

// How a code page 437 byte goes out to a terminal that is not UTF-8: one
// byte, in the terminal's alternate character set when alternate is set.
struct NarrowGlyph {
  char ch = ' ';
  bool alternate = false;
  friend bool operator==(const NarrowGlyph&, const NarrowGlyph&) = default;
};
using NarrowGlyphs = std::array<NarrowGlyph, 256>;

// The glyphs of a terminal whose acsc capability is given (pairs of a
// VT100 key and the terminal's own character): what it can draw with its
// line-drawing set, the rest as ASCII. Only printable ASCII goes out, so
// the terminal never sees a byte its locale cannot hold.
NarrowGlyphs NarrowGlyphsFor(std::string_view acsc);

}  // namespace qrv
