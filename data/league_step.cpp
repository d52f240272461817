#include "data/league_step.h"

#include <cstdio>
#include <string_view>

#include "data/season_history.h"
#include "data/teamfile.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv {

namespace {
// The names a step of the league may replace or remove.
constexpr std::string_view kStepFiles[] = {kTeamFileName,   kSeasonFiles[0],   kSeasonFiles[1],
                                           kSeasonFiles[2], kSeasonFiles[3],   kSeasonFiles[4],
                                           kSeasonFiles[5], kSeasonHistoryName};
}  // namespace

bool TidyLeagueFolder(const char* program) {
  try {
    // A journal of a program that still runs is its own to finish.
    FinishFileStep(kStepJournalName, kStepFiles);
  } catch (const RunError& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return false;
  }
  RemoveLeftoverReplacements();
  return true;
}

}  // namespace qrv
