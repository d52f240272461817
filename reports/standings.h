#pragma once
// The standings report's pages, apart from its questions: the league table
// as of the last completed week, the commissioner's notes before it, and
// after it last week's lines and next week's games.

#include <optional>
#include <string>
#include <vector>

#include "data/teamfile.h"
#include "league/standings.h"
#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

inline constexpr char kCommissionerNotesFile[] = "COMMISH.NOT";

// One game of next week, by team number.
struct NextGame {
  int visitor = 0;
  int home = 0;
  friend bool operator==(const NextGame&, const NextGame&) = default;
};

struct StandingsSheet {
  const ReportSettings& settings;
  int asOfWeek = 0;
  std::vector<StandingsTeam> teams;  // team t at t - 1
  bool notes = false;                // COMMISH.NOT is there to print
  // Next week's games; nothing when the week is not scheduled.
  std::optional<std::vector<NextGame>> nextWeek;

  // Past the regular season the table gives way to one line.
  bool Playoffs() const { return settings.regularWeeks < asOfWeek; }
};

// "  1.000" for 1000, else "   ." and three digits.
std::string PercentageText(int winPercentage);

// The 72-character line of a team; the division record only with divisions.
std::string StandingsTeamLine(const StandingsTeam& team, bool divisions);

// The sheet as the files stand now: the team records, whether there are
// notes, and the schedule of the week after `asOfWeek`.
StandingsSheet ReadStandingsSheet(ReportProgram& program, int asOfWeek);

// One copy: the title, the notes and the table (or the playoffs line), the
// last-week lines and next week's schedule. The lines of the notes and
// last-week files are copied from the files as they are written, each whole
// however long, never held.
void WriteStandings(ReportOutput& output, const StandingsSheet& sheet);

}  // namespace qrv
