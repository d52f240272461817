// League Options through the headless console: what a save writes to
// record 19 and the team records, what Esc leaves alone, and the checks
// that refuse a typed value.

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "platform/numeric_text.h"
#include "platform/sound.h"
#include "support/scratch_dir.h"
#include "utilities/screens.h"

namespace qrv::test {
namespace {

// A league whose every option holds a valid value, so that Enter walks
// through the fields: lineup D1 C0 Q1 W2 R2 T1 K1 and 4 reserves.
LeagueBuilder OptionsLeague(int teams) {
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Sunday League").Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kTieBreaker, '1');
    o.Set(OptionsRecord::kRegularWeeks, 14);
    o.Set(TextField{OptionsRecord::kLineupDefenses.offset, 8}, "10122114");
    o.Set(OptionsRecord::kPrintReserveDetail, 'N');
    o.Set(OptionsRecord::kScoreEntry, '1');
    o.Set(OptionsRecord::kFlexOption, 'N');
    o.Set(OptionsRecord::kSortRoster, 'N');
    o.Set(OptionsRecord::kDefaultAmount, "10.00");
    o.Set(OptionsRecord::kLineupPotpourri, '0');
    o.Set(OptionsRecord::kStandingsSort, '1');
    o.Set(OptionsRecord::kReservePoints, '1');
    o.Set(OptionsRecord::kSuppressDuplicates, 'N');
    o.Set(OptionsRecord::kCombineYards, 'N');
  });
  return league;
}

struct OptionsScreen : MaintenanceFixture {
  explicit OptionsScreen(const LeagueBuilder& league) : MaintenanceFixture(league) {
    EnableSound(console);
    program.handOff.menuItem = 1;
  }
  // Runs the screen until the script is used up (the screen still waits).
  void RunToEnd() { EXPECT_THROW(EditLeagueOptions(program), ScriptExhausted); }
  void RunToMenu() { EditLeagueOptions(program); }
  // Bytes of a record, 1-based places.
  std::string Bytes(int record, int from, int to) const {
    return FileRecord(record).substr(static_cast<std::size_t>(from - 1),
                                     static_cast<std::size_t>(to - from + 1));
  }
};

std::string Repeat(std::string_view keys, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += keys;
  return script;
}

TEST(LeagueOptions, ShowsStoredLeague) {
  OptionsScreen screen(OptionsLeague(6));
  screen.RunToEnd();
  EXPECT_EQ(screen.Text(5, 20, 13), "Sunday League");
  EXPECT_EQ(screen.Text(6, 31, 2), " 6");
  EXPECT_EQ(screen.Text(12, 20, 13), "1 Basic      ");
  EXPECT_EQ(screen.Text(13, 24, 15), "1 Sudden Death ");
  EXPECT_EQ(screen.Text(19, 40, 2), "14");
  EXPECT_EQ(screen.Text(21, 32, 5), "10.00");
  std::string lineup;  // column 70, rows 9-17: Q W R T K reserves D C potpourri
  for (int row = 9; row <= 17; ++row) lineup += screen.Text(row, 70, 1);
  EXPECT_EQ(lineup, "122114100");
  EXPECT_EQ(screen.Message(), "Enter the name of your league (optional).");
  EXPECT_TRUE(screen.CursorAt(5, 20));
}

TEST(LeagueOptions, GrowTo12Reassigns) {
  LeagueBuilder league = OptionsLeague(10);
  league.Divisions(2).Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::DivisionName(1), "EAST");
    o.Set(OptionsRecord::DivisionName(2), "WEST");
    o.Set(OptionsRecord::DivisionName(3), "OLD THIRD");
  });
  OptionsScreen screen(league);
  screen.program.handOff.setupStamp = "STMP";
  // name, 12 teams (schedule warning), divisions used, 2 divisions, the
  // two names, then F10 on the scoring method.
  screen.Keys("<Enter>12<Enter><Enter><Enter><Enter><Enter><Enter><F10><Enter>");
  screen.RunToMenu();

  EXPECT_EQ(screen.Bytes(19, 1, 3), "12Y");
  EXPECT_EQ(screen.Bytes(19, 4, 63),
            LeftAligned("EAST", 15) + LeftAligned("WEST", 15) + std::string(30, ' '));
  EXPECT_EQ(screen.Bytes(19, 674, 678), "STMP2");
  std::string divisions;
  for (int t = 1; t <= 12; ++t) divisions += screen.Bytes(t, 21, 21);
  EXPECT_EQ(divisions, "111111222222");
  // Everything else of the team records is as it was; 13 to 16 untouched.
  for (int t = 1; t <= 12; ++t) {
    std::string expected = screen.BuiltRecord(t);
    expected[20] = divisions[static_cast<std::size_t>(t - 1)];
    EXPECT_EQ(screen.FileRecord(t), expected) << "team " << t;
  }
  for (int t = 13; t <= 16; ++t) EXPECT_EQ(screen.FileRecord(t), screen.BuiltRecord(t));
  EXPECT_EQ(screen.Bytes(19, 76, 77), screen.BuiltRecord(19).substr(75, 2));
  EXPECT_EQ(screen.FileRecord(19).substr(128, 545), screen.BuiltRecord(19).substr(128, 545));
  EXPECT_EQ(screen.program.league.teams, 12);
  EXPECT_EQ(screen.program.league.teamList.size(), 12u);
}

// League Options in a folder without a team file: the file is created
// empty when the program opens it, as on the first start of a new league.
struct EmptyFolder {
  EmptyFolder() {
    program.ui.monochromeFlag = "N";
    program.ui.palette = Palette::ForFlag("N");
    program.handOff.menuItem = 1;
    program.teamFile = OpenTeamFile();
    LoadLeague(program);
  }
  std::string File() const { return dir.ReadFile("QRVTEAM.DAT"); }

  ScratchDir dir;
  HeadlessConsole console;
  UtilityProgram program{console};
};

// Whether byte i (0-based) of record n lies in one of the int16 fields of
// the record's kind, the only places a blank record holds NUL bytes.
bool InInt16Field(int n, int i) {
  if (n >= 1 && n <= 16) {
    if (i >= 21 && i < 39) return true;  // the nine totals
    const int inSlot = (i - 42) % 36;
    return i >= 42 && inSlot >= 26 && inSlot < 30;  // QRV's value, year-to-date points
  }
  return n == 19 && (i == 75 || i == 76);  // current week
}

TEST(LeagueOptions, NewLeagueBlanks) {
  EmptyFolder folder;
  for (const Key& key : test::KeyScript("New League<Enter>10<Enter>N<Enter>1<F10><Enter>")) {
    folder.console.Keys({key});
  }
  EditLeagueOptions(folder.program);
  EXPECT_EQ(folder.console.ScriptLeft(), 0u);

  const std::string file = folder.File();
  ASSERT_EQ(file.size(), 19u * 834);
  int strayNuls = 0;
  std::string first;
  for (std::size_t at = 0; at < file.size(); ++at) {
    const int n = static_cast<int>(at / 834) + 1, i = static_cast<int>(at % 834);
    if (file[at] != '\0' || InInt16Field(n, i)) continue;
    if (strayNuls++ == 0) first = "record " + std::to_string(n) + " byte " + std::to_string(i + 1);
  }
  EXPECT_EQ(strayNuls, 0) << "the first at " << first;
  auto bytes = [&file](int n, int from, int to) {  // 1-based places, as the layouts count
    return file.substr(static_cast<std::size_t>(834 * (n - 1) + from - 1),
                       static_cast<std::size_t>(to - from + 1));
  };
  EXPECT_EQ(bytes(19, 1, 3), "10N");
  EXPECT_EQ(bytes(19, 76, 77), std::string("\x65\x00", 2));  // week 1 and the offset
  EXPECT_EQ(bytes(19, 78, 87), "New League");
  EXPECT_EQ(bytes(19, 119, 120), "  ");                   // reserved
  EXPECT_EQ(bytes(19, 129, 660), std::string(532, ' '));  // printer and scoring tables
  EXPECT_EQ(bytes(19, 685, 834), std::string(150, ' '));
  EXPECT_EQ(bytes(1, 1, 21), std::string(20, ' ') + "1");
  EXPECT_EQ(bytes(1, 22, 39), std::string(18, '\0'));
  EXPECT_EQ(bytes(1, 40, 68), std::string(29, ' '));
  EXPECT_EQ(bytes(10, 21, 21), "2");
  EXPECT_EQ(bytes(10, 825, 834), std::string(4, '\0') + std::string(6, ' '));  // slot 22's end
  EXPECT_EQ(bytes(17, 1, 834), std::string(834, ' '));
}

TEST(LeagueOptions, StoredNulsStay) {
  LeagueBuilder league = OptionsLeague(6);
  league.Record(kOptionsRecord, [](TeamImage& image) {
    for (int i : {118, 119, 128, 300, 685, 699, 833}) image[static_cast<std::size_t>(i)] = '\0';
  });
  league.Record(1, [](TeamImage& image) { image[40] = '\0'; });  // QRV's reserved bytes
  OptionsScreen screen(league);
  screen.Keys("Renamed<Enter>8<Enter>N<F10><Enter>");
  screen.RunToMenu();
  EXPECT_EQ(screen.Bytes(19, 78, 84), "Renamed");
  for (int i : {118, 119, 128, 300, 685, 699, 833}) {
    EXPECT_EQ(screen.FileRecord(19)[static_cast<std::size_t>(i)], '\0') << "byte " << i + 1;
  }
  std::string team1 = screen.BuiltRecord(1);
  team1[20] = '1';  // the division digit of eight teams, the one field written
  EXPECT_EQ(screen.FileRecord(1), team1);
}

TEST(LeagueOptions, TeamCountWarns) {
  OptionsScreen screen(OptionsLeague(10));
  screen.Keys("<Enter>12<Enter>");
  screen.RunToEnd();
  EXPECT_EQ(screen.Message(), "Warning - don't forget to adjust schedule!   [ENTER]");
}

TEST(LeagueOptions, DivisionsIfChanged) {
  LeagueBuilder league = OptionsLeague(8);
  league.Division(1, '9').Division(8, '7');
  OptionsScreen screen(league);
  // A new league name, the same team count typed again, divisions "N".
  screen.Keys("Big League<Enter> 8<Enter>N<F10><Enter>");
  screen.RunToMenu();
  EXPECT_EQ(screen.Bytes(19, 78, 87), "Big League");
  for (int t = 1; t <= 16; ++t) EXPECT_EQ(screen.FileRecord(t), screen.BuiltRecord(t));
}

TEST(LeagueOptions, EscWritesNothing) {
  OptionsScreen screen(OptionsLeague(10));
  screen.dir.WriteFile("QRVWEEK.DAT", "week");
  screen.Keys("Other Name<Enter>12<Enter><Enter>Y<Enter><Enter>A<Enter>B<Enter>3<Enter><Esc>");
  screen.RunToMenu();
  for (int n = 1; n <= kTeamFileRecords; ++n) {
    EXPECT_EQ(screen.FileRecord(n), screen.BuiltRecord(n)) << "record " << n;
  }
  EXPECT_EQ(screen.dir.ReadFile("QRVWEEK.DAT"), "week");
}

TEST(LeagueOptions, NewMethodDropsWeeks) {
  struct Case {
    const char* keys;
    const char* method;
    bool weekFilesKept;
  };
  const Case cases[] = {
      {"<Enter><Enter>2<F10>Y<Enter><Enter>", "2", false},
      {"<Enter><Enter>2<Enter><Up>1<F10><Enter>", "1", true},  // changed back before saving
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    OptionsScreen screen(OptionsLeague(6));
    screen.dir.WriteFile("QRVWEEK.DAT", "week");
    screen.dir.WriteFile("QRVWEEK.BKP", "backup");
    screen.Keys(c.keys);
    screen.RunToMenu();
    EXPECT_EQ(screen.Bytes(19, 64, 64), c.method);
    EXPECT_EQ(screen.dir.Exists("QRVWEEK.DAT"), c.weekFilesKept);
    EXPECT_EQ(screen.dir.Exists("QRVWEEK.BKP"), c.weekFilesKept);
    EXPECT_EQ(screen.program.league.scoringMethod, c.method);
  }
}

// A new scoring method asks before F10 saves it, naming the week files
// that will go; [N] or Esc goes back to the scoring method with nothing
// saved and nothing deleted.
TEST(LeagueOptions, NewMethodAsksFirst) {
  const struct {
    bool week;
    bool backup;
    const char* question;  // "": none asked
  } cases[] = {
      {true, true, "New scoring method deletes QRVWEEK.DAT and QRVWEEK.BKP - save?"},
      {false, true, "New scoring method deletes QRVWEEK.BKP - save?"},
      {true, false, "New scoring method deletes QRVWEEK.DAT - save?"},
      {false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    for (const char* answer : {"", "N<Enter>", "<Esc>"}) {
      OptionsScreen screen(OptionsLeague(6));
      if (c.week) screen.dir.WriteFile("QRVWEEK.DAT", "week");
      if (c.backup) screen.dir.WriteFile("QRVWEEK.BKP", "backup");
      screen.Keys("<Enter><Enter>2<F10>");
      if (*c.question == 0) {
        screen.Keys("<Enter>");
        screen.RunToMenu();
        EXPECT_EQ(screen.Bytes(19, 64, 64), "2");
        break;
      }
      screen.Keys(answer);
      screen.RunToEnd();
      if (*answer == 0) {
        EXPECT_EQ(screen.Message(), std::string(c.question) + " N");
      } else {
        EXPECT_EQ(screen.Message(), "[1]=Basic,  [2]=Performance,  [3]=Distance");
        EXPECT_TRUE(screen.CursorAt(12, 20));
      }
      EXPECT_EQ(screen.Bytes(19, 64, 64), "1");
      EXPECT_EQ(screen.dir.Exists("QRVWEEK.DAT"), c.week);
      EXPECT_EQ(screen.dir.Exists("QRVWEEK.BKP"), c.backup);
    }
  }
}

TEST(LeagueOptions, AmountTwoDecimals) {
  OptionsScreen screen(OptionsLeague(6));
  // The amount is the 13th field of a league without divisions.
  screen.Keys(Repeat("<Enter>", 12) + "5<F10><Enter>");
  screen.RunToMenu();
  EXPECT_EQ(screen.Bytes(19, 124, 128), " 5.00");
}

TEST(LeagueOptions, TooManyPlayersWarn) {
  OptionsScreen screen(OptionsLeague(6));
  // Quarterbacks, wide receivers and running backs (fields 15 to 17) set to 9.
  screen.Keys(Repeat("<Enter>", 14) + "9<Enter>9<Enter>9<F10>");
  screen.RunToEnd();
  EXPECT_EQ(screen.Message(), "Warning - total players exceed 22!   [ENTER]");

  OptionsScreen saved(OptionsLeague(6));
  saved.Keys(Repeat("<Enter>", 14) + "9<Enter>9<Enter>9<F10><Enter><Enter>");
  saved.RunToMenu();
  EXPECT_EQ(saved.Bytes(19, 68, 75), "10999114");
}

TEST(LeagueOptions, UpSkipsMissingFields) {
  OptionsScreen six(OptionsLeague(6));
  six.Keys("<Enter><Enter><Up>");
  six.RunToEnd();
  EXPECT_TRUE(six.CursorAt(6, 31));

  OptionsScreen eight(OptionsLeague(8));
  eight.Keys("<Enter><Enter><Enter><Up>");
  eight.RunToEnd();
  EXPECT_TRUE(eight.CursorAt(7, 24));
}

// A refused value: its message (or the error tone), then the same field.
struct Refusal {
  int teams;
  std::string keys;     // up to and including the Enter on the bad value
  std::string message;  // empty: the error tone only
  int row, column;
};

TEST(LeagueOptions, RefusedAsksAgain) {
  const Refusal cases[] = {
      {6, "<Enter>5<Enter>", "This number of teams can not be set up!", 6, 31},
      {6, "<Enter><Enter>4<Enter>", "Entry is not valid - try again.", 12, 20},
      {6, "<Enter><Enter><Enter>2<Enter>", "Entry is not valid - try again.", 12, 43},
      {6, Repeat("<Enter>", 5) + "X<Enter>", "Entry is not valid - try again.", 14, 24},
      {6, Repeat("<Enter>", 10) + "21<Enter>", "20 is the maximum number of weeks.", 19, 40},
      {6, Repeat("<Enter>", 12) + "1.234<Enter>", "Entry is not valid - try again.", 21, 32},
      {6, Repeat("<Enter>", 7) + "X<Enter>", "", 16, 45},
      {8, "<Enter><Enter>X<Enter>", "", 7, 24},
      {12, "<Enter><Enter>Y<Enter>4<Enter>", "", 7, 35},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.keys);
    OptionsScreen atMessage(OptionsLeague(c.teams));
    atMessage.Keys(c.keys);
    atMessage.RunToEnd();
    if (!c.message.empty()) {
      EXPECT_EQ(atMessage.Message(), c.message + "   [ENTER]");
    }
    EXPECT_EQ(atMessage.console.beeps(), 1);

    OptionsScreen again(OptionsLeague(c.teams));
    again.Keys(c.keys + (c.message.empty() ? "" : "<Enter>"));
    again.RunToEnd();
    EXPECT_TRUE(again.CursorAt(c.row, c.column));
    EXPECT_EQ(again.FileRecord(19), again.BuiltRecord(19));
  }
}

}  // namespace
}  // namespace qrv::test
