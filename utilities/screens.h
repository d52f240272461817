#pragma once
// The nine screens of the utility menu. Each runs until the user saves or
// cancels and then returns to the menu loop, which shows the menu again.

namespace qrv {

struct UtilityProgram;

void EditLeagueOptions(UtilityProgram& program);    // item 1
void EditWinLoss(UtilityProgram& program);          // item 2
void EditSchedule(UtilityProgram& program);         // item 3
void EditOwners(UtilityProgram& program);           // item 4
void EditNflTable(UtilityProgram& program);         // item 5
void EditScoring(UtilityProgram& program);          // item 6
void EditByeWeeks(UtilityProgram& program);         // item 7
void RestorePreviousWeek(UtilityProgram& program);  // item 8
void ClearForNewSeason(UtilityProgram& program);    // item 9

}  // namespace qrv
