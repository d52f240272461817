#pragma once
// QRVSTATS from its command line to the written file: the options, the
// files read in turn (team list, league table, roster, play-by-play), the
// composed file written whole, and the messages on standard error.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "stats/play_by_play.h"

namespace qrv::stats {

inline constexpr int kExitWritten = 0;
inline constexpr int kExitNotWritten = 1;
inline constexpr int kExitUsage = 2;

struct StatsOptions {
  WeekChoice choice;  // week 0: not given
  std::string playByPlay;
  std::string roster;
  std::string output;    // empty: WEEKn.TXT in the league folder, or here
  std::string league;    // the league folder, or empty
  std::string teamList;  // empty: the shipped list
  bool fetch = false;    // the files not named are fetched into the cache
  bool help = false;
};

// The options of the command line (without the program name); nullopt
// after writing what is wrong to `err`.
std::optional<StatsOptions> ParseCommandLine(const std::vector<std::string>& args,
                                             std::ostream& err);

std::string UsageText();

// The file the options write.
std::string OutputPath(const StatsOptions& options);

// The whole run; returns the exit status. `terminal` says that standard
// error is a terminal, where a large file shows a progress line.
int RunStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             bool terminal = false);

}  // namespace qrv::stats
