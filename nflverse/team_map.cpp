/*
 * Parses the team list into NflverseTeam entries and turns them into a TeamMapping from data codes
 * to the codes written out. ParseTeamList checks each line, and its teams go either to
 * DefaultMapping, which uses the list's own codes, or to LeagueMapping, which pairs them with the
 * entries ReadLeagueNflTable loads from a league's team file. The pairing compares names through
 * Normal and LastWord, so case and punctuation do not count. A malformed line, a list that cannot
 * be opened or an empty NFL table ends in a StatsError.
 */
#include "nflverse/team_map.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "nflverse/stats_error.h"
#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/trimmed.h"

namespace qrv::stats {

namespace {

// Cuts at every separator and trims each part. Empty parts are kept, so "a||b" gives three and an
// empty text gives one; ParseTeamList relies on this to count the fields of a line.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.emplace_back(Trimmed(text.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Names compared without case, points and blanks: "L.A. Rams" is LARAMS.
std::string Normal(std::string_view name) {
  std::string normal;
  for (const char c : name) {
    const char capital = AsciiUpper(c);
    if ((capital >= 'A' && capital <= 'Z') || (capital >= '0' && capital <= '9')) {
      normal += capital;
    }
  }
  return normal;
}

std::string LastWord(std::string_view name) {
  const std::vector<std::string> words = Words(name);
  return words.empty() ? std::string() : Normal(words.back());
}

// Whether one of the texts, made comparable by `normal`, is `wanted`.
bool AnyIs(const std::vector<std::string>& texts, const std::string& wanted,
           std::string (*normal)(std::string_view)) {
  return !wanted.empty() && std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
    return normal(text) == wanted;
  });
}

// A code or name of no letters or digits (an entry of blanks or points)
// matches nothing, not even another such.
bool HasCode(const NflverseTeam& team, const std::string& code) {
  const std::string wanted = Normal(code);
  return !wanted.empty() && (Normal(team.code) == wanted || AnyIs(team.dataCodes, wanted, Normal));
}

bool HasWholeName(const NflverseTeam& team, const std::string& name) {
  const std::string wanted = Normal(name);
  return !wanted.empty() && (Normal(team.name) == wanted || AnyIs(team.otherNames, wanted, Normal));
}

// A one-word other name stands for the last word of a name.
std::string OneWord(std::string_view name) {
  // Several words give an empty string, which AnyIs cannot match because it refuses an empty
  // `wanted`.
  return Words(name).size() == 1 ? Normal(name) : std::string();
}

bool HasNickname(const NflverseTeam& team, const std::string& name) {
  const std::string wanted = LastWord(name);
  return (!wanted.empty() && LastWord(team.name) == wanted) ||
         AnyIs(team.otherNames, wanted, OneWord);
}

// A data code listed under two teams ends up with the code of the team mapped last.
void Map(TeamMapping& mapping, const NflverseTeam& team, const std::string& code) {
  for (const std::string& dataCode : team.dataCodes) mapping.codeOf[dataCode] = code;
}

}  // namespace

std::vector<NflverseTeam> ParseTeamList(std::string_view text, const std::string& path) {
  std::vector<NflverseTeam> teams;
  std::istringstream in{std::string(text)};
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    const std::vector<std::string> fields = Split(content, '|');
    NflverseTeam team;
    // Any other count leaves the team empty, so the check below refuses the line. The other names
    // may be blank, but the bar before them must be there.
    if (fields.size() == 4) {
      team.dataCodes = Words(fields[0]);
      team.code = fields[1];
      team.name = fields[2];
      for (const std::string& name : Split(fields[3], ','))
        if (!name.empty()) team.otherNames.push_back(name);
    }
    if (team.dataCodes.empty() || team.code.empty() || team.code.size() > 4 ||
        team.code.find(' ') != std::string::npos || team.name.empty())
      throw StatsError(path + " line " + std::to_string(lineNumber) +
                       ": not \"data codes | code | name | other names\"");
    teams.push_back(std::move(team));
  }
  return teams;
}

std::vector<NflverseTeam> ReadTeamList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StatsError("cannot open the team list " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseTeamList(text.str(), path);
}

std::string ShippedTeamListPath() {
  // An empty folder leaves the bare file name, looked up in the current directory; adding a slash
  // to it would point at the root instead.
  std::string folder = InstalledDataDirectory();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "nflverse_teams.txt";
}

TeamMapping DefaultMapping(const std::vector<NflverseTeam>& teams) {
  TeamMapping mapping;
  for (const NflverseTeam& team : teams) Map(mapping, team, team.code);
  return mapping;
}

// `unmapped` points into `teams`, so that vector must outlive the mapping and must not be resized
// meanwhile.
TeamMapping LeagueMapping(const std::vector<NflverseTeam>& teams,
                          const std::vector<NflTeam>& league) {
  std::vector<const NflTeam*> entryOf(teams.size(), nullptr);
  std::set<std::size_t> used;
  // Gives each team still without an entry the first free one that matches. A pass covers all
  // teams before the next, looser one starts, so a match by name cannot take an entry that a later
  // team matches by code.
  auto pass = [&](auto matches) {
    for (std::size_t t = 0; t < teams.size(); ++t) {
      if (entryOf[t] != nullptr) continue;
      for (std::size_t e = 0; e < league.size(); ++e) {
        if (used.count(e) == 0 && matches(teams[t], league[e])) {
          entryOf[t] = &league[e];
          used.insert(e);
          break;
        }
      }
    }
  };
  pass([](const NflverseTeam& t, const NflTeam& e) { return HasCode(t, e.code); });
  pass([](const NflverseTeam& t, const NflTeam& e) { return HasWholeName(t, e.name); });
  pass([](const NflverseTeam& t, const NflTeam& e) { return HasNickname(t, e.name); });

  TeamMapping mapping;
  for (std::size_t t = 0; t < teams.size(); ++t) {
    if (entryOf[t] == nullptr)
      mapping.unmapped.push_back(&teams[t]);
    else
      Map(mapping, teams[t], std::string(Trimmed(entryOf[t]->code)));
  }
  return mapping;
}

std::vector<NflTeam> ReadLeagueNflTable(const std::string& folder) {
  const std::string path = ResolveFileName(folder + "/" + kTeamFileName);
  // Opening a missing team file would create one: a typing slip in the
  // folder name must not leave an empty league behind.
  if (!FilePresent(path)) throw StatsError("no league in " + folder + ": " + path + " is missing");
  std::vector<NflTeam> table;
  // A RunError from the team file is turned into a StatsError with its number in the text, so it
  // reaches the caller as the same type as the refusals around it.
  try {
    TeamFile file = OpenTeamFile(path);
    table = LoadNflTable(file);
  } catch (const RunError& failure) {
    throw StatsError("cannot read the NFL table of " + path + ": error " +
                     std::to_string(failure.number()));
  }
  if (table.empty()) throw StatsError("the NFL table of " + path + " is empty");
  return table;
}

}  // namespace qrv::stats
