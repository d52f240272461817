// Schedule Maintenance: the grid against the schedule records, the week
// check that guards the save, the shipped templates, and the screen driven
// by key scripts.

#include "utilities/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "maintenance_fixture.h"
#include "platform/numeric_text.h"
#include "utilities/screens.h"

namespace qrv {
namespace {

using test::League;
using test::LeagueBuilder;
using test::MaintenanceFixture;

TeamImage ImageOf(const std::string& bytes) {
  TeamImage image;
  image.fill(' ');
  bytes.copy(image.data(), std::min(bytes.size(), image.size()));
  return image;
}

// ---- grid and records -------------------------------------------------

TEST(ScheduleGrid, RecordOffsets) {
  // Week 1 team 2 at offset 3, week 3 team 16 at 2 x 48 + 15 x 3 = 141;
  // week 12 team 1 in record 18 at 48. Bytes past 480 do not belong to the
  // schedule and are written blank.
  std::string first = Blanks(834), second = Blanks(834);
  first.replace(3, 3, " 5*");
  first.replace(141, 3, "12 ");
  first.replace(600, 3, "xyz");
  second.replace(48, 3, " B ");
  const ScheduleGrid grid = ReadScheduleGrid(ImageOf(first), ImageOf(second));
  EXPECT_EQ(grid.Opponent(1, 2), " 5");
  EXPECT_EQ(grid.Marker(1, 2), '*');
  EXPECT_EQ(grid.Opponent(3, 16), "12");
  EXPECT_EQ(grid.Opponent(12, 1), " B");
  EXPECT_EQ(grid.Opponent(1, 1), "  ");

  const auto [built17, built18] = ScheduleImages(grid);
  first.replace(600, 3, "   ");
  EXPECT_EQ(std::string(built17.begin(), built17.end()), first);
  EXPECT_EQ(std::string(built18.begin(), built18.end()), second);
}

TEST(ScheduleGrid, ReciprocalFlipsMarker) {
  ScheduleGrid grid;
  grid.Opponent(1, 2) = " 5";
  EnterReciprocalOpponent(grid, 1, 2, 6);
  EXPECT_EQ(grid.Opponent(1, 5), " 2");
  grid.Marker(1, 2) = '*';
  EnterReciprocalMarker(grid, 1, 2, 6);
  EXPECT_EQ(grid.Marker(1, 5), ' ');
  grid.Marker(1, 2) = ' ';
  EnterReciprocalMarker(grid, 1, 2, 6);
  EXPECT_EQ(grid.Marker(1, 5), '*');

  // A bye or an entry outside the league names nobody.
  for (const char* entry : {" B", "  ", " 9", "xx"}) {
    ScheduleGrid other;
    other.Opponent(2, 1) = entry;
    EnterReciprocalOpponent(other, 2, 1, 6);
    EnterReciprocalMarker(other, 2, 1, 6);
    other.Opponent(2, 1) = "  ";
    EXPECT_EQ(other, ScheduleGrid()) << entry;
  }
}

// ---- the week check ---------------------------------------------------

// A week of a 4-team league from its four opponent entries.
ScheduleGrid WeekOf(int week, const std::array<const char*, 4>& opponents) {
  ScheduleGrid grid;
  for (int t = 1; t <= 4; ++t) grid.Opponent(week, t) = opponents[t - 1];
  return grid;
}

TEST(WeekCheck, FirstBadRegularWeek) {
  struct Case {
    int week;
    std::array<const char*, 4> opponents;
    int regularWeeks;
    int expected;
  };
  const Case cases[] = {
      {1, {" 2", " 1", " 4", " 3"}, 14, 0},  // complete
      {2, {" 2", " 1", " 4", " 4"}, 14, 2},  // 4 twice, 3 missing
      {3, {" 2", " 1", "  ", "  "}, 14, 3},  // half filled
      {3, {"  ", " 1", " 4", " 3"}, 14, 3},  // team 1 left blank
      {4, {" 2", " 1", " 4", " B"}, 14, 4},  // a bye is no team
      {5, {" 2", " 1", " 4", " 9"}, 14, 5},  // outside the league
      {6, {"  ", "  ", "  ", "  "}, 14, 0},  // not scheduled
      {7, {" 2", " 1", "  ", "  "}, 6, 0},   // a playoff week
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstIncompleteWeek(WeekOf(c.week, c.opponents), 4, c.regularWeeks), c.expected)
        << "week " << c.week;
  }
}

// ---- the shipped templates --------------------------------------------

struct LeagueShape {
  int teams;
  bool divisions;
  int numberOfDivisions;
  int divisionSize;  // 0: the plain season is expected
};

// Every league size, with and without divisions; the Division seasons
// follow the division assignment of League Options (first half division 1
// and so on).
const LeagueShape kShapes[] = {
    {4, false, 0, 0}, {6, false, 0, 0},  {8, false, 0, 0}, {8, true, 2, 4},  {10, false, 0, 0},
    {10, true, 2, 5}, {12, false, 0, 0}, {12, true, 2, 6}, {12, true, 3, 0}, {14, false, 0, 0},
    {14, true, 2, 0}, {16, false, 0, 4}, {16, true, 4, 4},
};

std::string ShippedTemplates() { return std::string(QRV_DATA_DIR) + "/QRVSCHED.DAT"; }

TEST(ShippedTemplates, EverySizeBalanced) {
  for (const LeagueShape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.teams) + " teams, " +
                 std::to_string(shape.numberOfDivisions) + " divisions");
    const TemplateSearch search = FindScheduleTemplate(shape.teams, shape.divisions,
                                                       shape.numberOfDivisions, ShippedTemplates());
    ASSERT_EQ(search.outcome, TemplateSearch::Outcome::kFound);
    const int weeks = static_cast<int>(search.found.weeks.size());
    EXPECT_GE(weeks, shape.teams - 1);
    EXPECT_LE(weeks, 20);

    ScheduleGrid grid;
    FillFromTemplate(grid, search.found, shape.teams);
    EXPECT_EQ(FirstIncompleteWeek(grid, shape.teams, weeks), 0);

    std::map<std::pair<int, int>, int> meetings;
    std::vector<int> home(shape.teams + 1, 0);
    for (int w = 1; w <= weeks; ++w) {
      ASSERT_TRUE(WeekHasEveryTeamOnce(grid, w, shape.teams)) << "week " << w;
      for (int t = 1; t <= shape.teams; ++t) {
        const int o = OpponentNumber(grid.Opponent(w, t), shape.teams);
        ASSERT_EQ(OpponentNumber(grid.Opponent(w, o), shape.teams), t) << "week " << w;
        // Exactly one side of a game carries "*", the visitor's.
        EXPECT_NE(grid.Marker(w, t) == '*', grid.Marker(w, o) == '*') << "week " << w;
        if (grid.Marker(w, t) == ' ') ++home[t];
        if (t < o) ++meetings[{t, o}];
      }
    }
    for (int t = 1; t <= shape.teams; ++t) {
      EXPECT_LE(std::abs(2 * home[t] - weeks), 1) << "home games of team " << t;
    }

    auto division = [&](int t) { return shape.divisionSize ? (t - 1) / shape.divisionSize : 0; };
    int fewestInside = 99, mostOutside = 0, fewest = 99, most = 0;
    for (int a = 1; a <= shape.teams; ++a) {
      for (int b = a + 1; b <= shape.teams; ++b) {
        const int m = meetings[{a, b}];
        fewest = std::min(fewest, m);
        most = std::max(most, m);
        if (division(a) == division(b)) {
          fewestInside = std::min(fewestInside, m);
        } else {
          mostOutside = std::max(mostOutside, m);
        }
      }
    }
    if (shape.divisionSize) {
      EXPECT_GT(fewestInside, mostOutside);  // weighted toward division rivals
    } else {
      EXPECT_GE(fewest, 1);  // a plain season meets every team
      EXPECT_LE(most - fewest, 1);
    }
  }
}

TEST(ShippedTemplates, CrLfAndHeader) {
  const std::string text = [&] {
    std::ifstream in(ShippedTemplates(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_FALSE(text.empty());
  std::set<std::string> headers;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "line without CR LF at byte " << at;
    const std::string line = text.substr(at, end - at);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    if (line.rfind("'**", 0) == 0) headers.insert(line.substr(3, 3));
    at = end + 2;
  }
  const std::set<std::string> sizes = {"  4", "  6", "  8", " 10", " 12", " 14", " 16"};
  for (const std::string& s : sizes) EXPECT_TRUE(headers.count(s)) << s;
}

// ---- the screen ---------------------------------------------------------

// Week w of the first page is on row w + 9; team t's opponent at 4t + 9 and
// its marker at 4t + 11.
constexpr int Row(int week) { return week <= 10 ? week + 9 : week - 1; }
constexpr int OpponentColumn(int team) { return 4 * team + 9; }
constexpr int MarkerColumn(int team) { return 4 * team + 11; }

TEST(ScheduleScreen, FillsOtherSide) {
  MaintenanceFixture f(League(6, 14));
  // Team 1 plays 3 (home field left blank), then team 2 plays 5 and is
  // the visitor.
  f.RunUntilWaiting(EditSchedule, "3<Enter><Enter>5<Enter>*<Enter>");
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(3), 3), " 1*");
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(1), 3), " 3 ");
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(2), 3), " 5*");
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(5), 3), " 2 ");
  EXPECT_TRUE(f.CursorAt(Row(1), OpponentColumn(3)));  // next team
  // Columns of teams 7 to 16 stay empty in a league of 6.
  for (int t = 7; t <= 16; ++t) EXPECT_EQ(f.Text(Row(1), OpponentColumn(t), 3), "   ") << t;
}

TEST(ScheduleScreen, ChangeLeavesOldSide) {
  MaintenanceFixture f(League(6, 14));
  // 1 v 3, 2 v 5; then back up to team 2 and make it 2 v 6.
  f.RunUntilWaiting(EditSchedule, "3<Enter><Enter>5<Enter><Enter><Up><Up>6<Enter><F10>");
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(5), 2), " 2");
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(6), 2), " 2");
  EXPECT_EQ(f.Message(), "Week 1 has duplicate or missing teams.   [ENTER]");
  EXPECT_EQ(f.FileRecord(17), f.BuiltRecord(17));
}

TEST(ScheduleScreen, RefusedAsksAgain) {
  struct Case {
    const char* keys;
    const char* message;
    int column;  // of the field asked again
    int team;    // whose cell shows that nothing was stored
    const char* cell;
  };
  const Case cases[] = {
      {"9<Enter>", "Requested team number is not valid!   [ENTER]", OpponentColumn(1), 1, "   "},
      {"1<Enter>", "What!  You want this team to play itself?   [ENTER]", OpponentColumn(1), 1,
       "   "},
      {"2<Enter>x<Enter>", "Enter [*] to indicate home team, else leave blank!   [ENTER]",
       MarkerColumn(1), 2, " 1 "},
  };
  for (const Case& c : cases) {
    {
      MaintenanceFixture f(League(6, 14));
      f.RunUntilWaiting(EditSchedule, c.keys);
      EXPECT_EQ(f.Message(), c.message) << c.keys;
    }
    // The message's key: the same field is asked again, nothing stored.
    MaintenanceFixture f(League(6, 14));
    f.RunUntilWaiting(EditSchedule, std::string(c.keys) + "<Enter>");
    EXPECT_TRUE(f.CursorAt(Row(1), c.column)) << c.keys;
    EXPECT_EQ(f.Text(Row(1), OpponentColumn(c.team), 3), c.cell) << c.keys;
  }
}

TEST(ScheduleScreen, RefusesIncomplete) {
  MaintenanceFixture f(League(4, 1));
  f.RunUntilWaiting(EditSchedule, "2<Enter><Enter><F10>");
  EXPECT_EQ(f.Message(), "Week 1 has duplicate or missing teams.   [ENTER]");
  EXPECT_EQ(f.FileRecord(17), f.BuiltRecord(17));
  EXPECT_EQ(f.FileRecord(18), f.BuiltRecord(18));
}

TEST(ScheduleScreen, SavesBothRecords) {
  MaintenanceFixture f(League(4, 1));
  // 1 v 2 (2 visits), 3 v 4 (3 visits), F10 on team 3's home field.
  f.Run(EditSchedule, "2<Enter><Enter><Enter><Enter>4<Enter>*<F10><Enter>");
  EXPECT_EQ(f.FileRecord(17), " 2  1* 4* 3 " + Blanks(834 - 12));
  EXPECT_EQ(f.FileRecord(18), Blanks(834));
  for (int r : {1, 2, 3, 4, 16, 19, 20, 22, 25}) EXPECT_EQ(f.FileRecord(r), f.BuiltRecord(r)) << r;
}

TEST(ScheduleScreen, EscAsksIfChanged) {
  {
    MaintenanceFixture f(League(4, 1));
    f.Run(EditSchedule, "<Esc>");  // no question: the script holds no answer
    EXPECT_EQ(f.console.ScriptLeft(), 0u);
  }
  MaintenanceFixture f(League(4, 1));
  f.RunUntilWaiting(EditSchedule, "3<Enter><Esc>");
  EXPECT_EQ(f.Message(), "Warning - changes to schedule will be discarded.  Ok?");
  // "N" goes back to editing the same field.
  f.RunUntilWaiting(EditSchedule, "3<Enter><Esc>N<Enter>");
  EXPECT_TRUE(f.CursorAt(Row(1), MarkerColumn(1)));
  EXPECT_EQ(f.Message(), "Enter an asterisk [*] to indicate home team.");
  // "Y" leaves without writing.
  f.Run(EditSchedule, "3<Enter><Esc>Y<Enter>");
  EXPECT_EQ(f.FileRecord(17), f.BuiltRecord(17));
}

TEST(ScheduleScreen, PlayoffByesNoHome) {
  MaintenanceFixture f(League(4, 0));
  f.RunUntilWaiting(EditSchedule, "b<Enter><Enter>");
  EXPECT_EQ(f.Text(Row(1), 7, 3), "* 1");  // week 1 marked as after the season
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(1), 3), " B ");
  EXPECT_EQ(f.Text(Row(1), OpponentColumn(2), 3), "   ");
  EXPECT_TRUE(f.CursorAt(Row(1), OpponentColumn(3)));
}

TEST(ScheduleScreen, TemplateFillsSeason) {
  MaintenanceFixture f(League(4, 12));
  f.Run(EditSchedule, "<F4><F10><Enter>");
  const TemplateSearch search = FindScheduleTemplate(4, false, 0, ShippedTemplates());
  ASSERT_EQ(search.outcome, TemplateSearch::Outcome::kFound);
  std::string weeks1to10, weeks11to20;
  for (int w = 1; w <= 20; ++w) {
    std::string block;
    for (int t = 1; t <= 16; ++t) {
      block += t <= 4 && w <= static_cast<int>(search.found.weeks.size())
                   ? search.found.weeks[w - 1].substr(3 * (t - 1), 3)
                   : "   ";
    }
    (w <= 10 ? weeks1to10 : weeks11to20) += block;
  }
  EXPECT_EQ(f.FileRecord(17), weeks1to10 + Blanks(354));
  EXPECT_EQ(f.FileRecord(18), weeks11to20 + Blanks(354));
}

TEST(ScheduleScreen, TemplateMessages) {
  MaintenanceFixture f(League(4, 12));
  f.dir.WriteFile("QRVSCHED.DAT", "'**  6 Teams\r\n 2  1  4  3  6  5 \r\n");
  f.RunUntilWaiting(EditSchedule, "<F4>");
  EXPECT_EQ(f.Message(), "Schedule for number of teams not found!   [ENTER]");
}

TEST(ScheduleScreen, ClearAllAndWeek) {
  LeagueBuilder league = League(4, 2);
  league.Game(1, 1, 2).Game(1, 3, 4).Game(2, 1, 3).Game(2, 2, 4);
  {
    MaintenanceFixture f(league);
    // F3 on week 2, then saving leaves week 1 alone.
    f.Run(EditSchedule, "<Down><F3><F10><Enter>");
    EXPECT_EQ(f.FileRecord(17), f.BuiltRecord(17).substr(0, 48) + Blanks(834 - 48));
  }
  MaintenanceFixture f(league);
  f.Run(EditSchedule, "<F2>N<Enter><F2>Y<Enter><F10><Enter>");
  EXPECT_EQ(f.FileRecord(17), Blanks(834));
}

TEST(ScheduleScreen, PageDownWeeks11To20) {
  MaintenanceFixture f(League(4, 12));
  f.RunUntilWaiting(EditSchedule, "<PgDn>");
  EXPECT_EQ(f.Text(Row(11), 7, 4), " 11.");
  EXPECT_EQ(f.Text(Row(13), 7, 4), "*13.");
  EXPECT_TRUE(f.CursorAt(Row(11), OpponentColumn(1)));
}

}  // namespace
}  // namespace qrv
