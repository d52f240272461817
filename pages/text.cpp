#include "pages/text.h"

#include <cstdint>

#include "platform/cp437.h"

namespace qrv {

std::string Utf8Of(std::string_view cp437) {
  std::string out;
  // A NUL in a field counts as a blank, so it is trimmed as one.
  const std::size_t first = cp437.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return out;
  const std::size_t last = cp437.find_last_not_of(std::string_view(" \0", 2));
  for (char ch : cp437.substr(first, last - first + 1)) {
    out += Cp437Utf8(static_cast<std::uint8_t>(ch));
  }
  return out;
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char ch : utf8) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string HtmlOf(std::string_view cp437) { return HtmlEscaped(Utf8Of(cp437)); }

std::string CsvField(std::string_view utf8) {
  const bool quoted = utf8.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
  if (!quoted) return std::string(utf8);
  std::string out = "\"";
  for (char ch : utf8) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + '"';
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += CsvField(fields[i]);
  }
  return row + "\r\n";
}

}  // namespace qrv
