#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <wchar.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>
#include <string>

namespace qrv {
namespace {

// The C library's own converter is the reference for the upper half.
char32_t IconvCp437(std::uint8_t byte) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  std::size_t inLeft = 1, outLeft = 4;
  const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return 0;
  return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

TEST(Cp437, UpperHalfMatchesIconv) {
  ASSERT_NE(IconvCp437(0xB0), 0u) << "iconv lacks CP437";
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)),
              IconvCp437(static_cast<std::uint8_t>(byte)))
        << "code " << byte;
  }
}

TEST(Cp437, ControlCodesArePictures) {
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(Cp437ToUnicode(0x01), U'\u263A');  // smiley
  EXPECT_EQ(Cp437ToUnicode(0x10), U'\u25BA');  // right pointer
  EXPECT_EQ(Cp437ToUnicode(0x18), U'\u2191');  // arrows 24-27 of the scroll bars
  EXPECT_EQ(Cp437ToUnicode(0x19), U'\u2193');
  EXPECT_EQ(Cp437ToUnicode(0x1A), U'\u2192');
  EXPECT_EQ(Cp437ToUnicode(0x1B), U'\u2190');
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'\u2302');
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) << "code " << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(cp, static_cast<char32_t>(byte));
    }
  }
}

// A glyph two cells wide would push the rest of its row to the right.
TEST(Cp437, EveryGlyphTakesOneCell) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(byte)))), 1)
        << "code " << byte;
  }
}

TEST(Cp437, GlyphsMapBackAndToUtf8) {
  for (int byte = 1; byte < 256; ++byte) {
    const auto ch = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(ch)), ch) << "code " << byte;
  }
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());  // euro sign
  EXPECT_EQ(Cp437Utf8(0xC9), "\xE2\x95\x94");           // double top-left corner
  EXPECT_EQ(Cp437Utf8(0x82), "\xC3\xA9");
  EXPECT_EQ(Cp437Utf8('A'), "A");
}

// What the C library's transliteration makes of a code, "" when it has
// nothing better than a question mark.
std::string IconvAscii(std::uint8_t byte) {
  iconv_t cd = iconv_open("ASCII//TRANSLIT", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  char in[1] = {static_cast<char>(byte)};
  char out[16] = {};
  char* inp = in;
  char* outp = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  const std::string text(out, sizeof out - outLeft);
  return r == static_cast<std::size_t>(-1) || text == "?" ? std::string() : text;
}

bool AllLetters(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
}

TEST(Cp437Ascii, PrintableAndAsciiKept) {
  for (int byte = 0; byte < 256; ++byte) {
    const char ch = Cp437ToAscii(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "code " << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(ch, static_cast<char>(byte));
    }
  }
}

// Accented letters lose their accents as the C library's transliteration
// takes them off; a ligature (ae) or the sharp s keeps its first letter.
TEST(Cp437Ascii, LettersLoseAccents) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  ASSERT_EQ(IconvAscii(0x82), "e") << "iconv cannot transliterate";
  int compared = 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string translit = IconvAscii(static_cast<std::uint8_t>(byte));
    if (!AllLetters(translit) || translit.size() > 2) continue;
    EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(byte)), translit[0])
        << "code " << byte << " transliterated as " << translit;
    ++compared;
  }
  EXPECT_GE(compared, 40);
}

TEST(Cp437Ascii, PicturesToLookalikes) {
  const struct {
    std::uint8_t code;
    char ascii;
  } cases[] = {
      {0x18, '^'}, {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'},  // the scroll bars' arrows
      {0x1E, '^'}, {0x1F, 'v'}, {0x10, '>'}, {0x11, '<'},  // pointers
      {0xC4, '-'}, {0xCD, '='}, {0xB3, '|'}, {0xBA, '|'},  // lines
      {0xDA, '+'}, {0xC9, '+'}, {0xBC, '+'}, {0xC5, '+'},  // corners and crossings
      {0xDB, '#'}, {0xDC, '#'}, {0xDF, '#'}, {0xB2, '#'},  // blocks
      {0xB0, ' '}, {0x00, ' '}, {0xFF, ' '},               // a light shade and the blanks
      {0xAE, '<'}, {0xAF, '>'}, {0xA8, '?'}, {0xAD, '!'},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToAscii(c.code), c.ascii) << "code " << int{c.code};
}

// Every box-drawing glyph of the code page is drawn with the line-drawing
// character of the same shape, a double line as a single one.
TEST(Cp437Acs, BoxGlyphsKeepTheirShape) {
  const struct {
    char key;
    std::u32string glyphs;
  } shapes[] = {
      {'x', U"│║"},   {'q', U"─═"},   {'l', U"┌╔╒╓"}, {'k', U"┐╗╕╖"},
      {'m', U"└╚╘╙"}, {'j', U"┘╝╛╜"}, {'t', U"├╠╞╟"}, {'u', U"┤╣╡╢"},
      {'w', U"┬╦╤╥"}, {'v', U"┴╩╧╨"}, {'n', U"┼╬╪╫"},
  };
  int boxes = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    if (glyph < 0x2500 || glyph > 0x257F) continue;
    ++boxes;
    char expected = 0;
    for (const auto& shape : shapes) {
      if (shape.glyphs.find(glyph) != std::u32string::npos) expected = shape.key;
    }
    EXPECT_NE(expected, 0) << "code " << byte << " is in no shape of this test";
    EXPECT_EQ(Cp437ToAcs(static_cast<std::uint8_t>(byte)), expected) << "code " << byte;
  }
  EXPECT_EQ(boxes, 40);
  EXPECT_EQ(Cp437ToAcs('A'), 0);
  EXPECT_EQ(Cp437ToAcs(0x82), 0);
}

TEST(Cp437Acs, OtherSymbolsOfTheSet) {
  const struct {
    std::uint8_t code;
    char key;
  } cases[] = {
      {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},  // arrows
      {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, '0'}, {0xDB, '0'},  // track and thumb kept apart
      {0x04, '`'}, {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'},
      {0xE3, '{'}, {0x9C, '}'}, {0xFA, '~'}, {0xDC, 0},   {0xFE, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToAcs(c.code), c.key) << "code " << int{c.code};
}

TEST(Cp437Narrow, NoLineSetMeansAscii) {
  const NarrowGlyphs glyphs = NarrowGlyphsFor("");
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(glyphs[code], (NarrowGlyph{Cp437ToAscii(code), false})) << "code " << byte;
  }
}

// Only the keys the terminal lists are drawn from its set, as the
// terminal's own characters; the rest fall back to ASCII.
TEST(Cp437Narrow, OnlyListedKeysFromSet) {
  const NarrowGlyphs vt100 = NarrowGlyphsFor("``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  EXPECT_EQ(vt100[0xC9], (NarrowGlyph{'l', true}));
  EXPECT_EQ(vt100[0xCD], (NarrowGlyph{'q', true}));
  EXPECT_EQ(vt100[0xB3], (NarrowGlyph{'x', true}));
  EXPECT_EQ(vt100[0xB0], (NarrowGlyph{'a', true}));
  EXPECT_EQ(vt100[0xDB], (NarrowGlyph{'#', false}));  // no block in a VT100
  EXPECT_EQ(vt100[0x18], (NarrowGlyph{'^', false}));  // nor arrows
  EXPECT_EQ(vt100['q'], (NarrowGlyph{'q', false}));
  EXPECT_EQ(vt100[0x82], (NarrowGlyph{'e', false}));

  const NarrowGlyphs mapped = NarrowGlyphsFor("lRqS-U");
  EXPECT_EQ(mapped[0xDA], (NarrowGlyph{'R', true}));
  EXPECT_EQ(mapped[0xC4], (NarrowGlyph{'S', true}));
  EXPECT_EQ(mapped[0x18], (NarrowGlyph{'U', true}));
  EXPECT_EQ(mapped[0xBF], (NarrowGlyph{'+', false}));
}

// A description that maps a key to a control code, a blank or an eight-bit
// byte gets ASCII there: the terminal's locale holds no such byte.
TEST(Cp437Narrow, RefusesControlAnd8Bit) {
  const NarrowGlyphs glyphs = NarrowGlyphsFor("l\x01k\xBFq x\x7Fm");
  EXPECT_EQ(glyphs[0xDA], (NarrowGlyph{'+', false}));
  EXPECT_EQ(glyphs[0xBF], (NarrowGlyph{'+', false}));
  EXPECT_EQ(glyphs[0xC4], (NarrowGlyph{'-', false}));
  EXPECT_EQ(glyphs[0xB3], (NarrowGlyph{'|', false}));
  EXPECT_EQ(glyphs[0xBA], (NarrowGlyph{'|', false}));
}

}  // namespace
}  // namespace qrv
