#pragma once
// One line of a statistics file: fixed columns counted from 1, used as read
// (no trimming); columns past the line's end read as empty.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qrv {

// These run for every line of a file that may hold a million, so the small
// ones are written here to be inlined.

// Columns first..last (1-based, inclusive), cut at the line's end.
inline std::string_view Columns(std::string_view line, int first, int last) {
  const auto begin = static_cast<std::size_t>(first - 1);
  if (first < 1 || last < first || begin >= line.size()) return {};
  return line.substr(begin, static_cast<std::size_t>(last - first + 1));
}

// A numeric field: blanks ignored, optional sign and digits, the first other
// character ends it, no digits is 0; rounded with halves to even and held in
// the 16-bit range of the running values.
int FieldValueInGeneral(std::string_view field);
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Per character of a numeric field: a digit's value, 0x10 for a blank, 0x20
// for anything else.
inline constexpr std::array<std::uint8_t, 256> kFieldCharacter = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(0x20);
  for (int c = '0'; c <= '9'; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
  table[' '] = 0x10;
  return table;
}();
inline int FieldValue(std::string_view field) {
  // The usual field, three characters of blanks then digits (a right-aligned
  // number as the week file and the services write it), is read without a
  // branch on its digits: their number varies from line to line and would
  // defeat any guess. Others go by the loop below or, when they hold
  // anything but blanks, a sign and digits, by the general reader.
  if (field.size() == 3) {
    const unsigned a = kFieldCharacter[static_cast<unsigned char>(field[0])];
    const unsigned b = kFieldCharacter[static_cast<unsigned char>(field[1])];
    const unsigned c = kFieldCharacter[static_cast<unsigned char>(field[2])];
    // Nothing but digits and blanks, and no blank after a digit.
    if ((((a | b | c) & 0x20) | (((b & ~a) | (c & ~b)) & 0x10)) == 0) {
      return static_cast<int>((a & 15) * 100 + (b & 15) * 10 + (c & 15));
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

// The three yardage fields, each as FieldValue reads it.
struct Yardage {
  int passing = 0;    // columns 31-33
  int rushing = 0;    // 35-37
  int receiving = 0;  // 39-41
};
[[gnu::always_inline]] inline Yardage YardageFields(std::string_view line) {
  if (line.size() < 41) {
    return {FieldValue(line, 31, 33), FieldValue(line, 35, 37), FieldValue(line, 39, 41)};
  }
  const char* const p = line.data();
  return {FieldValue({p + 30, 3}), FieldValue({p + 34, 3}), FieldValue({p + 38, 3})};
}

// Comment lines (";" first) and lines of blanks only carry nothing.
inline bool SkippedLine(std::string_view line) {
  if (line.empty() || line.front() == ';') return true;
  return line.front() == ' ' && line.find_first_not_of(' ') == std::string_view::npos;
}
// The service writes small player numbers with leading blanks: every blank
// among the first four characters becomes "0", unless all four are blank or
// the line has 3 characters or fewer.
inline void FillPlayerCode(std::span<char> line) {
  if (line.size() <= 3 || std::string_view(line.data(), 4) == "    ") return;
  for (std::size_t i = 0; i < 4; ++i) {
    if (line[i] == ' ') line[i] = '0';
  }
}

// The line as FillPlayerCode leaves it, filled in `scratch` when that
// changes anything: the lines are read where the file's bytes stand, and
// most player codes have no blank to fill.
inline std::string_view WithPlayerCode(std::string_view line, std::string& scratch) {
  if (line.size() <= 3) return line;
  const int blanks = (line[0] == ' ') + (line[1] == ' ') + (line[2] == ' ') + (line[3] == ' ');
  if (blanks == 0 || blanks == 4) return line;
  scratch.assign(line);
  FillPlayerCode(scratch);
  return scratch;
}

// Columns 6-13 "DEFENSE ".
inline bool IsDefenceLine(std::string_view line) { return Columns(line, 6, 13) == "DEFENSE "; }
// Column 28 "K".
inline bool IsKickerLine(std::string_view line) { return line.size() >= 28 && line[27] == 'K'; }
// Columns 28-29 "QB".
inline bool IsQuarterbackLine(std::string_view line) { return Columns(line, 28, 29) == "QB"; }

// The scoring codes: columns 58 to the end, empty for a line of 57
// characters or fewer. The codes are read in capitals; the readers below
// take the letters a-z as their capitals, so the line's own characters
// serve without a converted copy.
inline std::string_view ScoringCodeText(std::string_view line) {
  return line.substr(std::min<std::size_t>(line.size(), 57));
}

inline char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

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
  ScoringCode code{Capital(text.front()), text.substr(1, 2)};
  text.remove_prefix(text.size() < 3 ? text.size() : 3);
  return code;
}

// How many times the capital `letter` (or its small form) stands anywhere
// in the scoring-code text.
int CountLetter(std::string_view text, char letter);

}  // namespace qrv
