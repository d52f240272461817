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
static_assert(sizeof(kGlyphs) / sizeof(kGlyphs[0]) == 257, "one glyph for every code");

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
    std::sort(byCodePoint.begin(), byCodePoint.end());
  }
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) { return kGlyphs[ch]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  const auto& table = TheTables().byCodePoint;
  auto it =
      std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{codePoint, 0});
  if (it == table.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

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

}  // namespace qrv
