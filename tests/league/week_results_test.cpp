// A week's games worked by hand: the score under each reserve points
// option, each tie-breaker method, a tie that survives them; then a week
// posted to the team records: divisions, a bye, a playoff week, high points
// shared and the 16-bit limits.

#include "league/week_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "support/week_file_builder.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;
using test::WeekFileBuilder;

// Starters, reserves and the points of reserves 1, 2, 3.
TeamWeek Side(int starters, int reserves, std::array<int, 3> numbered = {}) {
  // The reserve total is given by hand, not summed from the numbered reserves: Side(20, 50) has 50
  // reserve points with reserves 1 to 3 at 0. A case that sudden death decides must give both in
  // step, as Side(20, 13, {4, 9}) does.
  TeamWeek side;
  side.starters = starters;
  side.reserves = reserves;
  // Three entries are written whatever the caller gave, so side.reserve must have room for at
  // least three.
  std::copy(numbered.begin(), numbered.end(), side.reserve.begin());
  return side;
}

struct GameCase {
  const char* what;
  char reservePoints;
  char tieBreaker;
  // Becomes lineup.reserves, the number of reserves sudden death may compare. With {4, 9} against
  // {4, 2}, a count of 2 reaches 9 over 2 and a win, while a count of 1 stops at 4 each and leaves
  // a tie.
  int reserveCount;
  TeamWeek side0, side1;
  // The score as recorded, which a tie-breaker does not change: a game won by sudden death still
  // stands at 20 to 20.
  int score0, score1;
  const char* results;  // side 0's and side 1's
  DecidedBy decidedBy;
};

// Reserve points '1' leaves the reserves out of the score, '3' adds them, and '2' adds them when
// the starters are equal: 20 + 5 against 20 + 3 gives 25 to 23. Tie-breaker '1' goes reserve by
// reserve, '2' compares the reserve totals, and '3' does the totals first: 9 equals 9, then
// reserve 1 loses with 3 against 5.
const GameCase kGames[] = {
    {"starters decide", '1', '1', 2, Side(30, 0), Side(20, 40), 30, 20, "WL", DecidedBy::kScores},
    {"reserves left out", '1', '1', 2, Side(20, 50), Side(21, 0), 20, 21, "LW", DecidedBy::kScores},
    {"reserves always in", '3', '1', 2, Side(20, 10), Side(25, 0), 30, 25, "WL",
     DecidedBy::kScores},
    {"reserves in on equal starters", '2', '1', 2, Side(20, 5), Side(20, 3), 25, 23, "WL",
     DecidedBy::kScores},
    {"reserves out on unequal starters", '2', '1', 2, Side(20, 50), Side(21, 0), 20, 21, "LW",
     DecidedBy::kScores},
    {"sudden death at reserve 2", '1', '1', 2, Side(20, 13, {4, 9}), Side(20, 6, {4, 2}), 20, 20,
     "WL", DecidedBy::kSuddenDeath},
    {"sudden death stops at the count", '1', '1', 1, Side(20, 13, {4, 9}), Side(20, 6, {4, 2}), 20,
     20, "TT", DecidedBy::kTie},
    {"reserve total", '1', '2', 2, Side(20, 7, {7, 0}), Side(20, 11, {1, 10}), 20, 20, "LW",
     DecidedBy::kReserveTotal},
    {"reserve total equal: a tie", '1', '2', 2, Side(20, 9, {9, 0}), Side(20, 9, {0, 9}), 20, 20,
     "TT", DecidedBy::kTie},
    {"modified: totals equal, then sudden death", '1', '3', 3, Side(20, 9, {3, 6}),
     Side(20, 9, {5, 4}), 20, 20, "LW", DecidedBy::kSuddenDeath},
    {"modified: reserve totals differ", '1', '3', 3, Side(20, 9, {9, 0}), Side(20, 8, {0, 8}), 20,
     20, "WL", DecidedBy::kReserveTotal},
    {"always in, then reserve total", '3', '2', 2, Side(20, 5), Side(22, 3), 25, 25, "WL",
     DecidedBy::kReserveTotal},
    {"a tie that survives", '2', '3', 3, Side(20, 6, {1, 2, 3}), Side(20, 6, {1, 2, 3}), 26, 26,
     "TT", DecidedBy::kTie},
    {"negative points", '1', '1', 0, Side(-3, 0), Side(-5, 0), -3, -5, "WL", DecidedBy::kScores},
};

TEST(DecideGame, HandWorkedGames) {
  for (const GameCase& c : kGames) {
    // New settings for each case, so that no option carries over from the row before.
    LeagueSettings settings;
    settings.reservePoints = c.reservePoints;
    settings.tieBreaker = c.tieBreaker;
    settings.lineup.reserves = c.reserveCount;
    const GameResult game = DecideGame(settings, c.side0, c.side1);
    EXPECT_EQ(game.score[0], c.score0) << c.what;
    EXPECT_EQ(game.score[1], c.score1) << c.what;
    EXPECT_EQ(std::string({game.result[0], game.result[1]}), c.results) << c.what;
    EXPECT_EQ(game.decidedBy, c.decidedBy) << c.what;
  }
}

// Four teams in two divisions (1 and 2 in division 1, 3 in 1, 4 in 2) under
// the given options, a player each with the week's points.
struct Week {
  // Declared first and so destroyed last: the week file member is gone before the folder it was
  // opened in.
  ScratchDir dir;
  LeagueBuilder league;
  LeagueSettings settings;
  std::vector<TeamImage> teams;
  WeekFile file;
  PlayerTable players;

  // Needs a figure for each of the four teams, team t's at t - 1. The week file is written once,
  // here, but the league stays in the builder, so a test can still change its schedule and options
  // before the next Decide.
  explicit Week(const std::vector<int>& points) {
    league.Teams(4).Divisions(2).Division(1, '1').Division(2, '1').Division(3, '1').Division(4,
                                                                                             '2');
    // Under these options the score is the starters' points and a tie goes to the reserve totals.
    // No reserve scores here, so 30 to 30 stays a tie.
    league.Options([](const OptionsRecord& o) {
      o.Set(OptionsRecord::kRegularWeeks, 2);
      o.Set(OptionsRecord::kReservePoints, '1');
      o.Set(OptionsRecord::kTieBreaker, '2');
    });
    WeekFileBuilder week;
    for (int t = 1; t <= 4; ++t) {
      const std::string name = "Player " + std::to_string(t);
      // The roster and the week file get the same name, position and team, so that the week's
      // points belong to team t's player.
      league.Player(t, name, "Q", "DAL");
      week.Player(name, 's', "Q", "DAL", points[static_cast<std::size_t>(t - 1)]);
    }
    week.WriteTo(dir.path());
  }

  // Reads what the builder holds now; the week's games from the schedule.
  WeekOutcome Decide(int weekNumber) {
    settings = ReadLeagueSettings(ConstOptionsRecord(league.Image(kOptionsRecord)));
    // Taking the images from the builder again drops what an earlier PostWeek added to them.
    // Without it, a second posting in the same test would count on top of the first.
    teams.clear();
    for (int t = 1; t <= 4; ++t) teams.push_back(league.Image(t));
    // The player table is loaded from this file, so the file is opened first.
    file = OpenWeekFile();
    players = LoadPlayerTable(file);
    const WeekGames games =
        WeekGamesOf(settings, league.Image(ScheduleRecord::RecordFor(weekNumber)), weekNumber);
    // An ASSERT here would not compile: it returns without a value, and this method returns a
    // WeekOutcome.
    EXPECT_EQ(ScheduleProblem(games), std::nullopt);
    return DecideWeek(Source(), games, teams);
  }
  WeekSource Source() const { return {settings, players, file}; }
  // Reads the images that PostWeek changes, not the builder's. They exist from the first Decide
  // on; before it, the index is out of range.
  TeamTotals Totals(int t) const {
    return ConstTeamRecord(teams[static_cast<std::size_t>(t - 1)]).totals();
  }
  int Ytd(int t) const {
    return ConstTeamRecord(teams[static_cast<std::size_t>(t - 1)]).Slot(1).ytdPoints();
  }
};

TEST(PostWeek, RegularWeekWithDivisions) {
  Week w({30, 20, 30, 30});
  w.league.Game(1, 1, 2).Game(1, 3, 4);  // 2 visits 1, 4 visits 3
  const WeekOutcome outcome = w.Decide(1);
  ASSERT_EQ(outcome.games.size(), 2u);
  EXPECT_EQ(outcome.games[0].home, 1);
  EXPECT_EQ(outcome.games[0].away, 2);
  EXPECT_EQ(outcome.highScore, 30);
  // The notes name figures stopped at a 16-bit limit, and nothing here comes near one.
  EXPECT_TRUE(PostWeek(w.Source(), outcome, w.teams).empty());
  // Team 1 beat team 2 in their division; teams 3 and 4 tied across
  // divisions. Three teams share the high score of 30.
  EXPECT_EQ(w.Totals(1), (TeamTotals{1, 0, 1, 0, 0, 1, 30, 20, 0}));
  // In field order: division wins and losses, then wins, losses, ties, high scores, points for and
  // points against. Team 2's loss counts under both division losses and losses.
  EXPECT_EQ(w.Totals(2), (TeamTotals{0, 1, 0, 1, 0, 0, 20, 30, 0}));
  EXPECT_EQ(w.Totals(3), (TeamTotals{0, 0, 0, 0, 1, 1, 30, 30, 0}));
  EXPECT_EQ(w.Totals(4), (TeamTotals{0, 0, 0, 0, 1, 1, 30, 30, 0}));
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(w.Ytd(t), std::vector<int>({30, 20, 30, 30})[t - 1]);
}

TEST(PostWeek, ByeAndPlayoffPostNoRecord) {
  Week w({12, 9, 40, 5});
  w.league.Game(2, 1, 2).Bye(2, 3).Bye(2, 4);  // week 2 of 2: regular
  w.league.Game(1, 1, 2).Game(1, 3, 4);
  // In a playoff week the ytd points still count.
  w.league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 1); });
  // With one regular week, week 2 is a playoff. Team 1 wins it 12 to 9 and still gets no win, no
  // high score and no points for.
  const WeekOutcome playoff = w.Decide(2);
  EXPECT_TRUE(playoff.playoffWeek);
  ASSERT_EQ(playoff.games.size(), 1u);
  EXPECT_EQ(playoff.GameOf(3), nullptr);
  PostWeek(w.Source(), playoff, w.teams);
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(w.Totals(t), TeamTotals{}) << t;
  EXPECT_EQ(w.Ytd(3), 40);

  // The same week as a regular one: the bye teams get nothing but their
  // players' points, and the high score is of the games alone.
  w.league.Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 2); });
  // Decide starts from the builder's images again, so team 3 ends this posting at 40 and not at
  // 80.
  const WeekOutcome regular = w.Decide(2);
  EXPECT_EQ(regular.highScore, 12);
  PostWeek(w.Source(), regular, w.teams);
  EXPECT_EQ(w.Totals(1), (TeamTotals{1, 0, 1, 0, 0, 1, 12, 9, 0}));
  EXPECT_EQ(w.Totals(3), TeamTotals{});
  EXPECT_EQ(w.Ytd(3), 40);
}

TEST(PostWeek, SixteenBitLimitsNamed) {
  Week w({30, -20, 1, 1});
  w.league.Game(1, 1, 2).Game(1, 3, 4);
  // Preset before Decide, which copies the images. Each figure is one game from its limit: 32767 +
  // 1 wins, 32750 + 30 points for and -32760 - 20 points against all pass it.
  w.league.Totals(1, {0, 0, 32767, 0, 0, 0, 32750, -32760, 0});
  w.league.Totals(2, {0, 0, 0, 0, 0, 0, -32760, 0, 0});
  // 32760 + 30 would be 32790, so the player's total stops too.
  w.league.Record(
      1, [](TeamImage& image) { TeamRecord(image).Slot(1).Set(PlayerSlot::kYtdPoints, 32760); });
  const WeekOutcome outcome = w.Decide(1);
  const std::vector<std::string> notes = PostWeek(w.Source(), outcome, w.teams);
  // The notes come in a fixed order: team 1's totals, team 2's, then the player's. Figures with
  // room left, such as team 2's 30 points against, give no note.
  EXPECT_EQ(notes,
            (std::vector<std::string>{
                "Team 1 wins stopped at 32767", "Team 1 points for stopped at 32767",
                "Team 1 points against stopped at -32768", "Team 2 points for stopped at -32768",
                "Team 1 Player 1 year-to-date points stopped at 32767"}));
  EXPECT_EQ(w.Totals(1).wins, 32767);
  EXPECT_EQ(w.Totals(1).pointsFor, 32767);
  EXPECT_EQ(w.Totals(1).pointsAgainst, -32768);
  EXPECT_EQ(w.Totals(2).pointsFor, -32768);
  EXPECT_EQ(w.Ytd(1), 32767);
}

struct ScheduleCase {
  const char* what;
  // Three characters each: the opponent's number right-aligned in the first two, or B for a bye,
  // or all blank for neither.
  std::vector<std::string> entries;  // week 1, teams 1-4
  int regularWeeks;
  const char* problem;  // empty: none
};

TEST(ScheduleProblem, RefusedSchedules) {
  // Where several teams are at fault the first one is named: teams 3 and 4 are both blank, and the
  // message is about team 3. With 0 regular weeks week 1 is a playoff week, where a blank entry is
  // allowed.
  const ScheduleCase cases[] = {
      {"complete", {" 2*", " 1 ", " 4 ", " 3*"}, 5, ""},
      {"blank in a regular week",
       {" 2*", " 1 ", "   ", "   "},
       5,
       "Team 3 has no game in week 1 (neither an opponent nor a bye)"},
      {"blank in a playoff week", {" 2*", " 1 ", "   ", "   "}, 0, ""},
      {"byes", {" 2*", " 1 ", " B ", " B "}, 5, ""},
      {"itself", {" 1 ", " 3 ", " 2 ", " B "}, 5, "Team 1 is scheduled against itself in week 1"},
      {"beyond the league",
       {" 9 ", " B ", " B ", " B "},
       5,
       "Team 1's opponent in week 1 is not a team of the league"},
      {"one-sided",
       {" 2 ", " 3 ", " 2 ", " B "},
       5,
       "Team 1 plays team 2 in week 1 but team 2 does not play team 1"},
  };
  for (const ScheduleCase& c : cases) {
    LeagueBuilder league;
    league.Teams(4).Options(
        [&](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, c.regularWeeks); });
    // Record 17 holds the entries of week 1, and record 19, read below, the options.
    league.Record(17, [&](TeamImage& image) {
      for (int t = 1; t <= 4; ++t) ScheduleRecord(image, 17).SetEntry(1, t, c.entries[t - 1]);
    });
    const LeagueSettings settings = ReadLeagueSettings(ConstOptionsRecord(league.Image(19)));
    const std::optional<std::string> problem =
        ScheduleProblem(WeekGamesOf(settings, league.Image(17), 1));
    EXPECT_EQ(problem.value_or(""), c.problem) << c.what;
  }
}

}  // namespace
}  // namespace qrv
