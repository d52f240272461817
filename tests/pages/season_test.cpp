// The season's history on the pages: results.csv read back row for row,
// the home page's last week, and the chart of one line a team with a point
// a week.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/season_history.h"
#include "site_fixture.h"

namespace qrv::test {
namespace {

constexpr char kHeader[] =
    "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,score,result,"
    "game\r\n";

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Odd teams play at home against the next number, so the team count must be even. A score is 10 *
// t + w, different for each team and week while w is below 10, and the even team wins by 10: in
// week 1 team 2 beats team 1 by 21 to 11.
std::string History(int weeks, int teams) {
  std::string text = kHeader;
  for (int w = 1; w <= weeks; ++w) {
    for (int t = 1; t <= teams; ++t) {
      const int opponent = t % 2 ? t + 1 : t - 1;
      text += "2026," + std::to_string(w) + "," + std::to_string(t) + ",Team " + std::to_string(t) +
              "," + std::to_string(opponent) + "," + (t % 2 ? "home" : "away") + "," +
              std::to_string(10 * t + w) + "," + std::to_string(w) + "," +
              std::to_string(10 * t + w) + "," + (t % 2 ? "L" : "W") + ",regular\r\n";
    }
  }
  return text;
}

TEST(PagesHistory, ResultsCsvAndChart) {
  SiteFixture f(LeagueBuilder().Teams(4).CurrentWeek(3));
  f.dir.WriteFile("QRVSEASN.CSV", History(3, 4));  // week 3 is not closed yet
  ASSERT_EQ(f.Publish(), "");
  // Rows of weeks before 3 are kept: two weeks of four teams make 8.
  const std::vector<SeasonRow> rows = SeasonRowsOf(f.dir.ReadFile("QRVSEASN.CSV"), 3);
  ASSERT_EQ(rows.size(), 8u);
  const std::string results = f.Page("results.csv");
  EXPECT_EQ(f.Csv("results.csv").size(), rows.size() + 1);
  // The published file goes through the same reader as the history, so its columns must keep the
  // history's form.
  const std::vector<SeasonRow> back = SeasonRowsOf(results, 3);
  ASSERT_EQ(back.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(SeasonRowText(back[i]), SeasonRowText(rows[i])) << i;
  const std::string season = f.Page("season.html");
  const std::regex line("<polyline points=\"([^\"]*)\"");
  int lines = 0;
  for (auto it = std::sregex_iterator(season.begin(), season.end(), line);
       it != std::sregex_iterator(); ++it) {
    ++lines;
    const std::string points = (*it)[1];
    // Each point is an x,y pair with one comma, so two commas are two closed weeks.
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 2) << points;
  }
  EXPECT_EQ(lines, 4);
  EXPECT_TRUE(Has(season, "<th scope=\"col\" class=\"num\">Week 2</th>"));
  EXPECT_FALSE(Has(season, "Week 3"));
  const std::string index = f.Page("index.html");
  EXPECT_TRUE(Has(index, "Results of week 2"));
  // Team 3 in week 2: 10 * 3 + 2 is 32, lost to team 4's 42.
  EXPECT_TRUE(Has(index, "<td class=\"num\">32</td><td>lost</td>"));
}

TEST(PagesHistory, NoWeekClosedSaysSo) {
  SiteFixture f(LeagueBuilder().Teams(4).CurrentWeek(1));
  // The history holds week 1, but the league stands at week 1 again, so none of its rows counts as
  // closed.
  f.dir.WriteFile("QRVSEASN.CSV", History(1, 4));  // a week restored since
  ASSERT_EQ(f.Publish(), "");
  for (const char* page : {"index.html", "season.html"}) {
    EXPECT_TRUE(Has(f.Page(page), "No week has been closed yet.")) << page;
    EXPECT_FALSE(Has(f.Page(page), "<polyline")) << page;
  }
  // The header row is still written.
  EXPECT_EQ(f.Csv("results.csv").size(), 1u);
}

}  // namespace
}  // namespace qrv::test
