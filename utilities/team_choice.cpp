/*
 * Turns a team number into its name and runs the prompt that yields such a number. Both work from
 * the team list and league size that LoadLeague fills, so the league must be loaded first. In the
 * prompt, only an out-of-range number asks again.
 */
#include "utilities/team_choice.h"

#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

// A team list entry: "01 - " and the 20-character name.
constexpr std::size_t kNameStart = 5;
constexpr std::size_t kNameWidth = 20;

// The pointer goes into teamList itself, so it is good only until LoadLeague rebuilds the list; a
// number without an entry gives null.
const std::string* TeamEntry(const UtilityProgram& program, int team) {
  const auto& list = program.league.teamList;
  if (team < 1 || team > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(team - 1)];
}

}  // namespace

std::string TeamName(const UtilityProgram& program, int team) {
  const std::string* entry = TeamEntry(program, team);
  // "03 - Hawks" gives "Hawks", then padded to 20; a missing entry gives 20 blanks.
  std::string name = entry && entry->size() > kNameStart ? entry->substr(kNameStart) : "";
  return LeftAligned(name, static_cast<int>(kNameWidth));
}

TeamChoice AskTeamNumber(UtilityProgram& program, int row, int column, std::string& value) {
  const FieldSpec spec{row,   column, 2, "9YYN", "Enter team number or leave blank for window.",
                       "TEAM"};
  for (;;) {
    const int key = AskField(program.ui, spec, value);
    if (key != exit_key::kEnter) return {TeamChoice::Kind::Key, 0, key};
    const long number = ReadWholeNumber(value);
    if (number > program.league.teams || number < 0) {
      ErrorTone(program.ui);
      continue;
    }
    if (number > 0) return {TeamChoice::Kind::Team, static_cast<int>(number), key};
    const PickChoice choice = PickTeam(program);
    // Here key is still Enter, so callers must test kind to notice the cancel.
    if (choice.Cancelled()) return {TeamChoice::Kind::WindowCancelled, 0, key};
    // Team 3 is put back as "03", filling both characters of the field.
    value = TwoDigits(choice.selection);
    return {TeamChoice::Kind::Team, choice.selection, key};
  }
}

}  // namespace qrv
