// standings.html and standings.csv: the teams ranked by the standings
// order of league/, with the figures the Standings report prints.

#include <string>
#include <vector>

#include "league/standings.h"
#include "pages/html.h"
#include "pages/pages.h"
#include "pages/text.h"

namespace qrv {

namespace {

// "0.500", "1.000": the share of games won, as a spreadsheet reads it.
std::string PercentText(int thousandths) {
  // The padding keeps three decimals: 62 has the digits "62" and becomes "0.062", and 1000 becomes
  // "1.000". The input must not be negative.
  std::string digits = std::to_string(thousandths % 1000);
  return std::to_string(thousandths / 1000) + "." + std::string(3 - digits.size(), '0') + digits;
}

// Divisions count from 1 to 4; another number, such as the 0 of an undivided league, gives an
// empty name. The text is UTF-8 but not escaped, so the CSV can use it as it is and the page must
// escape it.
std::string DivisionName(const LeagueSettings& settings, int division) {
  if (division < 1 || division > 4) return "";
  return Utf8Of(settings.divisionNames[static_cast<std::size_t>(division - 1)]);
}

std::vector<StandingsGroup> GroupsOf(const LeagueView& league) {
  return StandingsGroups(league.settings, StandingsTeams(league.teams));
}

// The order must follow the headings in GroupTable, which set the columns these values land in.
// The division figures go in before the high points under the same condition as their headings: 8
// columns with the team name, or 11 with divisions.
std::vector<std::string> Figures(const StandingsTeam& team, bool divisions) {
  const TeamTotals& t = team.totals;
  std::vector<std::string> row = {std::to_string(t.wins),      std::to_string(t.losses),
                                  std::to_string(t.ties),      PercentText(WinPercentage(t)),
                                  std::to_string(t.pointsFor), std::to_string(t.pointsAgainst)};
  if (divisions) {
    row.insert(row.end(), {std::to_string(t.divisionWins), std::to_string(t.divisionLosses),
                           std::to_string(t.divisionTies)});
  }
  row.push_back(std::to_string(t.highPoints));
  return row;
}

HtmlTable GroupTable(const LeagueView& league, const StandingsGroup& group) {
  const bool divisions = league.settings.HasDivisions();
  HtmlTable table;
  // Division 0 marks the single table of a league without divisions. The name is already UTF-8, so
  // it is only escaped here; HtmlOf is for the names as the league holds them.
  table.caption = group.division == 0
                      ? std::string("Standings")
                      : HtmlEscaped(DivisionName(league.settings, group.division)) + " Division";
  table.headings = {"Team", "W", "L", "T", "Pct.", "Pts. for", "Pts. against"};
  if (divisions) table.headings.insert(table.headings.end(), {"Div. W", "Div. L", "Div. T"});
  table.headings.push_back("High pts.");
  table.numeric.assign(table.headings.size(), true);
  table.numeric[0] = false;
  for (const StandingsTeam& team : group.teams) {
    std::vector<std::string> row = {HtmlOf(team.name)};
    for (std::string& figure : Figures(team, divisions)) row.push_back(std::move(figure));
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace

std::string StandingsTablesHtml(const LeagueView& league) {
  if (league.teams.empty()) return ParagraphHtml("The league has no teams yet.");
  std::string html;
  for (const StandingsGroup& group : GroupsOf(league)) html += TableHtml(GroupTable(league, group));
  return html;
}

std::string StandingsPage(const LeagueView& league) {
  const int week = league.ClosedWeek();
  std::string body = ParagraphHtml(week < 1 ? std::string("No week has been closed yet.")
                                            : "As of week " + std::to_string(week) + ".");
  // Tests the last closed week, not the current one: with 14 regular weeks the note first appears
  // when week 15 is closed.
  if (league.settings.regularWeeks < week) body += ParagraphHtml("Playoffs.");
  return PageHtml(league, "standings.html", "Standings", body + StandingsTablesHtml(league));
}

// The columns are the same with or without divisions, unlike the page's tables, so a spreadsheet
// built on them keeps working. Without divisions the division name is empty.
std::string StandingsCsv(const LeagueView& league) {
  std::string csv = CsvRow({"rank", "team", "name", "division", "wins", "losses", "ties", "pct",
                            "points_for", "points_against", "division_wins", "division_losses",
                            "division_ties", "high_points"});
  for (const StandingsGroup& group : GroupsOf(league)) {
    // The rank starts again in each division and is simply the place in the group's order, so
    // teams with equal records still get different ranks.
    int rank = 0;
    for (const StandingsTeam& team : group.teams) {
      const TeamTotals& t = team.totals;
      csv +=
          CsvRow({std::to_string(++rank), std::to_string(team.number), Utf8Of(team.name),
                  DivisionName(league.settings, group.division), std::to_string(t.wins),
                  std::to_string(t.losses), std::to_string(t.ties), PercentText(WinPercentage(t)),
                  std::to_string(t.pointsFor), std::to_string(t.pointsAgainst),
                  std::to_string(t.divisionWins), std::to_string(t.divisionLosses),
                  std::to_string(t.divisionTies), std::to_string(t.highPoints)});
    }
  }
  return csv;
}

}  // namespace qrv
