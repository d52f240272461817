// The Lineups screen as a commissioner sets a week's lineup: the counts and
// the first problem as each status is typed, the save and its question,
// and the team file written with nothing else changed.

#include "qrv/lineups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "ui/ui_fixture.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;

// One quarterback, one running back, one receiver and one reserve; team 1
// plays team 2 in week 1, team 3 has no game.
LeagueBuilder League() {
  LeagueBuilder league;
  league.Teams(4).TeamName(1, "Lakers").Game(1, 1, 2).Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kLineupQuarterbacks, '1');
    o.Set(OptionsRecord::kLineupRunningBacks, '1');
    o.Set(OptionsRecord::kLineupReceivers, '1');
    o.Set(OptionsRecord::kLineupReserves, '1');
    o.Set(OptionsRecord::kTieBreaker, '2');
  });
  for (const int team : {1, 3}) {
    league.Player(team, "Joe Thrower", "Q", "DAL", ' ')
        .Player(team, "Bo Runner", "R", "NYG", ' ', "0042", 17)
        .Player(team, "Al Catcher", "W", "MIN", ' ')
        .Player(team, "Cy Spare", "W", "GB", ' ');
  }
  return league;
}

class Lineups : public ::testing::Test, public test::Fixture {
 protected:
  Lineups() : Fixture(false, ProgramKind::Main) {
    session.helpViewer = [this](UiSession& s) {
      helpShown = s.screenName + "/" + s.helpKey;
      return std::string();
    };
  }

  void Run(std::string_view keys) {
    test::Script(console, keys);
    try {
      EditLineups(session);
      ended = true;
    } catch (const ScriptExhausted&) {
    }
  }
  // A row of the work area inside the frame, or the message line.
  std::string Trimmed(int row) {
    return test::Trimmed(row == 25 ? Row(row) : Row(row).substr(1, 78));
  }
  std::string TeamFile() { return dir.ReadFile("QRVTEAM.DAT"); }

  ScratchDir dir;
  bool ended = false;
  std::string helpShown;
};

TEST_F(Lineups, CountsFollowEachStatus) {
  League().WriteTo(dir.path());
  Run("<Enter>");
  EXPECT_NE(Row(6).find("01 - Lakers"), std::string::npos);
  EXPECT_EQ(Trimmed(8).substr(0, 35), " 01 Joe Thrower          Q DAL");
  EXPECT_EQ(Trimmed(20), " QB 0/1* WR 0/1* RB 0/1* TE 0/0  K 0/0  D 0/0  C 0/0  Pot 0/0  Res 0/1*");
  EXPECT_EQ(Trimmed(21), " Illegal # of QBs - have 0, need 1");

  Run("<Enter>S");
  EXPECT_EQ(Trimmed(20).substr(0, 16), " QB 1/1  WR 0/1*");
  EXPECT_EQ(Trimmed(21), " Illegal # of WRs - have 0, need 1");

  Run("<Enter>Sss");  // a lower-case s is taken as S
  EXPECT_EQ(Trimmed(21), " Illegal # of reserves - need 1");
  Run("<Enter>Sss1");
  EXPECT_EQ(Trimmed(21), " Lineup is legal.");
  EXPECT_EQ(Trimmed(20), " QB 1/1  WR 1/1  RB 1/1  TE 0/0  K 0/0  D 0/0  C 0/0  Pot 0/0  Res 1/1");
}

TEST_F(Lineups, SavedStatusesOnlyChange) {
  LeagueBuilder league = League();
  league.WriteTo(dir.path());
  const std::string before = TeamFile();
  Run("<Enter>SSS1<F10>");
  EXPECT_EQ(Trimmed(25), "Lineup has been saved.  [ENTER]");
  Run("<Enter>SSS1<F10><Enter>");  // back on the team list
  EXPECT_NE(Row(3).find("Lineups"), std::string::npos);
  // The record as written by hand: the four status bytes and nothing else.
  TeamImage expected = league.Image(1);
  for (const auto& [k, status] : {std::pair{1, 'S'}, {2, 'S'}, {3, 'S'}, {4, '1'}})
    expected[static_cast<std::size_t>(42 + 36 * (k - 1) + 25)] = status;
  const std::string file = TeamFile();
  EXPECT_EQ(file.substr(0, kTeamRecordLength), std::string(expected.begin(), expected.end()));
  EXPECT_EQ(file.substr(kTeamRecordLength), before.substr(kTeamRecordLength));
}

// A player left not active is passed with Enter, as any other; a status
// typed goes on to the next player by itself.
TEST_F(Lineups, BlankPassedTypedGoesOn) {
  League().WriteTo(dir.path());
  Run("<Enter><Enter>S");
  EXPECT_EQ(Trimmed(25), "S = starter, 1-9 = reserve in that order, blank = not active");
  // The status column, 34, of the first two players' rows.
  EXPECT_EQ(Row(8).substr(5, 11) + Row(8)[33], "Joe Thrower ");  // passed
  EXPECT_EQ(Row(9).substr(5, 9) + Row(9)[33], "Bo RunnerS");     // typed
}

TEST_F(Lineups, ReportRefusalAsksFirst) {
  League().WriteTo(dir.path());
  const std::string before = TeamFile();
  Run("<Enter>S<F10>");
  EXPECT_EQ(Trimmed(25), "Illegal # of WRs - have 0, need 1  Team 1 - save anyway?");
  Run("<Enter>S<F10>N<Enter>");  // not saved; back in the fields
  EXPECT_EQ(TeamFile(), before);
  EXPECT_FALSE(ended);
  Run("<Enter>S<F10>N<Enter><F10>Y<Enter><Enter><Esc>");
  EXPECT_TRUE(ended);
  EXPECT_EQ(TeamFile()[42 + 25], 'S');
}

TEST_F(Lineups, NoGameSavedWithoutQuestion) {
  League().WriteTo(dir.path());
  Run("<Down><Down><Enter>S");
  EXPECT_EQ(Trimmed(21), " Illegal # of WRs - have 0, need 1  (no game this week: not checked)");
  Run("<Down><Down><Enter>S<F10>");
  EXPECT_EQ(Trimmed(25), "Lineup has been saved.  [ENTER]");
}

TEST_F(Lineups, BadStatusEscAsksHelp) {
  League().WriteTo(dir.path());
  const std::string before = TeamFile();
  Run("<Enter>X");
  EXPECT_EQ(Trimmed(25), "Entry is not valid - try again.   [ENTER]");
  Run("<Enter>X<Enter><F1>");
  EXPECT_EQ(helpShown, "LINEUPS/STATUS");
  Run("<Enter>S<Esc>");
  EXPECT_EQ(Trimmed(25).substr(0, 44), "Warning - any changes will not be saved! Ok?");
  Run("<Enter>S<Esc>N<Enter><Esc>Y<Enter><Esc>");
  EXPECT_TRUE(ended);
  EXPECT_EQ(TeamFile(), before);
}

// The team file replaced behind the screen (here while help is shown): the
// save is refused with its reason, the statuses stay on the screen, and
// the file that stands there now is not touched.
TEST_F(Lineups, FailedSaveKeepsLineup) {
  League().WriteTo(dir.path());
  session.helpViewer = [this](UiSession&) {
    std::filesystem::create_directory(dir.path() / "other");
    LeagueBuilder().Teams(4).WriteTo(dir.path() / "other");
    std::filesystem::rename(dir.path() / "other" / "QRVTEAM.DAT", dir.path() / "QRVTEAM.DAT");
    return std::string();
  };
  Run("<Enter>SSS1<F1><F10>");
  EXPECT_EQ(Trimmed(25),
            "QRVTEAM.DAT could not be written (Basic error 53): lineup not saved   [ENTER]");
  League().WriteTo(dir.path());
  Run("<Enter>SSS1<F1><F10><Enter>");
  EXPECT_FALSE(ended);
  EXPECT_EQ(Trimmed(21), " Lineup is legal.");
  EXPECT_EQ(Row(11).substr(33, 1), "1");
  LeagueBuilder().Teams(4).WriteTo(dir.path() / "other");
  EXPECT_EQ(TeamFile(), dir.ReadFile("other/QRVTEAM.DAT"));
}

TEST_F(Lineups, NoLeagueNoRosterTold) {
  Run("");
  EXPECT_EQ(Trimmed(25), "No league in this folder yet - Utilities, League Options   [ENTER]");
  EXPECT_FALSE(dir.Exists("QRVTEAM.DAT"));
  League().WriteTo(dir.path());
  Run("<Down><Enter>");  // team 2 has no players
  EXPECT_EQ(Trimmed(25), "This team has no players yet - Team Maintenance first   [ENTER]");
}

}  // namespace
}  // namespace qrv
