/*
 * Opens the pick window for one of the program's lists and returns the user's choice. A list's
 * identifier selects both the window mode and the items, and PickTeam and PickNflTeam are
 * shortcuts with the identifier filled in. An empty list returns a fixed choice without opening a
 * window.
 */
#include <string>
#include <vector>

#include "ui/pick_list_modes.h"
#include "utilities/utility_menu.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

PickMode ModeOf(UtilityList list) {
  switch (list) {
    case UtilityList::UtilityMenu:
      return PickMode::UtilityMenu;
    case UtilityList::NflTeamList:
      return PickMode::NflTeamList;
    case UtilityList::TeamList:
      break;
  }
  return PickMode::TeamList;
}

// Returns references to the live lists, so an edited entry appears the next time the window opens.
// The menu's items are copied once into a static vector, which keeps its reference valid.
const std::vector<std::string>& ItemsOf(UtilityProgram& program, UtilityList list) {
  static const std::vector<std::string> menu(std::begin(kUtilityMenuItems),
                                             std::end(kUtilityMenuItems));
  switch (list) {
    case UtilityList::UtilityMenu:
      return menu;
    case UtilityList::NflTeamList:
      return program.league.nflList;
    case UtilityList::TeamList:
      break;
  }
  return program.league.teamList;
}

}  // namespace

PickChoice ShowPickList(UtilityProgram& program, UtilityList list) {
  const std::vector<std::string>& items = ItemsOf(program, list);
  if (items.empty()) return PickChoice{1, 27, 0};
  const PickChoice choice = ShowPickList(program.ui, ModeOf(list), items, program.handOff.menuItem);
  // Only the menu's selection is kept in the hand-off; a team pick must not overwrite it.
  if (list == UtilityList::UtilityMenu) {
    program.handOff.menuItem = static_cast<std::int16_t>(choice.selection);
  }
  return choice;
}

PickChoice PickTeam(UtilityProgram& program) {
  return ShowPickList(program, UtilityList::TeamList);
}

PickChoice PickNflTeam(UtilityProgram& program) {
  return ShowPickList(program, UtilityList::NflTeamList);
}

}  // namespace qrv
