#pragma once
// The lists of the programs as data, and the one routine that opens them:
// NumLock off while the list is up, the exit keys, the colours for the
// display, the hint on row 25, and F1 (help) and Alt-X (shell) handled here
// with the list opened again afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/pick_box_screen.h"
#include "ui/ui_session.h"

namespace qrv {

enum class PickMode { UtilityMenu, ReportsMenu, NflTeamList, TeamList, NotesFileList };

struct PickColours {
  int frame, normal, hot, bar;
};

struct PickListMode {
  PickMode mode;
  int hotPosition;  // of every item
  const char* helpKey;
  const char* screenName;        // set by the menus; nullptr leaves the screen's
  int top, left, bottom, right;  // bottom 0: one row per item below row 7
  int frameStyle;
  int doubleFrameAbove;     // more items than this take the double frame (0: never)
  PickColours colours;      // on a colour display (monochrome flag "N")
  bool menu;                // a program's menu: the menu hint, F5 in the utilities
  bool selectionFromStart;  // help sends the selection back to item 1
};

// The mode's row of the table.
const PickListMode& PickListModeOf(PickMode mode);

// The colours a list takes: its own when the monochrome flag is exactly
// "N", else the monochrome set.
PickColours PickListColours(const PickListMode& mode, const std::string& monochromeFlag);

// Puts the colours into a box's frame, items, hot letters and bar.
void ApplyPickColours(PickBoxRequest& box, const PickColours& colours);

struct PickListResult {
  int selection = 1;
  int asciiKey = 0;  // 27: cancelled
  int extKey = 0;    // 63: F5 in the utility menu
  bool Cancelled() const { return asciiKey == ascii::kEsc; }
};

// Opens the list of the mode with its items. The menus open on
// `menuSelection` (the hand-off's menuItem, which the caller stores back
// from the result); every other list opens on item 1.
PickListResult ShowPickList(UiSession& session, PickMode mode,
                            const std::vector<std::string>& items, int menuSelection = 1);

// The note-file list's entries as its box shows them. A note's name is 8.3,
// but a Linux folder may hold LONGNAME2024.NOT: a name longer than 12
// characters is shown in the shape of one, its stem cut and numbered
// ("LONGNA~1.NOT"), apart from every other entry; the list keeps the whole
// names, so the entry chosen still opens its own file.
std::vector<std::string> NoteFileLabels(const std::vector<std::string>& names);

// The row-25 texts of the lists.
inline constexpr const char* kPickListHint =
    "Highlight desired entry and press [ENTER].  Home, End, Pg Up, Pg Dn, arrows.";
inline constexpr const char* kMenuHint =
    "Use \x19\x18 to highlight selection or press first letter, then press [ENTER]";

}  // namespace qrv
