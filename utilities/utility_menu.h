#pragma once
// The utilities' start, menu screen, menu loop and the dispatch from a menu
// item to its screen.

#include <string_view>

namespace qrv {

struct UtilityProgram;

// The nine items, 34 characters each; the third character is the hot
// letter.
inline constexpr std::string_view kUtilityMenuItems[] = {
    "  League Options                  ", "  Win / Loss Maintenance          ",
    "  Schedule Maintenance            ", "  Owner Maintenance               ",
    "  NFL Team Table Maintenance      ", "  Scoring Maintenance             ",
    "  Bye Week Maintenance            ", "  Restore Previous Week           ",
    "  Clear File for New Season       ",
};

// The frame, the banner on row 21, the title and the key line.
void ShowMenuScreen(UtilityProgram& program);
// Opens the screen of a menu item (1 to 9); any other item does nothing.
// Items 2 to 9 load the league first and stay on the menu when the league
// has no options.
void DispatchMenuItem(UtilityProgram& program, int item);
// Offers the menu until Esc, opening the chosen screens.
void RunUtilityMenu(UtilityProgram& program);

// The whole run as QRV starts it: the hand-off, the team file, the asked
// screen or the menu, until Esc on the menu. Run-time errors propagate to
// the caller, which reports them and returns to QRV.
void RunUtilities(UtilityProgram& program);

}  // namespace qrv
