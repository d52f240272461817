// Keys at any time: every screen of the utilities driven by long
// pseudo-random key scripts never fails and never writes a team-file byte
// outside the ones its saves own (the main program's bytes included).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv::test {
namespace {

// Keys a commissioner can hit anywhere, and those that mean something on
// one of the screens: numbers, "*", "B", the function letters, Y and N.
std::vector<Key> KeyPool() {
  std::vector<Key> keys = {
      EnterKey(),
      EnterKey(),
      EnterKey(),
      EnterKey(),
      EscKey(),
      ExtKey(scan::kUp),
      ExtKey(scan::kDown),
      ExtKey(scan::kPgUp),
      ExtKey(scan::kPgDn),
      ExtKey(scan::kLeft),
      ExtKey(scan::kRight),
      ExtKey(scan::kHome),
      BackspaceKey(),
      TabKey(),
      ExtKey(scan::kAltX),
      CharKey('*'),
      CharKey('B'),
      CharKey('a'),
      CharKey('c'),
      CharKey('d'),
      CharKey('Y'),
      CharKey('N'),
      CharKey(' '),
      CharKey('-'),
      CharKey('.'),
      CharKey('g'),
      CharKey('x'),
  };
  for (int n = 1; n <= 10; ++n) keys.push_back(FunctionKey(n));
  for (char digit = '0'; digit <= '9'; ++digit) keys.push_back(CharKey(digit));
  return keys;
}

using Screen = std::function<void(UtilityProgram&)>;

// Runs the screen again and again on one script of random keys; only the
// end of the script may stop it.
void RunOnRandomKeys(MaintenanceFixture& fixture, const Screen& screen, unsigned seed, int keys) {
  static const std::vector<Key> kPool = KeyPool();
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, kPool.size() - 1);
  fixture.program.ui.helpViewer = [](UiSession&) { return std::string(); };
  fixture.program.ui.shellRunner = [](UiSession&) {};
  for (int i = 0; i < keys; ++i) fixture.console.Keys({kPool[pick(random)]});
  try {
    for (int visit = 0; visit < 60 && fixture.console.ScriptLeft() > 0; ++visit) {
      screen(fixture.program);
    }
  } catch (const ScriptExhausted&) {
  }
}

// Record n of the team file is as built but within the places (1-based,
// inclusive).
void ExpectUnchangedOutside(const MaintenanceFixture& fixture, int n,
                            const std::vector<std::pair<int, int>>& places) {
  std::string now = fixture.FileRecord(n);
  std::string before = fixture.BuiltRecord(n);
  ASSERT_EQ(now.size(), before.size()) << "record " << n;
  for (const auto& [from, to] : places) {
    for (int b = from; b <= to; ++b) now[b - 1] = before[b - 1] = '#';
  }
  EXPECT_EQ(now, before) << "record " << n;
}

LeagueBuilder BusyLeague() {
  LeagueBuilder league = League(10, 14);
  league.Divisions(2)
      .Player(1, "Joe Thrower", "Q", "DAL")
      .Game(1, 1, 2)
      .Game(14, 3, 4)
      .NflTeam("DAL", "Dallas")
      .NflTeam("GB", "Green Bay")
      .Owner(3, "Pat")
      .Owner(12, "Kept Beyond The League")
      .Record(19, [](TeamImage& image) {
        for (int b = 118; b < 120; ++b) image[b] = 'r';  // reserved bytes 119-120
        for (int b = 724; b < 834; ++b) image[b] = 'r';
      });
  // The header bytes that belong to the main program must survive.
  for (int team = 1; team <= 16; ++team) {
    league.Record(team, [](TeamImage& image) {
      for (int b = 39; b < 42; ++b) image[b] = 'r';
    });
  }
  return league;
}

// The maintenance screens start from a freshly loaded league, as the menu
// opens them.
Screen Loaded(void (*screen)(UtilityProgram&)) {
  return [screen](UtilityProgram& program) {
    LoadLeague(program);
    LoadNflTable(program);
    screen(program);
  };
}

struct ScreenCase {
  const char* name;
  Screen screen;
  int keys;
  // The bytes each record may change (records not listed: none).
  std::vector<std::pair<int, std::vector<std::pair<int, int>>>> owned;
};

std::vector<std::pair<int, std::vector<std::pair<int, int>>>> TeamHeaders(int from, int to) {
  std::vector<std::pair<int, std::vector<std::pair<int, int>>>> owned;
  for (int t = 1; t <= 16; ++t) owned.push_back({t, {{from, to}}});
  return owned;
}

std::vector<std::pair<int, std::vector<std::pair<int, int>>>> WholeRecords(int first, int last) {
  std::vector<std::pair<int, std::vector<std::pair<int, int>>>> owned;
  for (int n = first; n <= last; ++n) owned.push_back({n, {{1, 834}}});
  return owned;
}

std::vector<std::pair<int, int>> OwnedPlaces(const ScreenCase& c, int record) {
  for (const auto& [n, places] : c.owned) {
    if (n == record) return places;
  }
  return {};
}

std::vector<ScreenCase> Cases() {
  auto leagueOptions = TeamHeaders(21, 21);  // the division digit
  leagueOptions.push_back({19, {{1, 75}, {78, 118}, {121, 128}, {661, 663}, {674, 684}}});
  return {
      {"Options", EditLeagueOptions, 400, leagueOptions},
      {"Scoring", EditScoring, 400, {{19, {{193, 660}, {682, 682}, {685, 685}, {701, 724}}}}},
      {"Schedule", Loaded(EditSchedule), 600, WholeRecords(17, 18)},
      {"WinLoss", Loaded(EditWinLoss), 600, TeamHeaders(22, 39)},
      {"Owners", Loaded(EditOwners), 600, WholeRecords(22, 25)},
      {"NflTable", Loaded(EditNflTable), 600, WholeRecords(20, 21)},
      {"ByeWeeks", Loaded(EditByeWeeks), 600, {}},
  };
}

// A case prints as its screen's name, which CTest then shows in the test
// name in place of the case's number.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class RandomKeys : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(RandomKeys, OwnBytes) {
  const ScreenCase& c = GetParam();
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MaintenanceFixture fixture(BusyLeague());
    RunOnRandomKeys(fixture, c.screen, seed, c.keys);
    for (int n = 1; n <= 25; ++n) ExpectUnchangedOutside(fixture, n, OwnedPlaces(c, n));
  }
}

INSTANTIATE_TEST_SUITE_P(Each, RandomKeys, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace qrv::test
