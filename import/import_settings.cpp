#include "import/import_settings.h"

#include "data/numeric_text.h"

namespace qrv {

namespace {

// Scoring values read as whole numbers are rounded once, here.
int Whole(const OptionsRecord& r, NumberField f) {
  return static_cast<int>(RoundHalfEven(r.GetDecimal(f)));
}
bool Blank(const OptionsRecord& r, NumberField f) {
  return r.IsBlank(TextField{f.offset, f.width});
}

constexpr ScoringKind kKinds[] = {ScoringKind::Passing, ScoringKind::Receiving,
                                  ScoringKind::Rushing, ScoringKind::Kicking};

}  // namespace

ImportSettings ReadImportSettings(const OptionsRecord& r) {
  using O = OptionsRecord;
  ImportSettings s;
  s.scoringMethod = r.Get(O::kScoringMethod);
  s.teamQuarterback = r.Get(O::kTeamQuarterback) == 'Y';
  s.teamKicker = r.Get(O::kTeamKicker) == 'Y';
  const char kicker = r.Get(O::kKickerScoring);
  s.kickerScoring =
      (kicker == '1' || kicker == '3') ? kicker : (s.scoringMethod == '3' ? '3' : '1');
  s.importOption = r.Get(O::kImportOption);
  // Anything but "Y" (and "N") counts as "N".
  s.specialTeams = r.Get(O::kReturnsAsDefense) == 'Y';
  s.combineYards = r.Get(O::kCombineYards) == 'Y';

  s.basicPassing = Whole(r, O::BasicPoints(1));
  s.basicReceiving = Whole(r, O::BasicPoints(2));
  s.basicRushing = Whole(r, O::BasicPoints(3));
  s.basicFieldGoal = Whole(r, O::BasicPoints(4));
  s.basicExtraPoint = Whole(r, O::BasicPoints(5));

  for (int i = 0; i < 3; ++i) {
    const ScoringKind kind = kKinds[i];
    s.PerformanceTouchdown(kind) = Whole(r, O::TouchdownPoints(i + 1));
    PerformanceKind& p = s.Performance(kind);
    p.regularPoints = Whole(r, O::PerformancePoints(kind, 1));
    p.regularYards = Whole(r, O::PerformanceYards(kind, 1));
    for (int b = 0; b < 3; ++b) {
      p.bonusPoints[static_cast<std::size_t>(b)] = r.GetDecimal(O::PerformancePoints(kind, b + 2));
      p.bonusYards[static_cast<std::size_t>(b)] = r.GetDecimal(O::PerformanceYards(kind, b + 2));
    }
  }
  for (const ScoringKind kind : kKinds) {
    DistanceKind& d = s.Distance(kind);
    d.basePoints = r.GetDecimal(O::DistanceBasePoints(kind));
    for (int l = 1; l <= O::kDistanceLevels; ++l) {
      d.levels[static_cast<std::size_t>(l - 1)] = {r.GetDecimal(O::DistanceFromYards(kind, l)),
                                                   r.GetDecimal(O::DistanceToYards(kind, l)),
                                                   r.GetDecimal(O::DistancePoints(kind, l))};
    }
  }

  // A table never filled in scores with the usual values.
  if (!Blank(r, O::DefensePoints(1))) {
    s.defenceTouchdown = r.GetDecimal(O::DefensePoints(1));
    s.defenceSafety = r.GetDecimal(O::DefensePoints(2));
    s.defenceFumble = r.GetDecimal(O::DefensePoints(3));
    s.defenceInterception = r.GetDecimal(O::DefensePoints(4));
    s.defenceSack = r.GetDecimal(O::DefensePoints(5));
  }
  if (!Blank(r, O::TwoPointPoints(1))) {
    s.twoPointPassing = Whole(r, O::TwoPointPoints(1));
    s.twoPointRushing = Whole(r, O::TwoPointPoints(2));
    s.twoPointReceiving = Whole(r, O::TwoPointPoints(3));
  }
  return s;
}

}  // namespace qrv
