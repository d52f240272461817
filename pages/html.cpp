/*
 * Builds the pages' HTML as strings. PageHtml wraps a finished body in the head, the league's name
 * and the links from LinksHtml, while TableHtml and ParagraphHtml make pieces for such a body.
 * Markup is put together through Append and AppendCell. Headings, titles and paragraph texts are
 * escaped on the way, but captions, table cells and the body go in as they are, so the caller must
 * have escaped them.
 */
#include "pages/html.h"

#include <initializer_list>

#include "pages/text.h"

namespace qrv {

namespace {

// The parts one after the other: built by appending, so no temporary
// string is made for each part.
void Append(std::string& out, std::initializer_list<std::string_view> parts) {
  // The parts are only views; a temporary string in the caller's list lives until the end of the
  // full expression, so it is still there while this loop runs.
  for (std::string_view part : parts) out += part;
}

void AppendCell(std::string& out, std::string_view tag, bool numeric, std::string_view scope,
                std::string_view html) {
  Append(out, {"<", tag});
  if (!scope.empty()) Append(out, {" scope=\"", scope, "\""});
  if (numeric) out += " class=\"num\"";
  Append(out, {">", html, "</", tag, ">"});
}

// The size test must come first, since `numeric` may be shorter than the row and its operator[]
// does not check bounds.
bool Numeric(const HtmlTable& table, std::size_t column) {
  return column < table.numeric.size() && table.numeric[column];
}

std::string LinksHtml(std::string_view current) {
  std::string nav = "<nav aria-label=\"League pages\"><ul>\n";
  for (const PageName& page : PageNames()) {
    Append(nav, {"<li><a href=\"", page.file, "\""});
    // The name must equal the listed one exactly; otherwise no link is marked as the current page.
    if (page.file == current) nav += " aria-current=\"page\"";
    Append(nav, {">", HtmlEscaped(page.title), "</a></li>\n"});
  }
  return nav + "</ul></nav>\n";
}

}  // namespace

const std::vector<PageName>& PageNames() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<PageName> names = {
      {"index.html", "Home"},
      {"week.html", "This week"},
      {"standings.html", "Standings"},
      {"rosters.html", "Rosters"},
      {"schedule.html", "Schedule"},
      {"top10.html", "Top 10"},
      {"transactions.html", "Transactions"},
      {"season.html", "Season"},
  };
  return names;
}

std::string TableHtml(const HtmlTable& table) {
  // The frame scrolls a table sideways on a narrow screen, so the page
  // itself never grows wider than the window; it takes the focus, so the
  // keyboard can scroll it too.
  std::string html;
  // The caption also lands inside a quoted attribute, so quotes in it must be escaped too.
  Append(html, {"<div class=\"frame\" tabindex=\"0\" role=\"region\" aria-label=\"", table.caption,
                "\">\n<table>\n<caption>", table.caption, "</caption>\n"});
  html += "<thead><tr>";
  for (std::size_t c = 0; c < table.headings.size(); ++c) {
    AppendCell(html, "th", Numeric(table, c), "col", HtmlEscaped(table.headings[c]));
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const std::vector<std::string>& row : table.rows) {
    html += "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
      // The empty scope of the later cells makes AppendCell leave the attribute out.
      AppendCell(html, c == 0 ? "th" : "td", Numeric(table, c), c == 0 ? "row" : "", row[c]);
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</div>\n";
}

std::string ParagraphHtml(std::string_view utf8) { return "<p>" + HtmlEscaped(utf8) + "</p>\n"; }

std::string PageHtml(const LeagueView& league, std::string_view file, std::string_view title,
                     const std::string& body) {
  std::string leagueName = HtmlOf(league.settings.leagueName);
  if (leagueName.empty()) leagueName = "League";
  const std::string heading = HtmlEscaped(title);
  std::string page;
  // The frame around the body is well under 2 KB.
  page.reserve(body.size() + 2048);
  Append(page,
         {"<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n",
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n", "<title>",
          heading, " - ", leagueName, "</title>\n",
          "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n",
          "<header><p class=\"league\">", leagueName, "</p>\n", LinksHtml(file), "</header>\n",
          "<main>\n<h1>", heading, "</h1>\n", body, "</main>\n</body>\n</html>\n"});
  return page;
}

}  // namespace qrv
