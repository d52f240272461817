// The lineup rules: one table of league requirements, a lineup and the
// message its check gives; then the screen side of an illegal lineup.

#include "reports/lineup_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "report_fixture.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ReportFixture;

// quarterbacks, wide receivers, running backs, tight ends, kickers,
// defences, coaches, potpourri, reserves
constexpr LineupCounts kUsual{1, 2, 2, 1, 1, 1, 0, 0, 2};
// Differs from kUsual in the eighth number: one potpourri player is needed, a place filled by a
// starter beyond the number his own position needs.
constexpr LineupCounts kPotpourri{1, 2, 2, 1, 1, 1, 0, 1, 2};
constexpr LineupCounts kCoach{1, 2, 2, 1, 1, 1, 1, 0, 2};
constexpr LineupCounts kOneReserve{1, 2, 2, 1, 1, 1, 0, 0, 1};

// A lineup as slot tokens from slot 1: the position letter and the status
// ("QS" a starting quarterback, "R1" reserve 1 a running back, "Q-" a
// quarterback on the bench); "__" is an empty slot.
TeamImage Lineup(std::string_view tokens) {
  LeagueBuilder league;
  league.Teams(1);
  std::istringstream in{std::string(tokens)};
  std::string token;
  // The slot number also advances over "__", so in "W2 __ QS" the quarterback lands two slots
  // after the receiver and leaves a real gap between them.
  for (int k = 1; in >> token; ++k) {
    if (token == "__") continue;
    // The bench is written "-" in a token because a blank would split it; the slot itself gets the
    // blank.
    const char status = token[1] == '-' ? ' ' : token[1];
    league.Slot(1, k, "Player " + std::to_string(k), token.substr(0, 1), "DAL", status);
  }
  return league.Image(1);
}

struct LineupCase {
  const char* what;
  LineupCounts need;
  // With 'Y' receivers and tight ends are counted together against the sum of their needs. For
  // kUsual that is 2 + 1 = 3, so "WS TS TS" passes and "WS TS" gives have 2, need 3.
  char flex;
  // With '1' the reserves must carry the numbers from 1 up without a gap or a repeat; with '2'
  // their total is what counts. R1 W1 therefore fails under '1' and passes under '2'.
  char tieBreaker;
  const char* lineup;
  const char* message;  // empty: legal
};

constexpr char kLegal[] = "";

// Several lineups break more than one rule, which fixes the order of the checks: quarterbacks,
// receivers, running backs, tight ends, kickers, and reserves after the starters. In the potpourri
// case with "QS QS WS", the second quarterback fills the potpourri place, so the quarterbacks
// agree and the missing receiver is reported.
const LineupCase kCases[] = {
    {"the usual lineup", kUsual, 'N', '2', "QS WS WS RS RS TS KS DS R1 W2", kLegal},
    {"two quarterbacks", kUsual, 'N', '2', "QS QS WS WS RS RS TS KS DS R1 W2",
     "Illegal # of QBs - have 2, need 1"},
    {"the excess quarterback is the potpourri player, one receiver short", kPotpourri, 'N', '2',
     "QS QS WS RS RS TS KS DS R1 W2", "Illegal # of WRs - have 1, need 2"},
    {"the excess kicker is the potpourri player", kPotpourri, 'N', '2',
     "QS WS WS RS RS TS KS KS DS R1 W2", kLegal},
    {"no excess for the potpourri", kPotpourri, 'N', '2', "QS WS WS RS RS TS KS DS R1 W2",
     "Illegal # of potpourri - have 0, need 1"},
    {"a starter of another letter counts nowhere", kPotpourri, 'N', '2',
     "QS WS WS RS RS TS KS DS XS R1 W2", "Illegal # of potpourri - have 0, need 1"},
    {"without potpourri an excess starter is illegal", kUsual, 'N', '2',
     "QS WS WS RS RS TS KS KS DS R1 W2", "Illegal # of kickers - have 2, need 1"},
    {"flex: two tight ends stand in for a receiver", kUsual, 'Y', '2',
     "QS WS TS TS RS RS KS DS R1 W2", kLegal},
    {"flex: the combined numbers under WRs", kUsual, 'Y', '2', "QS WS TS RS RS KS DS R1 W2",
     "Illegal # of WRs - have 2, need 3"},
    {"without flex a tight end is no receiver", kUsual, 'N', '2', "QS WS TS TS RS RS KS DS R1 W2",
     "Illegal # of WRs - have 1, need 2"},
    {"receivers are compared before running backs", kUsual, 'N', '2', "QS WS RS TS KS DS R1 W2",
     "Illegal # of WRs - have 1, need 2"},
    {"running backs before tight ends", kUsual, 'N', '2', "QS WS WS RS KS DS R1 W2",
     "Illegal # of RBs - have 1, need 2"},
    {"tight ends before kickers", kUsual, 'N', '2', "QS WS WS RS RS DS R1 W2",
     "Illegal # of TEs - have 0, need 1"},
    {"no defence", kUsual, 'N', '2', "QS WS WS RS RS TS KS R1 W2",
     "Illegal # of defenses - have 0, need 1"},
    {"no coach", kCoach, 'N', '2', "QS WS WS RS RS TS KS DS R1 W2",
     "Illegal # of coaches - have 0, need 1"},
    {"starters before reserves", kUsual, 'N', '2', "WS WS RS RS TS KS DS R1",
     "Illegal # of QBs - have 0, need 1"},
    {"three reserves", kUsual, 'N', '2', "QS WS WS RS RS TS KS DS R1 W2 T3",
     "Illegal # of reserves - need 2"},
    {"a bench player is no reserve", kUsual, 'N', '2', "QS WS WS RS RS TS KS DS R1 W2 Q-", kLegal},
    {"Sudden Death: two reserves numbered 1", kUsual, 'N', '1', "QS WS WS RS RS TS KS DS R1 W1",
     "Missing or duplicated reserves!"},
    {"Sudden Death: a gap in the numbers", kUsual, 'N', '1', "QS WS WS RS RS TS KS DS R1 W3",
     "Missing or duplicated reserves!"},
    {"Sudden Death: 1 and 2", kUsual, 'N', '1', "QS WS WS RS RS TS KS DS R2 W1", kLegal},
    {"reserve totals: the numbering does not matter", kUsual, 'N', '2',
     "QS WS WS RS RS TS KS DS R1 W1", kLegal},
    {"a reserve numbered 0 counts twice among all reserves", kOneReserve, 'N', '2',
     "QS WS WS RS RS TS KS DS R0", "Illegal # of reserves - need 1"},
    {"slots after the first empty one are not checked", kUsual, 'N', '2',
     "QS WS WS RS RS TS KS DS R1 W2 __ QS", kLegal},
};

LeagueSettings SettingsOf(const LineupCase& c) {
  LeagueSettings settings;
  settings.lineup = c.need;
  settings.flexOption = c.flex;
  settings.tieBreaker = c.tieBreaker;
  return settings;
}

TEST(LineupRules, FirstBrokenRule) {
  for (const LineupCase& c : kCases) {
    // A copy for this case alone, because LineupProblem writes the combined flex numbers back into
    // the settings it is given.
    LeagueSettings settings = SettingsOf(c);
    TeamImage image = Lineup(c.lineup);
    const std::optional<std::string> problem = LineupProblem(settings, TeamRecord(image));
    // No problem becomes an empty text, which equals kLegal.
    EXPECT_EQ(problem.value_or(""), c.message) << c.what << ": " << c.lineup;
  }
}

// The counts the lineup screen shows are those the check compares: the
// first that differs is the one its message names, and a lineup whose
// counts all agree breaks at most the numbering of its reserves.
TEST(LineupRules, TalliesAgreeWithCheck) {
  for (const LineupCase& c : kCases) {
    LeagueSettings settings = SettingsOf(c);
    TeamImage image = Lineup(c.lineup);
    const std::vector<LineupTally> tallies = LineupTallies(settings, TeamRecord(image));
    // Unlike LineupProblem, LineupTallies must leave the needs alone, in the flex cases too.
    EXPECT_EQ(settings.lineup, c.need) << "the settings given stay as they were";
    const std::string message = c.message;
    // The order of the tallies matters here: the first difference has to be the one the check
    // reports, even when later counts differ as well.
    const auto differs = std::find_if(tallies.begin(), tallies.end(),
                                      [](const LineupTally& t) { return t.have != t.need; });
    if (differs == tallies.end()) {
      // Two reserves both numbered 1 give have 2, need 2, so equal counts cannot reveal a
      // numbering fault.
      EXPECT_TRUE(message.empty() || message == "Missing or duplicated reserves!") << c.what;
    } else if (differs->label == "Res") {
      // The reserves message gives no "have" number. NumberText brings its own leading blank,
      // hence "need" without one.
      EXPECT_EQ(message, "Illegal # of reserves - need" + NumberText(differs->need)) << c.what;
    } else {
      // Just the numbers at the end are compared, since the message names positions differently
      // from the labels, "defenses" against "D".
      EXPECT_TRUE(message.ends_with("have" + NumberText(differs->have) + ", need" +
                                    NumberText(differs->need)))
          << c.what << ": " << differs->label;
    }
  }
}

TEST(LineupRules, TalliesAsCompared) {
  LeagueSettings settings;
  settings.lineup = kPotpourri;
  settings.flexOption = 'Y';
  TeamImage image = Lineup("QS QS WS TS TS RS RS KS DS R1");
  // The second quarterback is counted under Pot, leaving QB at 1 of 1. One receiver and two tight
  // ends make 3 against 2 + 1, and TE drops to 0 of 0. The single reserve stays short, 1 of 2.
  const std::vector<LineupTally> expected = {
      {"QB", 1, 1}, {"WR", 3, 3}, {"RB", 2, 2},  {"TE", 0, 0},  {"K", 1, 1},
      {"D", 1, 1},  {"C", 0, 0},  {"Pot", 1, 1}, {"Res", 1, 2},
  };
  EXPECT_EQ(LineupTallies(settings, TeamRecord(image)), expected);
}

TEST(LineupRules, FlexMovesTEsToWRs) {
  LeagueSettings settings;
  settings.lineup = kUsual;
  settings.flexOption = 'Y';
  TeamImage image = Lineup("QS WS TS TS RS RS KS DS R1 W2");
  // The result is ignored; the test is about what the call leaves in the settings, 2 + 1 = 3
  // receivers and no tight ends.
  LineupProblem(settings, TeamRecord(image));
  EXPECT_EQ(settings.lineup.wideReceivers, 3);
  EXPECT_EQ(settings.lineup.tightEnds, 0);
}

LeagueBuilder TwoQuarterbacksOnTeam3() {
  LeagueBuilder league;
  league.Teams(4).Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kLineupQuarterbacks, '1');
    o.Set(OptionsRecord::kTieBreaker, '2');
  });
  // One passer per team meets the need of one quarterback set above. The second passer added below
  // makes team 3 the illegal one, with have 2, need 1.
  for (int t = 1; t <= 4; ++t) league.Player(t, "Passer", "Q", "DAL");
  return league.Player(3, "Second Passer", "Q", "NYG");
}

TEST(CheckLineup, IllegalWaitsForKey) {
  ReportFixture f(TwoQuarterbacksOnTeam3());
  f.Keys("<Enter>");
  EXPECT_FALSE(CheckLineup(f.program, 3));
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
  // The script is used up by now, so this call would throw ScriptExhausted if a legal lineup
  // waited for a key.
  EXPECT_TRUE(CheckLineup(f.program, 2));
  EXPECT_EQ(f.Message(), "");
}

TEST(CheckLineup, MessageNamesTeam) {
  ReportFixture f(TwoQuarterbacksOnTeam3());
  // Without a key the error waits in vain: the screen shows what it waits on.
  EXPECT_THROW(CheckLineup(f.program, 3), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Illegal # of QBs - have 2, need 1  Team 3   [ENTER]");
}

TEST(PlayingLineups, OnlyTeamsWithAGame) {
  LeagueBuilder league = TwoQuarterbacksOnTeam3();
  league.Game(1, 1, 2);  // teams 3 and 4 have no game in week 1
  ReportFixture f(league);
  const WeekGames games = ReadWeekGames(f.program, 1);
  // No keys are scripted, so checking team 3 would throw at its error message. The text left on
  // the message line shows that the check did run for teams 1 and 2.
  EXPECT_TRUE(CheckPlayingLineups(f.program, games));
  EXPECT_EQ(f.Message(), "Checking lineups - please wait...");
}

TEST(PlayingLineups, StopsAtFirstIllegal) {
  LeagueBuilder league = TwoQuarterbacksOnTeam3();
  // Both teams of the game are now illegal, so the message below shows that the check stopped at
  // team 3 and did not go on to team 4.
  league.Player(4, "Third Passer", "Q", "NYG").Game(1, 3, 4);
  ReportFixture f(league);
  const WeekGames games = ReadWeekGames(f.program, 1);
  EXPECT_THROW(CheckPlayingLineups(f.program, games), ScriptExhausted);
  EXPECT_EQ(f.Message(), "Illegal # of QBs - have 2, need 1  Team 3   [ENTER]");
}

TEST(PlayingLineups, NoRulesChecksNone) {
  LeagueBuilder league;
  // Team 1 has two quarterbacks and a game, but this league sets no lineup options. The check
  // passes without even showing its "Checking lineups" message.
  league.Teams(4).Player(1, "Passer", "Q", "DAL").Player(1, "Passer Two", "Q", "DAL");
  league.Game(1, 1, 2);
  ReportFixture f(league);
  EXPECT_TRUE(CheckPlayingLineups(f.program, ReadWeekGames(f.program, 1)));
  EXPECT_EQ(f.Message(), "");
}

}  // namespace
}  // namespace qrv
