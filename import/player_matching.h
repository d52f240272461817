#pragma once
// Ties a statistics line to the week record of the rostered player (or the
// shared defence, quarterback or kicker entry of an NFL team) it names.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/week_file.h"
#include "import/import_settings.h"
#include "import/statistics_line.h"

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
  // Once the keys are in: lays them out again, under another choice of
  // slots, when that brings every key nearer its first slot (lookups work
  // either way).
  void Settle();
  // The record of the key, or 0.
  int Find(std::string_view key) const {
    const Key packed = Pack(key);
    const Slot* const first = slots_.data() + Home(packed);
    // At most one slot holds the key: its record is or-ed in under an
    // all-ones mask, which the compiler cannot turn back into a branch.
    // Keys all of one length (the usual index) need no compare of it.
    int record = 0;
    if (mixedSizes_) {
      for (int i = 0; i < window_; ++i) {
        record |= first[i].record & -static_cast<int>(first[i].key.Same(packed));
      }
      return record;
    }
    if (packed.size != size_) return 0;
    // A settled index is seldom wider than 3: a window of a fixed width is
    // compared unrolled.
    switch (window_) {
      case 1:
        return Within<1>(first, packed);
      case 2:
        return Within<2>(first, packed);
      case 3:
        return Within<3>(first, packed);
      case 4:
        return Within<4>(first, packed);
      default:
        for (int i = 0; i < window_; ++i) {
          record |= first[i].record & -static_cast<int>(first[i].key.SameText(packed));
        }
        return record;
    }
  }

 private:
  struct Key {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::size_t size = 0;
    // Without a branch: whether a slot holds the key varies from line to
    // line past guessing.
    bool Same(const Key& other) const {
      return ((low ^ other.low) | (high ^ other.high) | (size ^ other.size)) == 0;
    }
    // The same for keys of one length.
    bool SameText(const Key& other) const { return ((low ^ other.low) | (high ^ other.high)) == 0; }
  };
  static Key Pack(std::string_view key) {
    Key packed;
    packed.size = key.size();
    // The two usual lengths are loaded straight from the text (a name of 15
    // as two overlapping 8-byte pieces), the rest through a padded copy.
    if (key.size() == 15) {
      std::memcpy(&packed.low, key.data(), 8);
      std::memcpy(&packed.high, key.data() + 7, 8);
    } else if (key.size() == 4) {
      std::uint32_t four = 0;
      std::memcpy(&four, key.data(), 4);
      packed.low = four;
    } else {
      char bytes[16] = {};
      std::memcpy(bytes, key.data(), std::min<std::size_t>(key.size(), sizeof bytes));
      std::memcpy(&packed.low, bytes, 8);
      std::memcpy(&packed.high, bytes + 8, 8);
    }
    return packed;
  }
  // Every bit of the key reaches the top bits of the product, which choose
  // the first slot to try (the low bits of the key alone would see only the
  // first characters, alike in many names).
  std::size_t Home(const Key& key) const { return HomeUnder(key, seed_); }
  std::size_t HomeUnder(const Key& key, std::uint64_t seed) const {
    const std::uint64_t h =
        (key.low ^ (key.high * 0xC2B2AE3D27D4EB4FULL) ^ seed) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h >> shift_);
  }
  // The window the keys need under `seed`, laid out in the order of their
  // first slots (no other order needs a narrower one): from the number of
  // keys at each first slot alone, without laying them out.
  int WindowUnder(std::uint64_t seed, const std::vector<Key>& keys,
                  std::vector<std::uint32_t>& counts) const;

  struct Slot {
    Key key;
    int record = 0;  // 0: a free slot
  };
  void Insert(const Key& key, int record);
  template <int kWidth>
  static int Within(const Slot* first, const Key& key) {
    int record = 0;
    for (int i = 0; i < kWidth; ++i) {
      record |= first[i].record & -static_cast<int>(first[i].key.SameText(key));
    }
    return record;
  }

  // Linear probing without wrapping round, so every key stands within
  // `window_` slots of its first; a lookup compares all of them and keeps
  // the one that agrees: a fixed number of compares costs less than the
  // branches that would stop at the first.
  std::vector<Slot> slots_;
  std::size_t capacity_;  // of first slots
  int shift_;             // 64 less the number of bits of a first slot's number
  int window_ = 1;
  std::uint64_t seed_ = 0;
  std::size_t size_ = 0;  // the length of the keys, while they have one
  bool mixedSizes_ = false;
  bool empty_ = true;
};

class PlayerMatcher {
 public:
  PlayerMatcher(const PlayerTable& table, const ImportSettings& settings);

  // The record number (1 to 352) of the matched entry, or 0 for none.
  // Inline: it runs for every line.
  int MatchLine(std::string_view line) const;

 private:
  // The NFL team code (3 characters) and the position letter as one key.
  struct TeamKey {
    TeamKey(std::string_view team, char position) : bytes{team[0], team[1], team[2], position} {}
    std::string_view View() const { return {bytes.data(), bytes.size()}; }
    std::array<char, 4> bytes;
  };
  int TeamEntry(std::string_view team, char position) const;

  bool usaToday_;
  bool teamQuarterback_;
  bool teamKicker_;
  KeyIndex teams_;    // NFL team code (3 characters) and position
  KeyIndex players_;  // USA Today player code (4), else the name's first 15
};

inline int PlayerMatcher::TeamEntry(std::string_view team, char position) const {
  return teams_.Find(TeamKey(team, position).View());
}

inline int PlayerMatcher::MatchLine(std::string_view line) const {
  // The lower of two record numbers, 0 standing for none, without a branch:
  // 0 turns into the largest unsigned number and back.
  int best = 0;
  auto take = [&best](int record) {
    best = static_cast<int>(
        std::min(static_cast<unsigned>(best) - 1u, static_cast<unsigned>(record) - 1u) + 1u);
  };
  // A field cut short by the line's end matches no one.
  constexpr LineField nflTeam = kStatisticsLine.nflTeam;
  static_assert(nflTeam.width == 3, "TeamKey holds 3 characters of team");
  const std::string_view team = Text(line, nflTeam);
  if (team.size() == nflTeam.width) {
    if (IsDefenceLine(line)) take(TeamEntry(team, 'D'));
    if (teamQuarterback_ && IsQuarterbackLine(line)) take(TeamEntry(team, 'Q'));
    if (teamKicker_ && IsKickerLine(line)) take(TeamEntry(team, 'K'));
  }
  if (usaToday_) {
    constexpr LineField code = kUsaTodayLine.playerKey;
    static_assert(code.width == 4, "a blank code is 4 blanks");
    const std::string_view key = Text(line, code);
    if (key.size() == code.width && key != "    ") take(players_.Find(key));
  } else {
    constexpr LineField name = kTarvelLine.playerKey;
    const std::string_view key = Text(line, name);
    if (key.size() == name.width) take(players_.Find(key));
  }
  return best;
}

}  // namespace qrv
