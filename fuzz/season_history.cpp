// QRVSEASN.CSV as any bytes, with a current week from the first byte. The
// rows read are of one season, the latest of the file, each of a week
// before the current one, every figure within the history's bounds; the
// season page and results.csv are made from them for a league of four
// teams, and results.csv read back gives the same rows, figure for figure.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "data/season_history.h"
#include "pages/pages.h"

using namespace qrv;

namespace {

bool SameFigures(const SeasonRow& a, const SeasonRow& b) {
  return a.season == b.season && a.week == b.week && a.team == b.team && a.opponent == b.opponent &&
         a.homeAway == b.homeAway && a.starters == b.starters && a.reserves == b.reserves &&
         a.score == b.score && a.result == b.result && a.playoff == b.playoff;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int currentWeek = data[0] % 24;
  const std::string text(fuzz::AsText(data + 1, size - 1));
  const std::vector<SeasonRow> rows = SeasonRowsOf(text, currentWeek);
  for (const SeasonRow& row : rows) {
    QRV_CHECK(row.season == rows.front().season);
    QRV_CHECK(row.week >= 1 && row.week < currentWeek);
    QRV_CHECK(row.team >= 1);
    for (int figure :
         {row.season, row.week, row.team, row.opponent, row.starters, row.reserves, row.score}) {
      QRV_CHECK(figure >= -1'000'000 && figure <= 1'000'000);
    }
  }

  LeagueView league;
  league.settings.numberOfTeams = 4;
  league.settings.currentWeek = currentWeek;
  for (int t = 1; t <= 4; ++t) league.teams.push_back(EmptyTeamImage(t));
  league.history = rows;
  const std::string page = SeasonPage(league);
  QRV_CHECK(page.ends_with("</html>\n"));
  const std::vector<SeasonRow> back = SeasonRowsOf(ResultsCsv(league), currentWeek);
  QRV_CHECK(back.size() == rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) QRV_CHECK(SameFigures(back[i], rows[i]));
  return 0;
}
