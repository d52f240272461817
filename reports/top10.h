#pragma once
// The Top 10 report's pages, apart from its questions: every rostered
// player ranked by his year-to-date points within his position group, the
// ten best of each group printed with his NFL team and fantasy team.

#include <string>
#include <vector>

#include "league/top_ten.h"
#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

struct TopTenSheet {
  const ReportSettings& settings;
  std::vector<TopTenPlayer> ranked;
};

// One copy: the title, then each group that has players, its heading and
// its ten best; a group that would reach line 80 starts a new page.
void WriteTopTen(ReportOutput& output, const TopTenSheet& sheet);

}  // namespace qrv
