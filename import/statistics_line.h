#pragma once
// One line of a statistics file: fixed columns counted from 1, used as read
// (no trimming); columns past the line's end read as empty.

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
inline int FieldValue(std::string_view field) {
  // The usual field, three characters of digits and blanks (a right-aligned
  // number as the week file and the services write it), is read without
  // branches: the number of its digits varies from line to line and would
  // defeat any guess. Others go by the loop below or, when they hold
  // anything but blanks, a sign and digits, by the general reader.
  if (field.size() == 3) {
    const auto d0 = static_cast<unsigned>(field[0] - '0');
    const auto d1 = static_cast<unsigned>(field[1] - '0');
    const auto d2 = static_cast<unsigned>(field[2] - '0');
    const bool digit0 = d0 <= 9, digit1 = d1 <= 9, digit2 = d2 <= 9;
    if ((digit0 | (field[0] == ' ')) & (digit1 | (field[1] == ' ')) &
        (digit2 | (field[2] == ' '))) {
      unsigned value = digit0 ? d0 : 0;
      value = digit1 ? value * 10 + d1 : value;
      value = digit2 ? value * 10 + d2 : value;
      return static_cast<int>(value);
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
  return line.size() <= 57 ? std::string_view() : line.substr(57);
}

inline char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

struct ScoringCode {
  char code = '\0';            // a capital letter; '\0': the text holds no further code
  std::string_view qualifier;  // as written
  explicit operator bool() const { return code != '\0'; }
};

// Reads the next code letter and the (up to) two characters after it, and
// removes them from the text; the qualifier views the text's storage.
inline ScoringCode NextScoringCode(std::string_view& text) {
  std::size_t at = 0;
  while (at < text.size() && !(Capital(text[at]) >= 'A' && Capital(text[at]) <= 'Z')) ++at;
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
