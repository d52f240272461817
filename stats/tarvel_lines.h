#pragma once
// The lines of a statistics file in the Tarvel layout, written by the
// columns QRVIMPRT reads them by (data/statistics_layout.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nflverse/player_name.h"

namespace qrv::stats {

// A scoring code as written: the letter and its qualifier, always three
// characters, since the import takes the two after a letter as its
// qualifier whatever they are ("K  ", "T05", "G38", "XT ").
std::string ScoringCode(char letter, std::string_view qualifier = "");
std::string ScoringCode(char letter, int yards);

struct PlayerLine {
  int number = 0;        // 1-9999; the import does not read it in a Tarvel line
  std::string name;      // TarvelName
  std::string team;      // the league's NFL team code; the first 3 are written
  std::string position;  // LinePosition
  int passing = 0;
  int rushing = 0;
  int receiving = 0;
  std::optional<int> extraPoints;  // kickers only
  std::vector<std::string> codes;
};

struct DefenceLine {
  std::string team;
  int interceptions = 0;
  int fumbles = 0;
  int sacks = 0;
  std::vector<std::string> codes;
};

// The line without its line end and without trailing blanks. Numbers that
// do not fit their columns are held at the widest they can show.
std::string FormatLine(const PlayerLine& line);
std::string FormatLine(const DefenceLine& line);

}  // namespace qrv::stats
