// The standings figures of the pages read back against the Standings
// report's own lines for the same league: the same teams in the same order
// with the same numbers.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pages/publish.h"
#include "reports/report_fixture.h"
#include "reports/standings.h"
#include "site_fixture.h"

namespace qrv::test {
namespace {

// A team line of the report: its name and every figure after it, as text.
struct ReportedTeam {
  std::string name;
  // Held as numbers, so that .600 and 0.600 compare equal however each output writes them.
  std::vector<double> figures;
};

std::vector<ReportedTeam> ReportedTeams(const std::vector<std::string>& lines,
                                        const std::vector<std::string>& names) {
  std::vector<ReportedTeam> teams;
  for (const std::string& line : lines) {
    // substr throws when its start is past the end of the line, and the figures start at offset
    // 23.
    if (line.size() < 23) continue;
    std::string name = line.substr(3, 20);
    // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    // Headings and rules fall out here, since their text at the name's place is no team's name.
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    ReportedTeam team{name, {}};
    std::istringstream figures(line.substr(23));
    // Reading skips blanks, so a column the report leaves blank adds no figure and the later ones
    // move up. CsvFigures drops the same columns to match.
    for (double figure; figures >> figure;) team.figures.push_back(figure);
    teams.push_back(team);
  }
  return teams;
}

// The figures of the CSV row in the report's columns.
std::vector<double> CsvFigures(const std::vector<std::string>& row, bool divisions) {
  std::vector<double> figures;
  // The first four columns, the team's name at index 2 among them, identify the row and are not
  // compared.
  for (std::size_t c = 4; c < row.size(); ++c) {
    if (!divisions && c >= 10 && c <= 12) continue;  // the report leaves them blank
    figures.push_back(std::stod(row[c]));
  }
  return figures;
}

// The rows of the page's tables: the team's name and its figures.
std::vector<ReportedTeam> PageTeams(const std::string& page) {
  std::vector<ReportedTeam> teams;
  // A repeated group keeps its last match alone, so the outer group captures the whole run of
  // cells, to be split by the second pattern.
  const std::regex row(
      "<tr><th scope=\"row\">([^<]*)</th>((?:<td class=\"num\">[^<]*</td>)*)</tr>");
  const std::regex cell("<td class=\"num\">([^<]*)</td>");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator();
       ++it) {
    ReportedTeam team{(*it)[1], {}};
    // A named copy, because the iterator below points into the string and a temporary would be
    // gone by then.
    const std::string cells = (*it)[2];
    for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell);
         c != std::sregex_iterator(); ++c) {
      team.figures.push_back(std::stod((*c)[1]));
    }
    teams.push_back(team);
  }
  return teams;
}

LeagueBuilder SeasonLeague(bool divisions, char sort) {
  LeagueBuilder league;
  league.Teams(8).CurrentWeek(6).Options([sort](const OptionsRecord& o) {
    o.Set(OptionsRecord::kStandingsSort, sort);
    o.Set(OptionsRecord::kRegularWeeks, 13);
  });
  if (divisions) WithDivisions(league, {"Lakeshore", "Hillside"});
  // Wins, losses and ties add up to 5 for each team, the weeks before current week 6. Teams 1 and
  // 5 are both 3-2-0 and teams 4 and 8 both 1-4-0, so the order cannot rest on the record alone.
  const TeamTotals totals[] = {
      {2, 1, 3, 2, 0, 1, 512, 480, 0},  {1, 2, 2, 2, 1, 0, 498, 501, 1},
      {3, 0, 4, 1, 0, 2, 1005, 400, 0}, {0, 3, 1, 4, 0, 0, 300, 700, 0},
      {2, 2, 3, 2, 0, 1, 998, 610, 0},  {1, 1, 2, 3, 0, 0, 455, 520, 1},
      {2, 0, 3, 1, 1, 1, 640, 600, 0},  {0, 2, 1, 4, 0, 0, 410, 690, 0},
  };
  for (int t = 1; t <= 8; ++t) {
    // The letter is 'A' + t, so team 1 is Team B and team 8 is Team I.
    league.Totals(t, totals[t - 1])
        .TeamName(t, "Team " + std::string(1, static_cast<char>('A' + t)));
    if (divisions) league.Division(t, t <= 4 ? '1' : '2');
  }
  return league;
}

TEST(PagesFigures, StandingsAsTheReport) {
  for (const bool divisions : {false, true}) {
    for (const char sort : {'1', '2'}) {
      ReportFixture report(SeasonLeague(divisions, sort));
      const std::vector<std::string> lines = report.Lines(
          [&](ReportOutput& out) { WriteStandings(out, ReadStandingsSheet(report.program, 5)); });
      ASSERT_EQ(PublishLeague("site", {}), "");
      const auto csv = CsvRows(report.dir.ReadFile("site/standings.csv"));
      // The names pick out the report's lines. A name the CSV spells differently finds no line,
      // and the count of 8 below fails.
      std::vector<std::string> names;
      for (std::size_t r = 1; r < csv.size(); ++r) names.push_back(csv[r][2]);
      const std::vector<ReportedTeam> reported = ReportedTeams(lines, names);
      const std::vector<ReportedTeam> paged = PageTeams(report.dir.ReadFile("site/standings.html"));
      ASSERT_EQ(reported.size(), 8u) << divisions << sort;
      ASSERT_EQ(csv.size(), 9u);
      ASSERT_EQ(paged.size(), 8u);
      for (std::size_t i = 0; i < reported.size(); ++i) {
        const std::string where = std::to_string(divisions) + sort + " line " + std::to_string(i);
        EXPECT_EQ(csv[i + 1][2], reported[i].name) << where;
        EXPECT_EQ(CsvFigures(csv[i + 1], divisions), reported[i].figures) << where;
        EXPECT_EQ(paged[i].name, reported[i].name) << where;
        // No column is skipped for the page, so without divisions it must leave out the same
        // figures as the report.
        EXPECT_EQ(paged[i].figures, reported[i].figures) << where;
      }
    }
  }
}

}  // namespace
}  // namespace qrv::test
