// schedule.html and schedule.csv: every scheduled week's games, visitor
// and home team, as the schedule records hold them.

#include <string>
#include <vector>

#include "pages/html.h"
#include "pages/pages.h"
#include "pages/text.h"

namespace qrv {

namespace {

struct ScheduledGame {
  int visitor = 0;
  int home = 0;
};

// Each game once, at its lower-numbered team, in the order of that team.
std::vector<ScheduledGame> GamesOf(const LeagueView& league, int week) {
  std::vector<ScheduledGame> games;
  for (int t = 1; t <= league.TeamCount(); ++t) {
    const int opponent = league.Opponent(week, t);
    // Drops a team without an opponent number above its own, which also removes the second sight
    // of a game. With teams 2 and 5 playing, t = 2 sees 5 and adds the game; t = 5 sees 2 and
    // skips it.
    if (opponent <= t) continue;
    // The flag speaks of the opponent: if 5 is home to 2, the game is {2, 5}, otherwise {5, 2}.
    games.push_back(league.OpponentIsHome(week, t) ? ScheduledGame{t, opponent}
                                                   : ScheduledGame{opponent, t});
  }
  return games;
}

// A week marked as scheduled but holding no game is left out, so the page never shows an empty
// table.
std::vector<int> ScheduledWeeks(const LeagueView& league) {
  std::vector<int> weeks;
  for (int w = 1; w <= ScheduleRecord::kMaxWeeks; ++w) {
    if (league.WeekScheduled(w) && !GamesOf(league, w).empty()) weeks.push_back(w);
  }
  return weeks;
}

// With 14 regular weeks, week 14 is still regular and week 15 is a playoff week.
bool Playoff(const LeagueView& league, int week) { return week > league.settings.regularWeeks; }

}  // namespace

std::string SchedulePage(const LeagueView& league) {
  std::string body;
  const std::vector<int> weeks = ScheduledWeeks(league);
  if (weeks.empty()) body = ParagraphHtml("The schedule has not been set up yet.");
  for (int week : weeks) {
    HtmlTable table;
    table.caption = "Week " + std::to_string(week) + (Playoff(league, week) ? " (playoffs)" : "");
    table.headings = {"Visitor", "Home"};
    for (const ScheduledGame& game : GamesOf(league, week)) {
      table.rows.push_back(
          {HtmlOf(league.TeamName(game.visitor)), HtmlOf(league.TeamName(game.home))});
    }
    body += TableHtml(table);
  }
  return PageHtml(league, "schedule.html", "Schedule", body);
}

// Uses the same weeks and games as the page, in the same order. Without a schedule only the
// heading row remains.
std::string ScheduleCsv(const LeagueView& league) {
  std::string csv = CsvRow({"week", "kind", "visitor", "visitor_name", "home", "home_name"});
  for (int week : ScheduledWeeks(league)) {
    for (const ScheduledGame& game : GamesOf(league, week)) {
      csv += CsvRow({std::to_string(week), Playoff(league, week) ? "playoff" : "regular",
                     std::to_string(game.visitor), Utf8Of(league.TeamName(game.visitor)),
                     std::to_string(game.home), Utf8Of(league.TeamName(game.home))});
    }
  }
  return csv;
}

}  // namespace qrv
