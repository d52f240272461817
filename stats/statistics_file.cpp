/*
 * Turns the week's sums into the text of the statistics file and the warnings that go with it.
 * Players are looked up in the roster and grouped by game and team; then the defences are walked
 * in their given order, and each sorts its group, writes the player lines and closes with its own
 * line. The defences therefore set the order of the file, and a group is written only when a
 * defence with a mapped code asks for it.
 */
#include "stats/statistics_file.h"

#include <algorithm>
#include <map>
#include <set>

#include "stats/tarvel_lines.h"

namespace qrv::stats {

namespace {

// Positions outside the list share rank 5, so they come after the kickers and are ordered among
// themselves by name.
int PositionRank(std::string_view position) {
  static constexpr std::string_view kOrder[] = {"QB", "RB", "WR", "TE", "K"};
  for (int i = 0; i < 5; ++i)
    if (position == kOrder[i]) return i;
  return 5;
}

struct Entry {
  int rank;
  std::string name;
  std::string id;
  // Points into the week's player list, which must stay unchanged while the groups are in use.
  const PlayerStats* stats;
  std::string position;
};

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

}  // namespace

StatisticsFile ComposeStatisticsFile(const WeekStats& week, const Roster& roster,
                                     const TeamMapping& teams, const FileHeading& heading) {
  StatisticsFile file;
  auto codeOf = [&](const std::string& dataCode) -> const std::string* {
    const auto at = teams.codeOf.find(dataCode);
    return at == teams.codeOf.end() ? nullptr : &at->second;
  };

  AddLine(file.text, kHeadingMark + Describe(heading.choice));
  AddLine(file.text, "; from " + heading.playByPlayName + " and " + heading.rosterName +
                         " (nflverse play-by-play and roster data)");
  std::string games = "; games:";
  for (const Game& game : week.games()) {
    auto shown = [&](const std::string& team) {
      const std::string* code = codeOf(team);
      // A team without a code still shows in the games line, under the data's code with a question
      // mark: LA becomes "LA?".
      return code ? *code : team + "?";
    };
    games += "  " + shown(game.awayTeam) + " at " + shown(game.homeTeam);
  }
  AddLine(file.text, games);
  AddLine(file.text, ";No. Player            Tm  Po Pas Rus Rec  XP   Fum Sk   Scoring");

  // Players by game and team, each group in the order the lines take.
  std::map<std::pair<std::size_t, std::string>, std::vector<Entry>> groups;
  // The set names each id once and in sorted order, however many entries the week holds for it.
  std::set<std::string> unknown;
  for (const PlayerStats& stats : week.players()) {
    const auto known = roster.find(stats.playerId);
    if (known == roster.end()) {
      unknown.insert(stats.playerId);
      continue;
    }
    const RosterPlayer& player = known->second;
    const std::string position = LinePosition(player.position);
    groups[{stats.game, stats.team}].push_back({PositionRank(position),
                                                TarvelName(player.lastName, player.firstName),
                                                stats.playerId, &stats, position});
  }

  int number = 0;
  for (const DefenceStats& defence : week.defences()) {
    const std::string* code = codeOf(defence.team);
    if (code == nullptr) continue;
    // The key is the data's team code, as when the groups were filled, not the mapped one. A team
    // without listed players gets an empty group here, so its defence line is still written.
    std::vector<Entry>& entries = groups[{defence.game, defence.team}];
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      // The id settles equal names, so the order does not depend on how std::sort treats ties.
      return std::tie(a.rank, a.name, a.id) < std::tie(b.rank, b.name, b.id);
    });
    for (const Entry& e : entries) {
      PlayerLine line;
      // Numbers run on through the whole file and do not restart with a team or game.
      line.number = ++number;
      line.name = e.name;
      line.team = *code;
      line.position = e.position;
      line.passing = e.stats->passing;
      line.rushing = e.stats->rushing;
      line.receiving = e.stats->receiving;
      if (e.position == "K") line.extraPoints = e.stats->extraPoints;
      line.codes = e.stats->codes;
      AddLine(file.text, FormatLine(line));
      ++file.playerLines;
    }
    AddLine(file.text, FormatLine(DefenceLine{*code, defence.interceptions, defence.fumbles,
                                              defence.sacks, defence.codes}));
    ++file.defenceLines;
  }

  if (!unknown.empty()) {
    std::string list;
    for (const std::string& id : unknown) list += (list.empty() ? "" : ", ") + id;
    file.warnings.push_back(std::to_string(unknown.size()) + " player" +
                            (unknown.size() > 1 ? "s" : "") + " of the plays " +
                            (unknown.size() > 1 ? "are" : "is") + " not in " + heading.rosterName +
                            " and left out: " + list);
  }
  // The import tells teams apart by the first 3 characters of their codes.
  std::map<std::string, std::set<std::string>> byPrefix;
  // The whole mapping is checked, not just the week's teams. Codes ABCD and ABCE would meet under
  // ABC and give a warning, while two data codes mapped to the same code count once in the set and
  // give none.
  for (const auto& [dataCode, code] : teams.codeOf) byPrefix[code.substr(0, 3)].insert(code);
  for (const auto& [prefix, codes] : byPrefix) {
    if (codes.size() < 2) continue;
    std::string list;
    for (const std::string& code : codes) list += (list.empty() ? "" : " and ") + code;
    file.warnings.push_back(list + " are all written as " + prefix +
                            ": the import cannot tell their defences apart");
  }
  return file;
}

}  // namespace qrv::stats
