#pragma once
// The league options record (team file record 19) as typed values: every
// field once, read in one place for every program. Texts keep the widths of
// their fields; numeric texts become numbers (fractions kept where the
// scoring tables allow them); switches and choices stay the character the
// record holds, so a program can tell "N" from a blank when it must.

#include <array>
#include <string>

#include "data/teamfile.h"

namespace qrv {

// Performance scoring of one kind: level 1 regular, levels 2-4 bonus 1-3.
struct PerformanceLevel {
  double points = 0;
  double yards = 0;
};
struct PerformanceTable {
  std::array<PerformanceLevel, OptionsRecord::kPerformanceLevels> levels{};
};

// Distance scoring of one kind: a base and ten levels of from, to, points.
// A level whose from-yards is 0 ends the kind's list.
struct DistanceLevel {
  double fromYards = 0;
  double toYards = 0;
  double points = 0;
};
struct DistanceTable {
  double basePoints = 0;
  std::array<DistanceLevel, OptionsRecord::kDistanceLevels> levels{};
};

// The lineup counts, each 0 to 9.
struct LineupCounts {
  int quarterbacks = 0;
  int wideReceivers = 0;
  int runningBacks = 0;
  int tightEnds = 0;
  int kickers = 0;
  int defenses = 0;
  int coaches = 0;
  int potpourri = 0;
  int reserves = 0;
  friend bool operator==(const LineupCounts&, const LineupCounts&) = default;
};

struct LeagueSettings {
  int numberOfTeams = 0;  // 0: the league is not set up
  char divisionsUsed = ' ';
  std::array<std::string, 4> divisionNames;  // 15 characters each
  char scoringMethod = ' ';                  // 1 Basic, 2 Performance, 3 Distance
  char tieBreaker = ' ';                     // 1 Sudden Death, 2, 3 reserve totals
  int regularWeeks = 0;
  LineupCounts lineup;
  int currentWeek = 0;     // the stored value less the week offset
  std::string leagueName;  // 40
  char reserveDetail = ' ';
  char scoreEntry = ' ';
  char flexOption = ' ';
  char sortRoster = ' ';
  std::string transactionAmount;  // 5, "10.00"
  std::string printerDevice;      // 4
  // Ten 3-character code groups each; three blanks for none.
  std::array<std::string, OptionsRecord::kPrinterCodeGroups> printerInitCodes;
  std::array<std::string, OptionsRecord::kPrinterCodeGroups> eightLpiCodes;
  // Passing, receiving, rushing (and kicking for Distance), in table order.
  std::array<PerformanceTable, 3> performance{};
  std::array<DistanceTable, 4> distance{};
  std::array<double, 3> touchdownPoints{};  // Performance: passing, receiving, rushing
  std::array<double, 5> basicPoints{};      // passing, receiving, rushing TD, FG, PAT
  char teamQuarterback = ' ';
  char teamKicker = ' ';
  std::string setupStamp;  // 4
  char numberOfDivisions = ' ';
  char standingsSort = ' ';
  char reservePoints = ' ';
  char suppressDuplicates = ' ';
  char combineYards = ' ';
  char kickerScoring = ' ';
  char importOption = ' ';
  char returnsAsDefense = ' ';
  std::array<double, 5> defensePoints{};   // TD, safety, fumble, interception, sack
  std::array<double, 3> twoPointPoints{};  // passing, rushing, receiving
  // Whether the two small tables were ever filled in: a table whose first
  // value is blank never was, and the programs score it with their usual
  // values (the import) or show those (the utilities), whatever the rest
  // of it holds.
  bool defensePointsSet = false;
  bool twoPointPointsSet = false;

  const PerformanceTable& Performance(ScoringKind k) const { return performance[Index(k)]; }
  const DistanceTable& Distance(ScoringKind k) const { return distance[Index(k)]; }
  double TouchdownPoints(ScoringKind k) const { return touchdownPoints[Index(k)]; }
  static std::size_t Index(ScoringKind k) { return static_cast<std::size_t>(k) - 1; }

  bool HasDivisions() const { return divisionsUsed == 'Y'; }
  bool UsaToday() const { return importOption == 'U'; }
  bool Tarvel() const { return importOption == 'B'; }
  // The lineup rules are in force when any of the eight starter counts is
  // above 0.
  bool LineupRulesInForce() const;
};

// A writable view converts, so ReadLeagueSettings(teamFile.Options()) reads
// the record in the image.
LeagueSettings ReadLeagueSettings(const ConstOptionsRecord& options);

}  // namespace qrv
