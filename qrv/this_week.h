#pragma once
// "Get this week's statistics" of the import list: QRVSTATS fetches the
// season's nflverse files and writes the latest week with a finished game
// into the league folder as the league's statistics file.

#include <string>

namespace qrv {

struct MainProgram;

// Runs QRVSTATS (in the league folder, else beside QRV) for the season of
// today and gives the file it wrote; empty after telling the user why none
// was (no QRVSTATS, or its own message).
std::string GetThisWeeksStatistics(MainProgram& program);

}  // namespace qrv
