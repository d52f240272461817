#include "import/player_matching.h"

#include <algorithm>

#include "data/numeric_text.h"
#include "import/statistics_line.h"

namespace qrv {

namespace {

constexpr std::size_t kEntryWidth = 26;
constexpr std::size_t kPosition = 21;  // entry character 22
constexpr std::size_t kNflTeam = 22;   // entry characters 23-26
constexpr std::size_t kPlayerCode = 16;  // entry characters 17-20 (USA Today)

std::string Capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::uint32_t Key4(std::string_view fourChars) {
  std::uint32_t key = 0;
  for (char c : fourChars) key = (key << 8) | static_cast<unsigned char>(c);
  return key;
}

std::uint32_t TeamKey(std::string_view team3, char position) {
  return (Key4(team3) << 8) | static_cast<unsigned char>(position);
}

}  // namespace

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
    if (settings.Tarvel()) {
      entry.replace(0, 20, MatchName(std::string_view(entry).substr(0, 20)) + "     ");
    } else if (settings.UsaToday()) {
      const std::string_view team = std::string_view(entry).substr(kNflTeam, 4);
      if (team == "LARD") entry.replace(kNflTeam, 4, "RAI ");
      else if (team == "LARM") entry.replace(kNflTeam, 4, "RAM ");
    }
  }
}

PlayerMatcher::PlayerMatcher(const PlayerTable& table, const ImportSettings& settings)
    : usaToday_(settings.UsaToday()),
      teamQuarterback_(settings.teamQuarterback),
      teamKicker_(settings.teamKicker) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string entry = LeftAligned(table[i].identity, static_cast<int>(kEntryWidth));
    if (entry.front() == ' ') break;  // the first unused entry ends the table
    const char position = entry[kPosition];
    if (position == 'C') continue;  // coaches receive no imported scores
    const int record = static_cast<int>(i + 1);
    const bool shared = position == 'D' || (position == 'Q' && teamQuarterback_) ||
                        (position == 'K' && teamKicker_);
    if (shared) teams_.try_emplace(TeamKey(std::string_view(entry).substr(kNflTeam, 3), position), record);
    if (usaToday_) {
      codes_.try_emplace(Key4(std::string_view(entry).substr(kPlayerCode, 4)), record);
    } else {
      names_.try_emplace(entry.substr(0, 15), record);
    }
  }
}

int PlayerMatcher::TeamEntry(std::string_view team, char position) const {
  const auto it = teams_.find(TeamKey(team, position));
  return it == teams_.end() ? 0 : it->second;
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
    if (code.size() == 4 && code != "    ") {
      const auto it = codes_.find(Key4(code));
      if (it != codes_.end()) take(it->second);
    }
  } else {
    const std::string_view name = Columns(line, 6, 20);
    if (name.size() == 15) {
      const auto it = names_.find(name);
      if (it != names_.end()) take(it->second);
    }
  }
  return best;
}

}  // namespace qrv
