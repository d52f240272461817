#pragma once
// Sorting of a text array and the two text scanners the statistics import
// uses on its lines.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qrv {

// Sorts ascending by character codes (as unsigned bytes), a text that is a
// prefix of another coming first.
void SortStrings(std::span<std::string> items);

// Longest text ReplaceText hands back.
inline constexpr std::size_t kReplaceTextLimit = 1024;

// A copy of source with every occurrence of search (letters A-Z compared
// without regard to case) replaced, scanning once from the left; count gets
// the number of occurrences. The result is cut at 1024 characters. An empty
// search text matches nothing.
std::string ReplaceText(int& count, std::string_view source, std::string_view search,
                        std::string_view replacement);

// Replaces every character with the code from by the code to, in place.
void ReplaceChar(std::string& text, std::uint8_t from, std::uint8_t to);

}  // namespace qrv
