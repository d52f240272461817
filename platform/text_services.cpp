/*
 * Holds in-memory text helpers that share no state: a sort by byte order, a one-pass search and
 * replace with a bounded result, and a swap of single characters.
 */
#include "platform/text_services.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace qrv {

namespace {

// Only the letters A-Z fold; the code page's accented letters stay apart.
bool MatchesAt(std::string_view source, std::size_t at, std::string_view search) {
  // The caller keeps at within source, since the unsigned subtraction would wrap beyond its end.
  return source.size() - at >= search.size() &&
         SameIgnoringCase(source.substr(at, search.size()), search);
}

}  // namespace

void SortStrings(std::span<std::string> items) {
  std::sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Where char is signed, code 0x82 would compare as negative and sort before A.
      const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  });
}

std::string ReplaceText(int& count, std::string_view source, std::string_view search,
                        std::string_view replacement) {
  count = 0;
  std::string out;
  std::size_t at = 0;
  while (at < source.size()) {
    if (!search.empty() && MatchesAt(source, at, search)) {
      // Past the cut the occurrences are still counted, not kept.
      if (out.size() < kReplaceTextLimit) out += replacement;
      // Stepping over the whole match keeps matches apart: aa in aaa counts once and leaves one a.
      at += search.size();
      ++count;
    } else {
      if (out.size() < kReplaceTextLimit) out += source[at];
      ++at;
    }
  }
  // The last piece added can overshoot: 1020 characters plus 10 make 1030, cut back to 1024.
  if (out.size() > kReplaceTextLimit) out.resize(kReplaceTextLimit);
  return out;
}

void ReplaceChar(std::string& text, std::uint8_t from, std::uint8_t to) {
  std::replace(text.begin(), text.end(), static_cast<char>(from), static_cast<char>(to));
}

}  // namespace qrv
