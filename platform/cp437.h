#pragma once
// Code page 437, the character set of the screen buffer and of every data
// file, turned into the Unicode glyphs a terminal draws, and back for typed
// characters.

#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace qrv
