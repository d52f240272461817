// The season's history on the pages: the rows of the latest season before
// the current week, read back in results.csv with every figure, the home
// page's last week, and the chart of one line a team with a point a week.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pages/history.h"
#include "site_fixture.h"

namespace qrv::test {
namespace {

constexpr char kHeader[] =
    "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,score,result,"
    "game\r\n";

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(PagesHistory, SeasonBeforeWeek) {
  const std::string text = std::string(kHeader) +
                           "2025,9,1,Old Season,2,home,90,9,90,W,regular\r\n"
                           "2026,1,1,\"Smith, \"\"Q\"\" \xCD\",2,home,71,12,71,W,regular\r\n"
                           "2026,1,2,Team 2,1,away,-3,0,-3,L,regular\r\n"
                           "2026,1,3,Team 3,,,40,5,40,,regular\r\n"
                           "2026,2,1,cut short,2,home\r\n"
                           "2026,x,1,not a week,2,home,1,1,1,W,regular\r\n"
                           "2026,2,2,too big,1,away,1,1,2000000000,L,regular\r\n"
                           "2026,2,2,too big,1,away,1,1,99999999999,L,regular\r\n"
                           "2026,2,2,no such opponent,-2,away,1,1,1,L,regular\r\n"
                           "2026,3,1,Restored week,2,home,50,0,50,W,playoff\r\n";
  const std::vector<HistoryRow> rows = HistoryOf(text, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].teamName, "Smith, \"Q\" \xCD");
  EXPECT_EQ(rows[0].starters, 71);
  EXPECT_EQ(rows[0].reserves, 12);
  EXPECT_EQ(rows[1].score, -3);
  EXPECT_EQ(rows[1].homeAway, "away");
  EXPECT_EQ(rows[2].opponent, 0);
  EXPECT_EQ(rows[2].result, "");
  EXPECT_TRUE(HistoryOf(text, 1).empty());
}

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
  const auto csv = f.Csv("results.csv");
  const std::vector<HistoryRow> rows = HistoryOf(f.dir.ReadFile("QRVSEASN.CSV"), 3);
  ASSERT_EQ(rows.size(), 8u);
  ASSERT_EQ(csv.size(), rows.size() + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const HistoryRow& r = rows[i];
    EXPECT_EQ(csv[i + 1],
              (std::vector<std::string>{
                  std::to_string(r.season), std::to_string(r.week), std::to_string(r.team),
                  r.teamName, std::to_string(r.opponent), r.homeAway, std::to_string(r.starters),
                  std::to_string(r.reserves), std::to_string(r.score), r.result, r.game}))
        << i;
  }
  const std::string season = f.Page("season.html");
  const std::regex line("<polyline points=\"([^\"]*)\"");
  int lines = 0;
  for (auto it = std::sregex_iterator(season.begin(), season.end(), line);
       it != std::sregex_iterator(); ++it) {
    ++lines;
    const std::string points = (*it)[1];
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 2) << points;
  }
  EXPECT_EQ(lines, 4);
  EXPECT_TRUE(Has(season, "<th scope=\"col\" class=\"num\">Week 2</th>"));
  EXPECT_FALSE(Has(season, "Week 3"));
  const std::string index = f.Page("index.html");
  EXPECT_TRUE(Has(index, "Results of week 2"));
  EXPECT_TRUE(Has(index, "<td class=\"num\">32</td><td>lost</td>"));
}

TEST(PagesHistory, NoWeekClosedSaysSo) {
  SiteFixture f(LeagueBuilder().Teams(4).CurrentWeek(1));
  f.dir.WriteFile("QRVSEASN.CSV", History(1, 4));  // a week restored since
  ASSERT_EQ(f.Publish(), "");
  for (const char* page : {"index.html", "season.html"}) {
    EXPECT_TRUE(Has(f.Page(page), "No week has been closed yet.")) << page;
    EXPECT_FALSE(Has(f.Page(page), "<polyline")) << page;
  }
  EXPECT_EQ(f.Csv("results.csv").size(), 1u);
}

}  // namespace
}  // namespace qrv::test
