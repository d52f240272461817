#pragma once
// The column layout of a statistics file's lines, as the two services
// write them: QRVSTATS writes its lines by it and QRVIMPRT reads them by it.

#include <cstddef>
#include <string_view>

namespace qrv {

// A field of a statistics line: its first column, counted from 1 as the
// services' layout tables count, and its width; kToLineEnd runs it to the
// line's end.
struct LineField {
  static constexpr int kToLineEnd = 0;
  int column;
  int width;
  constexpr std::size_t offset() const { return static_cast<std::size_t>(column - 1); }
  // Where the field ends, 0-based: a line at least this long holds it whole.
  constexpr std::size_t end() const { return offset() + static_cast<std::size_t>(width); }
};

// The columns of a statistics line. The two services write the same ones;
// they differ in the field a line's player is matched by (ServiceLayout).
struct StatisticsLayout {
  LineField playerCode;        // the service's player number
  LineField playerName;        // Tarvel: the match name, "LAST,FIRST" in capitals
  LineField defence;           // kDefenceMark on a team-defence line
  LineField nflTeam;           // the NFL team code
  LineField position;          // "QB" a quarterback; "K" in its first column a kicker
  LineField passingYards;      //
  LineField rushingYards;      //
  LineField receivingYards;    //
  LineField extraPoints;       // a kicker line
  LineField interceptions;     // a defence line
  LineField fumbleRecoveries;  // a defence line
  LineField sacks;             // a defence line
  LineField scoringCodes;      // read in capitals
};
// clang-format off
inline constexpr StatisticsLayout kStatisticsLine{
    //                   column  width
    .playerCode       = { 1,  4},
    .playerName       = { 6, 15},
    .defence          = { 6,  8},
    .nflTeam          = {24,  3},
    .position         = {28,  2},
    .passingYards     = {31,  3},
    .rushingYards     = {35,  3},
    .receivingYards   = {39,  3},
    .extraPoints      = {45,  1},
    .interceptions    = {45,  1},
    .fumbleRecoveries = {50,  2},
    .sacks            = {53,  2},
    .scoringCodes     = {58, LineField::kToLineEnd},
};
// clang-format on

// What a team-defence line holds in its `defence` columns.
inline constexpr std::string_view kDefenceMark = "DEFENSE ";
static_assert(kDefenceMark.size() == static_cast<std::size_t>(kStatisticsLine.defence.width));

}  // namespace qrv
