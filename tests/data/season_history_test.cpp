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

}  // namespace
}  // namespace qrv
