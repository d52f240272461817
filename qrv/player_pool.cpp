/*
 * Builds the pool from two sources and searches it by part of a name. The league's NFL table gives
 * defences and coaches and the roster file gives players, and both pass through MakeEntry so that
 * their names and search keys have the same form. PoolSearch keeps indexes into the sorted vector
 * and a reference to the pool, so the pool must outlive the search and keep its order meanwhile.
 * The chosen roster path is kept apart from this, as one line in a file.
 */
#include "qrv/player_pool.h"

#include <algorithm>
#include <fstream>
#include <tuple>

#include "nflverse/player_name.h"
#include "nflverse/roster_file.h"
#include "nflverse/team_map.h"
#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/replace_file.h"

namespace qrv {

namespace {

std::string LastWord(const std::string& name) {
  const std::string trimmed = WithoutTrailingBlanks(name);
  const auto blank = trimmed.find_last_of(' ');
  return blank == std::string::npos ? trimmed : trimmed.substr(blank + 1);
}

// The key is taken from the name after it is cut to 20 characters, so a search can't match letters
// the slot would not hold. It is also built before the return moves the name away.
PoolPlayer MakeEntry(std::string name, char position, std::string nflTeam, std::string dataTeam) {
  name.resize(20, ' ');
  std::string key = AsciiUpper(WithoutTrailingBlanks(name));
  return {std::move(name), position, std::move(nflTeam), std::move(dataTeam), std::move(key)};
}

}  // namespace

std::vector<PoolPlayer> TableEntries(const std::vector<NflTeam>& nflTable) {
  std::vector<PoolPlayer> entries;
  for (const NflTeam& team : nflTable) {
    const std::string code = WithoutTrailingBlanks(team.code);
    const std::string nickname = LastWord(team.name);
    // A blank row of the table would otherwise give an entry with no team or no nickname.
    if (code.empty() || nickname.empty()) continue;
    entries.push_back(MakeEntry(nickname + " Defense", 'D', code, {}));
    entries.push_back(MakeEntry(nickname + " Coach", 'C', code, {}));
  }
  return entries;
}

PlayerPool LoadPlayerPool(const std::string& rosterPath, const std::vector<NflTeam>& nflTable,
                          int week) {
  const stats::TeamMapping mapping =
      stats::LeagueMapping(stats::ReadTeamList(stats::ShippedTeamListPath()), nflTable);
  const stats::Roster roster = stats::ReadRoster(rosterPath, week, true);
  PlayerPool pool;
  pool.players = TableEntries(nflTable);
  for (const auto& [id, player] : roster) {
    const char position = stats::SlotPosition(player.position);
    // A blank means that no slot takes this position.
    if (position == ' ') continue;
    const auto code = mapping.codeOf.find(player.team);
    pool.players.push_back(MakeEntry(stats::RosterName(player.lastName, player.firstName), position,
                                     code == mapping.codeOf.end() ? "" : code->second,
                                     player.team));
  }
  // Players of the same name are ordered by team, then position.
  std::sort(pool.players.begin(), pool.players.end(), [](const PoolPlayer& a, const PoolPlayer& b) {
    return std::tie(a.key, a.nflTeam, a.position) < std::tie(b.key, b.nflTeam, b.position);
  });
  return pool;
}

std::string PoolLine(const PoolPlayer& player) {
  // The team is four wide: "MIN" becomes "MIN ", an unmapped "MIN" becomes "MIN?".
  std::string team = player.nflTeam.empty() ? player.dataTeam + "?" : player.nflTeam;
  team.resize(4, ' ');
  return player.name + "  " + player.position + "  " + team;
}

PoolSearch::PoolSearch(const PlayerPool& pool) : pool_(pool), matches_(pool.players.size()) {
  for (std::size_t i = 0; i < matches_.size(); ++i) matches_[i] = i;
}

const std::vector<std::size_t>& PoolSearch::Find(std::string_view query) {
  const std::string wanted = AsciiUpper(query);
  std::vector<std::size_t> found;
  auto test = [&](std::size_t i) {
    if (pool_.players[i].key.find(wanted) != std::string::npos) found.push_back(i);
  };
  // A name holding "SMIT" also holds "SMI", so narrowing the last matches loses nothing. Going
  // back from "SMI" to "SM" fails this test and scans the whole pool.
  if (wanted.starts_with(query_)) {
    for (const std::size_t i : matches_) test(i);
  } else {
    for (std::size_t i = 0; i < pool_.players.size(); ++i) test(i);
  }
  query_ = wanted;
  matches_ = std::move(found);
  return matches_;
}

std::string RememberedRosterPath() {
  if (!FilePresent(kPoolPathFileName)) return {};
  std::ifstream in(ResolveFileName(kPoolPathFileName), std::ios::binary);
  std::string path;
  std::getline(in, path);
  // Binary reading leaves the carriage return that RememberRosterPath writes.
  if (!path.empty() && path.back() == '\r') path.pop_back();
  return path;
}

void RememberRosterPath(const std::string& path) {
  ReplaceFileWith(kPoolPathFileName, path + "\r\n");
}

}  // namespace qrv
