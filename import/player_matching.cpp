/*
 * Builds two hash indexes from the player table, in which a statistics line can be looked up.
 * AdjustPlayerTable first rewrites the entries into the service's spelling, with MatchName for
 * Tarvel. The PlayerMatcher constructor then walks them from the first record up, adds their keys
 * to a team index and a player index, and settles both. Find compares window_ slots from a key's
 * first slot, so Insert and Settle must keep window_, seed_ and the slots in step.
 */
#include "import/player_matching.h"

#include <algorithm>
#include <cstring>

#include "import/statistics_line.h"
#include "platform/ascii_case.h"
#include "platform/numeric_text.h"

namespace qrv {

namespace {

constexpr std::size_t kEntryWidth = 26;
constexpr std::size_t kPosition = 21;    // entry character 22
constexpr std::size_t kNflTeam = 22;     // entry characters 23-26
constexpr std::size_t kPlayerCode = 16;  // entry characters 17-20 (USA Today)

}  // namespace

KeyIndex::KeyIndex(std::size_t expected) {
  // A quarter full: the window stays short.
  std::size_t capacity = 16;
  while (capacity < 4 * expected) capacity *= 2;
  slots_.resize(capacity);
  capacity_ = capacity;
  // The shift leaves the top log2(capacity) bits of the 64-bit product: 352 expected keys give
  // 2048 first slots, 11 bits and a shift of 53. Starting at 16 slots keeps it at 60 or less; a
  // shift by 64 would be undefined.
  shift_ = 64;
  for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
}

void KeyIndex::Add(std::string_view key, int record) {
  if (Find(key) != 0) return;  // the earlier record keeps the key
  Insert(Pack(key), record);
}

// Expects a key not yet present and a record other than 0, since 0 marks a free slot.
void KeyIndex::Insert(const Key& key, int record) {
  mixedSizes_ |= !empty_ && key.size != size_;
  size_ = key.size;
  empty_ = false;
  const std::size_t home = Home(key);
  std::size_t i = home;
  while (i < slots_.size() && slots_[i].record != 0) ++i;
  if (i == slots_.size()) slots_.resize(i + 1);
  slots_[i] = {key, record};
  window_ = std::max(window_, static_cast<int>(i - home) + 1);
  // A window from any first slot stays inside the slots.
  const std::size_t reach = capacity_ + static_cast<std::size_t>(window_) - 1;
  if (slots_.size() < reach) slots_.resize(reach);
}

int KeyIndex::WindowUnder(std::uint64_t seed, const std::vector<Key>& keys,
                          std::vector<std::uint32_t>& counts) const {
  counts.assign(capacity_, 0);
  for (const Key& key : keys) ++counts[HomeUnder(key, seed)];
  int window = 1;
  std::size_t next = 0;  // the first slot after those taken
  for (std::size_t home = 0; home < capacity_; ++home) {
    if (counts[home] == 0) continue;
    // Keys with first slots 5, 5 and 6 fill slots 5, 6 and 7: next becomes 7, then 8, and the
    // window is 2 both times.
    next = std::max(next, home) + counts[home];
    window = std::max(window, static_cast<int>(next - home));
  }
  return window;
}

void KeyIndex::Settle() {
  // Two slots to compare is as near as a quarter-full table usually gets.
  constexpr int kNear = 2;
  std::vector<Key> keys;
  std::vector<int> records;
  for (const Slot& slot : slots_) {
    if (slot.record == 0) continue;
    keys.push_back(slot.key);
    records.push_back(slot.record);
  }
  std::uint64_t bestSeed = seed_;
  int best = window_;
  std::vector<std::uint32_t> counts;
  // n = 0 tries seed 0 again: the sorted layout may need a narrower window than the order in which
  // the keys were added.
  for (std::uint64_t n = 0; n <= 32 && best > kNear; ++n) {
    const std::uint64_t seed = n * 0xD6E8FEB86659FD93ULL;
    const int window = WindowUnder(seed, keys, counts);
    if (window < best) {
      best = window;
      bestSeed = seed;
    }
  }
  if (best == window_) return;
  // Put in in the order of their first slots, they take the window counted.
  std::vector<std::size_t> order(keys.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return HomeUnder(keys[x], bestSeed) < HomeUnder(keys[y], bestSeed);
  });
  slots_.assign(capacity_, Slot{});
  // Insert places keys by seed_ and only ever widens window_, so both are set before the keys go
  // back in.
  window_ = 1;
  seed_ = bestSeed;
  for (const std::size_t i : order) Insert(keys[i], records[i]);
}

std::string MatchName(std::string_view rosterName) {
  const std::string name = LeftAligned(rosterName, 20);
  const std::size_t comma = name.find(',');
  if (comma != std::string::npos) {
    const std::size_t p = comma + 1;  // 1-based place of the comma
    // The rest after the comma, without the one blank that usually follows.
    const std::size_t keep = (p < name.size() && name[p] == ' ') ? 19 - p : 20 - p;
    const std::string joined = name.substr(0, p) + name.substr(name.size() - keep);
    return AsciiUpper(joined.substr(0, 15));
  }
  // Trailing blanks go first, or rfind would stop in the padding. "Joe Van Dyke" becomes "DYKE,JOE
  // VAN"; a single word is only put in capitals, and an all-blank name stays blank.
  const std::size_t end = name.find_last_not_of(' ');
  const std::string stripped = end == std::string::npos ? "" : name.substr(0, end + 1);
  const std::size_t blank = stripped.rfind(' ');
  if (blank == std::string::npos) return AsciiUpper(name.substr(0, 15));
  return LeftAligned(AsciiUpper(stripped.substr(blank + 1) + "," + stripped.substr(0, blank)), 15);
}

void AdjustPlayerTable(PlayerTable& table, const ImportSettings& settings) {
  for (PlayerEntry& player : table) {
    std::string& entry = player.identity;
    entry.resize(kEntryWidth, ' ');
    if (settings.league.Tarvel()) {
      entry.replace(0, 20, MatchName(std::string_view(entry).substr(0, 20)) + "     ");
    } else if (settings.league.UsaToday()) {
      // Team keys hold three characters, so LARD and LARM would both become "LAR"; the new codes
      // keep the two teams apart.
      const std::string_view team = std::string_view(entry).substr(kNflTeam, 4);
      if (team == "LARD")
        entry.replace(kNflTeam, 4, "RAI ");
      else if (team == "LARM")
        entry.replace(kNflTeam, 4, "RAM ");
    }
  }
}

PlayerMatcher::PlayerMatcher(const PlayerTable& table, const ImportSettings& settings)
    : usaToday_(settings.league.UsaToday()),
      teamQuarterback_(settings.teamQuarterback),
      teamKicker_(settings.teamKicker),
      teams_(table.size()),
      players_(table.size()) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string entry = LeftAligned(table[i].identity, static_cast<int>(kEntryWidth));
    if (entry.front() == ' ') break;  // the first unused entry ends the table
    const char position = entry[kPosition];
    if (position == 'C') continue;  // coaches receive no imported scores
    const int record = static_cast<int>(i + 1);
    const bool shared = position == 'D' || (position == 'Q' && teamQuarterback_) ||
                        (position == 'K' && teamKicker_);
    const std::string_view view = entry;
    if (shared) {
      const TeamKey key(view.substr(kNflTeam, 3), position);
      teams_.Add(key.View(), record);
    }
    // Shared entries are added here too, so they can also be matched by code or name. The keys are
    // all 4 or all 15 characters long, which spares Find the compare of lengths.
    players_.Add(usaToday_ ? view.substr(kPlayerCode, 4) : view.substr(0, 15), record);
  }
  teams_.Settle();
  players_.Settle();
}

}  // namespace qrv
