/*
 * Adds up one week of play-by-play rows into yards, scoring codes and defence counts, and finds
 * the latest week in which a game has ended. ReadWeek filters the rows by season type and week,
 * turns the matching ones into a Play and hands each to WeekStats::Add. Add finds or creates the
 * game, its two defences and the credited players, which refer to their game by index. The column
 * enum and the names array must keep the same order, since a column is read by its place. A value
 * that cannot be read throws a StatsError naming the file and line.
 */
#include "stats/play_by_play.h"

#include <array>

#include "nflverse/csv_table.h"
#include "nflverse/data_fields.h"
#include "nflverse/stats_error.h"
#include "stats/tarvel_lines.h"

namespace qrv::stats {

namespace {

// Names as the nflverse play-by-play dictionary gives them.
enum Column : std::size_t {
  kGameId,
  kHomeTeam,
  kAwayTeam,
  kSeasonType,
  kWeek,
  kPosteam,
  kDefteam,
  kYardline100,
  kPlayType,
  kFieldGoalResult,
  kKickDistance,
  kExtraPointResult,
  kTwoPointConvResult,
  kTdTeam,
  kTdPlayerId,
  kPuntBlocked,
  kInterception,
  kSafety,
  kRushTouchdown,
  kPassTouchdown,
  kSack,
  kTouchdown,
  kTwoPointAttempt,
  kKickoffAttempt,
  kPuntAttempt,
  kFumble,
  kPasserPlayerId,
  kPassingYards,
  kReceiverPlayerId,
  kReceivingYards,
  kRusherPlayerId,
  kRushingYards,
  kLateralReceiverPlayerId,
  kLateralReceivingYards,
  kLateralRusherPlayerId,
  kLateralRushingYards,
  kKickerPlayerId,
  kFumbled1Team,
  kFumbled2Team,
  kFumbleRecovery1Team,
  kFumbleRecovery2Team,
  kSeason,
  kPlayDeleted,
  kYardsGained,
  // Sizes both the names array and the table, so it must stay last.
  kColumnCount
};

// Element i is the header name of the enumerator with value i. A name put in a different place
// than its enumerator still compiles, but the field would then be read from another column.
constexpr std::array<const char*, kColumnCount> kNames = {"game_id",
                                                          "home_team",
                                                          "away_team",
                                                          "season_type",
                                                          "week",
                                                          "posteam",
                                                          "defteam",
                                                          "yardline_100",
                                                          "play_type",
                                                          "field_goal_result",
                                                          "kick_distance",
                                                          "extra_point_result",
                                                          "two_point_conv_result",
                                                          "td_team",
                                                          "td_player_id",
                                                          "punt_blocked",
                                                          "interception",
                                                          "safety",
                                                          "rush_touchdown",
                                                          "pass_touchdown",
                                                          "sack",
                                                          "touchdown",
                                                          "two_point_attempt",
                                                          "kickoff_attempt",
                                                          "punt_attempt",
                                                          "fumble",
                                                          "passer_player_id",
                                                          "passing_yards",
                                                          "receiver_player_id",
                                                          "receiving_yards",
                                                          "rusher_player_id",
                                                          "rushing_yards",
                                                          "lateral_receiver_player_id",
                                                          "lateral_receiving_yards",
                                                          "lateral_rusher_player_id",
                                                          "lateral_rushing_yards",
                                                          "kicker_player_id",
                                                          "fumbled_1_team",
                                                          "fumbled_2_team",
                                                          "fumble_recovery_1_team",
                                                          "fumble_recovery_2_team",
                                                          "season",
                                                          "play_deleted",
                                                          "yards_gained"};

using Table = CsvTable<kColumnCount>;

// Turns the data's marks for a missing value into an empty view, so the code that follows needs to
// test for empty alone.
std::string_view Text(const Table& table, Column column) {
  const std::string_view field = table.Field(column);
  return IsMissing(field) ? std::string_view() : field;
}

// Keeps two cases apart: a field without a value gives nullopt, which callers may skip or default,
// while a field that is no whole number throws with its line and column.
std::optional<int> Number(const Table& table, Column column) {
  const NumberField number = ReadNumberField(table.Field(column));
  if (!number.valid)
    throw StatsError(table.path() + " line " + std::to_string(table.Line()) + ": column " +
                     kNames[column] + " holds " + Quoted(table.Field(column)) +
                     ", not a whole number");
  return number.value;
}

// Set means exactly 1; a missing value counts as not set, but text that is no number still throws
// through Number.
bool Flag(const Table& table, Column column) { return Number(table, column).value_or(0) == 1; }

Play ReadPlay(const Table& t) {
  Play p;
  p.gameId = Text(t, kGameId);
  p.homeTeam = Text(t, kHomeTeam);
  p.awayTeam = Text(t, kAwayTeam);
  // Games are keyed by the id and their two defences are named by these teams, so a play lacking
  // one of them could not be credited.
  if (p.gameId.empty() || p.homeTeam.empty() || p.awayTeam.empty())
    throw StatsError(t.path() + " line " + std::to_string(t.Line()) +
                     ": a play without its game_id, home_team or away_team");
  p.posteam = Text(t, kPosteam);
  p.defteam = Text(t, kDefteam);
  p.playType = Text(t, kPlayType);
  p.yardline100 = Number(t, kYardline100);
  p.yardsGained = Number(t, kYardsGained);
  p.passer = Text(t, kPasserPlayerId);
  p.receiver = Text(t, kReceiverPlayerId);
  p.rusher = Text(t, kRusherPlayerId);
  p.lateralReceiver = Text(t, kLateralReceiverPlayerId);
  p.lateralRusher = Text(t, kLateralRusherPlayerId);
  p.passingYards = Number(t, kPassingYards);
  p.receivingYards = Number(t, kReceivingYards);
  p.rushingYards = Number(t, kRushingYards);
  p.lateralReceivingYards = Number(t, kLateralReceivingYards);
  p.lateralRushingYards = Number(t, kLateralRushingYards);
  p.touchdown = Flag(t, kTouchdown);
  p.passTouchdown = Flag(t, kPassTouchdown);
  p.rushTouchdown = Flag(t, kRushTouchdown);
  p.tdTeam = Text(t, kTdTeam);
  p.tdPlayer = Text(t, kTdPlayerId);
  p.interception = Flag(t, kInterception);
  p.sack = Flag(t, kSack);
  p.safety = Flag(t, kSafety);
  p.fumble = Flag(t, kFumble);
  p.fumbled1Team = Text(t, kFumbled1Team);
  p.recovery1Team = Text(t, kFumbleRecovery1Team);
  p.fumbled2Team = Text(t, kFumbled2Team);
  p.recovery2Team = Text(t, kFumbleRecovery2Team);
  p.kickoff = Flag(t, kKickoffAttempt);
  p.punt = Flag(t, kPuntAttempt);
  p.puntBlocked = Flag(t, kPuntBlocked);
  p.fieldGoalResult = Text(t, kFieldGoalResult);
  p.extraPointResult = Text(t, kExtraPointResult);
  p.kicker = Text(t, kKickerPlayerId);
  p.kickDistance = Number(t, kKickDistance);
  p.twoPointAttempt = Flag(t, kTwoPointAttempt);
  p.twoPointResult = Text(t, kTwoPointConvResult);
  return p;
}

// A template because the two readers below use tables with different column counts, which are
// different types. The value is passed in, as the row filters test it before the row is split into
// fields.
template <class T>
SeasonType TypeOf(const T& t, std::string_view type) {
  if (type == "REG") return SeasonType::kRegular;
  if (type == "POST") return SeasonType::kPost;
  throw StatsError(t.path() + " line " + std::to_string(t.Line()) + ": season_type holds " +
                   Quoted(type) + ", neither REG nor POST");
}

template <class T>
std::optional<int> WeekOf(const T& t, std::string_view week) {
  const NumberField number = ReadNumberField(week);
  if (!number.valid)
    throw StatsError(t.path() + " line " + std::to_string(t.Line()) + ": column week holds " +
                     Quoted(week) + ", not a whole number");
  return number.value;
}

}  // namespace

// Gives, for example, "2023 week 19 (playoffs)".
std::string Describe(const WeekChoice& choice) {
  return std::to_string(choice.season) + " week " + std::to_string(choice.week) +
         (choice.type == SeasonType::kRegular ? " (regular season)" : " (playoffs)");
}

const std::vector<std::string>& PlayByPlayColumns() {
  // Built once on the first call, so the returned reference stays valid for later callers.
  static const std::vector<std::string> names(kNames.begin(), kNames.end());
  return names;
}

char ReturnLetter(const Play& p) {
  if (p.interception && p.tdTeam == p.defteam) return 'I';
  // On a kickoff the receiving team is the one in possession.
  if (p.kickoff) return p.tdTeam == p.posteam ? 'K' : (p.fumble ? 'F' : 'B');
  // On a punt the team in possession is the one kicking, the reverse of a kickoff, so a score by
  // defteam is the return (P). A blocked punt is B whichever team scored.
  if (p.punt) {
    if (p.puntBlocked) return 'B';
    return p.tdTeam == p.defteam ? 'P' : 'F';
  }
  return p.fumble ? 'F' : 'B';
}

// Returns the game's index, adding the game on its first play. The size is taken before the push,
// so it is the index the new entry gets. Two defences are pushed with each game, home first: game
// 2 owns defences 4 and 5, and Defence counts on that layout.
std::size_t WeekStats::GameOf(const Play& p) {
  const auto [at, added] = gameIndex_.try_emplace(std::string(p.gameId), games_.size());
  if (added) {
    const std::size_t game = games_.size();
    games_.push_back({std::string(p.gameId), std::string(p.homeTeam), std::string(p.awayTeam)});
    defences_.push_back({game, std::string(p.homeTeam), 0, 0, 0, {}});
    defences_.push_back({game, std::string(p.awayTeam), 0, 0, 0, {}});
  }
  return at->second;
}

// Finds or adds a player's line for one game; null when the id or the team is missing, so nothing
// is credited. The team is the one given at the first credit, as later calls for the same key do
// not change it.
PlayerStats* WeekStats::Player(std::size_t game, std::string_view id, std::string_view team) {
  if (id.empty() || team.empty()) return nullptr;
  // The line break keeps the two parts of the key apart: without it, game 1 with id 23 and game 12
  // with id 3 would both be "123".
  std::string key = std::to_string(game) + '\n';
  key += id;
  const auto [at, added] = playerIndex_.try_emplace(std::move(key), players_.size());
  if (added) players_.push_back({game, std::string(id), std::string(team), 0, 0, 0, 0, {}});
  return &players_[at->second];
}

// Looks through the two entries of the game and gives null for an empty team or one that is not
// playing in it; callers then skip the credit.
DefenceStats* WeekStats::Defence(std::size_t game, std::string_view team) {
  for (std::size_t side = 0; side < 2; ++side) {
    DefenceStats& defence = defences_[2 * game + side];
    if (!team.empty() && defence.team == team) return &defence;
  }
  return nullptr;
}

// Credits one play to its players and defences. Apart from conversion tries, which leave early,
// the steps are independent, so one play can count several times: a sack in the end zone adds both
// a sack and a safety code.
void WeekStats::Add(const Play& p) {
  const std::size_t game = GameOf(p);
  // The player is looked up afresh for each credit and the pointer used at once, before another
  // call can add to the list.
  auto credit = [&](std::string_view id, std::string_view team, auto&& change) {
    if (PlayerStats* player = Player(game, id, team)) change(*player);
  };
  auto code = [&](std::string_view id, std::string_view team, std::string text) {
    // The text is copied, not moved, because the lambda holds it by reference and hands it to
    // push_back as an ordinary value.
    credit(id, team, [&](PlayerStats& s) { s.codes.push_back(text); });
  };
  auto defenceCode = [&](std::string_view team, std::string text) {
    if (DefenceStats* defence = Defence(game, team)) defence->codes.push_back(std::move(text));
  };

  // A conversion try counts for nothing but itself: no yards, no turnovers.
  // Its players tell how it was made: a try on which a penalty was enforced
  // between downs is typed no_play, whatever it was.
  if (p.twoPointAttempt || !p.twoPointResult.empty()) {
    // A failed try still ends here, so its yards and any turnover are left out of the totals.
    if (p.twoPointResult != "success") return;
    // Both ids are needed for a pass; a try with a passer but no receiver is credited to the
    // rusher if there is one, otherwise to nobody.
    if (!p.passer.empty() && !p.receiver.empty()) {
      code(p.passer, p.posteam, ScoringCode('X', "T"));
      code(p.receiver, p.posteam, ScoringCode('X', "C"));
    } else if (!p.rusher.empty()) {
      code(p.rusher, p.posteam, ScoringCode('X', "R"));
    }
    return;
  }

  // Adds to the field chosen by the member pointer. A missing value creates no player line,
  // whereas a value of 0 does, so a catch for no gain still lists the player.
  auto yards = [&](std::string_view id, std::optional<int> value, int PlayerStats::*field) {
    if (value) credit(id, p.posteam, [&](PlayerStats& s) { s.*field += *value; });
  };
  yards(p.passer, p.passingYards, &PlayerStats::passing);
  yards(p.receiver, p.receivingYards, &PlayerStats::receiving);
  yards(p.rusher, p.rushingYards, &PlayerStats::rushing);
  // Lateral yards go to the second player's own total: 12 yards for the receiver and 8 for the
  // lateral receiver stay separate lines of 12 and 8.
  yards(p.lateralReceiver, p.lateralReceivingYards, &PlayerStats::receiving);
  yards(p.lateralRusher, p.lateralRushingYards, &PlayerStats::rushing);

  if (p.touchdown) {
    // A touchdown from scrimmage is as long as the ball was from the goal
    // line at the snap, laterals and fumbles on the way included.
    // Where the spot is missing, the yards gained on the play are that far.
    int length = 0;
    if (p.yardline100) {
      // A snap at the opponent's 25 gives a length of 25.
      length = *p.yardline100;
    } else if (p.passTouchdown || p.rushTouchdown) {
      length = p.yardsGained.value_or(0);
      // Counts the lengths taken from the fallback, including those where the yards are missing
      // too and the length becomes 0. Returns are not counted, as their codes carry no length.
      ++lengthsFromYardsGained_;
    }
    if (p.passTouchdown) {
      code(p.passer, p.posteam, ScoringCode('T', length));
      // The scorer may be someone who took a lateral, so the touchdown's own player goes before
      // the receiver. The passer gets his code with the same length either way.
      code(p.tdPlayer.empty() ? p.receiver : p.tdPlayer, p.posteam, ScoringCode('C', length));
    } else if (p.rushTouchdown) {
      code(p.tdPlayer.empty() ? p.rusher : p.tdPlayer, p.posteam, ScoringCode('R', length));
    } else if (!p.tdTeam.empty()) {
      const std::string letter = ScoringCode(ReturnLetter(p));
      // Credited under the scoring team rather than posteam, since on a return the scorer often
      // plays for the other side.
      code(p.tdPlayer, p.tdTeam, letter);
      // The offence falling on its own fumble in the end zone is no
      // defensive score; on kicks both teams are special teams.
      if (p.kickoff || p.punt || p.tdTeam != p.posteam) defenceCode(p.tdTeam, letter);
    }
  }

  // A kicker who only missed still played: his line shows that he did.
  if (!p.fieldGoalResult.empty() || !p.extraPointResult.empty())
    credit(p.kicker, p.posteam, [](PlayerStats&) {});
  // A made kick without a distance gets no code, because the code is built from the distance.
  if (p.fieldGoalResult == "made" && p.kickDistance)
    code(p.kicker, p.posteam, ScoringCode('G', *p.kickDistance));
  // Extra points are a plain count, unlike the other scores, which are kept as codes.
  if (p.extraPointResult == "good")
    credit(p.kicker, p.posteam, [](PlayerStats& s) { ++s.extraPoints; });

  if (p.interception)
    if (DefenceStats* d = Defence(game, p.defteam)) ++d->interceptions;
  if (p.sack)
    if (DefenceStats* d = Defence(game, p.defteam)) ++d->sacks;
  if (p.safety) defenceCode(p.defteam, ScoringCode('S'));
  // Counts a recovery when the ball changed teams, for whichever side got it. If A fumbles to B
  // and B fumbles it back on the same play, B and A are credited with one each.
  auto recovery = [&](std::string_view fumbled, std::string_view recovered) {
    if (fumbled.empty() || recovered.empty() || fumbled == recovered) return;
    if (DefenceStats* d = Defence(game, recovered)) ++d->fumbles;
  };
  // A fumble whose team is missing was lost by the side with the ball.
  if (p.fumbled1Team.empty() && !p.recovery1Team.empty() && !p.posteam.empty()) {
    recovery(p.posteam, p.recovery1Team);
    // Counts how often the side with the ball was assumed, including plays where that side
    // recovered and nothing was credited.
    ++fumblesByPosteam_;
  } else {
    recovery(p.fumbled1Team, p.recovery1Team);
  }
  // The second fumble gets no such assumption: with its team missing, nothing is counted, as
  // possession may have changed by then.
  recovery(p.fumbled2Team, p.recovery2Team);
}

// Reads the whole file and returns the totals of the chosen week. Throws when no play was counted,
// so an empty result cannot pass for a week without statistics.
WeekStats ReadWeek(const std::string& path, const WeekChoice& choice,
                   std::shared_ptr<ReadProgress> progress, const std::function<void()>& tick) {
  Table table(path, kNames, "play-by-play", {}, std::move(progress));
  WeekStats week;
  bool any = false;
  unsigned rows = 0;
  // Every row's season type and week are read; only the rows of the week
  // are split into their fields.
  auto ofTheWeek = [&](const std::vector<std::string_view>& fields) {
    // The row is counted before the filter decides, so the tick comes at rows 4096, 8192 and so
    // on, even through long stretches of other weeks.
    if (tick && ++rows % 4096 == 0) tick();
    const SeasonType type = TypeOf(table, fields[0]);
    // The week is parsed once the type matches; a missing week equals no number and drops the row.
    // An unknown season type throws in whatever week it stands.
    return type == choice.type && WeekOf(table, fields[1]) == choice.week;
  };
  // The fields reach the filter in the order the columns are listed here: season type is fields[0]
  // and week is fields[1].
  while (table.NextWhere({kSeasonType, kWeek}, ofTheWeek)) {
    // These are tested after the split, on the few rows left. A missing season differs from the
    // chosen one and is skipped as well.
    if (Number(table, kSeason) != choice.season || Flag(table, kPlayDeleted)) continue;
    week.Add(ReadPlay(table));
    any = true;
  }
  if (!any) throw StatsError("no plays of " + Describe(choice) + " in " + path);
  return week;
}

// Returns nothing when no game has ended or none of the type asked for has. One ended game is
// enough for its week to count. The season in the result is 0, as that column is not read, so the
// caller has to fill it in before passing the choice to ReadWeek.
std::optional<WeekChoice> LatestFinishedWeek(const std::string& path,
                                             std::optional<SeasonType> only,
                                             std::shared_ptr<ReadProgress> progress,
                                             const std::function<void()>& tick) {
  // A table of its own with three columns, in the order of the names below.
  enum Columns : std::size_t { kType, kWeekColumn, kDesc, kCount };
  CsvTable<kCount> table(path, {"season_type", "week", "desc"}, "play-by-play", {},
                         std::move(progress));
  std::optional<WeekChoice> latest;
  unsigned rows = 0;
  // A game's last row says that it ended. The playoffs' weeks are numbered
  // on from the regular season's, so the highest week is the latest.
  auto look = [&](const std::vector<std::string_view>& fields) {
    if (tick && ++rows % 4096 == 0) tick();
    // Comes first so that the type and week of other rows are not parsed; an odd value there does
    // not stop the search.
    if (fields[2] != "END GAME") return false;
    const SeasonType type = TypeOf(table, fields[0]);
    const std::optional<int> week = WeekOf(table, fields[1]);
    if ((only && type != *only) || !week) return false;
    // With week 18 of the regular season and week 19 of the playoffs, 19 wins. On equal weeks the
    // first one found stays.
    if (!latest || *week > latest->week) latest = WeekChoice{0, *week, type};
    return false;
  };
  table.NextWhere({kType, kWeekColumn, kDesc}, look);  // keeps no row: reads to the end
  return latest;
}

}  // namespace qrv::stats
