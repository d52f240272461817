#pragma once
// The league settings the import works with, read once from the league
// options record and held for the whole run.

#include <array>

#include "data/teamfile.h"

namespace qrv {

struct PerformanceKind {
  int regularPoints = 0;  // whole numbers, rounded once when read
  int regularYards = 0;
  std::array<double, 3> bonusPoints{};  // bonus levels 1 to 3, fractions kept
  std::array<double, 3> bonusYards{};
};

struct DistanceLevel {
  double fromYards = 0;
  double toYards = 0;
  double points = 0;
};

struct DistanceKind {
  double basePoints = 0;
  std::array<DistanceLevel, 10> levels{};
};

struct ImportSettings {
  char scoringMethod = ' ';  // '1' Basic, '2' Performance, '3' Distance
  bool teamQuarterback = false;
  bool teamKicker = false;
  char kickerScoring = '1';  // '1' Basic or '3' Distance, never anything else
  char importOption = ' ';   // 'U' USA Today, 'B' Tarvel, other none
  bool specialTeams = false;
  bool combineYards = false;

  // Basic: passing, receiving, rushing touchdown; field goal; extra point.
  int basicPassing = 0;
  int basicReceiving = 0;
  int basicRushing = 0;
  int basicFieldGoal = 0;
  int basicExtraPoint = 0;

  // Per kind: passing, receiving, rushing (and kicking for Distance).
  std::array<int, 3> performanceTouchdown{};
  std::array<PerformanceKind, 3> performance{};
  std::array<DistanceKind, 4> distance{};

  int& PerformanceTouchdown(ScoringKind k) { return performanceTouchdown[Index(k)]; }
  int PerformanceTouchdown(ScoringKind k) const { return performanceTouchdown[Index(k)]; }
  PerformanceKind& Performance(ScoringKind k) { return performance[Index(k)]; }
  const PerformanceKind& Performance(ScoringKind k) const { return performance[Index(k)]; }
  DistanceKind& Distance(ScoringKind k) { return distance[Index(k)]; }
  const DistanceKind& Distance(ScoringKind k) const { return distance[Index(k)]; }

  double defenceTouchdown = 6;
  double defenceSafety = 2;
  double defenceFumble = 1;
  double defenceInterception = 1;
  double defenceSack = 1;

  int twoPointPassing = 1;
  int twoPointRushing = 2;
  int twoPointReceiving = 2;

  bool UsaToday() const { return importOption == 'U'; }
  bool Tarvel() const { return importOption == 'B'; }

  static std::size_t Index(ScoringKind k) { return static_cast<std::size_t>(k) - 1; }
};

// Reads the settings from the league options record (team file record 19).
ImportSettings ReadImportSettings(const OptionsRecord& options);

}  // namespace qrv
