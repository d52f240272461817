// The NFL team list QRVSTATS reads (the input up to a line "%%") and a
// league's NFL table (the lines after it, "code,name" each, as the team
// file holds them: 4 and 20 characters). A list is refused naming a line
// that is neither blank nor a comment, or read as teams each with data
// codes, a code of 1 to 4 characters without blanks and a name, which
// written out again in the list's form read back the same. The default
// mapping gives every data code a code of a team that has it; the league
// mapping serves each team at most once from an entry of the table, no
// entry twice, and a team whose code only one entry has, and that entry
// no other team's, gets that entry's code.

#include "nflverse/team_map.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "nflverse/stats_error.h"
#include "platform/ascii_case.h"
#include "platform/trimmed.h"

using namespace qrv;
using namespace qrv::stats;

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.push_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

std::string Fixed(std::string_view text, std::size_t width) {
  std::string fixed(text.substr(0, width));
  fixed.resize(width, ' ');
  return fixed;
}

std::vector<NflTeam> LeagueTable(std::string_view text) {
  std::vector<NflTeam> table;
  for (const std::string_view line : Lines(text)) {
    if (table.size() == 40) break;
    const std::size_t comma = std::min(line.find(','), line.size());
    table.push_back({Fixed(line.substr(0, comma), 4),
                     Fixed(line.substr(std::min(comma + 1, line.size())), 20)});
  }
  return table;
}

std::string ListText(const std::vector<NflverseTeam>& teams) {
  std::string text;
  for (const NflverseTeam& team : teams) {
    for (const std::string& code : team.dataCodes) text += code + " ";
    text += "| " + team.code + " | " + team.name + " |";
    for (const std::string& name : team.otherNames) text += " " + name + ",";
    text += "\n";
  }
  return text;
}

bool SameTeams(const std::vector<NflverseTeam>& a, const std::vector<NflverseTeam>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.dataCodes == y.dataCodes && x.code == y.code && x.name == y.name &&
           x.otherNames == y.otherNames;
  });
}

// A code or name as compared: its ASCII letters (as capitals) and digits.
std::string Upper(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  });
  return AsciiUpper(kept);
}

void CheckTeam(const NflverseTeam& team) {
  QRV_CHECK(!team.dataCodes.empty() && !team.name.empty());
  QRV_CHECK(!team.code.empty() && team.code.size() <= 4 &&
            team.code.find(' ') == std::string::npos);
  for (const std::string& code : team.dataCodes) QRV_CHECK(!code.empty());
}

bool CodeMatches(const NflverseTeam& team, const std::string& code) {
  return Upper(team.code) == code ||
         std::any_of(team.dataCodes.begin(), team.dataCodes.end(),
                     [&](const std::string& d) { return Upper(d) == code; });
}

void CheckLeagueMapping(const std::vector<NflverseTeam>& teams,
                        const std::vector<NflTeam>& league) {
  const TeamMapping mapping = LeagueMapping(teams, league);
  std::set<const NflverseTeam*> unmapped(mapping.unmapped.begin(), mapping.unmapped.end());
  QRV_CHECK(unmapped.size() == mapping.unmapped.size());
  std::multiset<std::string> entryCodes;
  for (const NflTeam& entry : league) entryCodes.emplace(Trimmed(entry.code));
  // Only the codes of entries are given, and only to the teams served.
  for (const auto& [dataCode, code] : mapping.codeOf) QRV_CHECK(entryCodes.count(code) > 0);
  std::size_t mapped = 0;
  for (const NflverseTeam& team : teams) {
    const bool served = unmapped.count(&team) == 0;
    mapped += served;
    for (const std::string& code : team.dataCodes) {
      QRV_CHECK(!served || mapping.codeOf.count(code) == 1);
    }
  }
  QRV_CHECK(mapped + unmapped.size() == teams.size());
  QRV_CHECK(mapped <= league.size());

  // A team that only one entry matches by code, an entry that matches no
  // other team, data codes of its own: the entry's code is the team's.
  for (const NflverseTeam& team : teams) {
    std::vector<const NflTeam*> matching;
    for (const NflTeam& entry : league) {
      const std::string code = Upper(entry.code);
      if (!code.empty() && CodeMatches(team, code)) matching.push_back(&entry);
    }
    if (matching.size() != 1) continue;
    const std::string code = Upper(matching.front()->code);
    const auto owners = std::count_if(teams.begin(), teams.end(),
                                      [&](const NflverseTeam& t) { return CodeMatches(t, code); });
    const bool codesOwn =
        std::all_of(team.dataCodes.begin(), team.dataCodes.end(), [&](const std::string& d) {
          return std::count_if(teams.begin(), teams.end(), [&](const NflverseTeam& t) {
                   return std::find(t.dataCodes.begin(), t.dataCodes.end(), d) != t.dataCodes.end();
                 }) == 1;
        });
    if (owners != 1 || !codesOwn) continue;
    QRV_CHECK(unmapped.count(&team) == 0);
    QRV_CHECK(mapping.codeOf.at(team.dataCodes.front()) == Trimmed(matching.front()->code));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const std::size_t split = input.find("\n%%\n");
  const std::string_view listText = input.substr(0, split);
  const std::string_view tableText =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 4);

  std::vector<NflverseTeam> teams;
  try {
    teams = ParseTeamList(listText, "LIST");
  } catch (const StatsError& refused) {
    // The line named is one that says something.
    const std::string message = refused.what();
    QRV_CHECK(message.starts_with("LIST line "));
    const std::size_t number = std::stoul(message.substr(10));
    const std::vector<std::string_view> lines = Lines(listText);
    QRV_CHECK(number >= 1 && number <= lines.size());
    const std::string_view line = Trimmed(lines[number - 1]);
    QRV_CHECK(!line.empty() && line.front() != '#');
    return 0;
  }
  for (const NflverseTeam& team : teams) CheckTeam(team);
  QRV_CHECK(SameTeams(ParseTeamList(ListText(teams), "AGAIN"), teams));

  const TeamMapping defaults = DefaultMapping(teams);
  QRV_CHECK(defaults.unmapped.empty());
  for (const NflverseTeam& team : teams) {
    for (const std::string& code : team.dataCodes) {
      const std::string& given = defaults.codeOf.at(code);
      QRV_CHECK(std::any_of(teams.begin(), teams.end(), [&](const NflverseTeam& t) {
        return t.code == given &&
               std::find(t.dataCodes.begin(), t.dataCodes.end(), code) != t.dataCodes.end();
      }));
    }
  }
  CheckLeagueMapping(teams, LeagueTable(tableText));
  return 0;
}
