#pragma once
// The league's option texts, one row each: where the league state keeps
// it, where the options record holds it and, for what League Options
// edits, where the screen shows it and how a typed value is checked. The
// loader, the save and the screen all work from these rows, so an option
// is described once.

#include <span>
#include <string>

#include "data/teamfile.h"
#include "ui/field_dialog.h"
#include "utilities/utility_program.h"

namespace qrv {

// A numeric field read as the text it holds (to show it as stored).
constexpr TextField AsText(NumberField field) { return {field.offset, field.width}; }
constexpr TextField AsText(CharField field) { return {field.offset, 1}; }

// Sets a one-character option text (a switch, a choice). Written as one
// character rather than assigned from a literal: g++ 12 at -O2 cannot rule
// out that a literal's copy into the old text overlaps it (-Wrestrict).
inline void SetChoice(std::string& option, char value) { option.assign(1, value); }

// What the League Options screen does beyond asking and storing a field:
// the rows its moves and follow-ups name.
enum class OptionRole {
  Plain,
  Teams,
  DivisionsUsed,
  DivisionCount,
  DivisionNames,
  Scoring,
};

// One option, or a run of `count` options told apart by an index (the
// division names, the lineup counts): one record field each and, on the
// screen, one row below the other.
struct OptionText {
  std::string& (*access)(LeagueTexts&, int index);
  TextField (*field)(int index);
  int count = 1;
  bool savedByLeagueOptions = true;
  // Row 0: not on the League Options screen.
  FieldSpec place{};
  FieldCheck check{};
  // The names of choices "1" to "3", shown two columns right of the value.
  const char* const* choiceNames = nullptr;
  OptionRole role = OptionRole::Plain;
};

// The rows in the screen's editing order, then those it does not show.
std::span<const OptionText> OptionTexts();

// Takes the options record's values into the league state, with the
// defaults of a league that never set them.
void TakeOptions(LeagueState& league, ConstBytes image);

}  // namespace qrv
