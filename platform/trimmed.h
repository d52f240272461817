#pragma once
// The one rule for the text around a field read from outside the league
// files (a CSV cell, a line of a text file, a device name typed or set in
// the environment): blanks, tabs and the carriage return of a CR LF line
// end are not part of it.

#include <string_view>

namespace qrv {

inline std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kAround = " \t\r";
  const std::size_t first = text.find_first_not_of(kAround);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kAround) - first + 1);
}

}  // namespace qrv
