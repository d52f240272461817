#pragma once
// One line of a statistics file: fixed columns counted from 1, used as read
// (no trimming); columns past the line's end read as empty.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/statistics_layout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii_case.h"

namespace qrv {

// These run for every line of a file that may hold a million, so the small
// ones are written here to be inlined.

// A service's layout: the shared columns, and the field a line's player is
// matched by.
struct ServiceLayout {
  const StatisticsLayout& columns;
  LineField playerKey;
};
inline constexpr ServiceLayout kTarvelLine{kStatisticsLine, kStatisticsLine.playerName};
inline constexpr ServiceLayout kUsaTodayLine{kStatisticsLine, kStatisticsLine.playerCode};

// The field's text, cut at the line's end.
inline std::string_view Text(std::string_view line, LineField field) {
  if (field.offset() >= line.size()) return {};
  return line.substr(field.offset(), field.width == LineField::kToLineEnd
                                         ? std::string_view::npos
                                         : static_cast<std::size_t>(field.width));
}
// The same for a line known to hold the whole field (line.size() >=
// field.end()), without the test.
inline std::string_view TextWithin(std::string_view line, LineField field) {
  return {line.data() + field.offset(), static_cast<std::size_t>(field.width)};
}

// Columns first..last (1-based, inclusive), cut at the line's end.
inline std::string_view Columns(std::string_view line, int first, int last) {
  if (first < 1 || last < first) return {};
  return Text(line, LineField{first, last - first + 1});
}

// A numeric field: blanks ignored, optional sign and digits, the first other
// character ends it, no digits is 0; rounded with halves to even and held in
// the 16-bit range of the running values.
int FieldValueInGeneral(std::string_view field);
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The usual numeric field is three characters of blanks then digits, a
// right-aligned number as the week file and the services write it. Per
// character, its kind (0 a digit, 1 a blank, 8 anything else) and a digit's
// value (a blank's 0):
inline constexpr std::array<std::uint8_t, 256> kCharacterKind = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(8);
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = 0;
  table[' '] = 1;
  return table;
}();
inline constexpr std::array<std::uint8_t, 256> kDigitValue = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = '0'; c <= '9'; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
  return table;
}();
// The kinds of three characters weighed 1, 2 and 4 tell the shape apart:
// "ddd" 0, " dd" 1, "  d" 3 and "   " 7 are the shapes of blanks then
// digits; any other mix of blanks and digits gives 2, 4, 5 or 6, and any
// other character 8 or more (up to 56).
inline constexpr std::uint64_t kBlanksThenDigits = (1u << 0) | (1u << 1) | (1u << 3) | (1u << 7);
inline int FieldValue(std::string_view field) {
  // The usual field is read without a branch on its digits: their number
  // varies from line to line and would defeat any guess. Others go by the
  // loop below or, when they hold anything but blanks, a sign and digits,
  // by the general reader.
  if (field.size() == 3) {
    const auto a = static_cast<unsigned char>(field[0]);
    const auto b = static_cast<unsigned char>(field[1]);
    const auto c = static_cast<unsigned char>(field[2]);
    const unsigned shape = kCharacterKind[a] + 2u * kCharacterKind[b] + 4u * kCharacterKind[c];
    if (((kBlanksThenDigits >> shape) & 1u) != 0) {  // shape < 64: at most 8 * (1 + 2 + 4)
      return kDigitValue[a] * 100 + kDigitValue[b] * 10 + kDigitValue[c];
    }
  } else if (field.size() == 2 && IsDigit(field[0]) && IsDigit(field[1])) {
    return (field[0] - '0') * 10 + (field[1] - '0');
  }
  if (field.size() > 4) return FieldValueInGeneral(field);
  int value = 0;
  bool negative = false;
  bool started = false;  // a sign or a digit has been read
  for (const char c : field) {
    if (IsDigit(c)) {
      value = value * 10 + (c - '0');
      started = true;
    } else if (c == ' ') {
    } else if (c == '-' && !started) {
      negative = true;
      started = true;
    } else {
      return FieldValueInGeneral(field);
    }
  }
  return negative ? -value : value;
}
inline int FieldValue(std::string_view line, int first, int last) {
  return FieldValue(Columns(line, first, last));
}
inline int FieldValue(std::string_view line, LineField field) {
  return FieldValue(Text(line, field));
}

// The three yardage fields, each as FieldValue reads it.
struct Yardage {
  int passing = 0;
  int rushing = 0;
  int receiving = 0;
};
#if defined(__SSE2__)
// The three fields of the usual shape (each blanks then digits, as
// FieldValue reads without its loop) read side by side in one vector: the
// columns 31-38 and 34-41 (the line reaches column 41), so passing stands
// in bytes 0-2, rushing in 4-6 and receiving in 13-15. False, and nothing
// read, when any of them has another shape.
[[gnu::always_inline]] inline bool YardageAtOnce(const char* line, Yardage& y) {
  static_assert(kStatisticsLine.passingYards.column == 31 &&
                kStatisticsLine.rushingYards.column == 35 &&
                kStatisticsLine.receivingYards.column == 39);
  std::int64_t first = 0;
  std::int64_t second = 0;
  std::memcpy(&first, line + 30, 8);
  std::memcpy(&second, line + 33, 8);
  const __m128i text = _mm_set_epi64x(second, first);
  const __m128i digits = _mm_sub_epi8(text, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
  const auto digitBits = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  const auto blankBits =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8(' '))));
  constexpr unsigned kFields = 0xE077;      // bytes 0-2, 4-6, 13-15
  constexpr unsigned kAfterFirst = 0xC066;  // a field's second and third bytes
  // Every byte a digit or a blank, and no blank after a digit.
  if (((digitBits | blankBits) & kFields) != kFields) return false;
  if (((digitBits << 1) & blankBits & kAfterFirst) != 0) return false;
  // Blanks count 0; each field's digits weighed 100, 10 and 1 in 16 bits.
  const __m128i values = _mm_and_si128(digits, isDigit);
  const __m128i zero = _mm_setzero_si128();
  const __m128i low =
      _mm_madd_epi16(_mm_unpacklo_epi8(values, zero), _mm_setr_epi16(100, 10, 1, 0, 100, 10, 1, 0));
  const __m128i high =
      _mm_madd_epi16(_mm_unpackhi_epi8(values, zero), _mm_setr_epi16(0, 0, 0, 0, 0, 100, 10, 1));
  // Each field's two halves added: lanes 0 and 2 of `low`, lane 2 of `high`.
  const __m128i lows = _mm_add_epi32(low, _mm_shuffle_epi32(low, _MM_SHUFFLE(2, 3, 0, 1)));
  const __m128i highs = _mm_add_epi32(high, _mm_shuffle_epi32(high, _MM_SHUFFLE(2, 3, 0, 1)));
  y.passing = _mm_cvtsi128_si32(lows);
  y.rushing = _mm_cvtsi128_si32(_mm_shuffle_epi32(lows, _MM_SHUFFLE(2, 2, 2, 2)));
  y.receiving = _mm_cvtsi128_si32(_mm_shuffle_epi32(highs, _MM_SHUFFLE(2, 2, 2, 2)));
  return true;
}
#endif
[[gnu::always_inline]] inline Yardage YardageFields(std::string_view line) {
  constexpr LineField passing = kStatisticsLine.passingYards;
  constexpr LineField rushing = kStatisticsLine.rushingYards;
  constexpr LineField receiving = kStatisticsLine.receivingYards;
  // Most lines reach past the yardage: one test of the line's length for
  // the three fields.
  constexpr std::size_t reach = std::max({passing.end(), rushing.end(), receiving.end()});
  if (line.size() < reach) {
    return {FieldValue(line, passing), FieldValue(line, rushing), FieldValue(line, receiving)};
  }
#if defined(__SSE2__)
  if (Yardage y; YardageAtOnce(line.data(), y)) return y;
#endif
  return {FieldValue(TextWithin(line, passing)), FieldValue(TextWithin(line, rushing)),
          FieldValue(TextWithin(line, receiving))};
}

// Comment lines (";" first) and lines of blanks only carry nothing.
inline bool SkippedLine(std::string_view line) {
  if (line.empty() || line.front() == ';') return true;
  return line.front() == ' ' && line.find_first_not_of(' ') == std::string_view::npos;
}
// The service writes small player numbers with leading blanks: every blank
// in the player code becomes "0", unless all of it is blank or the line
// does not hold it whole.
inline void FillPlayerCode(std::span<char> line) {
  constexpr LineField code = kStatisticsLine.playerCode;
  static_assert(code.width == 4);
  if (line.size() < code.end()) return;
  char* const at = line.data() + code.offset();
  if (std::string_view(at, 4) == "    ") return;
  for (std::size_t i = 0; i < 4; ++i) {
    if (at[i] == ' ') at[i] = '0';
  }
}

// The line as FillPlayerCode leaves it, filled in `scratch` when that
// changes anything: the lines are read where the file's bytes stand, and
// most player codes have no blank to fill.
inline std::string_view WithPlayerCode(std::string_view line, std::string& scratch) {
  constexpr LineField code = kStatisticsLine.playerCode;
  if (line.size() < code.end()) return line;
  std::uint32_t four = 0;
  std::memcpy(&four, line.data() + code.offset(), 4);
  // The top bit of each byte that holds a blank (a blank turned into 0, the
  // usual test for a zero byte, exact as no sum carries into the next byte).
  const std::uint32_t x = four ^ 0x20202020u;
  const std::uint32_t blanks = ~(((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x) & 0x80808080u;
  if (blanks == 0 || blanks == 0x80808080u) return line;
  scratch.assign(line);
  FillPlayerCode(scratch);
  return scratch;
}

inline bool IsDefenceLine(std::string_view line) {
  return Text(line, kStatisticsLine.defence) == kDefenceMark;
}
// A kicker's position is "K" in the field's first column, whatever follows.
inline bool IsKickerLine(std::string_view line) {
  constexpr std::size_t at = kStatisticsLine.position.offset();
  return line.size() > at && line[at] == 'K';
}
inline bool IsQuarterbackLine(std::string_view line) {
  return Text(line, kStatisticsLine.position) == "QB";
}

// The scoring codes, empty for a line that ends before them. The codes are
// read in capitals; the readers below take the letters a-z as their
// capitals, so the line's own characters serve without a converted copy.
inline std::string_view ScoringCodeText(std::string_view line) {
  // Cut at the line's end rather than empty, so a qualifier's place in the
  // text stays a place in the line.
  return line.substr(std::min(line.size(), kStatisticsLine.scoringCodes.offset()));
}

struct ScoringCode {
  char code = '\0';            // a capital letter; '\0': the text holds no further code
  std::string_view qualifier;  // as written
  explicit operator bool() const { return code != '\0'; }
};

// Reads the next code letter and the (up to) two characters after it, and
// removes them from the text; the qualifier views the text's storage.
// A-Z or a-z (which Capital makes capitals).
inline bool IsLetter(char c) { return (static_cast<unsigned char>(c) | 0x20u) - 'a' < 26u; }
inline ScoringCode NextScoringCode(std::string_view& text) {
  std::size_t at = 0;
  while (at < text.size() && !IsLetter(text[at])) ++at;
  text.remove_prefix(at);
  if (text.empty()) return {};
  ScoringCode code{AsciiUpper(text.front()), text.substr(1, 2)};
  text.remove_prefix(text.size() < 3 ? text.size() : 3);
  return code;
}

// How many times the capital `letter` (or its small form) stands anywhere
// in the scoring-code text.
int CountLetter(std::string_view text, char letter);

}  // namespace qrv
