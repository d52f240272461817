#pragma once
// The team-number prompt of the Win/Loss and Owner screens: a number from
// 1 to the league size, or a blank (or 0) for the window of the league's
// teams.

#include <string>

namespace qrv {

struct UtilityProgram;

struct TeamChoice {
  enum class Kind {
    Team,            // a team was typed or chosen from the window
    Key,             // the field ended with a key other than Enter
    WindowCancelled  // Esc in the window
  };
  Kind kind = Kind::Key;
  int team = 0;
  int key = 0;
};

// Asks the field at (row, column) until a team of the league is typed or
// chosen, or a key other than Enter ends it; a number above the league
// size sounds the error tone and asks again. `value` holds the field's two
// characters: on a choice from the window, the team's number.
TeamChoice AskTeamNumber(UtilityProgram& program, int row, int column, std::string& value);

// The team's name from the team list.
std::string TeamName(const UtilityProgram& program, int team);

}  // namespace qrv
