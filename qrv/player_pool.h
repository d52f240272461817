#pragma once
// The NFL player pool: the players of the nflverse weekly roster (the file
// QRVSTATS reads) as a roster slot takes them, and the defences and coaches
// of the league's NFL table, searched by part of a name.

#include <string>
#include <string_view>
#include <vector>

#include "data/league_files.h"
#include "data/teamfile.h"

namespace qrv {

struct PoolPlayer {
  std::string name;      // the slot's 20 characters, as the import matches him
  char position = ' ';   // the slot's letter
  std::string nflTeam;   // the league's code; empty when its table lacks his team
  std::string dataTeam;  // the nflverse code of his team (empty for the table's entries)
  std::string key;       // the name in capitals, which the search reads
};

struct PlayerPool {
  std::vector<PoolPlayer> players;  // by name
};

// The defence ("Vikings Defense", D) and the coach ("Vikings Coach", C) of
// every entry of the league's NFL table, named after the last word of the
// entry's name.
std::vector<PoolPlayer> TableEntries(const std::vector<NflTeam>& nflTable);

// The players of the roster file who play a position a slot can hold, each
// with his row of `week` (as QRVSTATS chooses it), his team mapped through
// the league's table as QRVSTATS maps it, and the table's entries. Throws
// stats::StatsError with the reason when the file or the shipped team list
// cannot be read.
PlayerPool LoadPlayerPool(const std::string& rosterPath, const std::vector<NflTeam>& nflTable,
                          int week);

// A line of the pool's list: name, position, NFL team (the nflverse code
// and "?" for a team the league's table lacks).
std::string PoolLine(const PoolPlayer& player);

// The search as the commissioner types: each key extends or shortens the
// query, and a query that extends the last one looks only among the last
// one's matches.
class PoolSearch {
 public:
  explicit PoolSearch(const PlayerPool& pool);
  // The places in the pool of the players whose name holds `query` (blind
  // to case), in the pool's order; every player for an empty query.
  const std::vector<std::size_t>& Find(std::string_view query);

 private:
  const PlayerPool& pool_;
  std::string query_;
  std::vector<std::size_t> matches_;
};

// The roster file's path, asked once and kept in the league folder
// (kPoolPathFileName). The path kept, or empty.
std::string RememberedRosterPath();
// Keeps the path (the file written whole); throws RunError on failure.
void RememberRosterPath(const std::string& path);

}  // namespace qrv
