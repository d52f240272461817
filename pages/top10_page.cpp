// top10.html: the ten best players of each position group by their
// year-to-date points, ranked by the top-10 order of league/.

#include <optional>
#include <string>
#include <vector>

#include "league/top_ten.h"
#include "pages/html.h"
#include "pages/pages.h"
#include "pages/text.h"

namespace qrv {

std::string TopTenPage(const LeagueView& league) {
  std::vector<HtmlTable> tables;
  std::optional<char> group;
  // A change of group opens the next table, so the ranking must keep each group's players
  // together; a group that came back later would get a second table.
  for (const TopTenPlayer& player : RankPlayers(league.settings, league.teams)) {
    // The empty optional equals no group, so the first player opens a table and tables.back()
    // below is valid.
    if (player.group != group) {
      group = player.group;
      tables.push_back({});
      tables.back().caption = "Top 10 " + std::string(PositionGroupName(player.group));
      tables.back().headings = {"Rank", "Player", "NFL team", "Points", "Team"};
      tables.back().numeric = {true, false, false, true, false};
    }
    std::vector<std::vector<std::string>>& rows = tables.back().rows;
    // A full table skips the player instead of ending the loop, as other groups may follow.
    if (static_cast<int>(rows.size()) >= kTopTenListed) continue;
    // The rank is the row's place, so players level on points still get different ranks: after
    // three rows comes 4.
    rows.push_back({std::to_string(rows.size() + 1), HtmlOf(player.name), HtmlOf(player.nflTeam),
                    std::to_string(player.points), HtmlOf(league.TeamName(player.team))});
  }
  std::string body =
      ParagraphHtml("As of week " + std::to_string(league.settings.currentWeek) + ".");
  if (tables.empty()) body += ParagraphHtml("No players on any roster yet.");
  for (const HtmlTable& table : tables) body += TableHtml(table);
  return PageHtml(league, "top10.html", "Top 10", body);
}

}  // namespace qrv
