// From the nflverse files to the week's points: QRVSTATS writes the
// fixture's week 5 into a league folder and QRVIMPRT's own run imports it,
// under each scoring method; the points are worked out by hand from the
// league's values below.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "data/teamfile.h"
#include "fixture.h"
#include "import/import_run.h"
#include "platform/headless_console.h"
#include "platform/keys.h"
#include "stats/stats_run.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"

namespace qrv::stats {
namespace {

using qrv::test::LeagueBuilder;
using qrv::test::ScratchDir;

// Record 19 text at 1-based byte places.
void Put(TeamImage& image, int place, std::string_view text) {
  std::copy(text.begin(), text.end(), image.begin() + (place - 1));
}

std::string TenLevels() {  // 1-10 one point, 11-20 two, ..., 91-100 ten
  std::string levels;
  for (int l = 0; l < 10; ++l) {
    char level[10];
    std::snprintf(level, sizeof level, "%3d%3d%3d", 10 * l + 1, 10 * l + 10, l + 1);
    levels += level;
  }
  return levels;
}

struct Method {
  char scoring;
  char kickerScoring;
  char specialTeams;  // return touchdowns count for a defence
};

LeagueBuilder League(const Method& m) {
  LeagueBuilder league;
  league.Teams(4)
      .ImportOption('B')
      .ScoringMethod(m.scoring)
      .NflTeam("BUF", "Buffalo Bills")
      .NflTeam("DAL", "Dallas Cowboys")
      .NflTeam("NE", "New England Patriots")
      .NflTeam("NYJ", "New York Jets")
      .Player(1, "Drew Mayer", "Q", "NE")
      .Player(1, "ELLERY, MARCUS", "R", "DAL")
      .Player(1, "Khalil Sharpe", "W", "BUF")
      .Player(1, "Garrett Vance", "W", "NYJ")
      .Player(1, "Tom\xa0s Ibarra", "K", "DAL")
      .Player(1, "Jets Defense", "D", "NYJ")
      .Player(2, "Aaron Whitfield", "Q", "NYJ")
      .Player(2, "Josh Alder", "Q", "BUF")
      .Player(2, "Breece Hollins", "R", "NYJ")
      .Player(2, "Tyler Bassett", "K", "BUF")
      .Player(2, "Gregor Zell", "K", "NYJ")
      .Player(2, "Bills Defense", "D", "BUF")
      .Record(kOptionsRecord, [&m](TeamImage& image) {
        // Performance: a point for every 25 passing, 10 receiving and 10
        // rushing yards, no bonus levels.
        Put(image, 193, "  1 25  0  0  0  0  0  0");
        Put(image, 217, "  1 10  0  0  0  0  0  0");
        Put(image, 241, "  1 10  0  0  0  0  0  0");
        // Distance: base 2, 3, 4 for passing, receiving, rushing and the ten
        // levels; field goals base 1, 0-39 yards 2, 40-49 3, 50-99 4.
        Put(image, 265, "  2" + TenLevels());
        Put(image, 358, "  3" + TenLevels());
        Put(image, 451, "  4" + TenLevels());
        Put(image, 544, "  1  0 39  2 40 49  3 50 99  4" + std::string(63, ' '));
        Put(image, 637, "  4  6  6");        // Performance touchdowns
        Put(image, 646, "  4  6  6  3  1");  // Basic touchdowns, field goal, extra point
        Put(image, 683, std::string(1, m.kickerScoring));
        Put(image, 685, std::string(1, m.specialTeams));
        Put(image, 701, "  6  2  1  2  1");  // defence: TD, safety, fumble, interception, sack
        Put(image, 716, "  1  2  2");        // 2-point: pass, rush, reception
      });
  return league;
}

std::map<std::string, int> ImportedPoints(const Method& m) {
  ScratchDir dir;
  League(m).WriteTo(dir.path());
  std::ostringstream out, err;
  EXPECT_EQ(RunStats(test::WeekArgs({"--league", "."}), out, err), kExitWritten) << err.str();
  dir.WriteFile("QRVCNTRL.DAT", " 0 -18432  0  5  2  0 N,Week five,AB12\r\n./WEEK5.TXT\r\n");
  HeadlessConsole console;
  console.Keys({EnterKey()});
  ImportProgram program(console);
  RunImport(program);
  EXPECT_EQ(program.processedLines, 12);  // every rostered player's line and both defences
  const std::string week = dir.ReadFile("QRVWEEK.DAT");
  std::map<std::string, int> points;
  for (std::size_t at = 0; at + 80 <= week.size(); at += 80) {
    const std::string name = week.substr(at, 20);
    if (name[0] == ' ') break;
    points[name.substr(0, name.find_last_not_of(' ') + 1)] = std::stoi(week.substr(at + 26, 3));
  }
  return points;
}

TEST(ImportedPoints, BasicScoring) {
  // Sharpe: a punt return (rushing touchdown 6) and a 2-point catch (2);
  // Ibarra and Zell their extra points, Bassett a field goal; the Jets a
  // pick-six (6), a fumble (1), an interception (2), two sacks (2); the
  // Bills the punt return with special teams (6), a safety (2), a sack (1).
  const std::map<std::string, int> expected = {
      {"Drew Mayer", 0},      {"ELLERY, MARCUS", 6}, {"Khalil Sharpe", 8},   {"Garrett Vance", 6},
      {"Tom\xa0s Ibarra", 1}, {"Jets Defense", 11},  {"Aaron Whitfield", 4}, {"Josh Alder", 1},
      {"Breece Hollins", 0},  {"Tyler Bassett", 3},  {"Gregor Zell", 2},     {"Bills Defense", 9},
  };
  EXPECT_EQ(ImportedPoints({'1', '1', 'Y'}), expected);
}

TEST(ImportedPoints, PerformanceScoring) {
  // Yards: Ellery 45 rushing (4), Sharpe 31 receiving (3), Vance 12 (1),
  // Alder 31 passing (1); Mayer's 17 and 6, Whitfield's 17, Hollins's 4
  // stay under a point. Touchdowns at the Performance values.
  const std::map<std::string, int> expected = {
      {"Drew Mayer", 0},      {"ELLERY, MARCUS", 10}, {"Khalil Sharpe", 11},  {"Garrett Vance", 7},
      {"Tom\xa0s Ibarra", 1}, {"Jets Defense", 11},   {"Aaron Whitfield", 4}, {"Josh Alder", 2},
      {"Breece Hollins", 0},  {"Tyler Bassett", 3},   {"Gregor Zell", 2},     {"Bills Defense", 9},
  };
  EXPECT_EQ(ImportedPoints({'2', '1', 'Y'}), expected);
}

TEST(ImportedPoints, DistanceScoring) {
  // Ellery's 45-yard run: base 4 and level 5; Vance's 12-yard catch: base 3
  // and level 2; Whitfield's 12-yard pass: base 2 and level 2; the punt
  // return the rushing base 4. Bassett's 38-yard field goal: base 1 and 2.
  // Without special teams the Bills keep the safety (2) and the sack (1).
  const std::map<std::string, int> expected = {
      {"Drew Mayer", 0},      {"ELLERY, MARCUS", 9}, {"Khalil Sharpe", 6},   {"Garrett Vance", 5},
      {"Tom\xa0s Ibarra", 1}, {"Jets Defense", 11},  {"Aaron Whitfield", 4}, {"Josh Alder", 1},
      {"Breece Hollins", 0},  {"Tyler Bassett", 3},  {"Gregor Zell", 2},     {"Bills Defense", 3},
  };
  EXPECT_EQ(ImportedPoints({'3', '3', 'N'}), expected);
}

}  // namespace
}  // namespace qrv::stats
