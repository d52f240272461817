/*
 * Checks a team's roster against the counts the league needs. The slots are tallied by status and
 * position, the tallies are adjusted for the flex and potpourri options, and then starters,
 * potpourri and reserves are compared in that order, the first mismatch giving the message.
 * LineupProblem and LineupTallies share the adjusting step, so both work from the same numbers.
 * That step also rewrites the needs in the settings it is given, so the needs have to be read
 * after it.
 */
#include "league/lineup.h"

#include <array>
#include <string_view>

#include "platform/numeric_text.h"

namespace qrv {

namespace {

struct StarterRule {
  char position;
  std::string_view label;
  // Names the need as a member, so one index reaches both a position's tally and its requirement.
  int LineupCounts::*need;
  std::string_view message;
};
// In the order the tallies are compared.
constexpr StarterRule kStarterRules[] = {
    {'Q', "QB", &LineupCounts::quarterbacks, "Illegal # of QBs - have"},
    {'W', "WR", &LineupCounts::wideReceivers, "Illegal # of WRs - have"},
    {'R', "RB", &LineupCounts::runningBacks, "Illegal # of RBs - have"},
    {'T', "TE", &LineupCounts::tightEnds, "Illegal # of TEs - have"},
    {'K', "K", &LineupCounts::kickers, "Illegal # of kickers - have"},
    {'D', "D", &LineupCounts::defenses, "Illegal # of defenses - have"},
    {'C', "C", &LineupCounts::coaches, "Illegal # of coaches - have"},
};
constexpr std::size_t kStarterPositions = std::size(kStarterRules);
// Places in kStarterRules, which also index the starter tallies; reordering that table means
// changing these two.
constexpr std::size_t kReceivers = 1;
constexpr std::size_t kTightEnds = 3;
constexpr std::string_view kPotpourriMessage = "Illegal # of potpourri - have";
constexpr std::string_view kReservesMessage = "Illegal # of reserves - need";
constexpr std::string_view kNumberingMessage = "Missing or duplicated reserves!";
constexpr char kSuddenDeath = '1';

struct Tallies {
  std::array<int, kStarterPositions> starters{};  // in the order of kStarterRules
  int potpourri = 0;
  // Index 0 counts every reserve, index n the reserves numbered n.
  std::array<int, 10> reserves{};
};

// A status that is not a digit counts as reserve number 0, so it is
// counted twice under index 0.
std::size_t ReserveNumber(char status) {
  return status >= '0' && status <= '9' ? static_cast<std::size_t>(status - '0') : 0;
}

void CountSlot(const PlayerSlot& slot, Tallies& tallies) {
  const char status = slot.slotStatus();
  if (status == 'S') {
    // A starter whose position letter has no rule enters no tally.
    for (std::size_t i = 0; i < kStarterPositions; ++i) {
      if (kStarterRules[i].position == slot.slotPosition()) ++tallies.starters[i];
    }
  } else if (status != ' ') {
    ++tallies.reserves[0];
    ++tallies.reserves[ReserveNumber(status)];
  }
}

// The roster ends at the first empty slot; later slots are not checked.
Tallies CountLineup(const TeamRecord& team) {
  Tallies tallies;
  for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
    const PlayerSlot slot = team.Slot(k);
    if (slot.empty()) break;
    CountSlot(slot, tallies);
  }
  return tallies;
}

// Needs of two wide receivers and one tight end become three and zero; a lineup of one and two
// also becomes three and zero, and passes. Zeroing the tight-end need keeps a second call on the
// same settings from adding it again.
void MergeFlexPositions(LineupCounts& need, Tallies& tallies) {
  tallies.starters[kReceivers] += tallies.starters[kTightEnds];
  tallies.starters[kTightEnds] = 0;
  need.wideReceivers += need.tightEnds;
  need.tightEnds = 0;
}

// Every starter beyond a position's need is a potpourri player.
void MoveExcessToPotpourri(const LineupCounts& need, Tallies& tallies) {
  for (std::size_t i = 0; i < kStarterPositions; ++i) {
    const int required = need.*kStarterRules[i].need;
    // With two needed and three started, the tally drops to two and one goes to potpourri. A
    // shortage stays as it is, for StarterProblem to report.
    if (tallies.starters[i] > required) {
      tallies.potpourri += tallies.starters[i] - required;
      tallies.starters[i] = required;
    }
  }
}

std::string HaveNeed(std::string_view message, int have, int need) {
  return std::string(message) + NumberText(have) + ", need" + NumberText(need);
}

std::optional<std::string> StarterProblem(const LineupCounts& need, const Tallies& tallies) {
  for (std::size_t i = 0; i < kStarterPositions; ++i) {
    const int required = need.*kStarterRules[i].need;
    if (tallies.starters[i] != required) {
      return HaveNeed(kStarterRules[i].message, tallies.starters[i], required);
    }
  }
  if (tallies.potpourri != need.potpourri) {
    return HaveNeed(kPotpourriMessage, tallies.potpourri, need.potpourri);
  }
  return std::nullopt;
}

std::optional<std::string> ReserveProblem(const LeagueSettings& settings, const Tallies& tallies) {
  const int required = settings.lineup.reserves;
  if (tallies.reserves[0] != required) return std::string(kReservesMessage) + NumberText(required);
  if (required > 0 && settings.tieBreaker == kSuddenDeath) {
    // The total alone does not prove the numbering: with three required, reserves numbered 1, 2
    // and 2 match the total but stop here at n = 2.
    for (int n = 1; n <= required; ++n) {
      if (tallies.reserves[static_cast<std::size_t>(n)] != 1) return std::string(kNumberingMessage);
    }
  }
  return std::nullopt;
}

// The tallies as the rules compare them; the flex option changes the
// settings' needs too.
Tallies ComparedTallies(LeagueSettings& settings, const TeamRecord& team) {
  Tallies tallies = CountLineup(team);
  LineupCounts& need = settings.lineup;
  if (settings.flexOption == 'Y') MergeFlexPositions(need, tallies);
  // Has to follow the merge: one receiver and two tight ends against needs of two and one would
  // otherwise lose the spare tight end to potpourri and leave the receivers short.
  if (need.potpourri > 0) MoveExcessToPotpourri(need, tallies);
  return tallies;
}

}  // namespace

std::optional<std::string> LineupProblem(LeagueSettings& settings, const TeamRecord& team) {
  const Tallies tallies = ComparedTallies(settings, team);
  if (std::optional<std::string> problem = StarterProblem(settings.lineup, tallies)) return problem;
  return ReserveProblem(settings, tallies);
}

// Takes its own copy of the settings, so the flex merge does not reach the caller's. The reserve
// row compares only the total, not the numbering.
std::vector<LineupTally> LineupTallies(LeagueSettings settings, const TeamRecord& team) {
  const Tallies tallies = ComparedTallies(settings, team);
  const LineupCounts& need = settings.lineup;
  std::vector<LineupTally> counts;
  for (std::size_t i = 0; i < kStarterPositions; ++i)
    counts.push_back({kStarterRules[i].label, tallies.starters[i], need.*kStarterRules[i].need});
  counts.push_back({"Pot", tallies.potpourri, need.potpourri});
  counts.push_back({"Res", tallies.reserves[0], need.reserves});
  return counts;
}

}  // namespace qrv
