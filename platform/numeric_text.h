#pragma once
// The text forms numbers take in the league files, messages and reports.

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

// Reads a numeric text field: blanks (and NUL bytes) anywhere are ignored,
// an optional sign, then digits and at most one decimal point; anything else
// ends the number. A field without digits is 0.
double ReadNumericText(std::string_view field);
// The same, rounded to a whole number with halves to the even neighbour.
long ReadWholeNumber(std::string_view field);

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
long RoundHalfEven(double value);

// The signed form of messages and reports: a blank before a zero or positive
// value, "-" before a negative one (53 -> " 53", -4 -> "-4").
std::string NumberText(long value);

// Right-aligned in `width` characters with leading blanks; a value wider than
// the field keeps its last `width` characters.
std::string RightAligned(long value, int width);
std::string RightAligned(std::string_view text, int width);

// Two digits, a leading zero below 10: team numbers in lists and messages
// (7 -> "07").
std::string TwoDigits(int n);

// `n` blanks.
std::string Blanks(int n);

// Left-aligned in `width` characters: cut or padded with blanks.
std::string LeftAligned(std::string_view text, int width);

// Text without its leading, trailing, or leading and trailing blanks.
std::string WithoutLeadingBlanks(std::string_view text);
std::string WithoutTrailingBlanks(std::string_view text);
std::string WithoutBlanksAround(std::string_view text);

}  // namespace qrv
