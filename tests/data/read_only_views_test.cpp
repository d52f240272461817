// The read-only record views: a reader holding a const record image reads
// it in place through the same layouts, and cannot write through them.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "data/teamfile.h"
#include "support/league_builder.h"

namespace qrv {
namespace {

using test::LeagueBuilder;

// A requires-expression whose call does not compile is false instead of an error, so the asserts
// below can claim that a view has no Set. The view is taken as const because a view is only a
// handle: whether it may write depends on the bytes it refers to, not on its own constness.
template <class View>
concept Writable = requires(const View& view) {
  view.Set(CharField{0}, 'x');
};

static_assert(Writable<TeamRecord> && Writable<PlayerSlot> && Writable<ScheduleRecord> &&
              Writable<OptionsRecord> && Writable<OwnerBlock>);
static_assert(!Writable<ConstTeamRecord> && !Writable<ConstPlayerSlot> &&
              !Writable<ConstScheduleRecord> && !Writable<ConstOptionsRecord> &&
              !Writable<ConstOwnerBlock> && !Writable<ConstFieldView>);
// Writable tries only the general Set. The setters for a whole group of values are members of
// their own, so they are probed one by one.
template <class View>
concept SetsTotals = requires(const View& view) {
  view.SetTotals(TeamTotals{});
};
template <class View>
concept SetsGames = requires(const View& view) {
  view.SetGame(1, 1, 2, false);
};
template <class View>
concept SetsTheWeek = requires(const View& view) {
  view.SetCurrentWeek(1);
};
// Each pair asks both ways: without the positive half, a misspelt setter in the concept would make
// the negative half hold for nothing.
static_assert(SetsTotals<TeamRecord> && !SetsTotals<ConstTeamRecord>);
static_assert(SetsGames<ScheduleRecord> && !SetsGames<ConstScheduleRecord>);
static_assert(SetsTheWeek<OptionsRecord> && !SetsTheWeek<ConstOptionsRecord>);
// A writable view reads as its own read-only kind, never the other way, and
// const bytes give no writable view.
static_assert(std::is_convertible_v<OptionsRecord, ConstOptionsRecord>);
static_assert(std::is_convertible_v<ScheduleRecord, ConstScheduleRecord>);
static_assert(!std::is_convertible_v<ConstOptionsRecord, OptionsRecord>);
// Dropping write access must not also change the record kind, since the same offset means
// different fields in the two.
static_assert(!std::is_convertible_v<TeamRecord, ConstPlayerSlot>);
static_assert(!std::is_constructible_v<TeamRecord, const TeamImage&>);

TEST(ReadOnlyViews, ReadRecordsInPlace) {
  LeagueBuilder league;
  // The calls fill slots in order, so Joe Thrower gets slot 1 of team 3 and Bench Back slot 2. In
  // the game, team 3 is at home to team 4.
  league.Teams(10)
      .Player(3, "Joe Thrower", "Q", "DAL", 'S', "0042", 17)
      .Player(3, "Bench Back", "R", "NYG", '1')
      .Game(12, 3, 4)
      .CurrentWeek(5)
      .Owner(7, "Pat Owner");

  const TeamImage& image = league.Image(3);
  const ConstTeamRecord team(image);
  const ConstPlayerSlot slot = team.Slot(1);
  EXPECT_EQ(team.bytes().data(), image.data());
  // Slot 1 follows the 42 header bytes of the record. Equal addresses prove that nothing was
  // copied.
  EXPECT_EQ(slot.bytes().data(), image.data() + 42);
  EXPECT_EQ((std::vector<std::string>{team.teamName(), slot.slotName(), slot.slotNflTeam(),
                                      std::string{slot.slotPosition(), slot.slotStatus()},
                                      slot.playerCode(), std::to_string(slot.ytdPoints()),
                                      std::to_string(team.RosterSize())}),
            (std::vector<std::string>{"Team 3              ", "Joe Thrower         ", "DAL ", "QS",
                                      "0042", "17", "2"}));

  // The record number goes in with the bytes because the bytes do not say which weeks they hold:
  // in record 18, week 12 is the second row.
  const ConstScheduleRecord weeks11to20(league.Image(18), 18);
  // A star marks an opponent who is at home. Team 3 is at home itself, so its entry has none,
  // while team 4's entry against team 3 has one.
  EXPECT_EQ(weeks11to20.Entry(12, 3), " 4 ");
  EXPECT_EQ(weeks11to20.Opponent(12, 4), 3);
  EXPECT_TRUE(weeks11to20.OpponentIsHome(12, 4));

  const ConstOptionsRecord options(league.Image(kOptionsRecord));
  EXPECT_EQ(options.numberOfTeams(), 10);
  EXPECT_EQ(options.currentWeek(), 5);

  const ConstOwnerRecord owners(league.Image(23), 23);
  EXPECT_EQ(owners.Owner(7).Get(OwnerBlock::kOwnerName), "Pat Owner" + std::string(21, ' '));
}

TEST(ReadOnlyViews, WritableViewConverts) {
  TeamImage image;
  Blank(image);
  const ScheduleRecord writable(image, 18);
  writable.SetGame(11, 1, 2, true);
  // The conversion has to carry the record number along with the bytes, or week 11 could not be
  // found through the new view.
  const ConstScheduleRecord readOnly = writable;
  EXPECT_EQ(readOnly.bytes().data(), image.data());
  EXPECT_EQ(readOnly.Entry(11, 1), " 2*");  // still addressed by the weeks of record 18
}

}  // namespace
}  // namespace qrv
