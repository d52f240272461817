#include <string>
#include <vector>

#include "platform/window_services.h"
#include "ui/dos_shell.h"
#include "ui/messages.h"
#include "ui/pickbox.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"
#include "utilities/utility_menu.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

struct ListColours {
  int frame, normal, hot, bar;
};

struct ListLayout {
  int hotPos;
  const char* helpKey;
  int top, left, right;
  ListColours colour;
};

ListLayout LayoutOf(UtilityList list) {
  switch (list) {
    case UtilityList::UtilityMenu:
      return {3, "SELECTION", 8, 24, 60, {0x90, 0x9E, 0x9F, 0xA0}};
    case UtilityList::NflTeamList:
      return {1, "NFL TABLE", 6, 10, 70, {79, 79, 78, 30}};
    case UtilityList::TeamList:
      break;
  }
  return {6, "OWNER TABLE", 6, 18, 48, {176, 177, 188, 207}};
}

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
  UiSession& ui = program.ui;
  const std::vector<std::string>& items = ItemsOf(program, list);
  PickChoice choice;
  if (items.empty()) {
    choice.asciiKey = 27;
    return choice;
  }
  const bool numLockWasOn = NumLockIsOn(ui.console) != 0;
  if (numLockWasOn) NumLockOff(ui.console);

  const ListLayout layout = LayoutOf(list);
  const bool menu = list == UtilityList::UtilityMenu;
  PickBoxRequest request;
  request.exitKeys =
      menu ? ExitKeyText({EscKey(), FunctionKey(1), ExtKey(scan::kAltX), FunctionKey(5)})
           : ExitKeyText({EscKey(), FunctionKey(1), ExtKey(scan::kAltX)});
  request.items = items;
  request.hotPos.assign(items.size(), layout.hotPos);
  request.top = layout.top;
  request.left = layout.left;
  request.right = layout.right;
  switch (list) {
    case UtilityList::UtilityMenu:
      request.bottom = 18;
      break;
    case UtilityList::NflTeamList:
      request.bottom = 21;
      break;
    case UtilityList::TeamList:
      request.bottom = static_cast<int>(items.size()) + 7;
      break;
  }
  request.frameStyle = list == UtilityList::NflTeamList && items.size() > 28 ? 2 : 1;
  // The lists take colour only from a flag of exactly "N".
  const ListColours colour = ui.monochromeFlag == "N" ? layout.colour : ListColours{7, 7, 15, 112};
  request.frameAttr = colour.frame;
  request.normalAttr = colour.normal;
  request.hotAttr = colour.hot;
  request.barAttr = colour.bar;
  request.selection = menu ? program.handOff.menuItem : 1;

  PrintMessage(ui, "Highlight desired entry and press [ENTER].  Home, End, Pg Up, Pg Dn, arrows.",
               ui.palette.labelColor);
  ui.helpKey = layout.helpKey;
  if (menu) {
    ui.screenName = "UTILITY MENU";
    ui.prompt = std::string("Use ") + static_cast<char>(25) + static_cast<char>(24) +
                " to highlight selection or press first letter, then press [ENTER]";
    PrintMessage(ui, ui.prompt, ui.palette.promptColor);
    ui.Screen().cursorVisible = false;
  }
  for (;;) {
    PICKBOX(ui, request);
    if (request.extKey == scan::kF1) {
      ShowHelp(ui);
      if (!menu) request.selection = 1;
    } else if (request.extKey == scan::kAltX) {
      DosShell(ui);
    } else {
      break;
    }
  }
  if (menu) program.handOff.menuItem = static_cast<std::int16_t>(request.selection);
  if (numLockWasOn) NumLockOn(ui.console);
  ClearMessageLine(ui);

  choice.selection = request.selection;
  choice.asciiKey = request.asciiKey;
  choice.extKey = request.extKey;
  return choice;
}

PickChoice PickTeam(UtilityProgram& program) {
  return ShowPickList(program, UtilityList::TeamList);
}

PickChoice PickNflTeam(UtilityProgram& program) {
  return ShowPickList(program, UtilityList::NflTeamList);
}

}  // namespace qrv
