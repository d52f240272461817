#pragma once
// Starting one of the three programs: the hand-off QRV writes for it, where
// the program is found, and the note QRV shows when it comes back.

#include <string>
#include <string_view>
#include <vector>

#include "data/handoff.h"

namespace qrv {

// The programs QRV starts. The number travels in mainValue1 (QRV's own
// value, passed back unchanged), so QRV can tell who came back.
enum class SideProgram : std::int16_t { Utilities = 1, Reports = 2, Import = 3 };

struct SideProgramInfo {
  SideProgram which;
  const char* name;  // the program file's name
  int lastItem;      // menu items 1 .. lastItem may be asked for; 0 is the menu
  const char* work;  // what the user did there, as the return note says it
};
const SideProgramInfo& InfoOf(SideProgram which);
// The program of a hand-off's mainValue1, or nullptr for a value QRV never
// writes.
const SideProgramInfo* InfoOfTag(int tag);

// The segment of the colour text screen, as the hand-off carries it (0xB800).
inline constexpr std::int16_t kColourScreenSegment = -18432;
// QRV's four-character stamp, saved with the league options.
inline constexpr char kSetupStamp[] = "QV10";

// "Y" when the display has no colours or the user asks for none (a
// non-empty NO_COLOR), else "N".
std::string MonochromeFlag(bool displayHasColours, const char* noColorVariable);

// A hand-off text may hold no comma (the reader splits at commas) and stays
// on one line, so such characters become blanks; trailing blanks go.
std::string HandOffText(std::string_view text);

HandOff MakeHandOff(SideProgram which, int menuItem, std::string_view monochrome,
                    std::string_view banner);

// The program files to try, in order: the one in the league folder (any
// case of its name), then the one in `besideDir` (the folder QRV was
// started from). Only executable regular files count.
std::vector<std::string> FindSideProgram(std::string_view name, std::string_view leagueDir,
                                         std::string_view besideDir);

// The message-line note for a hand-off that came back.
std::string ReturnNote(const HandOff& handOff);

}  // namespace qrv
