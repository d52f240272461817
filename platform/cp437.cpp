/*
 * Converts code page 437 bytes to Unicode, UTF-8, ASCII and line-drawing keys by table lookup, and
 * code points back by binary search. The order of kGlyphs defines the codes; Tables derives the
 * UTF-8 strings and the sorted reverse list from it on first use. For a terminal without UTF-8,
 * NarrowGlyphsFor joins kAcsKeys, kAscii and the terminal's acsc pairs into one table indexed by
 * code, preferring line drawing to ASCII.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qrv {

namespace {

// One row of sixteen codes a line; the upper half is the common conversion
// of the code page (as the C library's converter has it).
constexpr char32_t kGlyphs[] =
    U" \u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
    U"\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2"
    U"\u25BC"
    U" !\"#$%&'()*+,-./"
    U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO"
    U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno"
    U"pqrstuvwxyz{|}~\u2302"
    U"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4"
    U"\u00C5"
    U"\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00A2\u00A3\u00A5\u20A7"
    U"\u0192"
    U"\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u2310\u00AC\u00BD\u00BC\u00A1\u00AB"
    U"\u00BB"
    U"\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255D\u255C\u255B"
    U"\u2510"
    U"\u2514\u2534\u252C\u251C\u2500\u253C\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C"
    U"\u2567"
    U"\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590"
    U"\u2580"
    U"\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5"
    U"\u2229"
    U"\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u2219\u00B7\u221A\u207F\u00B2\u25A0"
    U"\u00A0";
// 256 glyphs and the literal's terminating zero. This catches a missing or extra glyph, but not
// two that changed places.
static_assert(sizeof(kGlyphs) / sizeof(kGlyphs[0]) == 257, "one glyph for every code");

// The nearest ASCII of each code, sixteen a line as above.
constexpr char kAscii[] =
    " oo*****#o#o+dd*"
    "><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    " ##|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "asGpSsutFOOd8oen"
    "=+><||/~o..vn2# ";
// With the full length assured, any uint8_t is a valid index and Cp437ToAscii needs no range
// check.
static_assert(sizeof(kAscii) == 257, "one ASCII character for every code");

// Each key of the line-drawing set and the codes it shows.
struct LineDrawing {
  char key;
  // Ends at a zero byte, so code 0 cannot be listed here.
  const char* codes;
};
constexpr LineDrawing kLineDrawing[] = {
    // Lines, corners, tees and crossings; double and mixed ones as single.
    {'x', "\xB3\xBA"},
    {'q', "\xC4\xCD"},
    {'l', "\xDA\xC9\xD5\xD6"},
    {'k', "\xBF\xBB\xB7\xB8"},
    {'m', "\xC0\xC8\xD3\xD4"},
    {'j', "\xD9\xBC\xBD\xBE"},
    {'t', "\xC3\xCC\xC6\xC7"},
    {'u', "\xB4\xB9\xB5\xB6"},
    {'w', "\xC2\xCB\xD1\xD2"},
    {'v', "\xC1\xCA\xCF\xD0"},
    {'n', "\xC5\xCE\xD7\xD8"},
    // The scroll bar's track is a stipple and its thumb a solid block, so
    // the two stay apart.
    {'a', "\xB0\xB1"},
    {'0', "\xB2\xDB"},
    {'`', "\x04"},
    {'~', "\x07\xF9\xFA"},
    {'f', "\xF8"},
    {'g', "\xF1"},
    {'y', "\xF3"},
    {'z', "\xF2"},
    {'{', "\xE3"},
    {'}', "\x9C"},
    {'-', "\x18\x1E"},
    {'.', "\x19\x1F"},
    {'+', "\x1A\x10"},
    {',', "\x1B\x11"}};

// Turns the list round at compile time, from code to key: 0xB3 and 0xBA both give 'x'. Codes not
// listed stay 0, meaning no key.
constexpr std::array<char, 256> kAcsKeys = [] {
  std::array<char, 256> keys{};
  for (const LineDrawing& d : kLineDrawing) {
    // The cast matters: where char is signed, a code from 0x80 up would be a negative index.
    for (const char* c = d.codes; *c != 0; ++c) keys[static_cast<unsigned char>(*c)] = d.key;
  }
  return keys;
}();

struct Tables {
  std::array<std::string, 256> utf8;
  std::array<std::pair<char32_t, std::uint8_t>, 256> byCodePoint;

  Tables() {
    for (int i = 0; i < 256; ++i) {
      AppendUtf8(utf8[i], kGlyphs[i]);
      byCodePoint[i] = {kGlyphs[i], static_cast<std::uint8_t>(i)};
    }
    // Code 0 and code 32 share the blank; a typed blank is code 32.
    byCodePoint[0] = {U' ', 32};
    // The search in UnicodeToCp437 needs this order. Sorting moves the entries, so entry 0 must be
    // replaced before it; the blank then stands twice, both times as 32.
    std::sort(byCodePoint.begin(), byCodePoint.end());
  }
};

// Built once, on the first call, and kept to the program's end, so the references Cp437Utf8
// returns stay valid.
const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) { return kGlyphs[ch]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  const auto& table = TheTables().byCodePoint;
  // Code 0 is the lowest second member, so the search stops at the first entry of this code point,
  // or at a larger one when it has none.
  auto it =
      std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{codePoint, 0});
  if (it == table.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

// The lead byte tells the length and each further byte carries six bits: U+2502 becomes E2 94 82.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

const std::string& Cp437Utf8(std::uint8_t ch) { return TheTables().utf8[ch]; }

char Cp437ToAscii(std::uint8_t ch) { return kAscii[ch]; }

char Cp437ToAcs(std::uint8_t ch) { return kAcsKeys[ch]; }

NarrowGlyphs NarrowGlyphsFor(std::string_view acsc) {
  std::array<char, 128> drawnAs{};  // 0: the terminal lacks the key
  // Pairs are read two by two; an odd last character is ignored.
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto key = static_cast<unsigned char>(acsc[i]);
    const auto ch = static_cast<unsigned char>(acsc[i + 1]);
    // Unusable pairs leave the key at 0, so its codes fall back to ASCII; a key given twice keeps
    // its last usable character.
    if (key < drawnAs.size() && ch > ' ' && ch < 0x7F) drawnAs[key] = acsc[i + 1];
  }
  NarrowGlyphs glyphs;
  for (std::size_t code = 0; code < glyphs.size(); ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char key = Cp437ToAcs(byte);
    const char drawn = key != 0 ? drawnAs[static_cast<unsigned char>(key)] : 0;
    // With the pair "qq", code 0xC4 goes out as 'q' in the alternate set; with no pair for 'q' it
    // goes out as a plain '-'.
    glyphs[code] = drawn != 0 ? NarrowGlyph{drawn, true} : NarrowGlyph{Cp437ToAscii(byte), false};
  }
  return glyphs;
}

}  // namespace qrv
