#pragma once
// The starting lineup report's pages, apart from its questions: each
// team's starters and reserves, two teams a block, page by page.

#include <vector>

#include "reports/report_output.h"
#include "reports/report_program.h"
#include "reports/week_games.h"

namespace qrv {

struct LineupSheet {
  const ReportSettings& settings;
  WeekGames games;
  std::vector<TeamImage> teams;  // team t at t - 1
  // The lines one block is expected to take, header and empty line included.
  int blockLines = 0;
};

// The sheet of the current week, from the team file as it stands.
LineupSheet ReadLineupSheet(ReportProgram& program, const WeekGames& games);

// One copy: the title, then the blocks, a new page (form feed and title)
// before a block that would reach line 80.
void WriteStartingLineups(ReportOutput& output, const LineupSheet& sheet);

}  // namespace qrv
