/*
 * Copies the options record into one LeagueSettings value in a single pass, so that callers need
 * no field offsets. ReadLeagueSettings takes the plain fields itself and leaves the points tables
 * to ReadScoringTables, which fills them in place. The record's accessors count from 1 and the
 * arrays from 0, hence the shifted indexes.
 */
#include "data/league_settings.h"

namespace qrv {

namespace {

using O = OptionsRecord;

// Views the character field as a number one character wide, so '3' becomes 3 and a blank becomes 0
// instead of a character code.
int Digit(const ConstOptionsRecord& r, CharField f) {
  return static_cast<int>(r.Get(NumberField{f.offset, 1}));
}
// IsBlank takes a TextField, so the number field is described again with the same place and width.
bool Blank(const ConstOptionsRecord& r, NumberField f) {
  return r.IsBlank(TextField{f.offset, f.width});
}

// The position here is also the index into performance and distance, so it must agree with
// LeagueSettings::Index. Kicking stands last because the loop over the first three kinds has to
// leave it out.
constexpr ScoringKind kKinds[] = {ScoringKind::Passing, ScoringKind::Receiving,
                                  ScoringKind::Rushing, ScoringKind::Kicking};

void ReadScoringTables(const ConstOptionsRecord& r, LeagueSettings& s) {
  for (std::size_t k = 0; k < 3; ++k) {
    for (int l = 1; l <= O::kPerformanceLevels; ++l) {
      s.performance[k].levels[static_cast<std::size_t>(l - 1)] = {
          r.GetDecimal(O::PerformancePoints(kKinds[k], l)),
          r.GetDecimal(O::PerformanceYards(kKinds[k], l))};
    }
    // Numbered 1 to 3 instead of taking a kind, in the same order as the first three of kKinds.
    s.touchdownPoints[k] = r.GetDecimal(O::TouchdownPoints(static_cast<int>(k) + 1));
  }
  for (std::size_t k = 0; k < 4; ++k) {
    DistanceTable& d = s.distance[k];
    d.basePoints = r.GetDecimal(O::DistanceBasePoints(kKinds[k]));
    for (int l = 1; l <= O::kDistanceLevels; ++l) {
      d.levels[static_cast<std::size_t>(l - 1)] = {r.GetDecimal(O::DistanceFromYards(kKinds[k], l)),
                                                   r.GetDecimal(O::DistanceToYards(kKinds[k], l)),
                                                   r.GetDecimal(O::DistancePoints(kKinds[k], l))};
    }
  }
  for (std::size_t i = 0; i < 5; ++i) {
    s.basicPoints[i] = r.GetDecimal(O::BasicPoints(static_cast<int>(i) + 1));
    s.defensePoints[i] = r.GetDecimal(O::DefensePoints(static_cast<int>(i) + 1));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    s.twoPointPoints[i] = r.GetDecimal(O::TwoPointPoints(static_cast<int>(i) + 1));
  }
  // Asked of the record because the doubles above cannot tell: a blank and a "0" both became 0,
  // yet the blank gives false here and the "0" true.
  s.defensePointsSet = !Blank(r, O::DefensePoints(1));
  s.twoPointPointsSet = !Blank(r, O::TwoPointPoints(1));
}

}  // namespace

bool LeagueSettings::LineupRulesInForce() const {
  // The reserves count is not tested: a lineup with 3 reserves and no starters gives false.
  const LineupCounts& c = lineup;
  return c.quarterbacks > 0 || c.wideReceivers > 0 || c.runningBacks > 0 || c.tightEnds > 0 ||
         c.kickers > 0 || c.defenses > 0 || c.coaches > 0 || c.potpourri > 0;
}

LeagueSettings ReadLeagueSettings(const ConstOptionsRecord& r) {
  LeagueSettings s;
  s.numberOfTeams = r.numberOfTeams();
  s.divisionsUsed = r.Get(O::kDivisionsUsed);
  for (int d = 1; d <= 4; ++d) s.divisionNames[static_cast<std::size_t>(d - 1)] = r.divisionName(d);
  s.scoringMethod = r.Get(O::kScoringMethod);
  s.tieBreaker = r.Get(O::kTieBreaker);
  s.regularWeeks = static_cast<int>(r.Get(O::kRegularWeeks));
  // Filled by position, so the order must follow the members of LineupCounts; all are int, and a
  // swapped pair would still compile.
  s.lineup = {Digit(r, O::kLineupQuarterbacks), Digit(r, O::kLineupReceivers),
              Digit(r, O::kLineupRunningBacks), Digit(r, O::kLineupTightEnds),
              Digit(r, O::kLineupKickers),      Digit(r, O::kLineupDefenses),
              Digit(r, O::kLineupCoaches),      Digit(r, O::kLineupPotpourri),
              Digit(r, O::kLineupReserves)};
  s.currentWeek = r.currentWeek();
  s.leagueName = r.leagueName();
  s.reserveDetail = r.Get(O::kPrintReserveDetail);
  s.scoreEntry = r.Get(O::kScoreEntry);
  s.flexOption = r.Get(O::kFlexOption);
  s.sortRoster = r.Get(O::kSortRoster);
  s.transactionAmount = r.Get(O::kDefaultAmount);
  s.printerDevice = r.Get(O::kPrinterDevice);
  for (int g = 1; g <= O::kPrinterCodeGroups; ++g) {
    s.printerInitCodes[static_cast<std::size_t>(g - 1)] = r.Get(O::PrinterInitCode(g));
    s.eightLpiCodes[static_cast<std::size_t>(g - 1)] = r.Get(O::PrinterEightLpiCode(g));
  }
  ReadScoringTables(r, s);
  s.teamQuarterback = r.Get(O::kTeamQuarterback);
  s.teamKicker = r.Get(O::kTeamKicker);
  s.setupStamp = r.Get(O::kSetupStamp);
  s.numberOfDivisions = r.Get(O::kNumberOfDivisions);
  s.standingsSort = r.Get(O::kStandingsSort);
  s.reservePoints = r.Get(O::kReservePoints);
  s.suppressDuplicates = r.Get(O::kSuppressDuplicates);
  s.combineYards = r.Get(O::kCombineYards);
  s.kickerScoring = r.Get(O::kKickerScoring);
  s.importOption = r.Get(O::kImportOption);
  s.returnsAsDefense = r.Get(O::kReturnsAsDefense);
  return s;
}

}  // namespace qrv
