#include "utilities/utility_menu.h"

#include <string>

#include "platform/keys.h"
#include "shell/lifecycle.h"
#include "ui/screen_frame.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

using Screen = void (*)(UtilityProgram&);
constexpr Screen kMenuScreens[] = {
    EditLeagueOptions, EditWinLoss,  EditSchedule,        EditOwners,        EditNflTable,
    EditScoring,       EditByeWeeks, RestorePreviousWeek, ClearForNewSeason,
};

}  // namespace

void ShowMenuScreen(UtilityProgram& program) {
  UiSession& ui = program.ui;
  DrawScreenFrame(ui);
  const std::string& banner = program.handOff.bannerText;
  ShowValue(ui, 21, (78 - static_cast<int>(banner.size())) / 2 + 5, banner);
  WriteTitle(ui, "  Quorvin Utilities  ");
  ui.screenName = "UTILITY MENU";
  WriteKeyLine(ui, "         F1=Help             F5=Notes             Esc=Return to Main Menu    ");
}

void DispatchMenuItem(UtilityProgram& program, int item) {
  if (item < 1 || item > 9) return;
  if (item != 1) {
    LoadLeague(program);
    // The screens need a league: the loader has said it is not set up.
    if (program.league.notSetUp) return;
    if (program.league.nflList.empty()) LoadNflTable(program);
  }
  kMenuScreens[item - 1](program);
}

void RunUtilityMenu(UtilityProgram& program) {
  ShowMenuScreen(program);
  for (;;) {
    const PickChoice choice = ShowPickList(program, UtilityList::UtilityMenu);
    if (choice.asciiKey == ascii::kEsc) return;
    if (choice.extKey == scan::kF5) {
      if (program.ui.notesHook) program.ui.notesHook(program.ui);
      continue;
    }
    if (choice.asciiKey != ascii::kEnter) continue;
    program.handOff.menuItem = static_cast<std::int16_t>(choice.selection);
    DispatchMenuItem(program, choice.selection);
    ClearWorkArea(program.ui);
    ShowMenuScreen(program);
  }
}

void RunUtilities(UtilityProgram& program) {
  // Without a usable screen the program ends at once (back to QRV).
  if (!TakeHandOff(program)) return;
  program.teamFile = OpenTeamFile();
  // The menu screen is the frame a screen opened straight from QRV stands
  // in; Restore and Clear draw no title or key line of their own.
  ShowMenuScreen(program);
  LoadLeague(program);
  if (!program.league.notSetUp) {
    LoadNflTable(program);
    const int item = program.handOff.menuItem;
    if (item >= 1 && item <= 9) {
      // The asked screen comes up at once; the menu follows.
      DispatchMenuItem(program, item);
      ClearWorkArea(program.ui);
    }
  }
  RunUtilityMenu(program);
}

}  // namespace qrv
