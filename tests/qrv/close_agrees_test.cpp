// The totals the close posts are those the Weekly Detail report prints for
// the same week, under the side-by-side layout and the one-team layout
// (Distance, where a starter whose line shows no points adds none).

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qrv/closing.h"
#include "reports/report_fixture.h"
#include "reports/reports.h"
#include "support/week_file_builder.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ReportFixture;
using test::WeekFileBuilder;

struct Totals {
  int starters = 0;
  int reserves = 0;
  friend bool operator==(const Totals&, const Totals&) = default;
};

// Per team, the totals the history file holds.
std::map<int, Totals> HistoryTotals(const std::string& csv) {
  std::map<int, Totals> totals;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    totals[std::stoi(fields[2])] = {std::stoi(fields[6]), std::stoi(fields[7])};
  }
  return totals;
}

// The numbers of the report's totals lines, in the order printed.
std::vector<int> PrintedTotals(const std::vector<std::string>& lines) {
  std::vector<int> numbers;
  for (const std::string& line : lines) {
    if (line.find("Reserves = ") == std::string::npos) continue;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      if (word.find_first_not_of("-0123456789") == std::string::npos)
        numbers.push_back(std::stoi(word));
    }
  }
  return numbers;
}

LeagueBuilder League(char scoring) {
  LeagueBuilder league;
  league.Teams(4).ScoringMethod(scoring).Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kRegularWeeks, 13);
    o.Set(OptionsRecord::kLineupReserves, '2');
    o.Set(OptionsRecord::kPrintReserveDetail, 'N');
  });
  const char* names[] = {"Joe Thrower", "Al Runner", "       Blank Start", "Kick Man"};
  const char* positions[] = {"Q", "R", "W", "K"};
  for (int t = 1; t <= 4; ++t) {
    for (int p = 0; p < 4; ++p) {
      const std::string name = std::string(names[p]) + " " + std::to_string(t);
      league.Player(t, name, positions[p], "DAL", p == 3 ? '1' : 'S');
    }
    league.Player(t, "Bench " + std::to_string(t), "T", "DAL", '2');
  }
  return league.Game(1, 1, 2).Game(1, 4, 3);
}

WeekFileBuilder Week() {
  WeekFileBuilder week;
  int points = 3;
  for (int t = 1; t <= 4; ++t) {
    for (const char* name : {"Joe Thrower", "Al Runner", "       Blank Start", "Kick Man"}) {
      week.Player(std::string(name) + " " + std::to_string(t), 's', "Q", "DAL", points);
      points = points * 7 % 31;
    }
    week.Player("Bench " + std::to_string(t), 'r', "T", "DAL", t * 5);
  }
  return week;
}

class CloseAgrees : public ::testing::TestWithParam<char> {};

TEST_P(CloseAgrees, Detail) {
  ReportFixture f(League(GetParam()));
  Week().WriteTo(f.dir.path());
  f.Run(WeeklyDetailReport, ReportFixture::ToFile("OUT.TXT"));
  const std::vector<int> printed = PrintedTotals(f.FileLines("OUT.TXT"));
  ASSERT_EQ(CloseWeek(2026).refusal, std::nullopt);
  const std::map<int, Totals> posted = HistoryTotals(f.dir.ReadFile("QRVSEASN.CSV"));
  // Side by side: the higher team of each game on the left; else one team
  // a block in team order.
  const std::vector<int> order =
      GetParam() == '1' ? std::vector<int>{2, 1, 4, 3} : std::vector<int>{1, 2, 3, 4};
  ASSERT_EQ(printed.size(), 8u);
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(posted.at(order[i]), (Totals{printed[2 * i + 1], printed[2 * i]}))
        << "team " << order[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CloseAgrees, ::testing::Values('1', '3'));

}  // namespace
}  // namespace qrv
