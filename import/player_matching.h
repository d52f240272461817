#pragma once
// Ties a statistics line to the week record of the rostered player (or the
// shared defence, quarterback or kicker entry of an NFL team) it names.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/week_file.h"
#include "import/import_settings.h"

namespace qrv {

// The 15-character name the Tarvel service writes for a roster name:
// "last,first" in capitals ("Joe Smith" and "SMITH, JOE" both give
// "SMITH,JOE" and six blanks).
std::string MatchName(std::string_view rosterName);

// The player table (bytes 1-26 of every week record) is matched against in
// its adjusted form; the week file keeps the roster's names and codes.
// The adjustments of the table for the league's statistics service: Tarvel
// entries carry the match name and 5 blanks as their name; USA Today writes
// "RAI " and "RAM " for the codes "LARD" and "LARM".
void AdjustPlayerTable(PlayerTable& table, const ImportSettings& settings);

// Finds the first table entry a line matches. The table is indexed once by
// its match keys (NFL team and position for the shared entries, player code
// or name for the rest), so a line costs a few lookups whatever the roster
// size; each key keeps its lowest record number, and a line matching
// entries under several keys takes the lowest of them, which is the entry a
// walk of the table from the start would reach first.
class PlayerMatcher {
 public:
  PlayerMatcher(const PlayerTable& table, const ImportSettings& settings);

  // The record number (1 to 352) of the matched entry, or 0 for none.
  int MatchLine(std::string_view line) const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  int TeamEntry(std::string_view team, char position) const;

  bool usaToday_;
  bool teamQuarterback_;
  bool teamKicker_;
  std::unordered_map<std::uint32_t, int> teams_;  // team code (3) and position
  std::unordered_map<std::uint32_t, int> codes_;  // USA Today player code
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> names_;  // name, 15
};

}  // namespace qrv
