#pragma once
// Test helpers: statistics lines put together column by column, and league
// options records written byte by byte at the places the layout gives.

#include <string>
#include <string_view>
#include <utility>

#include "data/teamfile.h"

namespace qrv::test {

// Fields at 1-based columns, blanks between; the line ends after the last
// field.
inline std::string StatLine(std::initializer_list<std::pair<int, std::string_view>> fields) {
  std::string line;
  for (const auto& [column, text] : fields) {
    const auto at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  }
  return line;
}

// A line of the common shape: player code, name, NFL team, position, the
// three yardages and the scoring codes from column 58.
struct Stat {
  std::string_view code = "";      // 1-4
  std::string_view name = "";      // 6-20
  std::string_view team = "";      // 24-26
  std::string_view position = "";  // 28-29
  std::string_view pass = "";      // 31-33
  std::string_view rush = "";      // 35-37
  std::string_view recv = "";      // 39-41
  std::string_view col45 = "";     // 45: extra points or interceptions
  std::string_view fumbles = "";   // 50-51
  std::string_view sacks = "";     // 53-54
  std::string_view codes = "";     // 58-
};
inline std::string StatLine(const Stat& s) {
  return StatLine({{1, s.code},
                   {6, s.name},
                   {24, s.team},
                   {28, s.position},
                   {31, s.pass},
                   {35, s.rush},
                   {39, s.recv},
                   {45, s.col45},
                   {50, s.fumbles},
                   {53, s.sacks},
                   {58, s.codes}});
}

// A league options record (team file record 19) of blanks, written at
// 1-based byte positions.
class Options {
 public:
  Options() { image_.fill(' '); }
  Options& At(int position, std::string_view text) {
    std::copy(text.begin(), text.end(), image_.begin() + (position - 1));
    return *this;
  }
  TeamImage& image() { return image_; }
  OptionsRecord Record() { return OptionsRecord(image_); }

 private:
  TeamImage image_{};
};

}  // namespace qrv::test
