/*
 * Draws the common frame and asks the questions QRV's screens share, handing each answer back as a
 * value the calling screen acts on.
 */
#include "qrv/screen_parts.h"

#include "data/transaction_log.h"
#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"

namespace qrv {

void DrawQrvScreen(UiSession& ui, const char* screenName, std::string_view title,
                   std::string_view keyLine) {
  ui.screenName = screenName;
  DrawScreenFrame(ui);
  WriteTitle(ui, title);
  WriteKeyLine(ui, keyLine);
}

Verdict CheckAmount(std::string& typed) {
  const std::optional<std::string> amount = FormatTransactionAmount(typed);
  if (!amount) return Verdict::Error("Amount must be at most 99.99, with two decimals at most");
  // Puts the stored form back into the field; a refused amount stays as typed.
  typed = *amount;
  return Verdict::Accept();
}

bool LeaveUnsaved(UiSession& ui) {
  // Y alone leaves; another outcome keeps the user on the screen with the changes.
  return AskLetter(ui, {25, 46, 1, "AYNY", "Warning - any changes will not be saved! Ok?", "SAVE"},
                   "YN") == 'Y';
}

std::optional<int> AskTeam(UiSession& ui, const LeagueTeams& league, const FieldSpec& field,
                           bool allTeams, const std::function<void()>& onF10) {
  for (;;) {
    // Blank again on each pass, so a refused number or F10 starts with an empty field.
    std::string value = "  ";
    const int key = AskField(ui, field, value);
    if (key == exit_key::kEsc) return std::nullopt;
    if (key == exit_key::kF10 && onF10) onF10();
    if (key != exit_key::kEnter) continue;
    if (!WithoutBlanksAround(value).empty()) {
      const long number = ReadWholeNumber(value);
      // With 12 teams, 1 to 12 pass and 13 sounds the error tone; 0 passes only with `allTeams`.
      if ((number >= 1 || (allTeams && number == 0)) && number <= league.teamCount()) {
        // As a team picked from the list shows it.
        if (number >= 1)
          ShowValue(ui, field.row, field.column, TwoDigits(static_cast<int>(number)));
        // May be 0 for all teams, so a caller must test whether there is a value, not whether it
        // is nonzero.
        return static_cast<int>(number);
      }
      ErrorTone(ui);
      continue;
    }
    const PickListResult pick = ShowPickList(ui, PickMode::TeamList, league.TeamLabels());
    // A cancelled list goes back to the field, not out of the question.
    if (!pick.Cancelled() && pick.selection >= 1 && pick.selection <= league.teamCount()) {
      ShowValue(ui, field.row, field.column, TwoDigits(pick.selection));
      return pick.selection;
    }
  }
}

}  // namespace qrv
