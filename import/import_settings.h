#pragma once
// The league settings as the import scores with them, worked out once at
// the start of the run and held for the whole of it: the values the import
// takes as whole numbers rounded, the switches as flags, the kicker's
// method settled, and the usual values of a defence or 2-point table never
// filled in. Everything else the lines need is read from `league` as it
// stands.

#include <array>

#include "data/league_settings.h"
#include "data/teamfile.h"

namespace qrv {

struct ImportSettings {
  LeagueSettings league;

  bool teamQuarterback = false;
  bool teamKicker = false;
  char kickerScoring = '1';  // '1' Basic or '3' Distance, never anything else
  bool specialTeams = false;
  bool combineYards = false;

  // Basic: passing, receiving, rushing touchdown; field goal; extra point.
  int basicPassing = 0;
  int basicReceiving = 0;
  int basicRushing = 0;
  int basicFieldGoal = 0;
  int basicExtraPoint = 0;

  // Performance, per kind (passing, receiving, rushing): the touchdown
  // points and the regular level's points per yards. The bonus levels keep
  // their fractions in `league.performance`.
  std::array<int, 3> performanceTouchdown{};
  std::array<int, 3> regularPoints{};
  // The regular yards, where 0 counts as 1.
  std::array<int, 3> regularYards{1, 1, 1};

  double defenceTouchdown = 6;
  double defenceSafety = 2;
  double defenceFumble = 1;
  double defenceInterception = 1;
  double defenceSack = 1;

  int twoPointPassing = 1;
  int twoPointRushing = 2;
  int twoPointReceiving = 2;

  int PerformanceTouchdown(ScoringKind k) const {
    return performanceTouchdown[LeagueSettings::Index(k)];
  }
};

ImportSettings DeriveImportSettings(const LeagueSettings& league);
// Both steps from the league options record (team file record 19).
ImportSettings ReadImportSettings(const ConstOptionsRecord& options);

}  // namespace qrv
