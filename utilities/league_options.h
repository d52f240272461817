#pragma once
// League Options: the rules behind the screen that sets the league up.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qrv {

struct LeagueState;

// The division digit of team `team` (1 to `teams`): two halves, three or
// four groups of four, or "0" below 8 teams. `numberOfDivisions` only
// matters for 12 teams. Applies whether or not divisions are used.
char DivisionDigit(int teams, std::string_view numberOfDivisions, int team);

// Puts the values the screen edits into an options record image read
// before: bytes 1 to 128 (bytes 119-120 and the current week kept), 661 to
// 663, the set-up stamp at 674 to 677 and 678 to 684. Every other byte
// stays as read.
void PutLeagueOptions(const LeagueState& league, std::string_view setupStamp,
                      std::span<char> image);

}  // namespace qrv
