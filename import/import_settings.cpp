/*
 * Turns the league's options into the flags, whole numbers and lookup tables that line scoring
 * reads, and adds up Distance points from the league's tables. ReadImportSettings passes the
 * options record's league settings to DeriveImportSettings, which copies them whole and then fills
 * in the derived values. The letter tables come last because they are built from touchdown values
 * rounded earlier in that pass. The Distance methods read the copied league tables directly, so
 * they need no derived field.
 */
#include "import/import_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/numeric_text.h"

namespace qrv {

namespace {

// Scoring values the import takes as whole numbers are rounded once, here.
int Whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

// Letters not set here keep 0, so scoring can look up a code such as G without testing for it.
void DeriveCodePoints(ImportSettings& s) {
  auto set = [](std::array<int, 26>& points, std::string_view codes, int value) {
    for (const char code : codes) points[static_cast<std::size_t>(code - 'A')] = value;
  };
  set(s.basicCodePoints, "T", s.basicPassing);
  set(s.basicCodePoints, "C", s.basicReceiving);
  set(s.basicCodePoints, "RKPBIF", s.basicRushing);  // return touchdowns score as rushing
  set(s.performanceCodePoints, "T", s.PerformanceTouchdown(ScoringKind::Passing));
  set(s.performanceCodePoints, "C", s.PerformanceTouchdown(ScoringKind::Receiving));
  set(s.performanceCodePoints, "RKPBIF", s.PerformanceTouchdown(ScoringKind::Rushing));
}

}  // namespace

ImportSettings DeriveImportSettings(const LeagueSettings& league) {
  ImportSettings s;
  s.league = league;
  // Anything but "Y" counts as "N".
  s.teamQuarterback = league.teamQuarterback == 'Y';
  s.teamKicker = league.teamKicker == 'Y';
  s.specialTeams = league.returnsAsDefense == 'Y';
  s.combineYards = league.combineYards == 'Y';
  // An explicit '1' or '3' wins; otherwise the kicker follows the league, so a blank under method
  // '2' becomes '1' and under method '3' becomes '3'.
  const char kicker = league.kickerScoring;
  s.kickerScoring =
      (kicker == '1' || kicker == '3') ? kicker : (league.scoringMethod == '3' ? '3' : '1');

  s.basicPassing = Whole(league.basicPoints[0]);
  s.basicReceiving = Whole(league.basicPoints[1]);
  s.basicRushing = Whole(league.basicPoints[2]);
  s.basicFieldGoal = Whole(league.basicPoints[3]);
  s.basicExtraPoint = Whole(league.basicPoints[4]);

  for (std::size_t k = 0; k < 3; ++k) {
    const PerformanceLevel& regular = league.performance[k].levels[0];
    s.performanceTouchdown[k] = Whole(league.touchdownPoints[k]);
    s.regularPoints[k] = Whole(regular.points);
    const int yards = Whole(regular.yards);
    // PerformancePoints divides by this, so a setting that rounds to 0 must not stay 0.
    s.regularYards[k] = yards == 0 ? 1 : yards;
    for (std::size_t bonus = 1; bonus <= 3; ++bonus) {
      const PerformanceLevel& level = league.performance[k].levels[bonus];
      // Yardage is whole, so 99.5 is first reached at 100. Without the maximum, a level left at 0
      // would be reached by a player with no yards.
      s.bonusFrom[k][bonus - 1] = level.yards > 0 ? static_cast<int>(std::ceil(level.yards))
                                                  : std::numeric_limits<int>::max();
      s.bonusPoints[k][bonus] = level.points;
    }
  }

  // A table never filled in scores with the usual values.
  if (league.defensePointsSet) {
    s.defenceTouchdown = league.defensePoints[0];
    s.defenceSafety = league.defensePoints[1];
    s.defenceFumble = league.defensePoints[2];
    s.defenceInterception = league.defensePoints[3];
    s.defenceSack = league.defensePoints[4];
  }
  if (league.twoPointPointsSet) {
    // The source order here is passing, rushing, receiving, unlike the touchdown tables above.
    s.twoPointPassing = Whole(league.twoPointPoints[0]);
    s.twoPointRushing = Whole(league.twoPointPoints[1]);
    s.twoPointReceiving = Whole(league.twoPointPoints[2]);
  }
  DeriveCodePoints(s);
  return s;
}

ImportSettings ReadImportSettings(const ConstOptionsRecord& options) {
  return DeriveImportSettings(ReadLeagueSettings(options));
}

// All ten levels are looked at, as where the search would end varies from
// entry to entry.
int ImportSettings::DistanceLevelOf(ScoringKind k, int value) const {
  const DistanceTable& table = league.Distance(k);
  int found = -1;
  // Going from last to first lets the lowest matching level overwrite the others: with to-yards
  // starting 9, 19, 29, a length of 15 ends at level 1.
  for (int level = OptionsRecord::kDistanceLevels - 1; level >= 0; --level) {
    found = table.levels[static_cast<std::size_t>(level)].toYards >= value ? level : found;
  }
  return found;
}

int ImportSettings::AddDistanceBase(int total, ScoringKind k) const {
  const std::size_t kind = LeagueSettings::Index(k);
  return AddRounded(total, league.distance[kind].basePoints);
}

int ImportSettings::AddDistanceLevel(int total, ScoringKind k, int level) const {
  // Must come before the cast, which would turn -1 into a huge index.
  if (level < 0) return total;
  const std::size_t kind = LeagueSettings::Index(k);
  const auto at = static_cast<std::size_t>(level);
  return AddRounded(total, league.distance[kind].levels[at].points);
}

}  // namespace qrv
