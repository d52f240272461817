#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <wchar.h>

#include <clocale>
#include <cstring>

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

TEST(Cp437, UpperHalfMatchesTheCLibrarysConversion) {
  ASSERT_NE(IconvCp437(0xB0), 0u) << "iconv lacks CP437";
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)),
              IconvCp437(static_cast<std::uint8_t>(byte)))
        << "code " << byte;
  }
}

TEST(Cp437, ControlCodesArePictureCharacters) {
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

TEST(Cp437, EveryGlyphMapsBackAndEncodesAsUtf8) {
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

}  // namespace
}  // namespace qrv
