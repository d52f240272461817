// Statistics lines matched against a week file's player table. The matcher
// looks lines up in hashed indexes; it must name the record a walk of the
// table from the start reaches first, for any table and any line. The key
// index under it must keep the first record of every key, and the match
// names of the Tarvel service keep their fixed form.

#include "import/player_matching.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/week_file.h"
#include "fuzz/fuzz_support.h"
#include "import/import_settings.h"
#include "import/statistics_line.h"
#include "platform/numeric_text.h"

using namespace qrv;

namespace {

// The rule as the import states it: the first entry (up to the first
// unused one, coaches left out) whose shared team entry the line names, or
// whose player code (USA Today) or name the line carries.
int WalkTable(const PlayerTable& table, const ImportSettings& s, std::string_view line) {
  const std::string_view team = Columns(line, 24, 26);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string entry = LeftAligned(table[i].identity, 26);
    if (entry[0] == ' ') break;
    const char position = entry[21];
    if (position == 'C') continue;
    const bool sameTeam = team.size() == 3 && entry.substr(22, 3) == team;
    if (sameTeam && ((position == 'D' && IsDefenceLine(line)) ||
                     (position == 'Q' && s.teamQuarterback && IsQuarterbackLine(line)) ||
                     (position == 'K' && s.teamKicker && IsKickerLine(line)))) {
      return static_cast<int>(i) + 1;
    }
    if (s.league.UsaToday()) {
      const std::string_view code = Columns(line, 1, 4);
      if (code.size() == 4 && code != "    " && entry.substr(16, 4) == code) {
        return static_cast<int>(i) + 1;
      }
    } else {
      const std::string_view name = Columns(line, 6, 20);
      if (name.size() == 15 && entry.substr(0, 15) == name) return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

void CheckKeyIndex(FuzzedDataProvider& input) {
  const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 40);
  KeyIndex index(count);
  std::map<std::string, int> first;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count; ++i) {
    // Short keys so that the same key comes again often.
    std::string key = input.ConsumeRandomLengthString(16);
    if (input.ConsumeBool() && !keys.empty()) key = keys[i % keys.size()];
    const int record = static_cast<int>(i) + 1;
    index.Add(key, record);
    first.emplace(key, record);
    keys.push_back(key);
  }
  for (const auto& [key, record] : first) QRV_CHECK(index.Find(key) == record);
  for (int i = 0; i < 4; ++i) {
    const std::string other = input.ConsumeRandomLengthString(16);
    const auto found = first.find(other);
    QRV_CHECK(index.Find(other) == (found == first.end() ? 0 : found->second));
  }
}

void CheckMatchName(std::string_view name) {
  const std::string match = MatchName(name);
  QRV_CHECK(match.size() == 15);
  for (const char c : match) QRV_CHECK(!(c >= 'a' && c <= 'z'));
  // Spelt either way round, one name gives one match name.
  const std::string padded = LeftAligned(name, 20);
  if (padded.find(',') == std::string::npos && padded.find('\0') == std::string::npos) {
    const std::size_t end = padded.find_last_not_of(' ');
    const std::size_t blank = end == std::string::npos ? end : padded.rfind(' ', end);
    if (blank != std::string::npos && padded.find_first_not_of(' ') < blank &&
        padded.find(' ') == blank) {
      const std::string first = padded.substr(0, blank);
      const std::string last = padded.substr(blank + 1, end - blank);
      const std::string turned = last + ", " + first;
      if (turned.size() <= 20) QRV_CHECK(MatchName(turned) == match);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ImportSettings settings;
  settings.league.importOption = "NBU"[input.ConsumeIntegralInRange(0, 2)];
  settings.teamQuarterback = input.ConsumeBool();
  settings.teamKicker = input.ConsumeBool();

  CheckKeyIndex(input);

  // Table entries drawn from a few names, teams and positions, so that
  // lines and entries meet and entries share their keys.
  static constexpr const char* kNames[] = {"SMITH,JOE      ", "Joe Smith      ",
                                           "DEFENSE        ", "ALLEN,JOSH     "};
  static constexpr const char* kTeams[] = {"BUF ", "KC  ", "LARD", "RAI "};
  PlayerTable table(input.ConsumeIntegralInRange<std::size_t>(0, 24));
  for (PlayerEntry& entry : table) {
    if (input.ConsumeBool()) {
      entry.identity = input.ConsumeRandomLengthString(28);
    } else {
      std::string identity = kNames[input.ConsumeIntegralInRange(0, 3)];
      identity += input.ConsumeBytesAsString(5);
      identity.resize(20, ' ');
      identity += "sr "[input.ConsumeIntegralInRange(0, 2)];
      identity += "QRWTKDC"[input.ConsumeIntegralInRange(0, 6)];
      identity += kTeams[input.ConsumeIntegralInRange(0, 3)];
      entry.identity = identity;
    }
    CheckMatchName(std::string_view(entry.identity).substr(0, std::min<std::size_t>(20, entry.identity.size())));
  }
  AdjustPlayerTable(table, settings);
  for (const PlayerEntry& entry : table) QRV_CHECK(entry.identity.size() == 26);
  const PlayerMatcher matcher(table, settings);

  const std::string text = input.ConsumeRemainingBytesAsString();
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const int record = matcher.MatchLine(line);
    QRV_CHECK(record >= 0 && record <= static_cast<int>(table.size()));
    QRV_CHECK(record == WalkTable(table, settings, line));
  }
  return 0;
}
