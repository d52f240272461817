#pragma once
// The NFL teams as the nflverse data codes them, and the code each gets in
// a statistics file: the shipped default, or the league's own NFL table
// (team file records 20-21) matched by code, then by name.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/teamfile.h"

namespace qrv::stats {

struct NflverseTeam {
  std::vector<std::string> dataCodes;  // the current code first
  std::string code;                    // the code without a league
  std::string name;
  std::vector<std::string> otherNames;
};

// The team list: one line a team, "data codes | code | name | other
// names"; "#" lines and blank lines are comments. Throws StatsError naming
// the line of a malformed one.
std::vector<NflverseTeam> ParseTeamList(std::string_view text, const std::string& path);
std::vector<NflverseTeam> ReadTeamList(const std::string& path);
// The list shipped beside the programs.
std::string ShippedTeamListPath();

struct TeamMapping {
  std::map<std::string, std::string> codeOf;  // every data code -> the code written
  std::vector<const NflverseTeam*> unmapped;  // teams without a code
};

TeamMapping DefaultMapping(const std::vector<NflverseTeam>& teams);
// Each entry of the league's table serves one team at most: first the
// entries whose code is one of a team's codes, then those whose whole name
// is one of its names, then those whose last word is its name's last word
// or one of its one-word other names.
TeamMapping LeagueMapping(const std::vector<NflverseTeam>& teams,
                          const std::vector<NflTeam>& league);

// The NFL table of the league in `folder`; throws StatsError when the
// folder holds no team file or its table is empty.
std::vector<NflTeam> ReadLeagueNflTable(const std::string& folder);

}  // namespace qrv::stats
