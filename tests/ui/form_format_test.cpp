// The stored form block: unpacking each method from hand-written bytes,
// refusing damaged blocks, packing, and the display rules of ShowForm.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_test_blocks.h"
#include "ui/screen_form.h"

namespace qrv {
namespace {

using namespace form_test;

std::string CharsOf(const FormPicture& p) {
  std::string s;
  for (const Cell& c : p.cells) s += static_cast<char>(c.ch);
  return s;
}

// The length of expected also sets the form's width, so a text holding a zero byte needs an
// explicit length, as Copy's 4.
struct ExpandCase {
  const char* name;
  Bytes charStream;
  std::string expected;
};

class Unpack : public testing::TestWithParam<ExpandCase> {};

TEST_P(Unpack, Cells) {
  const ExpandCase& c = GetParam();
  const auto width = static_cast<std::uint8_t>(c.expected.size());
  // The header bytes are top, left, width, height and colour-table flag; one plain 0x07 per cell
  // keeps the attributes out of the question.
  const Bytes attrs = Stream(0, Bytes(width, 0x07));
  const Bytes block = Block({1, 1, width, 1, 0}, c.charStream, attrs);
  FormPicture p;
  ASSERT_EQ(DecodeForm(block, p), FormResult::Drawn);
  EXPECT_EQ(CharsOf(p), c.expected);
  ASSERT_EQ(p.cells.size(), c.expected.size());
  EXPECT_EQ(p.cells.back().attr, 0x07);
}

// In HighBitRun, 0x80 | 'x' with count 3 gives xxx and 0xC1 with count 0 gives nothing. Method 2
// starts with a two-byte escape; when its second byte is zero, the first alone introduces count
// and value, as 0xFF, 3, 'x' does in EscapeByte. Method 7 unpacks like 2. LongRunClipped asks for
// 255 cells, but the run stops at the form's 3. EscapeWord's expected text is split because \x1B
// followed directly by B would read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Method, Unpack,
    testing::Values(
        ExpandCase{"Copy", Stream(0, {'A', 0x80, 0, 'D'}), std::string("A\x80\0D", 4)},
        ExpandCase{"HighBitRun", Stream(1, {'A', 0x80 | 'x', 3, 'B', 0xC1, 0}), "AxxxB"},
        ExpandCase{"EscapeByte", Stream(2, {0xFF, 0x00, 'A', 0xFF, 3, 'x', 'B'}), "AxxxB"},
        ExpandCase{"EscZeroCount", Stream(2, {0x00, 0x00, 'A', 0, 0, 'x', 'B'}), "AB"},
        // The two bytes of the escape word in stream order introduce a run;
        // the low byte on its own is a literal.
        ExpandCase{"EscapeWord", Stream(2, {0x1B, 0x1C, 'A', 0x1B, 'B', 0x1B, 0x1C, 2, 'z', 0x1C}),
                   "A\x1B"
                   "Bzz\x1C"},
        ExpandCase{"MethodAbove2", Stream(7, {0x00, 0x00, 0, 4, '-'}), "----"},
        ExpandCase{"LongRunClipped", Stream(1, {0x80 | 'q', 255}), "qqq"}),
    [](const auto& info) { return std::string(info.param.name); });

// After the two escape bytes come 201, a run of 78 times 205, and 187: 1 + 78 + 1 = 80 cells. The
// attributes are a single run of 80.
TEST(FormUnpack, Run78IsOneEscapeItem) {
  const Bytes chars = Stream(2, {0x00, 0x00, 201, 0x00, 78, 205, 187});
  const Bytes block = Block({1, 1, 80, 1, 0}, chars, Stream(2, {0x00, 0x00, 0x00, 80, 0x09}));
  FormPicture p;
  ASSERT_EQ(DecodeForm(block, p), FormResult::Drawn);
  ASSERT_EQ(p.cells.size(), 80u);
  EXPECT_EQ(p.cells[0], (Cell{201, 0x09}));
  for (int i = 1; i <= 78; ++i) EXPECT_EQ(p.cells[i], (Cell{205, 0x09})) << i;
  EXPECT_EQ(p.cells[79], (Cell{187, 0x09}));
}

TEST(FormUnpack, ColourTableReadFirst) {
  // A flag of 1 puts 20 table bytes between header and streams. Entry i holds 0x10 + i, so entry
  // 19 is 0x23 and entry 3 is 0x13.
  Bytes header = {4, 6, 2, 1, 1};
  for (std::uint8_t i = 0; i < 20; ++i) header.push_back(static_cast<std::uint8_t>(0x10 + i));
  const Bytes block = Block(header, Stream(0, {'a', 'b'}), Stream(0, {3, 0x1F}));
  FormPicture p;
  ASSERT_EQ(DecodeForm(block, p), FormResult::Drawn);
  EXPECT_EQ(p.top, 4);
  EXPECT_EQ(p.left, 6);
  ASSERT_TRUE(p.colourTable.has_value());
  EXPECT_EQ((*p.colourTable)[19], 0x23);
  EXPECT_EQ(CharsOf(p), "ab");

  ScreenBuffer screen;
  FormConsoleState state;
  // Row and column 0 select the place stored in the form, here 4, 6.
  ASSERT_EQ(ShowForm(screen, state, block, 0, 0), FormResult::Drawn);
  EXPECT_EQ(screen.At(4, 6), (Cell{'a', 0x13}));  // colour 3 through the table
  EXPECT_EQ(screen.At(4, 7), (Cell{'b', 0x1F}));  // beyond the table: as stored
}

struct DamagedCase {
  const char* name;
  Bytes block;
  FormResult expected;
};

const Bytes kGoodAttrs = Stream(0, {7, 7});

class Damaged : public testing::TestWithParam<DamagedCase> {};

// Every block is its own heap allocation, so the sanitizer sees any read
// past its end.
TEST_P(Damaged, Refused) {
  const DamagedCase& c = GetParam();
  FormPicture p;
  EXPECT_EQ(DecodeForm(c.block, p), c.expected);
  EXPECT_TRUE(p.cells.empty());

  ScreenBuffer screen;
  // 0x1E differs from a fresh screen's attribute, so clearing or drawing before the block is
  // accepted would show.
  screen.Clear(0x1E);
  const ScreenBuffer before = screen;
  FormConsoleState state;
  EXPECT_EQ(ShowForm(screen, state, c.block, 0, 0), c.expected);
  EXPECT_EQ(screen, before);
}

// Truncated means the bytes end inside the header, table, length or a packed item; ShortStream
// means a whole stream yields too few cells, as the run of one 0x07 in TooFewAttrs does for two
// cells. ZeroHeight has no streams yet expects BadSize, so the size must be checked before the
// streams are read.
INSTANTIATE_TEST_SUITE_P(
    Bad, Damaged,
    testing::Values(
        DamagedCase{"Empty", {}, FormResult::Truncated},
        DamagedCase{"HeaderCut", {1, 1, 2, 1}, FormResult::Truncated},
        DamagedCase{"ZeroWidth", Block({1, 1, 0, 1, 0}, Stream(0, {}), Stream(0, {})),
                    FormResult::BadSize},
        DamagedCase{"ZeroHeight", {1, 1, 2, 0, 0}, FormResult::BadSize},
        DamagedCase{"ColourTableCut", {1, 1, 2, 1, 1, 0, 1, 2}, FormResult::Truncated},
        DamagedCase{"NoStreams", {1, 1, 2, 1, 0}, FormResult::Truncated},
        DamagedCase{"LengthCut", {1, 1, 2, 1, 0, 0, 2}, FormResult::Truncated},
        DamagedCase{"LengthPastEnd", {1, 1, 2, 1, 0, 0, 9, 0, 'a', 'b'}, FormResult::Truncated},
        DamagedCase{"NoAttrStream", Block({1, 1, 2, 1, 0}, Stream(0, {'a', 'b'}), {}),
                    FormResult::Truncated},
        DamagedCase{"RunNoCount", Block({1, 1, 2, 1, 0}, Stream(1, {'a', 0xC1}), kGoodAttrs),
                    FormResult::Truncated},
        DamagedCase{"EscWordCut", Block({1, 1, 2, 1, 0}, Stream(2, {0x00}), kGoodAttrs),
                    FormResult::Truncated},
        DamagedCase{"EscByteNoValue",
                    Block({1, 1, 2, 1, 0}, Stream(2, {0xFE, 0x00, 'a', 0xFE, 5}), kGoodAttrs),
                    FormResult::Truncated},
        DamagedCase{"EscWordNoValue",
                    Block({1, 1, 2, 1, 0}, Stream(2, {0xFE, 0xFD, 'a', 0xFE, 0xFD, 5}), kGoodAttrs),
                    FormResult::Truncated},
        DamagedCase{"TooFewChars", Block({1, 1, 2, 1, 0}, Stream(0, {'a'}), kGoodAttrs),
                    FormResult::ShortStream},
        DamagedCase{"TooFewAttrs",
                    Block({1, 1, 2, 1, 0}, Stream(0, {'a', 'b'}), Stream(1, {0x87, 1})),
                    FormResult::ShortStream}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormPacking, MethodTwoEscByteZero) {
  FormPicture p;
  p.top = 2;
  p.left = 3;
  p.width = 9;
  p.height = 1;
  const std::string chars("AAAAABB\0C", 9);
  for (char ch : chars) p.cells.push_back({static_cast<std::uint8_t>(ch), 0x0E});
  // A run is escape, count, value, with 0 as the escape byte. Five A's become 0, 5, 'A' and two
  // B's stay literal. The single zero becomes 0, 1, 0, or it would be read as the start of a run.
  // The stored length is 2 + 3 + 2 + 3 + 1 = 11.
  const Bytes expected = {2, 3,  9, 1, 0,                                     // header
                          2, 11, 0, 0, 0, 0, 5, 'A', 'B', 'B', 0, 1, 0, 'C',  // chars
                          2, 5,  0, 0, 0, 0, 9, 0x0E};                        // attrs
  EXPECT_EQ(EncodeForm(p), expected);
}

TEST(FormPacking, RoundTripsRunsAndZeros) {
  FormPicture p;
  p.width = 200;
  p.height = 3;
  // The first 300 cells are equal, more than a one-byte count can hold, so they cannot be one run.
  // Later multiples of 7 are zeros among letters that do not repeat. Attributes step from 0 to 5.
  for (int i = 0; i < 600; ++i) {
    const auto ch = static_cast<std::uint8_t>(i < 300 ? 205 : (i % 7 == 0 ? 0 : 'a' + i % 3));
    p.cells.push_back({ch, static_cast<std::uint8_t>(i / 100)});
  }
  FormPicture back;
  ASSERT_EQ(DecodeForm(EncodeForm(p), back), FormResult::Drawn);
  EXPECT_EQ(back.cells, p.cells);
  EXPECT_EQ(back.width, 200);
}

TEST(ShowForm, PositionMovesEachAxis) {
  ScreenBuffer screen;
  FormConsoleState state;
  // A zero coordinate keeps the stored one, so row 10 goes with column 5. The window's ends are
  // inclusive: 10 + 2 - 1 = 11 and 5 + 3 - 1 = 7.
  ShowForm(screen, state, SmallForm(), 10, 0);
  EXPECT_EQ(state.lastWindow, (FormWindow{10, 5, 11, 7}));
  EXPECT_EQ(screen.Text(10, 5, 3), "abc");
  ShowForm(screen, state, SmallForm(), 0, 20);
  EXPECT_EQ(state.lastWindow, (FormWindow{3, 20, 4, 22}));
  EXPECT_EQ(screen.Text(4, 20, 3), "def");
  // Past the screen's corner the form is cut, not written out of bounds.
  ShowForm(screen, state, SmallForm(), 25, 79);
  // The recorded window is not cut with the drawing: 79 + 3 - 1 = 81, although column 80 is the
  // last.
  EXPECT_EQ(state.lastWindow, (FormWindow{25, 79, 26, 81}));
  EXPECT_EQ(screen.Text(25, 79, 2), "ab");
}

TEST(ShowForm, SkipOnceRecordsWindow) {
  ScreenBuffer screen;
  const ScreenBuffer blank = screen;
  FormConsoleState state;
  // The flag serves one call: nothing is drawn, the window is still recorded, and the flag is
  // cleared so the next call draws.
  state.skipNextForm = true;
  EXPECT_EQ(ShowForm(screen, state, SmallForm(), 8, 9), FormResult::Skipped);
  EXPECT_EQ(state.lastWindow, (FormWindow{8, 9, 9, 11}));
  EXPECT_FALSE(state.skipNextForm);
  EXPECT_EQ(screen, blank);
  EXPECT_EQ(ShowForm(screen, state, SmallForm(), 8, 9), FormResult::Drawn);
  EXPECT_EQ(screen.Text(8, 9, 3), "abc");
}

TEST(MonochromeAttr, MapsToBlackAndWhite) {
  struct Case {
    std::uint8_t in, out;
  };
  // The blink and bright bits, 0x88, are kept. Background 7 gives black on white, the others here
  // white on black: 0x8C becomes 0x88 | 0x07 = 0x8F, and 0x7E becomes 0x08 | 0x70 = 0x78.
  for (const Case c : {Case{0x4F, 0x0F}, Case{0x0E, 0x0F}, Case{0x09, 0x0F}, Case{0x0A, 0x0F},
                       Case{0x0B, 0x0F}, Case{0x07, 0x07}, Case{0x01, 0x07}, Case{0x1F, 0x0F},
                       Case{0x8C, 0x8F}, Case{0x70, 0x70}, Case{0x7E, 0x78}, Case{0xF4, 0xF0}}) {
    EXPECT_EQ(MonochromeAttr(c.in), c.out) << std::hex << int(c.in);
  }
}

TEST(ShowForm, TransparentKeepsColour) {
  ScreenBuffer screen;
  screen.Clear(0x1E);
  FormConsoleState state;
  state.transparentAttr = 0x07;
  ShowForm(screen, state, SmallForm(), 0, 0);
  EXPECT_EQ(screen.At(3, 7), (Cell{'c', 0x1E}));  // stored 0x07: character only
  EXPECT_EQ(screen.At(3, 6), (Cell{'b', 0x4F}));
}

TEST(ShowForm, ShadowRightBelowIfRoom) {
  ScreenBuffer screen;
  FormConsoleState state;
  state.shadow = true;
  state.shadowAttr = 0x08;
  ShowForm(screen, state, SmallForm(), 2, 2);  // covers rows 2-3, columns 2-4
  // The shadow is the form's area moved one row down and two columns right. It starts at row 3
  // beside the form and at column 4 below it, so 2,5 and 4,3 keep their colour.
  for (auto [r, c] : {std::pair{3, 5}, {3, 6}, {4, 6}, {4, 4}}) {
    EXPECT_EQ(screen.At(r, c), (Cell{' ', 0x08})) << r << "," << c;
  }
  for (auto [r, c] : {std::pair{2, 5}, {4, 3}, {3, 7}}) {
    EXPECT_EQ(screen.At(r, c).attr, 0x07) << r << "," << c;
  }
  state.shadowChar = 176;
  state.shadowWidth = 1;
  ShowForm(screen, state, SmallForm(), 10, 10);  // rows 10-11, columns 10-12
  EXPECT_EQ(screen.At(11, 13), (Cell{176, 0x08}));
  EXPECT_EQ(screen.At(12, 11), (Cell{176, 0x08}));
  EXPECT_EQ(screen.At(12, 14).attr, 0x07);

  ScreenBuffer edge;
  const ScreenBuffer untouched = edge;
  // The state still asks for a shadow one column wide and column 80 is free, yet both strips must
  // be dropped. The last check proves that the form itself was drawn, so the screens do not match
  // merely by being blank.
  ShowForm(edge, state, SmallForm(), 5, 77);  // no two free columns to the right
  ScreenBuffer withoutShadow;
  FormConsoleState plain;
  ShowForm(withoutShadow, plain, SmallForm(), 5, 77);
  EXPECT_EQ(edge, withoutShadow);
  EXPECT_NE(edge, untouched);
}

}  // namespace
}  // namespace qrv
