#pragma once
// One line of a statistics file: fixed columns counted from 1, used as read
// (no trimming); columns past the line's end read as empty.

#include <string>
#include <string_view>

namespace qrv {

// Columns first..last (1-based, inclusive), cut at the line's end.
std::string_view Columns(std::string_view line, int first, int last);

// A numeric field: blanks ignored, optional sign and digits, the first other
// character ends it, no digits is 0; rounded with halves to even and held in
// the 16-bit range of the running values.
int FieldValue(std::string_view field);
inline int FieldValue(std::string_view line, int first, int last) {
  return FieldValue(Columns(line, first, last));
}

// Comment lines (";" first) and lines of blanks only carry nothing.
bool SkippedLine(std::string_view line);
// The service writes small player numbers with leading blanks: every blank
// among the first four characters becomes "0", unless all four are blank or
// the line has 3 characters or fewer.
void FillPlayerCode(std::string& line);

bool IsDefenceLine(std::string_view line);      // columns 6-13 "DEFENSE "
bool IsKickerLine(std::string_view line);       // column 28 "K"
bool IsQuarterbackLine(std::string_view line);  // columns 28-29 "QB"

// Columns 58 to the end in capitals (A-Z only); empty for a line of 57
// characters or fewer.
std::string ScoringCodeText(std::string_view line);

struct ScoringCode {
  char code = '\0';  // '\0': the text holds no further code
  std::string_view qualifier;
  explicit operator bool() const { return code != '\0'; }
};

// Reads the next code letter and the (up to) two characters after it, and
// removes them from the text; the qualifier views the text's storage.
ScoringCode NextScoringCode(std::string_view& text);

// How many times `letter` stands anywhere in the scoring-code text.
int CountLetter(std::string_view text, char letter);

}  // namespace qrv
