// week.html: the current week's games with both teams' starters and
// reserves and their points, listed and totalled as the Weekly Detail
// report lists and totals them, from the week file it reads (the current
// week's, or the week just closed from its backups).

#include <string>
#include <vector>

#include "league/week_games.h"
#include "pages/html.h"
#include "pages/pages.h"
#include "pages/text.h"

namespace qrv {

namespace {

std::string StatusText(char status) {
  return status == 'S' ? "starter" : std::string("reserve ") + status;
}

// One team's block: a table of its listed slots with their points, and
// its starter and reserve totals.
std::string TeamBlock(const LeagueView& league, int team) {
  const WeekTeam& week = (*league.week)[static_cast<std::size_t>(team - 1)];
  const std::string name = HtmlOf(league.TeamName(team));
  HtmlTable table;
  table.caption = name + ": starters " + std::to_string(week.totals.starters) + ", reserves " +
                  std::to_string(week.totals.reserves);
  table.headings = {"Player", "Pos.", "NFL team", "Status", "Points"};
  table.numeric = {false, false, false, false, true};
  const ConstTeamRecord record(league.weekTeams[static_cast<std::size_t>(team - 1)]);
  for (const WeekLine& line : week.lines) {
    const ConstPlayerSlot slot = record.Slot(line.slot);
    table.rows.push_back({HtmlOf(slot.slotName()), HtmlOf(std::string(1, slot.slotPosition())),
                          HtmlOf(slot.slotNflTeam()), StatusText(slot.slotStatus()),
                          std::to_string(line.points)});
  }
  return table.rows.empty() ? ParagraphHtml(Utf8Of(league.TeamName(team)) + ": no lineup.")
                            : TableHtml(table);
}

}  // namespace

std::string WeekPage(const LeagueView& league) {
  const int week = league.week ? league.weekShown : league.settings.currentWeek;
  std::string body;
  if (!league.week) {
    body = ParagraphHtml("No scores for week " + std::to_string(week) + " yet.");
    return PageHtml(league, "week.html", "Week " + std::to_string(week), body);
  }
  const WeekGames games = league.Games(week);
  std::vector<bool> shown(static_cast<std::size_t>(league.TeamCount()) + 1);
  if (!games.playoffWeek) {
    for (const Game& game : GameList(games)) {
      // A schedule left from a larger league names teams it no longer has.
      if (game.higher > league.TeamCount()) continue;
      const bool lowerAway = games.PlaysAway(game.lower);
      const int visitor = lowerAway ? game.lower : game.higher;
      const int home = lowerAway ? game.higher : game.lower;
      body += "<section>\n<h2>" + HtmlOf(league.TeamName(visitor)) + " at " +
              HtmlOf(league.TeamName(home)) + "</h2>\n" + TeamBlock(league, visitor) +
              TeamBlock(league, home) + "</section>\n";
      shown[static_cast<std::size_t>(visitor)] = shown[static_cast<std::size_t>(home)] = true;
    }
  }
  for (int t = 1; t <= league.TeamCount(); ++t) {
    if (shown[static_cast<std::size_t>(t)] || !games.Plays(t)) continue;
    body += "<section>\n<h2>" + HtmlOf(league.TeamName(t)) + "</h2>\n" + TeamBlock(league, t) +
            "</section>\n";
  }
  if (body.empty()) body = ParagraphHtml("No games are scheduled this week.");
  return PageHtml(league, "week.html", "Week " + std::to_string(week), body);
}

}  // namespace qrv
