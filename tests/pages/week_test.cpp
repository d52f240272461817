// week.html: the current week's games, each team's listed slots with their
// points in the Weekly Detail report's order, and its starter and reserve
// totals, from the week file the Weekly Detail report reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "site_fixture.h"
#include "support/week_file_builder.h"

namespace qrv::test {
namespace {

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

LeagueBuilder WeekLeague() {
  LeagueBuilder league;
  league.Teams(4)
      .CurrentWeek(1)
      .Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 13); })
      .Game(1, 1, 2)
      .Game(1, 3, 4)
      .Player(1, "Runner <One>", "R", "DAL", 'S')
      .Player(1, "Thrower One", "Q", "DAL", 'S')
      .Player(1, "Bench One", "W", "NYG", '1')
      .Player(1, "Idle One", "K", "NYG", ' ')
      .Player(2, "Thrower Two", "Q", "MIA", 'S')
      .Player(2, "Bench Two", "R", "MIA", '2');
  return league;
}

TEST(PagesWeek, GamesSlotsAndTotals) {
  SiteFixture f(WeekLeague());
  WeekFileBuilder()
      .Player("Runner <One>", 's', "R", "DAL", 12)
      .Player("Thrower One", 's', "Q", "DAL", 20)
      .Player("Bench One", 'r', "W", "NYG", 7)
      .Player("Idle One", ' ', "K", "NYG", 99)
      .Player("Thrower Two", 's', "Q", "MIA", 15)
      .Player("Bench Two", 'r', "R", "MIA", 4)
      .WriteTo(f.dir.path());
  ASSERT_EQ(f.Publish(), "");
  const std::string page = f.Page("week.html");
  EXPECT_TRUE(Has(page, "<h1>Week 1</h1>"));
  EXPECT_TRUE(Has(page, "Team 1: starters 32, reserves 7"));
  EXPECT_TRUE(Has(page, "Team 2: starters 15, reserves 4"));
  EXPECT_TRUE(Has(page, "Team 3: no lineup."));
  // Starters by position (the quarterback before the running back), then
  // the reserves; a player not active is not listed.
  EXPECT_LT(page.find("Thrower One"), page.find("Runner &lt;One&gt;"));
  EXPECT_LT(page.find("Runner &lt;One&gt;"), page.find("Bench One"));
  EXPECT_FALSE(Has(page, "Idle One"));
  EXPECT_TRUE(Has(page, "<td>reserve 1</td><td class=\"num\">7</td>"));
  // Each game once, the visitor first.
  EXPECT_LT(page.find("<h2>Team 2 at Team 1</h2>"), page.find("<h2>Team 4 at Team 3</h2>"));
  EXPECT_LT(page.find("Team 2: starters"), page.find("Team 1: starters"));
}

TEST(PagesWeek, NoWeekFileSaysSo) {
  SiteFixture f(WeekLeague());
  ASSERT_EQ(f.Publish(), "");
  EXPECT_TRUE(Has(f.Page("week.html"), "No scores for week 1 yet."));
  EXPECT_FALSE(f.dir.Exists("QRVWEEK.DAT"));
}

// After the close, which keeps the week only in its backups, the page shows
// the week just closed with the rosters it was played with, as the Weekly
// Detail report does.
TEST(PagesWeek, ClosedWeekFromBackups) {
  SiteFixture f(WeekLeague());
  std::filesystem::rename(f.dir.path() / "QRVTEAM.DAT", f.dir.path() / "QRVTEAM.BKP");
  LeagueBuilder after = WeekLeague();
  after.CurrentWeek(2).Player(1, "Newcomer One", "T", "DAL", 'S');
  after.WriteTo(f.dir.path());
  WeekFileBuilder().Player("Thrower One", 's', "Q", "DAL", 20).WriteTo(f.dir.path());
  std::filesystem::rename(f.dir.path() / "QRVWEEK.DAT", f.dir.path() / "QRVWEEK.BKP");
  ASSERT_EQ(f.Publish(), "");
  const std::string page = f.Page("week.html");
  EXPECT_TRUE(Has(page, "<h1>Week 1</h1>"));
  EXPECT_TRUE(Has(page, "Team 1: starters 20, reserves 0"));
  EXPECT_FALSE(Has(page, "Newcomer One"));  // joined after that week
}

// A schedule left from a larger league: the game with a team beyond the
// league is passed over; a week without games says so.
TEST(PagesWeek, ForeignTeamsOrNoGames) {
  for (const bool games : {true, false}) {
    LeagueBuilder league = WeekLeague();
    league.CurrentWeek(2);
    if (games) league.Game(2, 1, 9).Game(2, 2, 3);
    SiteFixture f(league);
    WeekFileBuilder().Player("Thrower One", 's', "Q", "DAL", 20).WriteTo(f.dir.path());
    ASSERT_EQ(f.Publish(), "") << games;
    const std::string page = f.Page("week.html");
    EXPECT_FALSE(Has(page, "Team 9")) << games;
    EXPECT_EQ(Has(page, "<h2>Team 3 at Team 2</h2>"), games);
    EXPECT_EQ(Has(page, "No games are scheduled this week."), !games);
  }
}

}  // namespace
}  // namespace qrv::test
