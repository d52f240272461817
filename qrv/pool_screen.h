#pragma once
// The NFL player pool's screen: the roster file's path (asked once, kept in
// the league folder), then the players whose name holds what is typed,
// listed as it is typed; Enter picks the player under the bar.

#include <optional>
#include <vector>

#include "qrv/player_pool.h"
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

}  // namespace qrv
