#pragma once
// Ties a statistics line to the week record of the rostered player (or the
// shared defence, quarterback or kicker entry of an NFL team) it names.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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
// Keys of up to 16 characters, each with the lowest record number given for
// it: a small open-addressing table, as a line asks it once or twice.
class KeyIndex {
 public:
  explicit KeyIndex(std::size_t expected);
  // Keeps the first record given for a key.
  void Add(std::string_view key, int record);
  // The record of the key, or 0.
  int Find(std::string_view key) const;

 private:
  struct Key {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::size_t size = 0;
    bool operator==(const Key&) const = default;
  };
  static Key Pack(std::string_view key);
  // The first slot to try: the top bits of a product, which every bit of
  // the key reaches (its low bits would see only the first characters,
  // alike in many names).
  std::size_t Home(const Key& key) const {
    const std::uint64_t h = (key.low ^ (key.high * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h >> shift_);
  }

  struct Slot {
    Key key;
    int record = 0;  // 0: a free slot
  };
  std::vector<Slot> slots_;  // key and record side by side: one memory access a probe
  std::size_t mask_;
  int shift_;  // 64 less the number of bits of a slot number
};

class PlayerMatcher {
 public:
  PlayerMatcher(const PlayerTable& table, const ImportSettings& settings);

  // The record number (1 to 352) of the matched entry, or 0 for none.
  int MatchLine(std::string_view line) const;

 private:
  int TeamEntry(std::string_view team, char position) const;

  bool usaToday_;
  bool teamQuarterback_;
  bool teamKicker_;
  KeyIndex teams_;    // NFL team code (3 characters) and position
  KeyIndex players_;  // USA Today player code (4), else the name's first 15
};

}  // namespace qrv
