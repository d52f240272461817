// NFL Table Maintenance: add, change and delete NFL teams in memory; F10
// sorts the table by code and writes it back.

#include "utilities/nfl_table.h"

#include <algorithm>

#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/screen_layout.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

constexpr int kCodeWidth = 4;
constexpr int kNameWidth = 20;
// Code, separator and name make an entry of 4 + 3 + 20 = 27 characters, with the name starting at
// offset 7.
constexpr std::string_view kSeparator = " - ";
constexpr int kEntryRow = 14;
constexpr int kCodeColumn = 28;
constexpr int kNameColumn = 41;

// What FunctionPrompt tells the loop in EditNflTable: ask for a function again, or end the screen.
enum class Outcome { Stay, Leave };

struct NflEditor {
  UtilityProgram& program;
  // The program's own team list, not a copy: an edit shows in memory at once, and giving it up
  // means loading the table again.
  std::vector<std::string>& list;
  // Set by a completed add, change or delete. It decides whether F10 writes and whether Esc asks
  // first.
  bool changed = false;

  Outcome FunctionPrompt(std::string& function);
  void AddOrChange(bool adding, int index);
  void Delete(int index);
  void Save();
};

constexpr ScreenLabel kLabels[] = {{10, 30, "Enter Function:"},
                                   {13, 24, "NFL Team Code       Name    "}};

void DrawNflScreen(UtilityProgram& program) {
  program.ui.screenName = "NFL TABLE MAINTENANCE";
  DrawScreen(
      program.ui,
      {ScreenLayout::Base::WorkArea, "          NFL Table Maintenance         ",
       "       F1=Help         F5=Notes         F10=Save        Esc=Cancel/Exit      ", kLabels});
}

// The code and the name of an entry, each asked until Enter; false when Esc
// ends the function. F10 saves the table only from the function prompt:
// here it asks again, keeping what was typed.
bool AskUntilEnter(UtilityProgram& program, const FieldSpec& spec, std::string& value) {
  for (;;) {
    const int key = AskField(program.ui, spec, value);
    if (key == exit_key::kEnter) return true;
    if (key == exit_key::kEsc) return false;
  }
}

// Asks for the code, then the name, and touches the list only once both are taken, so Esc at
// either one leaves the entry as it was. For an add, `index` is the list's size.
void NflEditor::AddOrChange(bool adding, int index) {
  // An add starts from an entry of 27 blanks, so both kinds of edit can take their starting texts
  // from `old` in the same way.
  const std::string old = adding ? std::string(kCodeWidth + kSeparator.size() + kNameWidth, ' ')
                                 : list[static_cast<std::size_t>(index)];
  std::string code = NflCodeOfEntry(old);
  const FieldSpec codeSpec{kEntryRow, kCodeColumn, kCodeWidth, "XYNY", "Enter new NFL team code.",
                           "NFL TEAM"};
  // The code is checked when Enter takes it, never on a key that does not.
  for (;;) {
    if (!AskUntilEnter(program, codeSpec, code)) return;
    // The entry's own index is left out, so a change may keep its code. In an add the index is
    // past the end and every entry is compared.
    if (OtherEntryWithCode(list, code, index) < 0) break;
    ShowError(program.ui, "Team code is already set up!!");
  }
  std::string name = NflTeamOfEntry(old).name;
  const FieldSpec nameSpec{kEntryRow,
                           kNameColumn,
                           kNameWidth,
                           "XNNY",
                           adding ? "Enter name of team to be added." : "Enter name of team.",
                           "NFL NAME"};
  if (!AskUntilEnter(program, nameSpec, name)) return;
  const std::string entry = NflListEntry(code, name);
  if (adding) {
    // Added at the end; the list is put in order when it is saved.
    list.push_back(entry);
  } else {
    list[static_cast<std::size_t>(index)] = entry;
  }
  changed = true;
}

// Every letter is taken as an answer, but only Y deletes. The index must be that of an existing
// entry, which FunctionPrompt has checked.
void NflEditor::Delete(int index) {
  const char answer =
      AskLetter(program.ui,
                {25, 44, 1, "AYNY", "Are you sure you wish to delete this team?", "CONFIRM DELETE"},
                "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (answer != 'Y') return;
  list.erase(list.begin() + index);
  changed = true;
}

void NflEditor::Save() {
  // Sorted before the teams are taken from it, so the table is written in code order and the list
  // in memory has the same order.
  SortNflList(list);
  std::vector<NflTeam> teams;
  for (const std::string& entry : list) teams.push_back(NflTeamOfEntry(entry));
  SaveNflTable(program.teamFile, teams);
  ErrorTone(program.ui);
  // Only the team table is written here; players keep the codes they had, which is why the user is
  // told to go through them.
  PrintLabel(program.ui, 15, 10, "Warning - if you already have any players set up and you have ");
  PrintLabel(program.ui, 16, 10, "deleted or changed any team codes, then you must use Team Setup");
  PrintLabel(program.ui, 17, 10, "to modify those players that had team codes matching those ");
  PrintLabel(program.ui, 18, 10, "codes that you have just changed or deleted!");
  ShowInfo(program.ui, "Team table has been updated");
}

// One round of the screen: asks for a function and carries it out. `function` belongs to the
// caller and outlives the round, so the last letter is offered again.
Outcome NflEditor::FunctionPrompt(std::string& function) {
  const int key = AskField(
      program.ui, {10, 46, 1, "AYNY", "[A] to add,  [D] to delete,  [C] to change", "NFL FUNCTION"},
      function);
  if (key == exit_key::kF10) {
    // Without a change F10 leaves and writes nothing.
    if (changed) Save();
    return Outcome::Leave;
  }
  if (key == exit_key::kEsc) {
    if (!changed) return Outcome::Leave;
    const char answer = AskLetter(
        program.ui, {25, 46, 1, "AYNY", "Warning - any changes will not be saved! Ok?", "SAVE"},
        "YN");
    if (answer == 'N') return Outcome::Stay;
    // The edits went straight into the program's list, so the stored table is loaded over them.
    // After N they stay and the prompt returns.
    LoadNflTable(program);
    return Outcome::Leave;
  }
  if (key != exit_key::kEnter || function.size() != 1) return Outcome::Stay;
  const char f = function[0];
  if (f != 'A' && f != 'C' && f != 'D') return Outcome::Stay;
  // Checked before anything is typed, so a full table refuses the add at once.
  if (f == 'A' && static_cast<int>(list.size()) >= NflTableRecord::kMaxEntries) {
    ShowError(program.ui, "Maximum number of teams already set up!");
    return Outcome::Stay;
  }
  // The last entry has to stay: EnsureNflTable takes an empty list for a table not yet set up and
  // would write the default one.
  if (f == 'D' && list.size() < 2) {
    ShowError(program.ui, "Can't delete any more teams!");
    return Outcome::Stay;
  }
  int index = static_cast<int>(list.size());
  if (f != 'A') {
    const PickChoice choice = PickNflTeam(program);
    // Selections count from 1, so the range is checked before 1 is taken off: choice 3 of 28 is
    // index 2.
    if (choice.Cancelled() || choice.selection < 1 ||
        choice.selection > static_cast<int>(list.size())) {
      return Outcome::Stay;
    }
    index = choice.selection - 1;
    const NflTeam team = NflTeamOfEntry(list[static_cast<std::size_t>(index)]);
    // A change and a delete both show the chosen team first, so the user sees what the next
    // question is about.
    ShowValue(program.ui, kEntryRow, kCodeColumn, team.code);
    ShowValue(program.ui, kEntryRow, kNameColumn, team.name);
  }
  if (f == 'D') {
    Delete(index);
  } else {
    AddOrChange(f == 'A', index);
  }
  // Clears columns 28 to 77, which covers both the code and the name, ready for the next function.
  BlankCells(program.ui, kEntryRow, kCodeColumn, 50);
  return Outcome::Stay;
}

}  // namespace

const std::vector<NflTeam>& DefaultNflTable() {
  // Built on the first call and kept, so the reference returned stays valid.
  static const std::vector<NflTeam> table = [] {
    const std::pair<const char*, const char*> teams[] = {
        {"ARI", "Arizona Cardinals"},
        {"ATL", "Atlanta Falcons"},
        {"BUFF", "Buffalo Bills"},
        {"CHI", "Chicago Bears"},
        {"CIN", "Cincinatti Bengals"},
        {"CLE", "Cleveland Browns"},
        {"DALL", "Dallas Cowboys"},
        {"DEN", "Denver Broncos"},
        {"DET", "Detroit Lions"},
        {"GB", "G.B. Packers"},
        {"HOU", "Houston Oilers"},
        {"IND", "Indiana Colts"},
        {"KC", "K.C. Chiefs"},
        {"LARD", "L.A. Raiders"},
        {"LARM", "L.A. Rams"},
        {"MIA", "Miami Dolphins"},
        {"MINN", "Minnesota Vikings"},
        {"NE", "N.E. Patriots"},
        {"NO", "N.O. Saints"},
        {"NYG", "N.Y. Giants"},
        {"NYJ", "N.Y. Jets"},
        {"PHI", "Philadelphia Eagles"},
        {"PITT", "Pittsburg Steelers"},
        {"SD", "S.D. Chargers"},
        {"SEAT", "Seattle Seahawks"},
        {"SF", "S.F. Niners"},
        {"TB", "T.B. Bucs"},
        {"WASH", "Washington Redskins"},
    };
    std::vector<NflTeam> list;
    for (const auto& [code, name] : teams) {
      // Padded to the table's widths, "GB" becoming "GB" and two blanks, the same form
      // NflTeamOfEntry gives.
      list.push_back({LeftAligned(code, kCodeWidth), LeftAligned(name, kNameWidth)});
    }
    return list;
  }();
  return table;
}

std::string NflListEntry(std::string_view code, std::string_view name) {
  return LeftAligned(code, kCodeWidth) + std::string(kSeparator) + LeftAligned(name, kNameWidth);
}

// Splits by position, not by looking for the separator, so a name may itself contain " - ". An
// entry of 7 characters or fewer gives a blank name; without that test, substr would throw on one
// shorter than 7.
NflTeam NflTeamOfEntry(std::string_view entry) {
  const std::size_t nameStart = kCodeWidth + kSeparator.size();
  return {LeftAligned(entry.substr(0, std::min<std::size_t>(kCodeWidth, entry.size())), kCodeWidth),
          LeftAligned(entry.size() > nameStart ? entry.substr(nameStart) : "", kNameWidth)};
}

std::string NflCodeOfEntry(std::string_view entry) { return NflTeamOfEntry(entry).code; }

// Both codes are padded to 4 before they are compared, so "KC" finds the entry that holds "KC" and
// two blanks. An `except` outside the list leaves no entry out.
int OtherEntryWithCode(const std::vector<std::string>& list, std::string_view code, int except) {
  const std::string wanted = LeftAligned(code, kCodeWidth);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (i != except && NflCodeOfEntry(list[static_cast<std::size_t>(i)]) == wanted) return i;
  }
  return -1;
}

void SortNflList(std::vector<std::string>& list) {
  // std::string compares its characters as unsigned bytes, which is the
  // order the table is kept in.
  std::sort(list.begin(), list.end());
}

void WriteDefaultNflTable(UtilityProgram& program) {
  SaveNflTable(program.teamFile, DefaultNflTable());
}

void EnsureNflTable(UtilityProgram& program) {
  // A table with even one entry is left alone, so a league's own changes are not replaced by the
  // default.
  if (!program.league.nflList.empty()) return;
  WriteDefaultNflTable(program);
  LoadNflTable(program);
}

void EditNflTable(UtilityProgram& program) {
  // Comes first so that the editor has entries to pick from.
  EnsureNflTable(program);
  DrawNflScreen(program);
  NflEditor editor{program, program.league.nflList};
  // Change is the function offered on entry.
  std::string function = "C";
  while (editor.FunctionPrompt(function) == Outcome::Stay) {
  }
  ClearWorkArea(program.ui);
}

}  // namespace qrv
