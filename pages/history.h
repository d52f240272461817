#pragma once
// The season's history as the pages show it: the rows of QRVSEASN.CSV
// (one a team and closed week) of the league's latest season, the weeks
// before the current one. The close of the week writes the file.

#include <string>
#include <vector>

namespace qrv {

inline constexpr char kSeasonFileName[] = "QRVSEASN.CSV";

struct HistoryRow {
  int season = 0;
  int week = 0;
  int team = 0;
  std::string teamName;  // as the league's files hold it (code page 437)
  int opponent = 0;      // 0: no game
  std::string homeAway;  // "home", "away" or empty
  int starters = 0;
  int reserves = 0;
  int score = 0;
  std::string result;  // W, L, T or empty
  std::string game;    // "regular" or "playoff"
};

// The rows of the file's latest season before `currentWeek`, in the
// file's order; none without the file. Lines that are no row (the header,
// a line cut short, a figure no season reaches) are passed over.
std::vector<HistoryRow> ReadHistory(int currentWeek);

// The same from the file's text.
std::vector<HistoryRow> HistoryOf(const std::string& text, int currentWeek);

}  // namespace qrv
