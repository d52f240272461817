#pragma once
// Fantasy points of one matched statistics line, stored into the player's
// week record.

#include <string_view>

#include "import/import_settings.h"
#include "import/running_values.h"
#include "data/week_file.h"

namespace qrv {

// What the matched record already holds and the next line builds on: the
// defence counts of a defence, else by scoring method the points (Basic),
// the misc points and yardage (Performance) or the misc points (Distance).
RunningValues LoadCarriedValues(const WeekRecord& record, const ImportSettings& settings);

// Scores the line into the record (in memory). `values` holds what
// LoadCarriedValues gave and ends with this line's running values.
void ScoreLine(std::string_view line, WeekRecord& record, const ImportSettings& settings,
               RunningValues& values);

// Both steps, as the import runs them for each matched line.
inline void ScoreMatchedLine(std::string_view line, WeekRecord& record,
                             const ImportSettings& settings) {
  RunningValues values = LoadCarriedValues(record, settings);
  ScoreLine(line, record, settings, values);
}

// Puts one detail entry (a touchdown or field goal length, a kicker's extra
// points) into the first free entry; a kicker line's extra points join an
// entry of extra points already there. An eleventh entry is dropped.
void AddDetail(WeekRecord& record, char type, int value, bool kickerLine);

// Points of the detail entries under the Distance table, plus misc.
int DistancePoints(const WeekRecord& record, const ImportSettings& settings, bool kicker, int misc);

// Points of the three yardages under the Performance table, plus misc.
int PerformancePoints(const RunningValues& values, const ImportSettings& settings);

}  // namespace qrv
