/*
 * Lets the user pick a group of players, type their week points in a paged table, and save them to
 * the week file. ScoresByHandScreen opens one HandWeek and goes round ChooseGroup and EnterGroup
 * until the list is left. EditPoints works on text copies of the points and puts them into the
 * entries after F10, so a cancelled edit leaves the entries as they were. PlaceOf gives labels and
 * input fields the same positions, which keeps the two in step.
 */
#include "qrv/scores_by_hand.h"

#include <string>
#include <vector>

#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "qrv/hand_scores.h"
#include "qrv/screen_parts.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr int kFirstRow = 5;
constexpr int kRowsPerColumn = 17;
constexpr int kColumns = 2;
constexpr int kPerPage = kRowsPerColumn * kColumns;
constexpr int kColumnWidth = 39;
// 20 + 1 + 1 + 1 + 4 is 27, and one blank more puts the points at offset 28. With their 3
// characters they end inside the column's 39.
constexpr int kLabelWidth = 28;  // name, position, NFL team, blanks
constexpr char kByNflTeam = '1';

constexpr const char* kTitle = "Scores by Hand";
constexpr const char* kListKeyLine =
    "          F1=Help              Enter=Select              Esc=Exit               ";
constexpr const char* kKeyLine =
    "   Enter/Up/Down=Field     PgUp/PgDn=Page     F10=Save     Esc=Cancel           ";

struct Place {
  int row, column;
};
// Rows fill the left column first, then the right. Entry 20 stands at row 8, column 42; entry 40
// is number 6 of the second page, at row 11, column 3.
Place PlaceOf(int i) {
  const int j = i % kPerPage;
  return {kFirstRow + j % kRowsPerColumn, 3 + kColumnWidth * (j / kRowsPerColumn)};
}

// The list's page of entry i, labels and points, in place of the last one.
void DrawPage(UiSession& ui, const std::vector<HandEntry>& entries,
              const std::vector<std::string>& texts, int page) {
  // The last page can be shorter than the one before it, whose rows would otherwise stay on the
  // screen.
  ClearWorkArea(ui);
  const int last = std::min(static_cast<int>(entries.size()), (page + 1) * kPerPage);
  for (int i = page * kPerPage; i < last; ++i) {
    const HandEntry& e = entries[static_cast<std::size_t>(i)];
    const Place at = PlaceOf(i);
    PrintLabel(ui, at.row, at.column,
               LeftAligned(e.name, 20) + " " + e.position + " " + LeftAligned(e.nflTeam, 4));
    ShowValue(ui, at.row, at.column + kLabelWidth, texts[static_cast<std::size_t>(i)]);
  }
}

FieldCheck PointsCheck() {
  // Tests with the same HandPoints that EditPoints later reads the texts with, so an accepted text
  // has a value there.
  return [](std::string& typed) {
    return HandPoints(typed) ? Verdict::Accept()
                             : Verdict::Error("Points are a whole number from -99 to 999");
  };
}

// Edits the entries' points; true when F10 saved them.
bool EditPoints(MainProgram& program, std::vector<HandEntry>& entries) {
  UiSession& ui = program.ui;
  // Filled completely before the fields are built, because they keep pointers into it; adding a
  // text later could leave those pointers dangling.
  std::vector<std::string> texts;
  for (const HandEntry& e : entries) texts.push_back(RightAligned(e.points, 3));
  std::vector<TableField> fields;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries 34 apart get the same place on the screen, so the page of the current field has to
    // be the one drawn.
    const Place at = PlaceOf(static_cast<int>(i));
    fields.push_back(
        {{at.row, at.column + kLabelWidth, 3, "NYYN",
          "Enter the player's points for the week; F10 saves them all.", "HAND POINTS"},
         &texts[i],
         PointsCheck()});
  }
  DrawPage(ui, entries, texts, 0);
  // Kept to tell on Esc whether a text differs from what was first shown.
  const std::vector<std::string> before = texts;
  // Must be at least 1, since `move` divides by it; EnterGroup turns away an empty list first.
  const int count = static_cast<int>(entries.size());
  int current = 0;  // where Esc was pressed, to go on from there
  const auto move = [&](int i, int key) {
    int next = i;
    if (key == exit_key::kEnter || key == exit_key::kDown) next = (i + 1) % count;
    // Adding count keeps the remainder from going negative: with 40 entries, Up from 0 goes to 39.
    if (key == exit_key::kUp) next = (i + count - 1) % count;
    // Paging keeps the place on the page where it can: with 40 entries, PgDn from 3 goes to 37,
    // but from 10 it stops at the last, 39.
    if (key == exit_key::kPgDn) next = std::min(i + kPerPage, count - 1);
    if (key == exit_key::kPgUp) next = std::max(i - kPerPage, 0);
    // Redraws on a page change only, from `texts`, which holds the points typed so far.
    if (next / kPerPage != i / kPerPage) DrawPage(ui, entries, texts, next / kPerPage);
    current = next;
    return next;
  };
  // Esc after typing asks first, as the other screens of QRV do.
  while (RunTable(ui, fields, current, move) != TableEnd::Save) {
    // Unchanged texts leave without a question. When the user declines to leave, the table runs
    // again at `current` with the typed texts still in place.
    if (texts == before || LeaveUnsaved(ui)) return false;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].points = *HandPoints(texts[i]);
  return true;
}

struct Group {
  std::string label;  // what the list was of
  HandList list;
};

// The NFL team or the fantasy team whose players are entered; nothing
// after Esc.
std::optional<Group> ChooseGroup(MainProgram& program, const HandWeek& week) {
  const bool byNflTeam = week.settings.scoreEntry == kByNflTeam;
  std::vector<std::string> items;
  if (byNflTeam) {
    for (const std::string& code : RosteredNflTeams(week)) items.push_back(" " + code);
  } else {
    for (std::size_t t = 0; t < week.teams.size(); ++t) {
      // " 01 - " and the team name.
      std::string item = t + 1 < 10 ? " 0" : " ";
      item += std::to_string(t + 1);
      item += " - ";
      item += ConstTeamRecord(week.teams[t]).teamName();
      items.push_back(std::move(item));
    }
  }
  const PickPlace place{6, byNflTeam ? 33 : 24, byNflTeam ? 46 : 55, "HAND LIST", [&program] {
                          PrintMessage(program.ui, "Pick whose points to enter, then [ENTER]",
                                       program.ui.palette.labelColor);
                        }};
  // The pick counts from 1, and 0 or less means nothing was chosen. For a fantasy team it is the
  // team number itself; the vectors need one less.
  const int picked = PickFrom(program, items, place, 1, items.size());
  ClearMessageLine(program.ui);
  if (picked <= 0) return std::nullopt;
  const std::size_t i = static_cast<std::size_t>(picked - 1);
  if (byNflTeam) {
    // Asks for the codes again and relies on the same order as when the list was built; `week`
    // must not change in between.
    const std::string code = RosteredNflTeams(week)[i];
    return Group{WithoutTrailingBlanks(code), NflTeamList(week, code)};
  }
  return Group{WithoutTrailingBlanks(ConstTeamRecord(week.teams[i]).teamName()),
               FantasyTeamList(week, picked)};
}

void EnterGroup(MainProgram& program, HandWeek& week, Group& group) {
  UiSession& ui = program.ui;
  // A warning that does not stop the entry: the players who are in the list can still be given
  // points.
  if (group.list.missing > 0) {
    ShowError(ui, std::to_string(group.list.missing) +
                      " player(s) joined after QRVWEEK.DAT was made: import the week again");
  }
  if (group.list.entries.empty()) {
    ShowError(ui, "No rostered players of " + group.label + " in QRVWEEK.DAT");
    return;
  }
  // The title names whose points are on the screen.
  WriteTitle(ui, std::string(kTitle) + " - " + group.label);
  WriteKeyLine(ui, kKeyLine);
  const bool saved = EditPoints(program, group.list.entries);
  // Puts back the title and key line of the list, saved or not, as the list is the next thing
  // shown.
  DrawQrvScreen(ui, "SCORES BY HAND", kTitle, kListKeyLine);
  if (!saved) return;
  SaveHandPoints(week, group.list.entries);
  ShowInfo(ui, "The week's points of " + group.label + " have been saved");
}

}  // namespace

void ScoresByHandScreen(MainProgram& program) {
  UiSession& ui = program.ui;
  DrawQrvScreen(ui, "SCORES BY HAND", kTitle, kListKeyLine);
  // One handler covers opening and saving, so a RunError while saving ends the whole item instead
  // of returning to the list.
  try {
    HandWeek week;
    if (const auto problem = OpenHandWeek(week)) {
      ShowError(ui, *problem);
      return;
    }
    for (;;) {
      std::optional<Group> group = ChooseGroup(program, week);
      if (!group) return;
      EnterGroup(program, week, *group);
      ClearWorkArea(ui);
    }
  } catch (const RunError& e) {
    ShowError(ui,
              "QRVWEEK.DAT could not be made or saved - Basic error " + std::to_string(e.number()));
  }
}

}  // namespace qrv
