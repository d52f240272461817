#pragma once
// The import's scoring rules written the plain way, on a week record's
// text: each line reads the numbers it builds on from the record's text and
// writes what it works out back as text, every points value is added as a
// number and rounded, every level is looked for in the league's own tables.
// The import's scoring (on binary numbers, points worked out only when
// asked for) must leave every record byte for byte as this does: the
// differential tests and the fuzz target hold it to that.

#include <string_view>

#include "data/week_file.h"
#include "import/import_settings.h"

namespace qrv::oracle {

// One matched line scored into the record, as the driver would after
// reading the record back.
void ScoreLine(std::string_view line, WeekRecord& record, const ImportSettings& settings);

// One detail entry into the first free entry (a kicker line's extra points
// joining an entry of extra points); an eleventh is dropped.
void AddDetail(WeekRecord& record, char type, int value, bool kickerLine);

// The detail entries' points under the Distance table, plus misc.
int DistancePoints(const WeekRecord& record, const ImportSettings& settings, bool kicker, int misc);

}  // namespace qrv::oracle
