/*
 * Turns a CSV field into an optional whole number, reporting bad text through `valid`, and
 * shortens a field for use in a message.
 */
#include "nflverse/data_fields.h"

namespace qrv::stats {

NumberField ReadNumberField(std::string_view field) {
  if (IsMissing(field)) return {};
  std::size_t at = 0;
  const bool negative = field[0] == '-';
  if (negative || field[0] == '+') ++at;
  const std::size_t digitsFrom = at;
  int value = 0;
  while (at < field.size() && field[at] >= '0' && field[at] <= '9') {
    // Seven digits at most, leading zeros counted, keep the value at 9999999 or below, so the int
    // cannot overflow.
    if (at - digitsFrom >= 7) return {false, {}};
    value = value * 10 + (field[at] - '0');
    ++at;
  }
  if (at == digitsFrom) return {false, {}};
  if (at < field.size() && field[at] == '.') {
    ++at;
    while (at < field.size() && field[at] == '0') ++at;
  }
  // "38.0" has been read to its end here; "38.5" stopped at the 5.
  if (at != field.size()) return {false, {}};
  return {true, negative ? -value : value};
}

std::string Quoted(std::string_view field) {
  constexpr std::size_t kLongest = 30;
  std::string quoted = "\"";
  quoted.append(field.substr(0, kLongest));
  if (field.size() > kLongest) quoted += "...";
  quoted += '"';
  return quoted;
}

}  // namespace qrv::stats
