#pragma once
// Restore Previous Week and Clear File for New Season: the two menu items
// that act on whole files after a confirmation.

#include "data/league_step.h"
#include "data/teamfile.h"

namespace qrv {

// A team record as a new season starts it: all blanks, the nine header
// counts and every slot's two counts 0.
void ClearTeamImage(TeamImage& image);

}  // namespace qrv
