#pragma once
// Whether a fantasy team's lineup for the week keeps the league's rules:
// the starters each position must have (potpourri players taking the
// excess of the others), the number of reserves and, under Sudden Death,
// reserves numbered 1, 2, 3 ... each once. The weekly reports, the lineup
// screen and the close of the week all ask this one rule.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"

namespace qrv {

// The message of the first rule the lineup breaks, without the team
// number; nothing for a legal lineup. Under the flex option the required
// tight ends move to the wide receivers in the settings themselves, where
// they stay until the settings are loaded again.
std::optional<std::string> LineupProblem(LeagueSettings& settings, const TeamRecord& team);

// One count that the check compares: what the lineup has against what the
// league needs.
struct LineupTally {
  std::string_view label;  // QB WR RB TE K D C Pot Res
  int have = 0;
  int need = 0;
  friend bool operator==(const LineupTally&, const LineupTally&) = default;
};
// The counts in the order the check compares them, as it takes them: the
// flex option's tight ends among the wide receivers, the starters beyond a
// position's need among the potpourri players.
std::vector<LineupTally> LineupTallies(LeagueSettings settings, const TeamRecord& team);

}  // namespace qrv
