#include "pages/text.h"

#include <cstdint>
#include <utility>

#include "platform/cp437.h"

namespace qrv {

namespace {

bool Blank(char ch) { return ch == ' ' || ch == '\0'; }

// The text that each of these characters stands for in HTML, or none.
std::string_view HtmlReference(char ch) {
  static constexpr std::pair<char, std::string_view> kReferences[] = {
      {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
  for (const auto& [plain, reference] : kReferences) {
    if (ch == plain) return reference;
  }
  return {};
}

}  // namespace

std::string Utf8Of(std::string_view cp437) {
  // A NUL in a field counts as a blank, so it is trimmed as one.
  while (!cp437.empty() && Blank(cp437.front())) cp437.remove_prefix(1);
  while (!cp437.empty() && Blank(cp437.back())) cp437.remove_suffix(1);
  std::string out;
  out.reserve(cp437.size());
  for (char ch : cp437) {
    // Printable ASCII is its own UTF-8 form; the rest goes through the table.
    if (ch >= ' ' && ch < 0x7F) {
      out += ch;
    } else {
      out += Cp437Utf8(static_cast<std::uint8_t>(ch));
    }
  }
  return out;
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char ch : utf8) {
    const std::string_view reference = HtmlReference(ch);
    if (reference.empty()) {
      out += ch;
    } else {
      out += reference;
    }
  }
  return out;
}

std::string HtmlOf(std::string_view cp437) { return HtmlEscaped(Utf8Of(cp437)); }

namespace {

void AppendCsvField(std::string& out, std::string_view utf8) {
  const bool quoted = utf8.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
  if (!quoted) {
    out += utf8;
    return;
  }
  out += '"';
  for (char ch : utf8) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace

std::string CsvField(std::string_view utf8) {
  std::string out;
  AppendCsvField(out, utf8);
  return out;
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    AppendCsvField(row, fields[i]);
  }
  return row + "\r\n";
}

}  // namespace qrv
