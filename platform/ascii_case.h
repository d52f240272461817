#pragma once
// The one case rule of the programs: the letters a to z as capitals, every
// other byte as it is (the code page's letters above 127 keep their case,
// as DOS kept them). File names, keys, codes and player names follow it.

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

}  // namespace qrv
