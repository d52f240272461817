// season.html, results.csv and the last week's results of the home page,
// from the season's history: every team's score week by week as a line
// chart, points for against points against as bars, each chart with its
// figures as a table beside it for screen readers and printing.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "league/standings.h"
#include "pages/html.h"
#include "pages/pages.h"
#include "pages/text.h"

namespace qrv {

namespace {

constexpr const char* kTeamColours[kMaxTeams] = {
    "#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b", "#e377c2", "#17becf",
    "#bcbd22", "#7f7f7f", "#5254a3", "#ad494a", "#637939", "#e7969c", "#6b6ecf", "#8ca252",
};
// Shared by the bars and their legend, so the two cannot drift apart.
constexpr const char* kForColour = "#2ca02c";
constexpr const char* kAgainstColour = "#d62728";
constexpr char kNoWeekClosed[] = "No week has been closed yet.";

// Team numbers start at 1, so team 1 takes the first colour. The remainder keeps a number above
// kMaxTeams inside the table; a number below 1 would not be kept inside.
std::string Colour(int team) { return kTeamColours[(team - 1) % kMaxTeams]; }

// A step of 1, 2 or 5 times a power of ten that divides `span` into about
// five parts.
int NiceStep(int span) {
  // Tries 1, 2, 5, 10, 20, 50 and so on and takes the first step of which five cover the span. A
  // span of 137 is too much for 20 (100) but fits 50 (250), so the step is 50. The result is at
  // least 1, which ScaleOf relies on when it divides by it.
  int step = 1;
  for (;;) {
    for (int factor : {1, 2, 5}) {
      if (span <= 5 * step * factor) return step * factor;
    }
    step *= 10;
  }
}

// The value axis of a chart: from `low` to `high` in whole steps.
struct Scale {
  // `high` must stay above `low`, because Place divides by their difference.
  int low = 0;
  int high = 1;
  int step = 1;
};
// The low end is never above 0, and the high end is at least one above the low, so a season of
// zeros still gets a usable axis. Scores from -7 to 137 span 144, which gives a step of 50 and an
// axis from -50 to 150.
Scale ScaleOf(int smallest, int largest) {
  const int low = std::min(smallest, 0);
  const int high = std::max(largest, low + 1);
  const int step = NiceStep(high - low);
  // Integer division cuts toward zero, so a negative value needs its own formula to round down: -7
  // with step 50 gives -((7 + 49) / 50) * 50 = -50, where plain division would give 0.
  const auto floorTo = [step](int v) {
    return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step;
  };
  const auto ceilTo = [step](int v) {
    return v <= 0 ? -(-v / step * step) : (v + step - 1) / step * step;
  };
  return {floorTo(low), ceilTo(high), step};
}

// Where `value` lies between the pixels `from` (the scale's low end) and
// `to` (its high end); whole pixels, so the bytes never depend on the
// locale or the floating point.
int Place(const Scale& scale, int value, int from, int to) {
  // Multiplies before dividing to keep the precision. `from` may be the larger pixel, which turns
  // the axis over, as SVG counts y downwards: on a scale of -50 to 150, value 100 between 320 and
  // 16 gives 320 + 150 * -304 / 200 = 92.
  return from + (value - scale.low) * (to - from) / (scale.high - scale.low);
}

// `html` goes in unescaped, so a caller passing a team name must run it through HtmlOf first.
std::string Text(int x, int y, const std::string& anchor, const std::string& html) {
  return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" text-anchor=\"" +
         anchor + "\">" + html + "</text>\n";
}

std::string Line(const char* cls, int x1, int y1, int x2, int y2) {
  return "<line class=\"" + std::string(cls) + "\" x1=\"" + std::to_string(x1) + "\" y1=\"" +
         std::to_string(y1) + "\" x2=\"" + std::to_string(x2) + "\" y2=\"" + std::to_string(y2) +
         "\"/>\n";
}

// The title's id is made from the class and names the chart to screen readers, so two charts on
// one page need different classes. Unlike Text, this escapes its title itself.
std::string SvgOpen(const char* cls, int width, int height, const std::string& title) {
  const std::string id = std::string(cls) + "-title";
  return "<svg class=\"" + std::string(cls) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\" role=\"img\" aria-labelledby=\"" + id + "\">\n<title id=\"" +
         id + "\">" + HtmlEscaped(title) + "</title>\n";
}

// The season's scores: per team, per closed week.
using Scores = std::map<int, std::map<int, int>>;
// A team or week without a history row has no entry, which the chart and table tell apart from a
// score of 0. If a team has two rows for one week, the later one stands.
Scores ScoresOf(const LeagueView& league) {
  Scores scores;
  for (const SeasonRow& row : league.history) scores[row.team][row.week] = row.score;
  return scores;
}

std::string WeeklyChart(const LeagueView& league, const std::vector<int>& weeks,
                        const Scores& scores) {
  constexpr int kWidth = 720, kHeight = 360, kLeft = 56, kRight = 680, kTop = 16, kBottom = 320;
  // Starting both at 0 keeps the zero line on the chart even when the scores all lie on one side
  // of it.
  int smallest = 0, largest = 0;
  for (const auto& [team, byWeek] : scores) {
    for (const auto& [week, score] : byWeek) {
      smallest = std::min(smallest, score);
      largest = std::max(largest, score);
    }
  }
  const Scale scale = ScaleOf(smallest, largest);
  // Weeks are spaced by their place in the list, not by their number. Four weeks fall at 56, 264,
  // 472 and 680; a single week goes in the middle at 368, since dividing by size - 1 would then
  // divide by zero.
  const auto x = [&weeks](std::size_t i) {
    return weeks.size() == 1 ? (kLeft + kRight) / 2
                             : kLeft + static_cast<int>(i) * (kRight - kLeft) /
                                           static_cast<int>(weeks.size() - 1);
  };
  std::string svg = SvgOpen("weekly", kWidth, kHeight, "Each team's score, week by week");
  // Both ends are multiples of the step, so the last grid line lands exactly on the high end.
  for (int v = scale.low; v <= scale.high; v += scale.step) {
    const int y = Place(scale, v, kBottom, kTop);
    svg += Line("grid", kLeft, y, kRight, y) + Text(kLeft - 6, y + 4, "end", std::to_string(v));
  }
  svg += Line("axis", kLeft, kBottom, kRight, kBottom);
  for (std::size_t i = 0; i < weeks.size(); ++i) {
    svg += Text(x(i), kBottom + 18, "middle", "Week " + std::to_string(weeks[i]));
  }
  for (int t = 1; t <= league.TeamCount(); ++t) {
    const auto found = scores.find(t);
    std::string points;
    for (std::size_t i = 0; found != scores.end() && i < weeks.size(); ++i) {
      const auto score = found->second.find(weeks[i]);
      // A week without a score adds no point, so the line runs straight from the week before to
      // the week after rather than dropping to 0.
      if (score == found->second.end()) continue;
      if (!points.empty()) points += ' ';
      points +=
          std::to_string(x(i)) + "," + std::to_string(Place(scale, score->second, kBottom, kTop));
    }
    svg += "<polyline points=\"" + points + "\" stroke=\"" + Colour(t) + "\"/>\n";
  }
  return svg + "</svg>\n";
}

std::string Legend(const LeagueView& league) {
  std::string html = "<ul class=\"legend\">\n";
  for (int t = 1; t <= league.TeamCount(); ++t) {
    html += "<li><span class=\"swatch\" style=\"background:" + Colour(t) +
            "\" aria-hidden=\"true\"></span>" + HtmlOf(league.TeamName(t)) + "</li>\n";
  }
  return html + "</ul>\n";
}

// Gives the chart's figures under the same list of weeks. A missing score is an empty cell, not 0.
HtmlTable WeeklyTable(const LeagueView& league, const std::vector<int>& weeks,
                      const Scores& scores) {
  HtmlTable table;
  table.caption = "Score by week";
  table.headings = {"Team"};
  for (int week : weeks) table.headings.push_back("Week " + std::to_string(week));
  // Sized from the finished headings, so it must come after the week columns are added; only the
  // team column is text.
  table.numeric.assign(table.headings.size(), true);
  table.numeric[0] = false;
  for (int t = 1; t <= league.TeamCount(); ++t) {
    std::vector<std::string> row = {HtmlOf(league.TeamName(t))};
    const auto found = scores.find(t);
    for (int week : weeks) {
      const bool has = found != scores.end() && found->second.count(week) > 0;
      row.push_back(has ? std::to_string(found->second.at(week)) : "");
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string PointsChart(const std::vector<StandingsTeam>& teams) {
  constexpr int kWidth = 720, kLeft = 180, kRight = 704, kRow = 36, kBar = 12, kTop = 8;
  // Each team takes 36 pixels, with 28 more below for the axis labels: ten teams give 8 + 360 + 28
  // = 396.
  const int height = kTop + kRow * static_cast<int>(teams.size()) + 28;
  // Starts at 1 so that the scale has a length before a point is scored.
  int largest = 1;
  for (const StandingsTeam& team : teams) {
    largest = std::max({largest, team.totals.pointsFor, team.totals.pointsAgainst});
  }
  const Scale scale = ScaleOf(0, largest);
  std::string svg = SvgOpen("points", kWidth, height, "Points for and against, each team");
  const int axis = kTop + kRow * static_cast<int>(teams.size());
  for (int v = scale.low; v <= scale.high; v += scale.step) {
    const int x = Place(scale, v, kLeft, kRight);
    svg += Line("grid", x, kTop, x, axis) + Text(x, axis + 18, "middle", std::to_string(v));
  }
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const StandingsTeam& team = teams[i];
    // The two bars sit one under the other in the team's row: for the first team at y 13 and 25,
    // each 11 high, which leaves a pixel between them.
    const int y = kTop + kRow * static_cast<int>(i) + 5;
    svg += Text(kLeft - 8, y + kBar + 4, "end", HtmlOf(team.name));
    int bar = 0;
    for (const auto& [value, colour] : {std::pair{team.totals.pointsFor, kForColour},
                                        std::pair{team.totals.pointsAgainst, kAgainstColour}}) {
      // The scale starts at 0, so a negative total would give a negative width, which SVG does not
      // allow; it is drawn as a bar of no width.
      const int width = std::max(0, Place(scale, value, kLeft, kRight) - kLeft);
      svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(y + bar * kBar) +
             "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(kBar - 1) +
             "\" fill=\"" + colour + "\"/>\n";
      ++bar;
    }
  }
  return svg + "</svg>\n";
}

HtmlTable PointsTable(const std::vector<StandingsTeam>& teams) {
  HtmlTable table;
  table.caption = "Points for and against";
  table.headings = {"Team", "Points for", "Points against"};
  table.numeric = {false, true, true};
  for (const StandingsTeam& team : teams) {
    table.rows.push_back({HtmlOf(team.name), std::to_string(team.totals.pointsFor),
                          std::to_string(team.totals.pointsAgainst)});
  }
  return table;
}

std::string PointsLegend() {
  return std::string("<ul class=\"legend\">\n") +
         "<li><span class=\"swatch\" style=\"background:" + kForColour +
         "\" aria-hidden=\"true\"></span>Points for</li>\n" +
         "<li><span class=\"swatch\" style=\"background:" + kAgainstColour +
         "\" aria-hidden=\"true\"></span>Points against</li>\n</ul>\n";
}

// An unknown result code leaves the cell empty, as does an unknown side in SideText.
std::string ResultText(const SeasonRow& row) {
  switch (row.result) {
    case 'W':
      return "won";
    case 'L':
      return "lost";
    case 'T':
      return "tied";
    default:
      return "";
  }
}

std::string SideText(const SeasonRow& row) {
  if (row.homeAway == 'H') return "home";
  if (row.homeAway == 'A') return "away";
  return "";
}

}  // namespace

// Takes the last entry of ClosedWeeks() as the latest week, so that list must be in ascending
// order. Rows keep the order of the history.
std::string LastWeekResultsHtml(const LeagueView& league) {
  const std::vector<int> weeks = league.ClosedWeeks();
  if (weeks.empty()) return ParagraphHtml(kNoWeekClosed);
  HtmlTable table;
  table.caption = "Results of week " + std::to_string(weeks.back());
  table.headings = {"Team", "Score", "Result", "Opponent", "Played"};
  table.numeric = {false, true, false, false, false};
  for (const SeasonRow& row : league.history) {
    if (row.week != weeks.back()) continue;
    // The team's name is the one in the history row, while the opponent's is looked up by number;
    // an opponent of 0 means there was no game.
    table.rows.push_back({HtmlOf(row.teamName), std::to_string(row.score), ResultText(row),
                          row.opponent > 0 ? HtmlOf(league.TeamName(row.opponent)) : "no game",
                          SideText(row)});
  }
  return TableHtml(table);
}

std::string SeasonPage(const LeagueView& league) {
  const std::vector<int> weeks = league.ClosedWeeks();
  std::string body;
  if (weeks.empty() || league.teams.empty()) {
    body = ParagraphHtml(kNoWeekClosed);
  } else {
    const Scores scores = ScoresOf(league);
    body += "<h2>Score by week</h2>\n<figure>\n" + WeeklyChart(league, weeks, scores) +
            "</figure>\n" + Legend(league) + TableHtml(WeeklyTable(league, weeks, scores));
  }
  // The points come from the team records, not the history, so this part appears even before a
  // week is closed.
  if (!league.teams.empty()) {
    const std::vector<StandingsTeam> teams = StandingsTeams(league.teams);
    body += "<h2>Points for and against</h2>\n<figure>\n" + PointsChart(teams) + "</figure>\n" +
            PointsLegend() + TableHtml(PointsTable(teams));
  }
  return PageHtml(league, "season.html", "Season", body);
}

std::string ResultsCsv(const LeagueView& league) {
  // The history's own rows, the names in UTF-8.
  std::string csv = std::string(kSeasonHistoryHeader) + "\r\n";
  // Each row is copied on purpose: its name is changed to UTF-8 while the league itself stays as
  // read.
  for (SeasonRow row : league.history) {
    row.teamName = Utf8Of(row.teamName);
    csv += SeasonRowText(row) + "\r\n";
  }
  return csv;
}

}  // namespace qrv
