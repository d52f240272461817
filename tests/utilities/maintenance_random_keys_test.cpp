// Keys at the wrong time on the maintenance screens: Schedule, Win/Loss,
// Owners, NFL Table and Bye Weeks driven by pseudo-random key scripts that
// lean on each screen's own keys never fail and never write a team-file
// byte that the screen does not own.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv::testing {
namespace {

// Keys a commissioner can hit anywhere, and those that mean something on
// one of these screens: team numbers, "*", "B", the function letters.
std::vector<Key> KeyPool() {
  std::vector<Key> keys = {
      EnterKey(),          EnterKey(),           EnterKey(),          EnterKey(),
      EscKey(),            ExtKey(scan::kUp),    ExtKey(scan::kDown), ExtKey(scan::kPgUp),
      ExtKey(scan::kPgDn), ExtKey(scan::kLeft),  ExtKey(scan::kRight), ExtKey(scan::kHome),
      BackspaceKey(),      TabKey(),             ExtKey(scan::kAltX), CharKey('*'),
      CharKey('B'),        CharKey('a'),         CharKey('c'),        CharKey('d'),
      CharKey('Y'),        CharKey('N'),         CharKey(' '),        CharKey('-'),
      CharKey('.'),        CharKey('g'),
  };
  for (int n = 1; n <= 10; ++n) keys.push_back(FunctionKey(n));
  for (char digit = '0'; digit <= '9'; ++digit) keys.push_back(CharKey(digit));
  return keys;
}

using Screen = std::function<void(UtilityProgram&)>;

// Runs the screen again and again on one script of random keys; only the
// end of the script may stop it.
void RunOnRandomKeys(MaintenanceFixture& fixture, const Screen& screen, unsigned seed) {
  static const std::vector<Key> kPool = KeyPool();
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, kPool.size() - 1);
  fixture.program.ui.helpViewer = [](UiSession&) { return std::string(); };
  fixture.program.ui.shellRunner = [](UiSession&) {};
  for (int i = 0; i < 600; ++i) fixture.console.Keys({kPool[pick(random)]});
  try {
    for (int visit = 0; visit < 60 && fixture.console.ScriptLeft() > 0; ++visit) {
      LoadLeague(fixture.program);
      LoadNflTable(fixture.program);
      screen(fixture.program);
    }
  } catch (const ScriptExhausted&) {
  }
}

// Record n of the team file is as built but for bytes from..to (1-based).
void ExpectRecordKeptBut(const MaintenanceFixture& fixture, int n, int from, int to) {
  std::string now = fixture.FileRecord(n);
  std::string before = fixture.BuiltRecord(n);
  ASSERT_EQ(now.size(), before.size()) << "record " << n;
  for (int b = from; b <= to; ++b) now[b - 1] = before[b - 1] = '#';
  EXPECT_EQ(now, before) << "record " << n;
}

LeagueBuilder EightTeamLeague() {
  LeagueBuilder league = League(8, 12);
  league.Divisions(2)
      .Player(1, "Joe Thrower", "Q", "DAL")
      .Game(1, 1, 2)
      .Game(14, 3, 4)
      .NflTeam("DAL", "Dallas")
      .NflTeam("GB", "Green Bay")
      .Owner(3, "Pat")
      .Owner(12, "Kept Beyond The League");
  // The header bytes that belong to the main program must survive.
  for (int team = 1; team <= 16; ++team) {
    league.Record(team, [](TeamImage& image) {
      for (int b = 39; b < 42; ++b) image[b] = 'r';
    });
  }
  return league;
}

struct ScreenCase {
  const char* name;
  Screen screen;
  int firstOwnRecord;  // team-file records the screen may write, whole
  int lastOwnRecord;
  int headerFrom;  // bytes of records 1 to 16 it may write (0: none)
  int headerTo;
};

TEST(MaintenanceRandomKeys, EveryScreenWritesOnlyItsOwnRecords) {
  const ScreenCase cases[] = {
      {"schedule", EditSchedule, 17, 18, 0, 0},
      {"win/loss", EditWinLoss, 0, 0, 22, 39},
      {"owners", EditOwners, 22, 25, 0, 0},
      {"nfl table", EditNflTable, 20, 21, 0, 0},
      {"bye weeks", EditByeWeeks, 0, 0, 0, 0},
  };
  for (const ScreenCase& c : cases) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      MaintenanceFixture fixture(EightTeamLeague());
      RunOnRandomKeys(fixture, c.screen, seed);
      for (int n = 1; n <= 25; ++n) {
        if (n >= c.firstOwnRecord && n <= c.lastOwnRecord) continue;
        if (n <= 16 && c.headerFrom != 0) {
          ExpectRecordKeptBut(fixture, n, c.headerFrom, c.headerTo);
        } else {
          ExpectRecordKeptBut(fixture, n, 1, 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qrv::testing
