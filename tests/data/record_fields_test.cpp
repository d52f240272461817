// The encodings of the record fields, read from bytes written by hand.

#include "data/record_fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/numeric_text.h"

namespace qrv {
namespace {

// Checks how typed fields map to raw record bytes. A field value carries a zero-based offset and,
// for texts and numbers, a width; Get decodes the bytes at that place and Set encodes into them.
// Write tests start from filler characters, so a byte wrongly touched or left alone shows. The
// last test covers the number conversions on their own, without a record.
ConstBytes Bytes(const std::string& s) { return {s.data(), s.size()}; }

TEST(Int16Field, LittleEndianSigned) {
  struct Case {
    std::string bytes;
    int value;
  };
  // The low byte comes first: 00 01 is 0 + 1 * 256 = 256. Two blanks read as 0x2020, not as zero,
  // unlike a blank number field. Explicit lengths keep the NUL bytes, which would otherwise end
  // the literal.
  for (const Case& c : {Case{std::string("\x05\x00", 2), 5}, Case{std::string("\x00\x01", 2), 256},
                        Case{"\xFE\xFF", -2}, Case{std::string("\x00\x80", 2), -32768},
                        Case{"\xFF\x7F", 32767}, Case{"  ", 0x2020}}) {
    EXPECT_EQ(Get(Bytes(c.bytes), Int16Field{0}), c.value) << c.value;
    std::string written(2, '?');
    Set(MutableBytes(written.data(), 2), Int16Field{0}, c.value);
    EXPECT_EQ(written, c.bytes) << c.value;
  }
}

TEST(TextField, NulReadsBlankWritesPad) {
  const std::string image("AB\0\0C", 5);
  EXPECT_EQ(Get(Bytes(image), TextField{0, 5}), "AB  C");
  EXPECT_EQ(Get(Bytes(image), CharField{2}), ' ');
  EXPECT_TRUE(IsBlank(Bytes(image), TextField{2, 2}));

  std::string out(6, '#');
  Set(MutableBytes(out.data(), out.size()), TextField{1, 4}, "xy");
  EXPECT_EQ(out, "#xy  #");
  // A text too long for its field loses its end, and the '#' on either side must survive.
  Set(MutableBytes(out.data(), out.size()), TextField{1, 4}, "toolong");
  EXPECT_EQ(out, "#tool#");
}

TEST(NumberField, RightAlignBlankIsZero) {
  struct Case {
    std::string text;
    long value;
  };
  // Blanks inside a number are skipped, so " 1 2" is 12, while another character ends it, so "4x5"
  // is 4.
  for (const Case& c : {Case{"  6", 6}, Case{"   ", 0}, Case{std::string(3, '\0'), 0},
                        Case{" -4", -4}, Case{" 1 2", 12}, Case{"4x5", 4}}) {
    EXPECT_EQ(Get(Bytes(c.text), NumberField{0, static_cast<int>(c.text.size())}), c.value)
        << "'" << c.text << "'";
  }
  struct WriteCase {
    long value;
    std::string text;
  };
  // A number too wide keeps its rightmost characters, so -123 in three places loses its sign.
  for (const WriteCase& c : {WriteCase{7, "  7"}, WriteCase{0, "  0"}, WriteCase{-4, " -4"},
                             WriteCase{1234, "234"}, WriteCase{-123, "123"}}) {
    std::string out(3, '?');
    Set(MutableBytes(out.data(), 3), NumberField{0, 3}, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(FieldAccess, PastEndEmptyNotWritten) {
  std::string shortImage("AB", 2);
  const MutableBytes bytes(shortImage.data(), shortImage.size());
  // A field that runs past the end is treated as absent as a whole: the "B" inside the image is
  // not returned, and the writes below change nothing.
  EXPECT_EQ(Get(bytes, TextField{1, 5}), "     ");
  EXPECT_EQ(Get(bytes, Int16Field{1}), 0);
  EXPECT_EQ(Get(bytes, NumberField{0, 3}), 0);
  EXPECT_EQ(Get(bytes, CharField{2}), ' ');
  Set(bytes, TextField{1, 5}, "zzzzz");
  Set(bytes, Int16Field{1}, 7);
  EXPECT_EQ(shortImage, "AB");
}

TEST(NumericText, ClampsToRangeOfLong) {
  // Twenty digits do not fit a long: the value stays at the end of the
  // range with its sign instead of wrapping.
  EXPECT_GT(ReadWholeNumber("99999999999999999999"), 9'000'000'000'000'000'000L);
  EXPECT_LT(ReadWholeNumber("-99999999999999999999"), -9'000'000'000'000'000'000L);
  EXPECT_EQ(ReadWholeNumber(" 12.5"), 12);
  // Reading stops at the point, so the fraction is dropped toward zero and not rounded down to -3.
  EXPECT_EQ(ReadWholeNumber("-2.5"), -2);
  // The magnitude of LONG_MIN does not fit a long, so its text cannot be made by negating the
  // value first.
  EXPECT_EQ(NumberText(LONG_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace qrv
