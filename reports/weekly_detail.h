#pragma once
// The weekly detail report's pages, apart from its questions: every team's
// starters and reserves with their points of the week, in the layout of
// the league's scoring method, and each team's starter and reserve totals.

#include <string>
#include <vector>

#include "data/week_file.h"
#include "league/week_scores.h"
#include "reports/report_output.h"
#include "reports/report_program.h"
#include "reports/week_games.h"

namespace qrv {

struct DetailSheet {
  const ReportSettings& settings;
  std::string weekText;  // the week reported on, in the number form
  WeekGames games;
  std::vector<TeamImage> teams;  // team t at t - 1
  const WeekFile& weekFile;
  PlayerTable players;
  // The lines one block is expected to take, header and totals included.
  int blockLines = 0;
};

// The sheet of the week: the team records as the team file holds them
// now, the player table of the week file.
DetailSheet ReadDetailSheet(ReportProgram& program, const WeekGames& games,
                            const WeekFile& weekFile, std::string weekText);

// One copy: the page heading, then the blocks of the layout, a new page
// before a block that would reach line 80.
void WriteWeeklyDetail(ReportOutput& output, const DetailSheet& sheet);

}  // namespace qrv
