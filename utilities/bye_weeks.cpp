// Bye Week Maintenance: for each NFL week, up to ten NFL teams without a
// game, checked against the NFL team table.

#include "utilities/bye_weeks.h"

#include <algorithm>

#include "data/bye_file.h"
#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/nfl_table.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

// Runs a screen loop that asks for a week number, then edits that week's team codes in ten fixed
// places. The stored codes are spread into a local array of places, each entry is checked against
// the league's team list and the other places, and F10 packs the array back into a list for the
// file. Until then the file keeps its old codes. The team list must be loaded before editing
// starts, because both the check and the pick window rely on it.
constexpr int kCodeWidth = 4;
constexpr int kPlacesRow = 13;
constexpr int kFirstPlaceColumn = 11;
constexpr int kPlacesWidth = 65;

// An empty code counts as blank too, since there is no character to fail the test.
bool IsBlankCode(std::string_view code) {
  return std::all_of(code.begin(), code.end(), [](char c) { return c == ' '; });
}

// Places are counted from 1 and stand six columns apart: place 1 is at column 11, place 10 at 11 +
// 6 * 9 = 65.
int PlaceColumn(int place) { return kFirstPlaceColumn + 6 * (place - 1); }

void DrawByeScreen(UtilityProgram& program) {
  UiSession& ui = program.ui;
  ClearWorkArea(ui);
  ui.screenName = "BYE WEEK";
  WriteTitle(ui, "          Bye Week Maintenance          ");
  WriteKeyLine(ui, "   F1=Help    F5=Notes    F8=Delete Entry     F10=Save     Esc=Cancel/Exit   ");
  PrintLabel(program.ui, 9, 35, "Week #");
  PrintLabel(program.ui, 13, 4, "Teams");
  PrintLabel(program.ui, 12, 12, "#1    #2    #3    #4    #5    #6    #7    #8    #9    #10");
}

void ShowPlaces(UtilityProgram& program, const ByePlaces& places) {
  for (int k = 1; k <= kByePlaceCount; ++k) {
    ShowValue(program.ui, kPlacesRow, PlaceColumn(k), places[static_cast<std::size_t>(k - 1)]);
  }
}

// Edits the places of one week; F10 writes the week, Esc drops the edits.
void EditWeek(UtilityProgram& program, ByeFile& file, int week) {
  ByePlaces places = ByePlacesOf(ReadByeWeek(file, week));
  ShowPlaces(program, places);
  for (int k = 1;;) {
    std::string& place = places[static_cast<std::size_t>(k - 1)];
    // The field edits a copy, so a refused entry, or one left with Up or Down, does not change the
    // place.
    std::string code = place;
    const int key = AskField(program.ui,
                             {kPlacesRow, PlaceColumn(k), kCodeWidth, "AYNN",
                              "Enter NFL team code  (blank for window).", "NFL TEAM"},
                             code);
    if (key == exit_key::kEsc) break;
    if (key == exit_key::kUp) {
      k = std::max(k - 1, 1);
    } else if (key == exit_key::kDown) {
      // Down does not step past a blank place, so moving this way leaves no gap before the next
      // code.
      if (k < kByePlaceCount && !IsBlankCode(place)) ++k;
    } else if (key == exit_key::FunctionKey(8)) {
      if (!IsBlankCode(place)) {
        DeleteByePlace(places, k);
        ShowPlaces(program, places);
      }
    } else if (AcceptsValue(key)) {
      if (IsBlankCode(code)) {
        // With F10 a blank entry empties the place and goes on to the save; with the other
        // accepting keys it opens the team window.
        if (key == exit_key::kF10) {
          place = code;
        } else {
          const PickChoice choice = PickNflTeam(program);
          const auto& list = program.league.nflList;
          if (choice.Cancelled() || choice.selection < 1 ||
              choice.selection > static_cast<int>(list.size())) {
            // The place number is unchanged here, so the same place is asked again.
            continue;
          }
          // The selection counts from 1, the list from 0. A picked code skips the list check but
          // still faces the duplicate check below.
          code = NflCodeOfEntry(list[static_cast<std::size_t>(choice.selection - 1)]);
          ShowValue(program.ui, kPlacesRow, PlaceColumn(k), code);
        }
      } else if (!CodeInNflList(program.league.nflList, code)) {
        ShowError(program.ui, "Team code not found!!");
        ShowValue(program.ui, kPlacesRow, PlaceColumn(k), place);
        continue;
      }
      if (!IsBlankCode(code)) {
        if (CodeInOtherPlace(places, code, k)) {
          ShowError(program.ui, "Team code already set up for this week!");
          ShowValue(program.ui, kPlacesRow, PlaceColumn(k), place);
          continue;
        }
        place = code;
      }
      if (key == exit_key::kF10) {
        WriteByeWeek(file, week, ByeCodesOf(places));
        ShowInfo(program.ui, "Bye week has been updated");
        break;
      }
      // Wraps from the last place to the first: 3 gives 4, 10 gives 10 % 10 + 1 = 1.
      k = k % kByePlaceCount + 1;
    }
  }
  BlankCells(program.ui, kPlacesRow, kFirstPlaceColumn, kPlacesWidth);
}

}  // namespace

ByePlaces ByePlacesOf(const std::vector<std::string>& codes) {
  ByePlaces places;
  for (int k = 0; k < kByePlaceCount; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // A short list leaves the remaining places blank; codes beyond the tenth are dropped.
    places[i] = LeftAligned(i < codes.size() ? codes[i] : "", kCodeWidth);
  }
  return places;
}

std::vector<std::string> ByeCodesOf(const ByePlaces& places) {
  std::vector<std::string> codes;
  for (const std::string& code : places) {
    // Skipping blanks closes any gap while keeping the order, so a place emptied in the middle
    // does not reach the file.
    if (!IsBlankCode(code)) codes.push_back(LeftAligned(code, kCodeWidth));
  }
  return codes;
}

void DeleteByePlace(ByePlaces& places, int place) {
  if (place < 1 || place > kByePlaceCount) return;
  // Each later code moves down one place and the last becomes blank. Deleting place 9 copies 10
  // into 9; for place 10 the loop does not run and it is just blanked.
  for (int k = place; k < kByePlaceCount; ++k) {
    places[static_cast<std::size_t>(k - 1)] = places[static_cast<std::size_t>(k)];
  }
  places[kByePlaceCount - 1] = std::string(kCodeWidth, ' ');
}

bool CodeInOtherPlace(const ByePlaces& places, std::string_view code, int place) {
  const std::string wanted = LeftAligned(code, kCodeWidth);
  for (int k = 1; k <= kByePlaceCount; ++k) {
    // Leaving out the place being edited lets its own unchanged code be accepted again.
    if (k != place && places[static_cast<std::size_t>(k - 1)] == wanted) return true;
  }
  return false;
}

bool CodeInNflList(const std::vector<std::string>& nflList, std::string_view code) {
  const std::string wanted = LeftAligned(code, kCodeWidth);
  // Only the first four characters of an entry are compared, so whatever follows the code has no
  // effect.
  return std::any_of(nflList.begin(), nflList.end(),
                     [&](const std::string& entry) { return entry.compare(0, 4, wanted) == 0; });
}

void EditByeWeeks(UtilityProgram& program) {
  EnsureNflTable(program);
  DrawByeScreen(program);
  ByeFile file = OpenByeFile();
  std::string week = "  ";
  for (;;) {
    const int key =
        AskField(program.ui, {9, 42, 2, "9YYN", "Enter week number to edit.", "WEEK"}, week);
    if (key == exit_key::kEsc || key == exit_key::kF10) break;
    // Other keys ask for the week again, with the text entered so far still in the field.
    if (key != exit_key::kEnter) continue;
    const long number = ReadWholeNumber(week);
    if (number < 1 || number > kByeWeeks) {
      ErrorTone(program.ui);
      continue;
    }
    EditWeek(program, file, static_cast<int>(number));
  }
  file.file.Close();
  ClearWorkArea(program.ui);
}

}  // namespace qrv
