/*
 * Turns a table of list kinds into pick boxes and runs them with help and the DOS shell at hand.
 * ShowPickList looks up the mode, has BoxFor fill in the request, and calls PICKBOX again after F1
 * or Alt-X until another closing key comes. Note files get shortened labels in the same order as
 * their names, so the returned selection is valid for the caller's own list. The session's help
 * key, screen name and prompt are changed on the way, and only the help key is put back, for lists
 * that are not menus.
 */
#include "ui/pick_list_modes.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/window_services.h"
#include "ui/dos_shell.h"
#include "ui/messages.h"
#include "ui/pick_box_screen.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"

namespace qrv {

namespace {

constexpr PickColours kMonochromeColours{7, 7, 15, 112};

// The values follow the member order of PickListMode. A null screen name leaves the session's
// current one in place, and the first entry is also what PickListModeOf returns for a mode not in
// the table.
constexpr std::array<PickListMode, 5> kModes = {{
    {PickMode::UtilityMenu,
     3,
     "SELECTION",
     "UTILITY MENU",
     8,
     24,
     18,
     60,
     1,
     0,
     {144, 158, 159, 160},
     true,
     false},
    {PickMode::ReportsMenu,
     3,
     "SELECTION",
     "REPORTS MENU",
     7,
     24,
     18,
     60,
     1,
     0,
     {144, 158, 159, 160},
     true,
     false},
    {PickMode::NflTeamList,
     1,
     "NFL TABLE",
     nullptr,
     6,
     10,
     21,
     70,
     1,
     28,
     {79, 79, 78, 30},
     false,
     true},
    {PickMode::TeamList,
     6,
     "OWNER TABLE",
     nullptr,
     6,
     18,
     0,
     48,
     1,
     0,
     {176, 177, 188, 207},
     false,
     true},
    {PickMode::NotesFileList,
     1,
     "NOTESW",
     nullptr,
     7,
     35,
     18,
     50,
     1,
     11,
     {160, 160, 164, 143},
     false,
     false},
}};

}  // namespace

void ApplyPickColours(PickBoxRequest& box, const PickColours& colours) {
  box.frameAttr = colours.frame;
  box.normalAttr = colours.normal;
  box.hotAttr = colours.hot;
  box.barAttr = colours.bar;
}

namespace {

PickBoxRequest BoxFor(const PickListMode& mode, const std::vector<std::string>& items,
                      const PickColours& colours) {
  PickBoxRequest box;
  const int count = static_cast<int>(items.size());
  box.top = mode.top;
  box.left = mode.left;
  // A bottom of 0 lets the box grow with its list. For the team list, with its top at 6, 10 teams
  // give bottom 17 and so exactly 10 rows inside the frame.
  box.bottom = mode.bottom != 0 ? mode.bottom : count + 7;
  box.right = mode.right;
  // Counts above the limit switch to frame style 2: with a limit of 28, 28 items keep the mode's
  // own style and 29 do not. A limit of 0 turns this off.
  box.frameStyle =
      mode.doubleFrameAbove != 0 && count > mode.doubleFrameAbove ? 2 : mode.frameStyle;
  ApplyPickColours(box, colours);
  box.items = items;
  box.hotPos.assign(items.size(), mode.hotPosition);
  // F1 and Alt-X are handled in ShowPickList's loop; Esc, and F5 in the utility menu, are passed
  // on to its caller.
  box.exitKeys = ExitKeyText({EscKey(), FunctionKey(1), ExtKey(scan::kAltX)});
  if (mode.mode == PickMode::UtilityMenu) box.exitKeys += ExtKey(scan::kF5).Text();
  return box;
}

void ShowHints(UiSession& session, const PickListMode& mode) {
  ScreenBuffer& screen = session.Screen();
  if (session.texts.pickListHint) {
    PrintMessage(session, kPickListHint, session.palette.labelColor);
    session.prompt = kPickListHint;
  }
  // Comes second, so session.prompt ends up as the menu hint when both hints apply.
  if (mode.menu) {
    screen.cursorVisible = false;
    PrintMessage(session, kMenuHint, session.palette.promptColor);
    session.prompt = kMenuHint;
  }
}

constexpr std::size_t kNoteNameLength = 12;  // 8 characters, "." and 3

// The cut name numbered n: as much of the stem as leaves room for "~n".
std::string NumberedShortName(const std::string& name, int n) {
  // "LONGNOTENAME.NOT" numbered 1 has room for 12 - 4 - 2 = 6 characters and becomes
  // "LONGNO~1.NOT"; numbered 10 it has room for 5 and becomes "LONGN~10.NOT". Without a dot, the
  // whole name counts as the stem.
  const std::size_t dot = name.rfind('.');
  const std::string extension =
      dot == std::string::npos ? std::string() : name.substr(dot, 4);  // ".NOT"
  std::string mark(1, '~');
  mark += std::to_string(n);
  const std::size_t room = kNoteNameLength - extension.size() - mark.size();
  return name.substr(0, std::min(room, dot)) + mark + extension;
}

}  // namespace

std::vector<std::string> NoteFileLabels(const std::vector<std::string>& names) {
  std::set<std::string> taken;
  // Names that fit are collected first, so a made-up label cannot equal a real name further down
  // the list.
  for (const std::string& name : names) {
    if (name.size() <= kNoteNameLength) taken.insert(name);
  }
  std::vector<std::string> labels;
  for (const std::string& name : names) {
    if (name.size() <= kNoteNameLength) {
      labels.push_back(name);
      continue;
    }
    std::string label;
    // Counts up until the label is free: "LONGNOTENAME.NOT" and "LONGNOTE2.NOT" become
    // "LONGNO~1.NOT" and "LONGNO~2.NOT".
    for (int n = 1; label.empty() || taken.count(label) != 0; ++n) {
      label = NumberedShortName(name, n);
    }
    taken.insert(label);
    labels.push_back(label);
  }
  return labels;
}

const PickListMode& PickListModeOf(PickMode mode) {
  for (const PickListMode& m : kModes) {
    if (m.mode == mode) return m;
  }
  return kModes.front();
}

PickColours PickListColours(const PickListMode& mode, const std::string& monochromeFlag) {
  // Only "N" gives the mode's own colours; any other flag, an empty one included, gives the
  // monochrome set.
  return monochromeFlag == "N" ? mode.colours : kMonochromeColours;
}

PickListResult ShowPickList(UiSession& session, PickMode mode,
                            const std::vector<std::string>& items, int menuSelection) {
  const PickListMode& m = PickListModeOf(mode);
  const bool numLockWasOn = NumLockIsOn(session.console) != 0;
  // Switched off for the time of the box and back on afterwards only if it was on before.
  if (numLockWasOn) NumLockOff(session.console);

  PickBoxRequest box = BoxFor(m, mode == PickMode::NotesFileList ? NoteFileLabels(items) : items,
                              PickListColours(m, session.monochromeFlag));
  box.selection = m.menu ? menuSelection : 1;
  const std::string callerHelpKey = session.helpKey;
  if (m.screenName != nullptr) session.screenName = m.screenName;
  session.helpKey = m.helpKey;
  ShowHints(session, m);

  for (;;) {
    // PICKBOX leaves the selection in box, so the box opens again on the same item after the
    // shell, and after help unless the mode starts over at item 1.
    PICKBOX(session, box);
    if (box.extKey == scan::kF1) {
      ShowHelp(session);
      if (m.selectionFromStart) box.selection = 1;
    } else if (box.extKey == scan::kAltX) {
      DosShell(session);
    } else {
      break;
    }
  }

  if (!m.menu) session.helpKey = callerHelpKey;
  if (numLockWasOn) NumLockOn(session.console);
  ClearMessageLine(session);
  // The selection is filled in even after Esc, so callers have to check for a cancel before using
  // it.
  return PickListResult{box.selection, box.asciiKey, box.extKey};
}

}  // namespace qrv
