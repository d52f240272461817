/*
 * Converts between text fields and numbers, and fits text to a column width. Reading goes through
 * one tolerant scanner whose double is then rounded to a whole number; writing starts from
 * std::to_string and is shaped by the padding helpers. The functions share no state and have no
 * error result: unreadable input gives 0 or the value read up to that point.
 */
#include "platform/numeric_text.h"

#include <algorithm>
#include <cmath>

namespace qrv {

double ReadNumericText(std::string_view field) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < field.size() && (field[i] == ' ' || field[i] == '\0')) ++i;
  };
  skipBlanks();
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
    negative = field[i] == '-';
    ++i;
  }
  double value = 0;
  double scale = 0;  // 0 while in the whole part, else the place of the next decimal
  // Blanks between digits are skipped, so "1 2.5" reads as 12.5. A second point or a later sign
  // ends the number: "1.2.3" gives 1.2.
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ' ' || c == '\0') continue;
    if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

long ReadWholeNumber(std::string_view field) { return RoundHalfEven(ReadNumericText(field)); }

long RoundHalfEven(double value) {
  // A field of twenty digits or more reads past what a long holds; such a
  // number stands at the end of the range instead of wrapping.
  constexpr double kLimit = 9.2e18;
  // NaN would pass through the clamp unchanged, and converting it to long is undefined.
  if (std::isnan(value)) return 0;
  // nearbyint follows the current rounding mode, which by default sends halves to even.
  return static_cast<long>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

std::string NumberText(long value) {
  std::string text(1, value < 0 ? '-' : ' ');
  std::string digits = std::to_string(value);
  // Dropping the minus from the text avoids negating the value, which would overflow for the
  // smallest long.
  if (value < 0) digits.erase(0, 1);
  text += digits;
  return text;
}

std::string RightAligned(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

std::string TwoDigits(int n) {
  std::string text = std::to_string(n);
  // Other values pass unpadded: 123 stays "123" and -4 stays "-4".
  if (n >= 0 && n < 10) text.insert(text.begin(), '0');
  return text;
}

std::string RightAligned(long value, int width) {
  return RightAligned(std::to_string(value), width);
}

std::string LeftAligned(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  std::string out(text.substr(0, w));
  // The cut above and this padding together make the result exactly w characters long.
  out.resize(w, ' ');
  return out;
}

std::string WithoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without the npos test, substr would throw for empty or all-blank text.
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string WithoutBlanksAround(std::string_view text) {
  return WithoutLeadingBlanks(WithoutTrailingBlanks(text));
}

}  // namespace qrv
