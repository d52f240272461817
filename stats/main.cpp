// QRVSTATS: one NFL week of the nflverse play-by-play data as a Tarvel
// statistics file for QRVIMPRT.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "stats/stats_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qrv::stats::RunStats(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
