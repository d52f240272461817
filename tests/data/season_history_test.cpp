// The history file's rows, against lines written by hand from the header.

#include "data/season_history.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

TEST(SeasonHistory, RowsAsWritten) {
  const struct {
    SeasonRow row;
    const char* line;
  } cases[] = {
      {{2026, 3, 7, "Red Zone Rams       ", 12, 'A', 88, 14, 102, 'W', false},
       "2026,3,7,Red Zone Rams,12,away,88,14,102,W,regular"},
      // No game: the opponent, the side and the result stay empty.
      {{2026, 15, 2, "Byes", 0, ' ', -3, 0, -3, ' ', true}, "2026,15,2,Byes,,,-3,0,-3,,playoff"},
      {{2025, 1, 1, "Smith, \"Big\"\tTeam", 3, 'H', 1, 2, 3, 'T', false},
       "2025,1,1,\"Smith, \"\"Big\"\" Team\",3,home,1,2,3,T,regular"},
  };
  for (const auto& c : cases) EXPECT_EQ(SeasonRowText(c.row), c.line);
}

TEST(SeasonHistory, WeekRowsReplaced) {
  const SeasonRow row{2026, 2, 1, "New", 2, 'H', 1, 0, 1, 'W', false};
  const std::string header = std::string(kSeasonHistoryHeader) + "\r\n";
  // LF-only lines (a spreadsheet's save) and a line of its own are kept;
  // the same week of another season too.
  EXPECT_EQ(
      ReplaceWeekRows(header + "2026,2,1,Old\n2025,2,1,Last year\nnote,kept\n2026,1,1,x\r\n", 2026,
                      2, {row}),
      header + "2025,2,1,Last year\r\nnote,kept\r\n2026,1,1,x\r\n" + SeasonRowText(row) + "\r\n");
  EXPECT_EQ(ReplaceWeekRows("", 2026, 2, {}), header);
}

// The rows a reader takes: the latest season's, before the current week,
// lines that are no row passed over.
TEST(SeasonHistory, ReadBeforeTheWeek) {
  const std::string text = std::string(kSeasonHistoryHeader) + "\r\n" +
                           "2025,9,1,Old Season,2,home,90,9,90,W,regular\r\n"
                           "2026,1,1,\"Smith, \"\"Q\"\" \xCD\",2,home,71,12,71,W,regular\r\n"
                           "2026,1,2,Team 2,1,away,-3,0,-3,L,regular\r\n"
                           "2026,1,3,Team 3,,,40,5,40,,playoff\r\n"
                           "2026,2,1,cut short,2,home\r\n"
                           "2026,x,1,not a week,2,home,1,1,1,W,regular\r\n"
                           "2026,2,2,too big,1,away,1,1,2000000000,L,regular\r\n"
                           "2026,2,2,too big,1,away,1,1,99999999999,L,regular\r\n"
                           "2026,2,2,no such opponent,-2,away,1,1,1,L,regular\r\n"
                           "2026,2,2,no such side,1,visiting,1,1,1,L,regular\r\n"
                           "2026,2,2,no such game,1,away,1,1,1,L,friendly\r\n"
                           "2026,3,1,Restored week,2,home,50,0,50,W,playoff\r\n";
  const std::vector<SeasonRow> rows = SeasonRowsOf(text, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].teamName, "Smith, \"Q\" \xCD");
  EXPECT_EQ(rows[0].starters, 71);
  EXPECT_EQ(rows[0].reserves, 12);
  EXPECT_EQ(rows[1].score, -3);
  EXPECT_EQ(rows[1].homeAway, 'A');
  EXPECT_EQ(rows[2].opponent, 0);
  EXPECT_EQ(rows[2].result, ' ');
  EXPECT_TRUE(rows[2].playoff);
  EXPECT_TRUE(SeasonRowsOf(text, 1).empty());
}

}  // namespace
}  // namespace qrv
