// Any keys at any time: League Options and Scoring Maintenance driven by
// long pseudo-random key scripts never fail and never write a byte outside
// the ones their saves own.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv::testing {
namespace {

Key RandomKey(std::mt19937& random) {
  static const Key kKeys[] = {
      EnterKey(),          EnterKey(),           EnterKey(),          EscKey(),
      ExtKey(scan::kUp),   ExtKey(scan::kDown),  ExtKey(scan::kPgUp), ExtKey(scan::kPgDn),
      ExtKey(scan::kLeft), ExtKey(scan::kRight), BackspaceKey(),      FunctionKey(10),
      FunctionKey(1),      FunctionKey(2),       FunctionKey(8),      ExtKey(scan::kAltX),
      CharKey('Y'),        CharKey('N'),         CharKey('.'),        CharKey('-'),
      CharKey(' '),        CharKey('x'),         CharKey('*'),        CharKey('B'),
  };
  std::uniform_int_distribution<int> pick(0, 33);
  const int n = pick(random);
  if (n >= 24) return CharKey(static_cast<char>('0' + n - 24));
  return kKeys[n];
}

// Runs a screen on a random script; returns the fixture for checking.
template <typename Screen>
void RunRandomly(MaintenanceFixture& fixture, Screen screen, unsigned seed) {
  std::mt19937 random(seed);
  fixture.program.ui.helpViewer = [](UiSession&) { return std::string(); };
  fixture.program.ui.shellRunner = [](UiSession&) {};
  for (int i = 0; i < 400; ++i) fixture.console.Keys({RandomKey(random)});
  try {
    // The screen may end on Esc or a save before the script runs out.
    for (int visit = 0; visit < 50 && fixture.console.ScriptLeft() > 0; ++visit)
      screen(fixture.program);
  } catch (const ScriptExhausted&) {
  }
}

// The record is as built except within the places (1-based, inclusive).
void ExpectUnchangedOutside(const MaintenanceFixture& fixture, int record,
                            std::initializer_list<std::pair<int, int>> places) {
  std::string now = fixture.FileRecord(record);
  std::string before = fixture.BuiltRecord(record);
  ASSERT_EQ(now.size(), before.size());
  for (const auto& [from, to] : places) {
    for (int b = from; b <= to; ++b) now[b - 1] = before[b - 1] = '#';
  }
  EXPECT_EQ(now, before) << "record " << record;
}

LeagueBuilder BusyLeague() {
  LeagueBuilder league = League(10, 14);
  league.Divisions(2)
      .Player(1, "Joe Thrower", "Q", "DAL")
      .Game(1, 1, 2)
      .NflTeam("DAL", "Dallas")
      .Owner(3, "Pat")
      .Record(19, [](TeamImage& image) {
        for (int b = 118; b < 120; ++b) image[b] = 'r';  // reserved bytes 119-120
        for (int b = 724; b < 834; ++b) image[b] = 'r';
      });
  return league;
}

TEST(RandomKeys, LeagueOptionsWritesOnlyItsOwnBytes) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    MaintenanceFixture fixture(BusyLeague());
    RunRandomly(fixture, EditLeagueOptions, seed);
    for (int t = 1; t <= 16; ++t) ExpectUnchangedOutside(fixture, t, {{21, 21}});
    ExpectUnchangedOutside(fixture, 19, {{1, 75}, {78, 118}, {121, 128}, {661, 663}, {674, 684}});
    for (int n : {17, 18, 20, 21, 22, 23, 24, 25}) ExpectUnchangedOutside(fixture, n, {});
  }
}

TEST(RandomKeys, ScoringWritesOnlyTheTableBytes) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    MaintenanceFixture fixture(BusyLeague());
    RunRandomly(fixture, EditScoring, seed);
    ExpectUnchangedOutside(fixture, 19, {{193, 660}, {682, 682}, {685, 685}, {701, 724}});
    for (int n = 1; n <= 25; ++n) {
      if (n != 19) ExpectUnchangedOutside(fixture, n, {});
    }
  }
}

}  // namespace
}  // namespace qrv::testing
