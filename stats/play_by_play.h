#pragma once
// A week of the nflverse play-by-play file (play_by_play_<season>.csv or
// .csv.gz) summed up per player and game and per team defence and game:
// what the three scoring methods of the import need, touchdown and field
// goal lengths included.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nflverse/input_source.h"

namespace qrv::stats {

enum class SeasonType { kRegular, kPost };

struct WeekChoice {
  int season = 0;
  int week = 0;
  SeasonType type = SeasonType::kRegular;
};
// "2025 week 5 (regular season)", for messages and the file's heading.
std::string Describe(const WeekChoice& choice);

// The fields of one play row that the summing uses. Texts are as written
// (empty for a missing value); numbers left empty when missing.
struct Play {
  std::string_view gameId, homeTeam, awayTeam, posteam, defteam, playType;
  std::optional<int> yardline100, yardsGained;
  std::string_view passer, receiver, rusher, lateralReceiver, lateralRusher;
  std::optional<int> passingYards, receivingYards, rushingYards;
  std::optional<int> lateralReceivingYards, lateralRushingYards;
  bool touchdown = false, passTouchdown = false, rushTouchdown = false;
  std::string_view tdTeam, tdPlayer;
  bool interception = false, sack = false, safety = false, fumble = false;
  std::string_view fumbled1Team, recovery1Team, fumbled2Team, recovery2Team;
  bool kickoff = false, punt = false, puntBlocked = false;
  std::string_view fieldGoalResult, extraPointResult, kicker;
  std::optional<int> kickDistance;
  bool twoPointAttempt = false;
  std::string_view twoPointResult;
};

struct Game {
  std::string id;
  std::string homeTeam;
  std::string awayTeam;
};

// The scoring codes are in the order of the plays, each three characters
// (tarvel_lines.h).
struct PlayerStats {
  std::size_t game = 0;  // index into WeekStats::games()
  std::string playerId;
  std::string team;  // the data's code of the team the player played for
  int passing = 0, rushing = 0, receiving = 0, extraPoints = 0;
  std::vector<std::string> codes;
};

struct DefenceStats {
  std::size_t game = 0;
  std::string team;
  int interceptions = 0, fumbles = 0, sacks = 0;
  std::vector<std::string> codes;
};

class WeekStats {
 public:
  // Adds one play of the week: yards to the passer, rusher and receivers;
  // "T"/"C"/"R" and the length to the passer, catcher and rusher of a
  // touchdown; a return touchdown's letter to its scorer and, when the ball
  // changed hands or a kick was returned, to his team's defence; "G" and
  // the distance of a field goal made, extra points made to the kicker;
  // "XT", "XC", "XR" for a 2-point conversion (by the ids on the row, as a
  // try's play type may be no_play); interceptions, sacks,
  // safeties and fumbles recovered from the other team to the defences.
  void Add(const Play& play);

  const std::vector<Game>& games() const { return games_; }
  const std::vector<PlayerStats>& players() const { return players_; }
  // Two a game, the home team's first; every team that played has one.
  const std::vector<DefenceStats>& defences() const { return defences_; }
  // The plays that told a touchdown's length by yards_gained (yardline_100
  // missing) and a fumble's team by posteam (fumbled_1_team missing).
  int lengthsFromYardsGained() const { return lengthsFromYardsGained_; }
  int fumblesByPosteam() const { return fumblesByPosteam_; }

 private:
  std::size_t GameOf(const Play& play);
  PlayerStats* Player(std::size_t game, std::string_view id, std::string_view team);
  DefenceStats* Defence(std::size_t game, std::string_view team);

  std::vector<Game> games_;
  std::vector<PlayerStats> players_;
  std::vector<DefenceStats> defences_;
  std::unordered_map<std::string, std::size_t> gameIndex_;
  std::unordered_map<std::string, std::size_t> playerIndex_;
  int lengthsFromYardsGained_ = 0;
  int fumblesByPosteam_ = 0;
};

// The letter of a touchdown that is neither a pass nor a run from
// scrimmage: "I" interception return, "K" kickoff return, "P" punt return,
// "F" a fumble recovered and scored, "B" any other (blocked kicks, missed
// field goals returned).
char ReturnLetter(const Play& play);

// Reads the plays of the chosen week. Every row's week and season type
// are checked, its other fields only on the week's rows. Throws
// StatsError for a file that lacks a column the summing needs, a malformed
// number (naming the line and column), a season type other than REG and
// POST, a damaged file, or a week without plays. `tick` is called now and
// then while the file is read.
WeekStats ReadWeek(const std::string& path, const WeekChoice& choice,
                   std::shared_ptr<ReadProgress> progress = nullptr,
                   const std::function<void()>& tick = {});

// The latest week in which a game ended (its "END GAME" row), of the
// season type `only` when given, with its type (the season left 0);
// nullopt when none has. Reads the whole file, as ReadWeek does.
std::optional<WeekChoice> LatestFinishedWeek(const std::string& path,
                                             std::optional<SeasonType> only = std::nullopt,
                                             std::shared_ptr<ReadProgress> progress = nullptr,
                                             const std::function<void()>& tick = {});

// The play-by-play columns read, in the order of the nflverse dictionary.
const std::vector<std::string>& PlayByPlayColumns();

}  // namespace qrv::stats
