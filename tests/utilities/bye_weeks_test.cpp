// Bye Week Maintenance through key scripts: the week prompt, the code
// checks, F8 and what reaches QRVBYE.DAT.

#include "utilities/bye_weeks.h"

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv {
namespace {

using test::League;
using test::LeagueBuilder;
using test::MaintenanceFixture;

LeagueBuilder WithNflTeams() {
  LeagueBuilder league = League(4, 14);
  league.NflTeam("CHI", "Chicago").NflTeam("DET", "Detroit").NflTeam("GB", "Green Bay");
  league.NflTeam("MIA", "Miami");
  return league;
}

// A bye week record: ten 4-byte codes.
std::string ByeRecord(const std::string& codes) {
  return codes + std::string(40 - codes.size(), ' ');
}

// QRVBYE.DAT with week 1 given and weeks 2 to 20 blank.
std::string ByeFileWithWeek1(const std::string& codes) {
  return ByeRecord(codes) + std::string(19 * 40, ' ');
}

std::string Week(const MaintenanceFixture& f, int w) {
  return f.dir.ReadFile("QRVBYE.DAT").substr(static_cast<std::size_t>(w - 1) * 40, 40);
}

TEST(ByePlaces, DeleteShiftsLaterLeft) {
  ByePlaces places = ByePlacesOf({"GB  ", "DET ", "CHI "});
  DeleteByePlace(places, 1);
  EXPECT_EQ(places[0], "DET ");
  EXPECT_EQ(places[1], "CHI ");
  EXPECT_EQ(places[2], "    ");
  EXPECT_EQ(places[9], "    ");
  places[0] = "    ";  // an emptied place is closed up when written
  EXPECT_EQ(ByeCodesOf(places), std::vector<std::string>{"CHI "});
}

TEST(ByeScreen, OutOfSeasonWeekTones) {
  MaintenanceFixture f(WithNflTeams());
  f.RunUntilWaiting(EditByeWeeks, "21<Enter>0<Enter>");
  EXPECT_EQ(f.console.beeps(), 2);
  EXPECT_TRUE(f.CursorAt(9, 42));
  // Opening the screen created the file with 20 blank weeks.
  EXPECT_EQ(f.dir.ReadFile("QRVBYE.DAT"), std::string(800, ' '));
}

TEST(ByeScreen, F8ClosesGapF10Writes) {
  MaintenanceFixture f(WithNflTeams());
  f.dir.WriteFile("QRVBYE.DAT", ByeFileWithWeek1("GB  DET CHI "));
  f.Run(EditByeWeeks, "1<Enter><F8><F10><Enter><Esc>");
  EXPECT_EQ(Week(f, 1), ByeRecord("DET CHI "));
}

TEST(ByeScreen, EmptiedPlaceClosesUp) {
  struct Case {
    const char* stored;
    const char* keys;
    const char* written;
  };
  const Case cases[] = {
      // Place 2 typed blank and saved at once.
      {"GB  DET CHI ", "1<Enter><Enter> <F10><Enter><Esc>", "GB  CHI "},
      // A gap another program left is closed up on the screen already.
      {"GB      CHI ", "1<Enter><F10><Enter><Esc>", "GB  CHI "},
  };
  for (const Case& c : cases) {
    MaintenanceFixture f(WithNflTeams());
    f.dir.WriteFile("QRVBYE.DAT", ByeFileWithWeek1(c.stored));
    f.Run(EditByeWeeks, c.keys);
    EXPECT_EQ(Week(f, 1), ByeRecord(c.written)) << c.keys;
  }
}

TEST(ByeScreen, CodesStoredInCapitals) {
  MaintenanceFixture f(WithNflTeams());
  f.Run(EditByeWeeks, "2<Enter>mia<Enter>gb<F10><Enter><Esc>");
  EXPECT_EQ(Week(f, 2), ByeRecord("MIA GB  "));
}

TEST(ByeScreen, RefusesUnknownOrRepeat) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"1<Enter>xx<Enter>", "Team code not found!!   [ENTER]"},
      {"1<Enter><Down>gb<Enter>", "Team code already set up for this week!   [ENTER]"},
  };
  for (const Case& c : cases) {
    MaintenanceFixture f(WithNflTeams());
    f.dir.WriteFile("QRVBYE.DAT", ByeFileWithWeek1("GB  DET "));
    f.RunUntilWaiting(EditByeWeeks, c.keys);
    EXPECT_EQ(f.Message(), c.message) << c.keys;
  }
}

TEST(ByeScreen, EscKeepsEarlierWeeks) {
  MaintenanceFixture f(WithNflTeams());
  f.dir.WriteFile("QRVBYE.DAT", ByeFileWithWeek1("GB  "));
  f.Run(EditByeWeeks, "2<Enter>mia<F10><Enter>1<Enter>chi<Enter><Esc><Esc>");
  EXPECT_EQ(Week(f, 1), ByeRecord("GB  "));
  EXPECT_EQ(Week(f, 2), ByeRecord("MIA "));
}

TEST(ByeScreen, BlankOpensNflWindow) {
  MaintenanceFixture f(WithNflTeams());
  f.Run(EditByeWeeks, "3<Enter><Enter><Down><Enter><F10><Enter><Esc>");  // the second: DET
  EXPECT_EQ(Week(f, 3), ByeRecord("DET "));
}

}  // namespace
}  // namespace qrv
