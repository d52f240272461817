// rosters.html and rosters.csv: every team's roster slots, with the owner
// (the owner's address and phone numbers only when asked for).

#include <string>
#include <vector>

#include "pages/html.h"
#include "pages/pages.h"
#include "pages/text.h"

namespace qrv {

namespace {

// 'S' gives "starter" and a digit keeps its number, so '3' gives "reserve 3"; another character,
// '0' included, leaves the cell empty.
std::string StatusText(char status) {
  if (status == 'S') return "starter";
  if (status >= '1' && status <= '9') return std::string("reserve ") + status;
  return "";
}

struct RosterLine {
  int slot = 0;
  ConstPlayerSlot player;
};

// Slots count from 1, and an empty roster gives an empty list. The page and the CSV both take
// their players from here, so their slot numbers agree.
std::vector<RosterLine> RosterOf(const TeamImage& image) {
  const ConstTeamRecord team(image);
  std::vector<RosterLine> lines;
  for (int k = 1; k <= team.RosterSize(); ++k) lines.push_back({k, team.Slot(k)});
  return lines;
}

// The owner's lines: the name, and with `withOwners` the address, phone
// and fax, each only when filled in.
std::string OwnerHtml(const LeagueView& league, int team, bool withOwners) {
  const ConstOwnerBlock owner = league.Owner(team);
  struct Line {
    const char* label;
    TextField field;
    bool private_;
  };
  // The order here is the order on the page. The flag marks what may be shown only with
  // `withOwners`; a new personal field must set it.
  static constexpr Line kLines[] = {
      {"Owner", OwnerBlock::kOwnerName, false}, {"Address", OwnerBlock::kAddress1, true},
      {"Address", OwnerBlock::kAddress2, true}, {"Address", OwnerBlock::kAddress3, true},
      {"Phone", OwnerBlock::kPhone, true},      {"Fax", OwnerBlock::kFax, true},
  };
  std::string html;
  for (const Line& line : kLines) {
    if (line.private_ && !withOwners) continue;
    const std::string text = Utf8Of(owner.Get(line.field));
    if (text.empty()) continue;
    // The break goes before each line except the first one written, so a skipped field leaves no
    // stray break: with a blank name and only a phone, the text starts at "Phone: ".
    html += (html.empty() ? "" : "<br>\n") + std::string(line.label) + ": " + HtmlEscaped(text);
  }
  return html.empty() ? html : "<p class=\"owner\">" + html + "</p>\n";
}

// `teamName` must already be HTML, because it goes into the caption as it stands; RostersPage
// passes the HtmlOf result it also uses for the heading.
HtmlTable RosterHtmlTable(const std::string& teamName, const TeamImage& image) {
  HtmlTable table;
  table.caption = "Roster of " + teamName;
  table.headings = {"Slot", "Player", "Pos.", "NFL team", "Status", "Year-to-date pts.", "Code"};
  // One flag a heading, in the same order: only the slot and the points are numbers.
  table.numeric = {true, false, false, false, false, true, false};
  for (const RosterLine& line : RosterOf(image)) {
    const ConstPlayerSlot& p = line.player;
    table.rows.push_back({std::to_string(line.slot), HtmlOf(p.slotName()),
                          HtmlOf(std::string(1, p.slotPosition())), HtmlOf(p.slotNflTeam()),
                          StatusText(p.slotStatus()), std::to_string(p.ytdPoints()),
                          HtmlOf(p.playerCode())});
  }
  return table;
}

}  // namespace

std::string RostersPage(const LeagueView& league, bool withOwners) {
  std::string body;
  if (league.teams.empty()) body = ParagraphHtml("The league has no teams yet.");
  for (int t = 1; t <= league.TeamCount(); ++t) {
    const std::string name = HtmlOf(league.TeamName(t));
    body += "<section>\n<h2>" + name + "</h2>\n" + OwnerHtml(league, t, withOwners);
    // Teams count from 1 but the vector from 0, so team 1 is at index 0.
    const HtmlTable table = RosterHtmlTable(name, league.teams[static_cast<std::size_t>(t - 1)]);
    body += table.rows.empty() ? ParagraphHtml("No players on the roster.") : TableHtml(table);
    body += "</section>\n";
  }
  return PageHtml(league, "rosters.html", "Rosters", body);
}

// Takes no `withOwners` because no owner field is written here at all. Names pass through Utf8Of
// and not HtmlOf, since HTML escapes would show up as text in a spreadsheet. A team without
// players adds no row.
std::string RostersCsv(const LeagueView& league) {
  std::string csv = CsvRow({"team", "name", "slot", "player", "position", "nfl_team", "status",
                            "ytd_points", "player_code"});
  for (int t = 1; t <= league.TeamCount(); ++t) {
    const std::string name = Utf8Of(league.TeamName(t));
    for (const RosterLine& line : RosterOf(league.teams[static_cast<std::size_t>(t - 1)])) {
      const ConstPlayerSlot& p = line.player;
      csv += CsvRow({std::to_string(t), name, std::to_string(line.slot), Utf8Of(p.slotName()),
                     Utf8Of(std::string(1, p.slotPosition())), Utf8Of(p.slotNflTeam()),
                     StatusText(p.slotStatus()), std::to_string(p.ytdPoints()),
                     Utf8Of(p.playerCode())});
    }
  }
  return csv;
}

}  // namespace qrv
