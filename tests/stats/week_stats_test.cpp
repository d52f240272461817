/*
 * Checks what a single play adds to the week's player and defence lines, and that plays add up
 * within and across games. Each case starts from the same neutral play, changes a few fields,
 * feeds it to a fresh WeekStats and compares a text summary. The summary keeps the order in which
 * WeekStats lists its entries, so the expected lines fix that order too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stats/play_by_play.h"

namespace qrv::stats {
namespace {

// A play of DAL (in possession) at NYJ, changed by each case.
Play BasePlay() {
  // Fields not set here keep the defaults of Play, so a case names only what happened in its play.
  Play p;
  p.gameId = "2025_05_DAL_NYJ";
  p.homeTeam = "NYJ";
  p.awayTeam = "DAL";
  p.posteam = "DAL";
  p.defteam = "NYJ";
  return p;
}

// "id team passing/rushing/receiving xp: codes" for every player, then
// "DEFENSE team interceptions/fumbles/sacks: codes" for every defence with
// anything to show.
std::vector<std::string> Summary(const WeekStats& week) {
  std::vector<std::string> lines;
  // Brackets make the padding visible: a code without a length, such as "K  ", is still three
  // characters wide.
  auto codes = [](const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& c : list) text += "[" + c + "]";
    return text;
  };
  // Players are listed even when all their numbers are zero, so an unwanted entry makes a case
  // fail. The space after the colon stays when there are no codes.
  for (const PlayerStats& p : week.players())
    lines.push_back(p.playerId + " " + p.team + " " + std::to_string(p.passing) + "/" +
                    std::to_string(p.rushing) + "/" + std::to_string(p.receiving) + " " +
                    std::to_string(p.extraPoints) + ": " + codes(p.codes));
  // A game brings in both of its defences whether or not they did anything, so idle ones are left
  // out here.
  for (const DefenceStats& d : week.defences())
    if (d.interceptions || d.fumbles || d.sacks || !d.codes.empty())
      lines.push_back("DEFENSE " + d.team + " " + std::to_string(d.interceptions) + "/" +
                      std::to_string(d.fumbles) + "/" + std::to_string(d.sacks) + ": " +
                      codes(d.codes));
  return lines;
}

// One play and its expected lines; `set` edits a copy of the base play, so cases cannot affect
// each other.
struct Case {
  const char* what;
  std::function<void(Play&)> set;
  std::vector<std::string> summary;
};

TEST(WeekStats, EachPlayKindCredits) {
  const Case cases[] = {
      {"a 45-yard touchdown run",
       [](Play& p) {
         // The length in the code comes from the line of scrimmage, here 45 yards from the goal,
         // not from a field of its own.
         p.playType = "run";
         p.rusher = p.tdPlayer = "RB";
         p.rushingYards = 45;
         p.yardline100 = 45;
         p.touchdown = p.rushTouchdown = true;
         p.tdTeam = "DAL";
       },
       {"RB DAL 0/45/0 0: [R45]"}},
      {"a touchdown pass with a lateral: the length from scrimmage, the catch to the scorer",
       [](Play& p) {
         // Yards are split, 10 to the first receiver and 20 to the second, but the scoring code
         // shows the full 30 for both thrower and scorer. The first receiver gets no code because
         // he did not score.
         p.playType = "pass";
         p.passer = "QB";
         p.receiver = "WR";
         p.lateralReceiver = p.tdPlayer = "TE";
         p.passingYards = 30;
         p.receivingYards = 10;
         p.lateralReceivingYards = 20;
         p.yardline100 = 30;
         p.touchdown = p.passTouchdown = true;
         p.tdTeam = "DAL";
       },
       {"QB DAL 30/0/0 0: [T30]", "WR DAL 0/0/10 0: ", "TE DAL 0/0/20 0: [C30]"}},
      {"a lateral on a run",
       [](Play& p) {
         // No play type is set: the yards follow from the named players alone.
         p.rusher = "RB";
         p.lateralRusher = "WR";
         p.rushingYards = 4;
         p.lateralRushingYards = 11;
       },
       {"RB DAL 0/4/0 0: ", "WR DAL 0/11/0 0: "}},
      {"a kickoff returned for a touchdown: the receiving team is in possession",
       [](Play& p) {
         // The scoring team equals posteam, which on a scrimmage play would mean an offensive
         // score. On a kickoff it is a return, so the team's defence line gets the code as well.
         p.posteam = "NYJ";
         p.defteam = "DAL";
         p.kickoff = p.touchdown = true;
         p.tdTeam = "NYJ";
         p.tdPlayer = "KR";
       },
       {"KR NYJ 0/0/0 0: [K  ]", "DEFENSE NYJ 0/0/0: [K  ]"}},
      {"a kickoff fumbled and taken in by the kicking team",
       [](Play& p) {
         // The fumble outranks the kickoff, so the code is F and not K. The kicking team also gets
         // the recovery counted, since the other side had lost the ball.
         p.posteam = "NYJ";
         p.defteam = "DAL";
         p.kickoff = p.touchdown = p.fumble = true;
         p.fumbled1Team = "NYJ";
         p.recovery1Team = "DAL";
         p.tdTeam = "DAL";
         p.tdPlayer = "LB";
       },
       {"LB DAL 0/0/0 0: [F  ]", "DEFENSE DAL 0/1/0: [F  ]"}},
      {"a punt returned for a touchdown",
       [](Play& p) {
         // Unlike on a kickoff, posteam is the kicking side here, so the return is scored by the
         // other team.
         p.punt = p.touchdown = true;
         p.tdTeam = "NYJ";
         p.tdPlayer = "PR";
       },
       {"PR NYJ 0/0/0 0: [P  ]", "DEFENSE NYJ 0/0/0: [P  ]"}},
      {"a blocked punt returned",
       [](Play& p) {
         // The blocked flag turns what would be a P into a B.
         p.punt = p.puntBlocked = p.touchdown = true;
         p.tdTeam = "NYJ";
         p.tdPlayer = "S";
       },
       {"S NYJ 0/0/0 0: [B  ]", "DEFENSE NYJ 0/0/0: [B  ]"}},
      {"a muffed punt recovered in the end zone by the punting team",
       [](Play& p) {
         // No recovering team is named, so the fumble count stays 0, yet the score still goes to
         // the punting team's defence line with code F.
         p.punt = p.touchdown = p.fumble = true;
         p.tdTeam = "DAL";
         p.tdPlayer = "GUN";
       },
       {"GUN DAL 0/0/0 0: [F  ]", "DEFENSE DAL 0/0/0: [F  ]"}},
      {"a pick-six",
       [](Play& p) {
         // The passer is named but has no yards and no code, so he gets no line.
         p.playType = "pass";
         p.passer = "QB";
         p.interception = p.touchdown = true;
         p.tdTeam = "NYJ";
         p.tdPlayer = "CB";
       },
       {"CB NYJ 0/0/0 0: [I  ]", "DEFENSE NYJ 1/0/0: [I  ]"}},
      {"an interception fumbled back to the passing team, which scores",
       [](Play& p) {
         // DAL began the play with the ball, so its touchdown gives no defensive code, though the
         // recovery still counts for its defence. NYJ keeps the interception.
         p.interception = p.touchdown = p.fumble = true;
         p.fumbled1Team = "NYJ";
         p.recovery1Team = "DAL";
         p.tdTeam = "DAL";
         p.tdPlayer = "WR";
       },
       {"WR DAL 0/0/0 0: [F  ]", "DEFENSE NYJ 1/0/0: ", "DEFENSE DAL 0/1/0: "}},
      {"the offence falling on its own fumble in the end zone is no defensive score",
       [](Play& p) {
         // A recovery by the team that fumbled is not counted, so no defence line appears. The
         // scorer still gets an F, and the runner his 3 yards.
         p.rusher = "RB";
         p.rushingYards = 3;
         p.touchdown = p.fumble = true;
         p.fumbled1Team = p.recovery1Team = "DAL";
         p.tdTeam = "DAL";
         p.tdPlayer = "OL";
       },
       {"RB DAL 0/3/0 0: ", "OL DAL 0/0/0 0: [F  ]"}},
      {"a blocked field goal returned",
       [](Play& p) {
         // The scorer is entered before the kicker, which sets the order of the lines. The kicker
         // gets an entry but no code, since the kick was not good.
         p.fieldGoalResult = "blocked";
         p.kicker = "K";
         p.kickDistance = 44;
         p.touchdown = true;
         p.tdTeam = "NYJ";
         p.tdPlayer = "DT";
       },
       {"DT NYJ 0/0/0 0: [B  ]", "K DAL 0/0/0 0: ", "DEFENSE NYJ 0/0/0: [B  ]"}},
      {"a 2-point pass: thrower and catcher, and no yards from the try",
       [](Play& p) {
         // The 2 yards are set to show that they are ignored: both players get only a code, XT for
         // the throw and XC for the catch.
         p.playType = "pass";
         p.twoPointAttempt = true;
         p.twoPointResult = "success";
         p.passer = "QB";
         p.receiver = "WR";
         p.passingYards = p.receivingYards = 2;
       },
       {"QB DAL 0/0/0 0: [XT ]", "WR DAL 0/0/0 0: [XC ]"}},
      {"a 2-point run",
       [](Play& p) {
         p.playType = "run";
         p.twoPointAttempt = true;
         p.twoPointResult = "success";
         p.rusher = "RB";
       },
       {"RB DAL 0/0/0 0: [XR ]"}},
      {"a 2-point pass typed no_play (a penalty between downs)",
       [](Play& p) {
         // With the play type of no help, the named passer makes it a pass. The rusher is set as
         // well and must get nothing.
         p.playType = "no_play";
         p.twoPointAttempt = true;
         p.twoPointResult = "success";
         p.passer = "QB";
         p.receiver = "WR";
         p.rusher = "RB";
       },
       {"QB DAL 0/0/0 0: [XT ]", "WR DAL 0/0/0 0: [XC ]"}},
      {"a 2-point run typed no_play, its flag missing",
       [](Play& p) {
         // The result alone is enough to treat the play as a try.
         p.playType = "no_play";
         p.twoPointResult = "success";
         p.rusher = "RB";
       },
       {"RB DAL 0/0/0 0: [XR ]"}},
      {"a touchdown run without its spot: the length from the yards gained",
       [](Play& p) {
         // yardline100 is left at its default, so the length has to come from the 12 yards gained.
         p.playType = "run";
         p.rusher = p.tdPlayer = "RB";
         p.rushingYards = p.yardsGained = 12;
         p.touchdown = p.rushTouchdown = true;
         p.tdTeam = "DAL";
       },
       {"RB DAL 0/12/0 0: [R12]"}},
      {"a fumble without the fumbling team: the team with the ball",
       [](Play& p) {
         // An empty fumbled1Team stands for posteam, DAL. The ball therefore changed sides, and
         // NYJ gets the recovery.
         p.fumble = true;
         p.recovery1Team = "NYJ";
       },
       {"DEFENSE NYJ 0/1/0: "}},
      {"a 2-point try that fails, fumbled away",
       [](Play& p) {
         // Nothing from a failed try is credited: no line for the runner and no recovery for the
         // defence, although the ball changed hands.
         p.playType = "run";
         p.twoPointAttempt = p.fumble = true;
         p.twoPointResult = "failure";
         p.rusher = "RB";
         p.fumbled1Team = "DAL";
         p.recovery1Team = "NYJ";
       },
       {}},
      {"a field goal made",
       [](Play& p) {
         // The code takes its length from the kick distance, not from the line of scrimmage.
         p.fieldGoalResult = "made";
         p.kicker = "K";
         p.kickDistance = 38;
       },
       {"K DAL 0/0/0 0: [G38]"}},
      {"a field goal missed: the kicker's line, no code",
       [](Play& p) {
         p.fieldGoalResult = "missed";
         p.kicker = "K";
         p.kickDistance = 52;
       },
       {"K DAL 0/0/0 0: "}},
      {"an extra point made",
       [](Play& p) {
         // A good extra point raises a count and adds no code.
         p.extraPointResult = "good";
         p.kicker = "K";
       },
       {"K DAL 0/0/0 1: "}},
      {"an extra point blocked",
       [](Play& p) {
         p.extraPointResult = "blocked";
         p.kicker = "K";
       },
       {"K DAL 0/0/0 0: "}},
      {"a sack and a fumble lost: the recovering team's defence",
       [](Play& p) {
         // Two credits by different routes: the sack goes to defteam, the fumble to the team that
         // recovered it. Here both are NYJ.
         p.playType = "pass";
         p.passer = "QB";
         p.sack = p.fumble = true;
         p.fumbled1Team = "DAL";
         p.recovery1Team = "NYJ";
       },
       {"DEFENSE NYJ 0/1/1: "}},
      {"a second fumble of the play recovered by the other side",
       [](Play& p) {
         // Each of the two fumbles is judged by its own pair of teams, so both defences gain one
         // on the same play.
         p.fumble = true;
         p.fumbled1Team = "DAL";
         p.recovery1Team = "NYJ";
         p.fumbled2Team = "NYJ";
         p.recovery2Team = "DAL";
       },
       {"DEFENSE NYJ 0/1/0: ", "DEFENSE DAL 0/1/0: "}},
      {"a safety",
       [](Play& p) {
         // The sack is still counted beside the safety's code.
         p.playType = "pass";
         p.sack = p.safety = true;
       },
       {"DEFENSE NYJ 0/0/1: [S  ]"}},
      {"a play of a team not in the game is credited to no defence",
       [](Play& p) {
         // MIA is neither home nor away team, so the interception is dropped instead of opening a
         // third defence.
         p.interception = true;
         p.defteam = "MIA";
       },
       {}},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and `what` tells which case failed.
  for (const Case& c : cases) {
    Play play = BasePlay();
    c.set(play);
    WeekStats week;
    week.Add(play);
    EXPECT_EQ(Summary(week), c.summary) << c.what;
  }
}

// Two runs of 7 and -3 yards add up to 4. The same player id in another game and for another team
// gets a line of its own. Each game adds two defences, home team first, so index 3 is the away
// team of the second game.
TEST(WeekStats, AddsUpInAndAcrossGames) {
  WeekStats week;
  Play run = BasePlay();
  run.rusher = "RB";
  run.rushingYards = 7;
  week.Add(run);
  run.rushingYards = -3;
  week.Add(run);
  Play other = run;
  other.gameId = "2025_05_BUF_NE";
  other.homeTeam = "NE";
  other.awayTeam = "BUF";
  other.posteam = "BUF";
  other.rushingYards = 10;
  week.Add(other);
  EXPECT_EQ(Summary(week), (std::vector<std::string>{"RB DAL 0/4/0 0: ", "RB BUF 0/10/0 0: "}));
  ASSERT_EQ(week.games().size(), 2u);
  EXPECT_EQ(week.games()[1].homeTeam, "NE");
  ASSERT_EQ(week.defences().size(), 4u);
  EXPECT_EQ(week.defences()[0].team, "NYJ");  // the home team's first
  EXPECT_EQ(week.defences()[3].team, "BUF");
}

}  // namespace
}  // namespace qrv::stats
