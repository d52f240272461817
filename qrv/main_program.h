#pragma once
// QRV, the league's main program as far as the three side programs need it:
// a menu that starts them with a hand-off, the week backups, and the note of
// the program that came back.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qrv/launch.h"
#include "qrv/roster.h"
#include "ui/ui_session.h"

namespace qrv {

struct MainProgram {
  explicit MainProgram(Console& console) : ui(console) {}

  UiSession ui;
  std::string monochrome;   // the flag handed to the programs
  std::string leagueName;   // from the options record; empty without a league
  char importOption = ' ';  // the league's: B Tarvel, U USA Today
  std::string note;         // shown on the message line under the menu
  // Where the programs are looked for besides the league folder.
  std::string besideDir;

  // The NFL player pool: a player picked for a roster slot (F3 in Team
  // Maintenance), nothing when the pick is cancelled. Empty while no pool
  // is set.
  std::function<std::optional<SlotPick>(MainProgram&)> pickFromPool;

  // Starts a program in place of QRV; returns only on failure, with the
  // errno. Tests put a stand-in here.
  std::function<int(const std::string& path, const std::string& name)> exec;
};

// A list of the main program: where it stands, its help topic, and what
// the message line shows while it is open.
struct PickPlace {
  int top, left, right;
  const char* helpKey;
  std::function<void()> showMessage;
  // Per item, the place of its hot letter; the second character for items
  // past the end.
  std::vector<int> hotPositions = {};
};

// Opens a pick box of `items` in the work area, their hot letters where the
// place says but for the last `unlettered` items; F1 shows the list's help
// and opens it again. Returns the item chosen (1-based), 0 for Esc, or -1
// for Alt+X.
int PickFrom(MainProgram& program, const std::vector<std::string>& items, const PickPlace& place,
             int selection, std::size_t unlettered = 0);

// The whole run: takes back a returning hand-off, then the menu until Quit.
void RunMainProgram(MainProgram& program);

// The league of the folder as QRV needs it: its name and import option.
struct LeagueFound {
  std::string name;
  char importOption = ' ';
};
// Reads them from the options record, if the folder holds a team file (QRV
// does not create one); empty otherwise.
LeagueFound ReadLeague();

// Takes back the hand-off file of a program that came back: the note of who
// returned, or an error note when the file is unreadable (it is removed
// either way, so it is not taken for a return again), and the menu item of
// that program, which the menu opens on. An empty note and item 1 when
// there was no hand-off file.
struct Return {
  std::string note;
  int selection = 1;
};
Return TakeBackHandOff();

// Writes the hand-off and starts the program; returns only when it could
// not be started, after telling the user why.
void StartSideProgram(MainProgram& program, SideProgram which, int menuItem,
                      const std::string& importFile = {});

}  // namespace qrv
