#pragma once
// The hand-written nflverse files of the stats tests (data/): two games of
// 2025 week 5 (BUF at NE, DAL at NYJ), a play of week 4 and one of the
// playoffs, and the roster of the players in them.

#include <filesystem>
#include <string>
#include <vector>

#include "stats/stats_run.h"

namespace qrv::stats::test {

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}
inline std::string PlayByPlay() { return FixturePath("play_by_play_2025.csv").string(); }
inline std::string RosterFile() { return FixturePath("roster_2025.csv").string(); }
inline std::string TeamList() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" /
          "nflverse_teams.txt")
      .string();
}

// The week's command line, with more arguments after it.
inline std::vector<std::string> WeekArgs(std::vector<std::string> more = {},
                                         const std::string& week = "5") {
  std::vector<std::string> args = {"--season",   "2025",     "--week",     week,      "--pbp",
                                   PlayByPlay(), "--roster", RosterFile(), "--teams", TeamList()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace qrv::stats::test
