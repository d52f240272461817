#pragma once
// What QRV's own screens share: the frame with its title and key line, the
// team question, and the question before changes are dropped.

#include <optional>
#include <string_view>

#include "qrv/league_teams.h"
#include "ui/field_dialog.h"
#include "ui/field_input.h"
#include "ui/ui_session.h"

namespace qrv {

// The frame, the title and the key line; `screenName` becomes the help
// section.
void DrawQrvScreen(UiSession& ui, const char* screenName, std::string_view title,
                   std::string_view keyLine);

// The check of an amount field (right-aligned, 5 characters): the amount as
// the log stores it, or a message.
Verdict CheckAmount(std::string& typed);

// Esc with changes not saved: true when the user says to leave them.
bool LeaveUnsaved(UiSession& ui);

// A team asked in `field` (two characters): a number of the league, 0 for
// all teams when `allTeams` (typed, not blank), or blank and Enter for the
// team list, the chosen number then shown in the field. F10 in the field
// runs `onF10` and asks again. Nothing after Esc.
std::optional<int> AskTeam(UiSession& ui, const LeagueTeams& league, const FieldSpec& field,
                           bool allTeams, const std::function<void()>& onF10 = {});

}  // namespace qrv
