// Team Maintenance as a commissioner drives it: keys in, the screen, the
// team file and the transaction log out.

#include "qrv/team_maintenance.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_writes.h"
#include "platform/numeric_text.h"
#include "qrv_screen_fixture.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::Padded;
using test::QrvScreenFixture;
using test::SlotBytes;

// The league most tests here start from. Its week 3 and default amount 10.00 turn up again in the
// expected log entries, and Cris Carter on team 2 serves the duplicate and trade tests, so a
// change here reaches many of them.
LeagueBuilder League() {
  LeagueBuilder league;
  league.Teams(4)
      .CurrentWeek(3)
      .NflTeam("DAL", "Dallas Cowboys")
      .NflTeam("MIN", "Minnesota Vikings")
      .Player(2, "Cris Carter", "W", "MIN", 'S', "0080")
      .Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kDefaultAmount, "10.00"); });
  return league;
}

// A log record laid out by hand: team and week right-aligned in 2, line 1
// in 50, the amount, paid "N", line 2 in 50, 18 unused blanks.
std::string Entry(int team, int week, const std::string& line1, const char* amount = "10.00",
                  const std::string& line2 = "") {
  // The widths add up to the 128 bytes of a record: 2 + 2 + 50 + 5 + 1 + 50 + 18. The amount is
  // not padded here, so it must be given as five characters, such as " 7.50".
  return RightAligned(team, 2) + RightAligned(week, 2) + Padded(line1, 50) + amount + "N" +
         Padded(line2, 50) + std::string(18, ' ');
}

// The player, then the default amount and no note for his entry.
constexpr const char* kAddMoss =
    "1<Enter>A<Enter>Randy Moss<Enter>min<Enter>w<Enter>S<Enter>84<Enter><Enter><Enter>";

// Follows one added player from the keys to both files. What is typed loosely is stored in the
// file's form: min as MIN, w as W, 84 as 0084 and 7.5 as " 7.50".
TEST(TeamScreen, AddSavesSlotAndLogEntry) {
  QrvScreenFixture f(League());
  EXPECT_TRUE(f.Run(TeamMaintenance,
                    "1<Enter>A<Enter>Randy Moss<Enter>min<Enter>w<Enter>S<Enter>84<Enter>"
                    "7.5<Enter>from waivers<Enter><F10><Enter><Esc>"));
  EXPECT_EQ(f.FileSlot(1, 1), SlotBytes("Randy Moss", "MIN", 'W', 'S', "0084"));
  EXPECT_EQ(f.FileSlot(1, 2).substr(0, 20), std::string(20, ' '));
  // Record 1 is a header whose five digits count the records, itself included, so the first entry
  // is record 2 and the count is 2.
  EXPECT_EQ(f.LogRecord(1), "00002" + std::string(123, ' '));  // the log was created for it
  EXPECT_EQ(f.LogRecord(2), Entry(1, 3, "Added Randy Moss, WR MIN", " 7.50", "from waivers"));
}

TEST(TeamScreen, BadFieldsSayWhy) {
  struct Case {
    const char* keys;
    const char* message;
  };
  // The keys of each case end where the message waits for Enter, so the message is still on row 25
  // when the script runs out. Team 1 has no players and team 2 only one, which is what brings up
  // the different answers to M.
  const Case cases[] = {
      {"1<Enter>A<Enter>X<Enter>NYJ<Enter>",
       "Unknown NFL team code - F2 lists the league's NFL teams"},
      {"1<Enter>A<Enter>X<Enter>DAL<Enter>Z<Enter>", "Position must be Q, R, W, T, K, D or C"},
      {"1<Enter>A<Enter>X<Enter>DAL<Enter>Q<Enter>0<Enter>",
       "Status must be S, blank, or a reserve number 1 to 9"},
      {"1<Enter>A<Enter>X<Enter>DAL<Enter>Q<Enter>S<Enter>1 2<Enter>",
       "Player code must be up to 4 digits, without blanks inside"},
      {"1<Enter>A<Enter><F3>", "No player pool set"},
      // F10 takes the slot only when every field passes.
      {"1<Enter>A<Enter>X<F10>", "Unknown NFL team code - F2 lists the league's NFL teams"},
      // A function with nothing to work on says so instead of doing nothing.
      {"1<Enter>C<Enter>", "This team has no players yet - A adds one"},
      {"1<Enter>D<Enter>", "This team has no players yet - A adds one"},
      {"1<Enter>M<Enter>", "This team has no players yet - A adds one"},
      {"1<Enter>T<Enter>", "This team has no players yet - A adds one"},
      {"2<Enter>M<Enter>", "Only one player - nothing to move"},
  };
  for (const Case& c : cases) {
    QrvScreenFixture f(League());
    // False means the screen was still waiting for a key, not that it failed.
    EXPECT_FALSE(f.Run(TeamMaintenance, c.keys));
    EXPECT_EQ(f.Row(25), std::string(c.message) + "   [ENTER]") << c.keys;
  }
}

TEST(TeamScreen, TwentyThirdRefused) {
  LeagueBuilder league = League();
  for (int i = 1; i <= 22; ++i) league.Player(1, "Player " + std::to_string(i), "R", "DAL");
  QrvScreenFixture f(league);
  // The refusal comes on choosing A, before a name is asked, so nothing is typed in vain.
  EXPECT_FALSE(f.Run(TeamMaintenance, "1<Enter>A<Enter>"));
  EXPECT_EQ(f.Row(25), "The roster is full - 22 players at most   [ENTER]");
  // Slot 1 stands on row 8 and a column holds 11 slots, so slot 22 falls on row 8 + 10 = 18.
  EXPECT_EQ(f.Text(18, 45, 9), "Player 22");  // slot 22, bottom of the second column
}

TEST(TeamScreen, DuplicateWarning) {
  // The name is in lower case to show that the comparison ignores case. The last two Enters leave
  // status and code blank, which completes the slot and sets off the check.
  const std::string keys = "1<Enter>A<Enter>cris carter<Enter>MIN<Enter>W<Enter><Enter><Enter>";
  QrvScreenFixture warned(League());
  EXPECT_FALSE(warned.Run(TeamMaintenance, keys));
  EXPECT_EQ(warned.Row(25), "Warning - this player is also on team 02 - Team 2   [ENTER]");
  QrvScreenFixture quiet(League().Options(
      [](const OptionsRecord& o) { o.Set(OptionsRecord::kSuppressDuplicates, 'Y'); }));
  // With the warning turned off, the same keys lead straight on to the amount for the log.
  EXPECT_FALSE(quiet.Run(TeamMaintenance, keys));
  EXPECT_EQ(quiet.Row(25), "The amount of this change for the log, for example 10.00.");
}

TEST(TeamScreen, DeleteMoveSortOnSave) {
  LeagueBuilder league =
      League().Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kSortRoster, 'Y'); });
  league.Player(1, "Kicker", "K", "DAL", ' ')
      .Player(1, "Zed Back", "R", "DAL", ' ')
      .Player(1, "Gone", "W", "DAL", ' ')
      .Player(1, "Al Back", "R", "DAL", ' ');
  QrvScreenFixture f(league);
  // Deleting slot 3 leaves Kicker, Zed Back, Al Back, and moving 3 to 1 gives Al Back, Kicker, Zed
  // Back. The file has Zed Back ahead of Kicker, so the order comes from the sort at saving and
  // not from the move alone.
  EXPECT_TRUE(f.Run(TeamMaintenance,
                    "1<Enter>D<Enter>3<Enter>Y<Enter><Enter><Enter>M<Enter>3<Enter>1<Enter>"
                    "<F10><Enter><Esc>"));
  EXPECT_EQ(f.FileSlot(1, 1).substr(0, 20), Padded("Al Back", 20));
  EXPECT_EQ(f.FileSlot(1, 2).substr(0, 20), Padded("Zed Back", 20));
  EXPECT_EQ(f.FileSlot(1, 3).substr(0, 20), Padded("Kicker", 20));
  EXPECT_EQ(f.FileSlot(1, 4).substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(f.LogRecord(2), Entry(1, 3, "Dropped Gone, WR DAL"));
}

TEST(TeamScreen, TradeSavesBothTeams) {
  LeagueBuilder league = League();
  // The last argument is his year-to-date points, which must reach the new team with him.
  league.Player(1, "Randy Moss", "W", "MIN", 'S', "0084", 12);
  QrvScreenFixture f(league);
  // Team list: item 1 is team 1; Down twice to team 3.
  EXPECT_TRUE(f.Run(TeamMaintenance,
                    "1<Enter>T<Enter>1<Enter><Down><Down><Enter><Enter><Enter><Enter><Esc><Esc>"));
  EXPECT_EQ(f.FileSlot(1, 1).substr(0, 20), std::string(20, ' '));
  // Outside the new team's lineup; the year-to-date points go with him.
  std::string moved = SlotBytes("Randy Moss", "MIN", 'W', ' ', "0084");
  // SlotBytes leaves the number fields 0, so the points are put in by hand at byte 28 of the slot.
  moved[28] = 12;
  EXPECT_EQ(f.FileSlot(3, 1), moved);
  // No F10 is among the keys: the trade itself writes both teams and one log entry for each, the
  // giver's first.
  EXPECT_EQ(f.LogRecord(2), Entry(1, 3, "Traded Randy Moss, WR MIN to Team 3"));
  EXPECT_EQ(f.LogRecord(3), Entry(3, 3, "Got Randy Moss, WR MIN from Team 1"));
}

TEST(TeamScreen, FullDiskKeepsChanges) {
  QrvScreenFixture f(League());
  const std::string before = f.dir.ReadFile("QRVTEAM.DAT");
  {
    // Writes fail with a full disk only while this object lives, so the block limits the fault to
    // the run of the screen.
    ScopedFileFault full({FileFault::Step::kWrite, 0, ENOSPC, 0});
    EXPECT_FALSE(f.Run(TeamMaintenance, std::string(kAddMoss) + "<F10>"));
  }
  EXPECT_EQ(f.Row(25).substr(0, 27), "Not saved - Basic error 61:");
  // A save that fails must leave the file byte for byte as it was, with no part of the new slot in
  // it.
  EXPECT_EQ(f.dir.ReadFile("QRVTEAM.DAT"), before);
  EXPECT_EQ(f.Text(8, 6, 10), "Randy Moss");  // still on the screen, to be saved again
}

TEST(TeamScreen, ReadOnlyFileSaysWhy) {
  QrvScreenFixture f(League());
  const std::string before = f.dir.ReadFile("QRVTEAM.DAT");
  // No keys are given, so the message must come up as the screen opens, before the user can type
  // changes that could not be saved.
  EXPECT_EQ(f.MessageAsNobody(TeamMaintenance, ""),
            "QRVTEAM.DAT is read-only - nothing in it can be changed   [ENTER]");
  EXPECT_EQ(f.dir.ReadFile("QRVTEAM.DAT"), before);
}

TEST(TeamScreen, F1ShowsFieldsTopic) {
  QrvScreenFixture f(League());
  EXPECT_FALSE(f.Run(TeamMaintenance, "1<Enter>A<Enter>X<Enter><F1>"));
  bool shown = false;
  // Every row is searched, so the test does not depend on where the help text is placed.
  for (int row = 1; row <= 25; ++row) {
    shown = shown || f.Row(row).find("The code of the player's NFL team") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}

// The team list of a trade says what it is for.
TEST(TeamScreen, TradeListSaysWhatFor) {
  QrvScreenFixture f(League());
  // Carter is team 2's only player, so 1 picks him and the run stops at the list of teams.
  EXPECT_FALSE(f.Run(TeamMaintenance, "2<Enter>T<Enter>1<Enter>"));
  EXPECT_EQ(f.Row(25), "Pick the team the player goes to, then [ENTER]; Esc cancels the trade");
}

// A typed team number shows as the team list shows it.
TEST(TeamScreen, TypedTeamShownTwoDigits) {
  QrvScreenFixture f(League());
  EXPECT_FALSE(f.Run(TeamMaintenance, "2<Enter>"));
  EXPECT_EQ(f.Text(5, 12, 2), "02");
}

// A league whose NFL table was never written says where to get one.
TEST(TeamScreen, NoNflTableSaysWhere) {
  for (const char* keys : {"1<Enter>A<Enter>X<Enter>KC<Enter>", "1<Enter>A<Enter>X<Enter><F2>"}) {
    // Built without League(), which would bring an NFL table with it. A typed code and F2 must
    // both lead to the same advice.
    LeagueBuilder bare;
    bare.Teams(2).CurrentWeek(1);
    QrvScreenFixture f(bare);
    EXPECT_FALSE(f.Run(TeamMaintenance, keys));
    EXPECT_EQ(f.Row(25), "No NFL teams yet - Utilities, NFL Team Table Maintenance   [ENTER]")
        << keys;
  }
}

TEST(TeamScreen, FullLogRefused) {
  QrvScreenFixture f(League());
  f.dir.WriteFile("QRVLOG.DAT", "99999" + std::string(123, ' '));
  // The size must agree with the count in the header: 99,999 records of 128 bytes. That is also
  // the highest count its five digits can hold, so one more entry cannot be numbered.
  std::filesystem::resize_file(f.dir.path() / "QRVLOG.DAT", 99999 * 128);  // sparse
  const std::string before = f.dir.ReadFile("QRVTEAM.DAT");
  EXPECT_FALSE(f.Run(TeamMaintenance, std::string(kAddMoss) + "<F10>"));
  EXPECT_EQ(f.Row(25),
            "Not saved - Basic error 6: QRVLOG.DAT: the log holds 99,999 records   [ENTER]");
  // The team file must not change when the log entry cannot be written, or the roster would hold a
  // change the log knows nothing of.
  EXPECT_EQ(f.dir.ReadFile("QRVTEAM.DAT"), before);
}

TEST(TeamScreen, EscAsksWhenChanged) {
  QrvScreenFixture asked(League());
  // The player is complete but not saved, so Esc has to ask before it drops him.
  EXPECT_FALSE(asked.Run(TeamMaintenance, std::string(kAddMoss) + "<Esc>"));
  EXPECT_EQ(asked.Row(25).substr(0, 44), "Warning - any changes will not be saved! Ok?");
  QrvScreenFixture left(League());
  EXPECT_TRUE(left.Run(TeamMaintenance, std::string(kAddMoss) + "<Esc>Y<Enter><Esc>"));
  EXPECT_EQ(left.FileSlot(1, 1).substr(0, 20), std::string(20, ' '));
  // Log entries wait for the save like the slots do, so leaving without one does not even create
  // the log.
  EXPECT_FALSE(left.dir.Exists("QRVLOG.DAT"));
}

TEST(TeamScreen, F2PicksNflCode) {
  QrvScreenFixture f(League());
  // The NFL list: DAL, then MIN.
  EXPECT_TRUE(f.Run(TeamMaintenance,
                    "1<Enter>A<Enter>Vikings Defense<Enter><F2><Down><Enter>"
                    "<Enter>D<Enter><Enter><Enter><Enter><Enter><F10><Enter><Esc>"));
  EXPECT_EQ(f.FileSlot(1, 1), SlotBytes("Vikings Defense", "MIN", 'D', ' ', ""));
}

// F3 in the name field of an added slot, or at the function prompt (an
// add that opens the pool at once).
TEST(TeamScreen, PoolPickFillsSlot) {
  for (const char* add : {"A<Enter><F3>", "<F3>"}) {
    QrvScreenFixture f(League());
    // Stands in for the real pool screen, so no roster file is needed and the pick is known
    // beforehand.
    f.program.pickFromPool = [](MainProgram&) {
      return std::optional<SlotPick>(SlotPick{"Vikings Defense", "MIN", 'D'});
    };
    // Both ways in are followed by the same seven Enters, for name, NFL team, position, status,
    // code, amount and note. A pick therefore fills the fields but does not skip them.
    EXPECT_TRUE(f.Run(TeamMaintenance, std::string("1<Enter>") + add +
                                           "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                                           "<F10><Enter><Esc>"))
        << add;
    EXPECT_EQ(f.FileSlot(1, 1), SlotBytes("Vikings Defense", "MIN", 'D', ' ', "")) << add;
  }
}

TEST(TeamScreen, NoLeagueNoTeamFile) {
  test::ScratchDir dir;
  HeadlessConsole console;
  MainProgram program(console);
  // One Enter is all the screen may ask for. A second wait would run out of script and throw, and
  // a key left over would show that it never stopped to tell the user.
  console.Keys({EnterKey()});
  TeamMaintenance(program);
  EXPECT_FALSE(dir.Exists("QRVTEAM.DAT"));
  EXPECT_EQ(console.ScriptLeft(), 0u);
}

}  // namespace
}  // namespace qrv
