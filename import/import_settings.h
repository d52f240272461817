#pragma once
// The league settings as the import scores with them, worked out once at
// the start of the run and held for the whole of it: the values the import
// takes as whole numbers rounded, the switches as flags, the kicker's
// method settled, and the usual values of a defence or 2-point table never
// filled in. Everything else the lines need is read from `league` as it
// stands.

#include <array>
#include <cstdint>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "import/running_values.h"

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
  // The least whole yardage that reaches each bonus level (1-3); a level
  // whose yards value is not above 0 is never reached.
  std::array<std::array<int, 3>, 3> bonusFrom{};
  // Per kind, what bonus level 0 (none) to 3 adds.
  std::array<std::array<double, 4>, 3> bonusPoints{};
  // The bonus level (0 for none) that whole yards reach: level 3, else 2,
  // else 1, whatever order their yards values stand in.
  int BonusLevel(std::size_t kind, int yards) const {
    const std::array<int, 3>& from = bonusFrom[kind];
    int level = from[0] <= yards ? 1 : 0;
    level = from[1] <= yards ? 2 : level;
    return from[2] <= yards ? 3 : level;
  }

  // What each scoring code letter A-Z adds to the total under Basic, and to
  // the misc points under Performance ("X" by its qualifier instead).
  std::array<int, 26> basicCodePoints{};
  std::array<int, 26> performanceCodePoints{};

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

  // The Distance level (0-9) a length earns in the kind's table: the first
  // whose to-yards reach it; -1 when none does.
  int DistanceLevelOf(ScoringKind k, int value) const;
  int AddDistanceBase(int total, ScoringKind k) const;
  // A level of -1 adds nothing.
  int AddDistanceLevel(int total, ScoringKind k, int level) const;
};

ImportSettings DeriveImportSettings(const LeagueSettings& league);
// Both steps from the league options record (team file record 19).
ImportSettings ReadImportSettings(const ConstOptionsRecord& options);

}  // namespace qrv
