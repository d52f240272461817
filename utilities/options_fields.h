#pragma once
// Where the league state's option texts live in the options record, once
// for the loader and for the League Options save.

#include <span>
#include <string>

#include "data/teamfile.h"
#include "utilities/utility_program.h"

namespace qrv {

// A numeric field read as the text it holds (to show it as stored).
constexpr TextField AsText(NumberField field) { return {field.offset, field.width}; }
constexpr TextField AsText(CharField field) { return {field.offset, 1}; }

// Sets a one-character option text (a switch, a choice). Written as one
// character rather than assigned from a literal: g++ 12 at -O2 cannot rule
// out that a literal's copy into the old text overlaps it (-Wrestrict).
inline void SetChoice(std::string& option, char value) { option.assign(1, value); }

struct OptionText {
  std::string& (*access)(LeagueState&);
  TextField field;
  bool savedByLeagueOptions;
};

#define QRV_OPTION(member) [](LeagueState& l) -> std::string& { return l.member; }
inline const OptionText kOptionTexts[] = {
    {QRV_OPTION(numberOfTeams), AsText(OptionsRecord::kNumberOfTeams), true},
    {QRV_OPTION(divisionsUsed), AsText(OptionsRecord::kDivisionsUsed), true},
    {QRV_OPTION(divisionNames[0]), OptionsRecord::DivisionName(1), true},
    {QRV_OPTION(divisionNames[1]), OptionsRecord::DivisionName(2), true},
    {QRV_OPTION(divisionNames[2]), OptionsRecord::DivisionName(3), true},
    {QRV_OPTION(divisionNames[3]), OptionsRecord::DivisionName(4), true},
    {QRV_OPTION(scoringMethod), AsText(OptionsRecord::kScoringMethod), true},
    {QRV_OPTION(tieBreaker), AsText(OptionsRecord::kTieBreaker), true},
    {QRV_OPTION(regularWeeks), AsText(OptionsRecord::kRegularWeeks), true},
    {QRV_OPTION(lineup[kDefenses]), AsText(OptionsRecord::kLineupDefenses), true},
    {QRV_OPTION(lineup[kCoaches]), AsText(OptionsRecord::kLineupCoaches), true},
    {QRV_OPTION(lineup[kQuarterbacks]), AsText(OptionsRecord::kLineupQuarterbacks), true},
    {QRV_OPTION(lineup[kWideReceivers]), AsText(OptionsRecord::kLineupReceivers), true},
    {QRV_OPTION(lineup[kRunningBacks]), AsText(OptionsRecord::kLineupRunningBacks), true},
    {QRV_OPTION(lineup[kTightEnds]), AsText(OptionsRecord::kLineupTightEnds), true},
    {QRV_OPTION(lineup[kKickers]), AsText(OptionsRecord::kLineupKickers), true},
    {QRV_OPTION(lineup[kReserves]), AsText(OptionsRecord::kLineupReserves), true},
    {QRV_OPTION(leagueName), OptionsRecord::kLeagueName, true},
    {QRV_OPTION(reserveDetail), AsText(OptionsRecord::kPrintReserveDetail), true},
    {QRV_OPTION(scoreEntry), AsText(OptionsRecord::kScoreEntry), true},
    {QRV_OPTION(flexOption), AsText(OptionsRecord::kFlexOption), true},
    {QRV_OPTION(sortRoster), AsText(OptionsRecord::kSortRoster), true},
    {QRV_OPTION(transactionAmount), OptionsRecord::kDefaultAmount, true},
    {QRV_OPTION(lineup[kPotpourri]), AsText(OptionsRecord::kLineupPotpourri), true},
    {QRV_OPTION(teamQuarterback), AsText(OptionsRecord::kTeamQuarterback), true},
    {QRV_OPTION(teamKicker), AsText(OptionsRecord::kTeamKicker), true},
    {QRV_OPTION(numberOfDivisions), AsText(OptionsRecord::kNumberOfDivisions), true},
    {QRV_OPTION(standingsSort), AsText(OptionsRecord::kStandingsSort), true},
    {QRV_OPTION(reserveOption), AsText(OptionsRecord::kReservePoints), true},
    {QRV_OPTION(duplicateOption), AsText(OptionsRecord::kSuppressDuplicates), true},
    {QRV_OPTION(combineYards), AsText(OptionsRecord::kCombineYards), true},
    {QRV_OPTION(kickerScoring), AsText(OptionsRecord::kKickerScoring), true},
    {QRV_OPTION(importOption), AsText(OptionsRecord::kImportOption), true},
    {QRV_OPTION(specialTeams), AsText(OptionsRecord::kReturnsAsDefense), false},
};
#undef QRV_OPTION

// Takes the options record's values into the league state, with the
// defaults of a league that never set them.
void TakeOptions(LeagueState& league, ConstBytes image);

}  // namespace qrv
