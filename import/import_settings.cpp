#include "import/import_settings.h"

#include "data/numeric_text.h"

namespace qrv {

namespace {

// Scoring values the import takes as whole numbers are rounded once, here.
int Whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

}  // namespace

ImportSettings DeriveImportSettings(const LeagueSettings& league) {
  ImportSettings s;
  s.league = league;
  // Anything but "Y" counts as "N".
  s.teamQuarterback = league.teamQuarterback == 'Y';
  s.teamKicker = league.teamKicker == 'Y';
  s.specialTeams = league.returnsAsDefense == 'Y';
  s.combineYards = league.combineYards == 'Y';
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
    s.regularYards[k] = yards == 0 ? 1 : yards;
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
    s.twoPointPassing = Whole(league.twoPointPoints[0]);
    s.twoPointRushing = Whole(league.twoPointPoints[1]);
    s.twoPointReceiving = Whole(league.twoPointPoints[2]);
  }
  return s;
}

ImportSettings ReadImportSettings(const ConstOptionsRecord& options) {
  return DeriveImportSettings(ReadLeagueSettings(options));
}

}  // namespace qrv
