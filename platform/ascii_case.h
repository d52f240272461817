#pragma once
// The one case rule of the programs: the letters a to z as capitals, every
// other byte as it is (the code page's letters above 127 keep their case,
// as DOS kept them). File names, keys, codes and player names follow it.

#include <cstddef>
#include <string>
#include <string_view>

namespace qrv {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

// Whether two texts are the same but for the case of their letters.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace qrv
