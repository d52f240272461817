#pragma once
// The NFL player pool's screen: the roster file's path (asked once, kept in
// the league folder), then the players whose name holds what is typed,
// listed as it is typed; Enter picks the player under the bar.

#include <functional>
#include <optional>
#include <vector>

#include "qrv/main_program.h"
#include "qrv/player_pool.h"
#include "qrv/roster.h"
#include "ui/ui_session.h"

namespace qrv {

// The pool read once for a screen that opens it again and again.
struct PoolCache {
  std::optional<PlayerPool> pool;
  std::string path;  // of the roster file it was read from
};

// The player picked, or nothing after Esc (or without a roster file that
// can be read: typed entry goes on alone). The screen under it is put back
// as it was.
std::optional<PoolPlayer> ChoosePoolPlayer(UiSession& ui, PoolCache& cache,
                                           const std::vector<NflTeam>& nflTable, int week);

// The pool as a slot of Team Maintenance opens it (MainProgram::
// pickFromPool): the league's NFL table and current week read from the
// team file at each pick, the roster file read once for the run of QRV.
std::function<std::optional<SlotPick>(MainProgram&)> PoolPicker();

}  // namespace qrv
