#pragma once
// Restore Previous Week and Clear File for New Season: the two menu items
// that act on whole files after a confirmation.

#include "data/teamfile.h"

namespace qrv {

// A team record as a new season starts it: all blanks, the nine header
// counts and every slot's two counts 0.
void ClearTeamImage(TeamImage& image);

// The season's files Clear File deletes, in the order it deletes them.
inline constexpr const char* kSeasonFiles[] = {"QRVWEEK.DAT", "QRVWEEK.BKP",  "QRVTEAM.BKP",
                                               "QRVLOG.DAT",  "LASTWEEK.DAT", "QRVBYE.DAT"};

}  // namespace qrv
