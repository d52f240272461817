#include "import/player_matching.h"

#include <algorithm>
#include <cstring>

#include "data/numeric_text.h"
#include "import/statistics_line.h"

namespace qrv {

namespace {

constexpr std::size_t kEntryWidth = 26;
constexpr std::size_t kPosition = 21;    // entry character 22
constexpr std::size_t kNflTeam = 22;     // entry characters 23-26
constexpr std::size_t kPlayerCode = 16;  // entry characters 17-20 (USA Today)

std::string Capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The team code and the position letter as one key.
std::array<char, 4> TeamKey(std::string_view team3, char position) {
  return {team3[0], team3[1], team3[2], position};
}
std::string_view View(const std::array<char, 4>& key) { return {key.data(), key.size()}; }

}  // namespace

KeyIndex::KeyIndex(std::size_t expected) {
  std::size_t capacity = 16;
  while (capacity < 2 * expected) capacity *= 2;
  slots_.resize(capacity);
  mask_ = capacity - 1;
  shift_ = 64;
  for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
}

KeyIndex::Key KeyIndex::Pack(std::string_view key) {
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

void KeyIndex::Add(std::string_view key, int record) {
  const Key packed = Pack(key);
  for (std::size_t i = Home(packed);; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.record == 0) {
      slot = {packed, record};
      return;
    }
    if (slot.key == packed) return;  // the earlier record keeps the key
  }
}

int KeyIndex::Find(std::string_view key) const {
  const Key packed = Pack(key);
  for (std::size_t i = Home(packed);; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.record == 0) return 0;
    if (slot.key == packed) return slot.record;
  }
}

std::string MatchName(std::string_view rosterName) {
  const std::string name = LeftAligned(rosterName, 20);
  const std::size_t comma = name.find(',');
  if (comma != std::string::npos) {
    const std::size_t p = comma + 1;  // 1-based place of the comma
    // The rest after the comma, without the one blank that usually follows.
    const std::size_t keep = (p < name.size() && name[p] == ' ') ? 19 - p : 20 - p;
    const std::string joined = name.substr(0, p) + name.substr(name.size() - keep);
    return Capitals(joined.substr(0, 15));
  }
  const std::size_t end = name.find_last_not_of(' ');
  const std::string stripped = end == std::string::npos ? "" : name.substr(0, end + 1);
  const std::size_t blank = stripped.rfind(' ');
  if (blank == std::string::npos) return Capitals(name.substr(0, 15));
  return LeftAligned(Capitals(stripped.substr(blank + 1) + "," + stripped.substr(0, blank)), 15);
}

void AdjustPlayerTable(PlayerTable& table, const ImportSettings& settings) {
  for (PlayerEntry& player : table) {
    std::string& entry = player.identity;
    entry.resize(kEntryWidth, ' ');
    if (settings.league.Tarvel()) {
      entry.replace(0, 20, MatchName(std::string_view(entry).substr(0, 20)) + "     ");
    } else if (settings.league.UsaToday()) {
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
    if (shared) teams_.Add(View(TeamKey(view.substr(kNflTeam, 3), position)), record);
    players_.Add(usaToday_ ? view.substr(kPlayerCode, 4) : view.substr(0, 15), record);
  }
}

int PlayerMatcher::TeamEntry(std::string_view team, char position) const {
  return teams_.Find(View(TeamKey(team, position)));
}

int PlayerMatcher::MatchLine(std::string_view line) const {
  int best = 0;
  auto take = [&best](int record) {
    if (record != 0 && (best == 0 || record < best)) best = record;
  };
  const std::string_view team = Columns(line, 24, 26);
  if (team.size() == 3) {
    if (IsDefenceLine(line)) take(TeamEntry(team, 'D'));
    if (teamQuarterback_ && IsQuarterbackLine(line)) take(TeamEntry(team, 'Q'));
    if (teamKicker_ && IsKickerLine(line)) take(TeamEntry(team, 'K'));
  }
  if (usaToday_) {
    const std::string_view code = Columns(line, 1, 4);
    if (code.size() == 4 && code != "    ") take(players_.Find(code));
  } else {
    const std::string_view name = Columns(line, 6, 20);
    if (name.size() == 15) take(players_.Find(name));
  }
  return best;
}

}  // namespace qrv
