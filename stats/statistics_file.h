#pragma once
// The week's statistics file in the Tarvel layout: a few ";" lines saying
// what it holds, then for every game the home team's players and its
// defence, then the visitors', each team's players by position (QB, RB,
// WR, TE, K, the rest) and name. Lines end in CR LF.

#include <string>
#include <vector>

#include "stats/play_by_play.h"
#include "nflverse/roster_file.h"
#include "nflverse/team_map.h"

namespace qrv::stats {

struct FileHeading {
  WeekChoice choice;
  std::string playByPlayName;  // the input files as the commissioner named them
  std::string rosterName;
};

struct StatisticsFile {
  std::string text;
  int playerLines = 0;
  int defenceLines = 0;
  std::vector<std::string> warnings;  // players left out, codes the import cannot tell apart
};

// The first line of every file QRVSTATS writes begins so.
inline constexpr char kHeadingMark[] = "; QRVSTATS NFL ";

// Teams without a code in `teams`, and players without a roster entry, are
// left out (and named in the warnings).
StatisticsFile ComposeStatisticsFile(const WeekStats& week, const Roster& roster,
                                     const TeamMapping& teams, const FileHeading& heading);

}  // namespace qrv::stats
