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

// The default transaction amount as stored: a 5-character amount with two
// decimals ("10" gives "10.00", "7.5" gives " 7.50"). Nothing when the
// value cannot be written so: a "." in place 1 or 2 of the right-aligned
// field, a second ".", or digits that the 5 places cannot hold.
std::optional<std::string> FormatTransactionAmount(std::string_view typed);

// Puts the values the screen edits into an options record image read
// before: bytes 1 to 128 (bytes 119-120 and the current week kept), 661 to
// 663, the set-up stamp at 674 to 677 and 678 to 684. Every other byte
// stays as read.
void PutLeagueOptions(const LeagueState& league, std::string_view setupStamp,
                      std::span<char> image);

}  // namespace qrv
