/*
 * Reads each playing team's record in turn and tests its lineup against the league settings, so
 * that the first problem found stops the report.
 */
#include "reports/lineup_check.h"

#include "league/lineup.h"
#include "platform/numeric_text.h"
#include "ui/messages.h"

namespace qrv {

bool CheckLineup(ReportProgram& program, int team) {
  ReadRecord(program, team);
  // The lineup comes from the record held in program.teamFile, so the read above has to come
  // first.
  const std::optional<std::string> problem =
      LineupProblem(program.settings, program.teamFile.Team());
  if (!problem) return true;
  ShowError(program.ui, *problem + "  Team" + NumberText(team));
  return false;
}

bool CheckPlayingLineups(ReportProgram& program, const WeekGames& games) {
  if (!program.settings.LineupRulesInForce()) return true;
  PrintMessage(program.ui, "Checking lineups - please wait...", program.ui.palette.labelColor);
  for (const int team : PlayingTeams(games)) {
    if (!CheckLineup(program, team)) return false;
  }
  return true;
}

}  // namespace qrv
