/*
 * Decides a week's games from the teams' starter and reserve points and adds the outcome to the
 * team records. DecideWeek totals the teams first, then runs DecideGame on the pairings and keeps
 * the highest game score; PostWeek takes that outcome and changes the records in place. DecideWeek
 * relies on a schedule in which ScheduleProblem finds nothing, and both need the team images in
 * order, team t at t - 1. Posted sums go through AddWithinLimits, which gathers the notes handed
 * back to the caller.
 */
#include "league/week_results.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/numeric_text.h"

namespace qrv {

namespace {

// These three are values of tieBreaker, the two below of reservePoints: the same digit means
// something else in each setting.
constexpr char kSuddenDeath = '1';
constexpr char kReserveTotal = '2';
constexpr char kReserveTotalModified = '3';
constexpr char kReservesWhenTied = '2';
constexpr char kReservesAlways = '3';

// The side that is ahead: 0 or 1, or -1 when the two are equal.
int Ahead(int a, int b) { return a == b ? -1 : (a > b ? 0 : 1); }

// The first reserve number with unequal points decides, whatever the later ones hold. The count is
// clamped to the size of TeamWeek::reserve, and a number that no slot carries compares as 0
// points.
int SuddenDeath(const LeagueSettings& settings, const TeamWeek& s0, const TeamWeek& s1) {
  const int reserves = std::clamp(settings.lineup.reserves, 0, kMaxReserveNumber);
  for (std::size_t k = 0; k < static_cast<std::size_t>(reserves); ++k) {
    const int ahead = Ahead(s0.reserve[k], s1.reserve[k]);
    if (ahead >= 0) return ahead;
  }
  return -1;
}

// The winning side and what decided it, for two equal scores.
std::pair<int, DecidedBy> BreakTie(const LeagueSettings& settings, const TeamWeek& s0,
                                   const TeamWeek& s1) {
  const char method = settings.tieBreaker;
  if (method == kReserveTotal || method == kReserveTotalModified) {
    const int ahead = Ahead(s0.reserves, s1.reserves);
    if (ahead >= 0) return {ahead, DecidedBy::kReserveTotal};
  }
  // Method "3" gets here only after equal reserve totals; method "2" passes by and stays a tie.
  if (method == kSuddenDeath || method == kReserveTotalModified) {
    const int ahead = SuddenDeath(settings, s0, s1);
    if (ahead >= 0) return {ahead, DecidedBy::kSuddenDeath};
  }
  return {-1, DecidedBy::kTie};
}

int ScoreWith(const TeamWeek& side, bool reserves) {
  return side.starters + (reserves ? side.reserves : 0);
}

std::string TeamText(int team) { return "Team" + NumberText(team); }

// Adds within the 16-bit limits; a sum beyond them stops there and is noted.
int AddWithinLimits(int value, int add, const std::string& what, std::vector<std::string>& notes) {
  constexpr int kMost = std::numeric_limits<std::int16_t>::max();
  constexpr int kLeast = std::numeric_limits<std::int16_t>::min();
  // Summed as int, so two 16-bit values cannot wrap before the check: 32760 + 10 gives 32770, and
  // 32767 is returned with a note.
  const int sum = value + add;
  if (sum >= kLeast && sum <= kMost) return sum;
  const int limit = sum > kMost ? kMost : kLeast;
  notes.push_back(what + " stopped at " + std::to_string(limit));
  return limit;
}

void PostGameSide(const LeagueSettings& settings, const PlayedGame& game, int side, int highScore,
                  std::vector<TeamImage>& teams, std::vector<std::string>& notes) {
  const int team = side == 0 ? game.home : game.away;
  const int opponent = side == 0 ? game.away : game.home;
  const TeamRecord record(teams[static_cast<std::size_t>(team - 1)]);
  const ConstTeamRecord other(teams[static_cast<std::size_t>(opponent - 1)]);
  // The opponent's record is read only for this: a result counts in the division figures as well
  // when both teams are in the same division.
  const bool division = settings.HasDivisions() && record.division() == other.division();
  const std::string name = TeamText(team);
  // The figures are changed in this copy and reach the record only through SetTotals at the end.
  TeamTotals totals = record.totals();
  const auto count = [&](int TeamTotals::*field, const char* what) {
    totals.*field = AddWithinLimits(totals.*field, 1, name + " " + what, notes);
  };
  switch (game.result.result[side]) {
    case 'W':
      count(&TeamTotals::wins, "wins");
      if (division) count(&TeamTotals::divisionWins, "division wins");
      break;
    case 'L':
      count(&TeamTotals::losses, "losses");
      if (division) count(&TeamTotals::divisionLosses, "division losses");
      break;
    default:
      count(&TeamTotals::ties, "ties");
      if (division) count(&TeamTotals::divisionTies, "division ties");
      break;
  }
  totals.pointsFor =
      AddWithinLimits(totals.pointsFor, game.result.score[side], name + " points for", notes);
  totals.pointsAgainst = AddWithinLimits(totals.pointsAgainst, game.result.score[1 - side],
                                         name + " points against", notes);
  // Each side that equals the week's high is counted, so teams that share it all get their high
  // point.
  if (game.result.score[side] == highScore) count(&TeamTotals::highPoints, "high points");
  record.SetTotals(totals);
}

void PostYearToDate(const WeekSource& week, int team, TeamImage& image,
                    std::vector<std::string>& notes) {
  const TeamRecord record(image);
  // Goes through the roster slots whatever their status, while TeamWeekOf skips those with a blank
  // one. A player without a week record adds 0.
  for (int k = 1; k <= record.RosterSize(); ++k) {
    const PlayerSlot slot = record.Slot(k);
    const std::string what =
        TeamText(team) + " " + WithoutTrailingBlanks(slot.slotName()) + " year-to-date points";
    slot.Set(PlayerSlot::kYtdPoints,
             AddWithinLimits(slot.ytdPoints(), SlotResult(week, slot).points(), what, notes));
  }
}

}  // namespace

GameResult DecideGame(const LeagueSettings& settings, const TeamWeek& side0,
                      const TeamWeek& side1) {
  // Option "2" compares the starters alone: at 80 to 80 with reserves of 20 and 25 the scores
  // become 100 and 105, and side 1 wins on scores, without the tie-breaker.
  const bool reserves =
      settings.reservePoints == kReservesAlways ||
      (settings.reservePoints == kReservesWhenTied && side0.starters == side1.starters);
  GameResult game;
  game.score[0] = ScoreWith(side0, reserves);
  game.score[1] = ScoreWith(side1, reserves);
  int winner = Ahead(game.score[0], game.score[1]);
  game.decidedBy = DecidedBy::kScores;
  // With option "3", 80 + 20 against 75 + 25 is 100 each; tie-breaker "2" then compares 20 with 25
  // and side 1 wins. If winner stays -1, both results keep their initial 'T'.
  if (winner < 0) std::tie(winner, game.decidedBy) = BreakTie(settings, side0, side1);
  if (winner >= 0) {
    game.result[winner] = 'W';
    game.result[1 - winner] = 'L';
  }
  return game;
}

// The pointer leads into games, so it holds only as long as that vector is not changed.
const PlayedGame* WeekOutcome::GameOf(int team) const {
  for (const PlayedGame& game : games) {
    if (game.home == team || game.away == team) return &game;
  }
  return nullptr;
}

int WeekOutcome::ScoreOf(int team) const {
  if (const PlayedGame* game = GameOf(team)) return game->result.score[game->home == team ? 0 : 1];
  return teams[static_cast<std::size_t>(team - 1)].starters;
}

// Stops at the first problem in team order, so the text names one team even when several entries
// are wrong.
std::optional<std::string> ScheduleProblem(const WeekGames& games) {
  const std::string week = " in week" + NumberText(games.week);
  for (int t = 1; t <= games.teams; ++t) {
    if (!games.Plays(t)) {
      if (games.playoffWeek) continue;
      return TeamText(t) + " has no game" + week + " (neither an opponent nor a bye)";
    }
    if (games.IsBye(t)) continue;
    const int o = games.OpponentNumber(t);
    if (o == t) return TeamText(t) + " is scheduled against itself" + week;
    // The range must be checked before the next test, which uses o as an index into the entries.
    if (o < 1 || o > games.teams) {
      return TeamText(t) + "'s opponent" + week + " is not a team of the league";
    }
    if (games.IsBye(o) || games.OpponentNumber(o) != t) {
      return TeamText(t) + " plays team" + NumberText(o) + week + " but team" + NumberText(o) +
             " does not play team" + NumberText(t);
    }
  }
  return std::nullopt;
}

WeekOutcome DecideWeek(const WeekSource& week, const WeekGames& games,
                       const std::vector<TeamImage>& teams) {
  WeekOutcome outcome;
  outcome.week = games.week;
  outcome.playoffWeek = games.playoffWeek;
  // Teams without a game are totalled too, because ScoreOf falls back on their starters.
  for (const TeamImage& image : teams)
    outcome.teams.push_back(TeamWeekOf(week, ConstTeamRecord(image)));
  bool any = false;
  for (const Game& pairing : GameList(games)) {
    if (pairing.higher > static_cast<int>(teams.size())) continue;  // a ScheduleProblem
    PlayedGame game;
    // The lower team's entry says where the game is.
    game.home = games.PlaysAway(pairing.lower) ? pairing.higher : pairing.lower;
    game.away = game.home == pairing.lower ? pairing.higher : pairing.lower;
    game.result = DecideGame(week.settings, outcome.teams[static_cast<std::size_t>(game.home - 1)],
                             outcome.teams[static_cast<std::size_t>(game.away - 1)]);
    const int best = std::max(game.result.score[0], game.result.score[1]);
    // The first game sets the high score even below the initial 0: a week whose best score is -3
    // has a high of -3.
    outcome.highScore = any ? std::max(outcome.highScore, best) : best;
    any = true;
    outcome.games.push_back(game);
  }
  return outcome;
}

// Adds to what the records already hold, so posting the same week twice would count it twice. The
// high score must be known before the first game is posted, which is why deciding and posting are
// separate passes.
std::vector<std::string> PostWeek(const WeekSource& week, const WeekOutcome& outcome,
                                  std::vector<TeamImage>& teams) {
  std::vector<std::string> notes;
  if (!outcome.playoffWeek) {
    for (const PlayedGame& game : outcome.games) {
      for (int side = 0; side < 2; ++side) {
        PostGameSide(week.settings, game, side, outcome.highScore, teams, notes);
      }
    }
  }
  for (std::size_t t = 0; t < teams.size(); ++t) {
    PostYearToDate(week, static_cast<int>(t) + 1, teams[t], notes);
  }
  return notes;
}

}  // namespace qrv
