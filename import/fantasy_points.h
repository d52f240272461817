#pragma once
// Fantasy points of one matched statistics line, scored into the player's
// week record as the import holds it while the lines are read.

#include <string_view>

#include "import/carried_record.h"
#include "import/import_settings.h"

namespace qrv {

// Scores the line into the record: loads what the record already holds
// and the next line builds on (the defence counts of a defence, else by
// scoring method the points (Basic), the misc points and yardage
// (Performance) or the misc points (Distance)), then takes the first branch
// that fits the line: a defence line, a kicker line, or the scoring
// method's own.
void ScoreLine(std::string_view line, CarriedRecord& record, const ImportSettings& settings);

}  // namespace qrv
