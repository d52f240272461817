#pragma once
// QRVIMPRT from start to return: the hand-off, the league settings, a fresh
// week file built from the rosters, every statistics line matched and
// scored, one closing message. The program has no menu and asks nothing.

#include <functional>
#include <iosfwd>
#include <string>

#include "shell/program_state.h"

namespace qrv {

struct ImportProgram : ProgramState {
  explicit ImportProgram(Console& console) : ProgramState(console, ProgramKind::Import) {}

  int processedLines = 0;  // statistics lines that matched a player

  // Reads the next statistics line; empty means the file itself. Tests stand
  // in for it to make the file fail part of the way through.
  std::function<bool(std::string& line, const std::function<bool(std::string&)>& fromFile)>
      readLine;
};

// Without a hand-off file the program was not started by QRV: it beeps,
// prints its two "Sorry" lines on `out` and must end at once (true).
bool RefuseWithoutHandOff(std::ostream& out);

// One import in the current directory. A run-time error ends it with the
// run-time error message. Afterwards the hand-off holds menu item 4 and
// every file is closed, ready for the return to QRV.
void RunImport(ImportProgram& program);

}  // namespace qrv
