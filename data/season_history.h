#pragma once
// QRVSEASN.CSV, the season's history kept by the close of each week: a
// header row, then one row a team and week (CSV, CR LF line ends). Each
// row carries its season, so rows of past seasons may stay. A week closed
// again (after a restore) replaces that week's rows. A reader takes of a
// season only the weeks before its current week: the rows of a week that
// was restored are not part of the season until it is closed again.

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

inline constexpr char kSeasonHistoryName[] = "QRVSEASN.CSV";

struct SeasonRow {
  int season = 0;  // the year the season started in
  int week = 0;
  int team = 0;
  std::string teamName;
  int opponent = 0;     // 0: no game (a bye, none scheduled)
  char homeAway = ' ';  // H, A, or blank without a game
  int starters = 0;
  int reserves = 0;
  int score = 0;
  char result = ' ';  // W, L, T, or blank without a game
  bool playoff = false;
};

// "season,week,team,team_name,opponent,home_away,starter_total,
// reserve_total,score,result,game"
extern const char kSeasonHistoryHeader[];

// One row's line, without its line end. A name is quoted when it holds a
// comma or a quote (doubled); control characters in it become blanks.
std::string SeasonRowText(const SeasonRow& row);

// The rows of the file's text of its latest season, the weeks before
// `currentWeek`, in the file's order. Lines that are no row (the header, a
// line cut short, a figure no season reaches, a field out of its choices)
// are passed over.
std::vector<SeasonRow> SeasonRowsOf(std::string_view text, int currentWeek);
// The same of QRVSEASN.CSV; none without the file.
std::vector<SeasonRow> ReadSeasonHistory(int currentWeek);

// The file's text with the week's rows in place of any rows of the same
// season and week that `old` held; the other rows are kept in their order
// and the new rows follow them.
std::string ReplaceWeekRows(std::string_view old, int season, int week,
                            const std::vector<SeasonRow>& rows);

}  // namespace qrv
