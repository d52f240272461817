#pragma once
// The Scores by hand item of QRV's menu: the players of one NFL team or of
// one fantasy team (the league's score entry option), their week points
// typed in and saved to QRVWEEK.DAT (qrv/hand_scores.h).

#include "qrv/main_program.h"

namespace qrv {

void ScoresByHandScreen(MainProgram& program);

}  // namespace qrv
