#pragma once
// Fantasy points of one matched statistics line, stored into the player's
// week record.

#include <array>
#include <string_view>

#include "data/week_file.h"
#include "import/carried_record.h"
#include "import/import_settings.h"
#include "import/running_values.h"

namespace qrv {

// The detail entries' share of a record's Distance points as last worked
// out: entries keep their place once written, so a later line need only add
// the entries that came after them. Valid while those entries' bytes are
// unchanged (a kicker's extra points grow in place, which starts it afresh).
struct DistanceMemo {
  int entries = -1;  // how many entries `total` covers; -1: nothing known
  bool kicker = false;
  int total = 0;
  std::array<char, 4 * kScoreDetailEntries> detail{};
  // Each entry's level, for an entry whose bytes are unchanged when an
  // earlier one has changed (a kicker's extra points): the totals after it
  // must be worked out again, as each addition is rounded, but its level
  // need not be looked up again.
  std::array<int, kScoreDetailEntries> levels{};
};

// What the matched record already holds and the next line builds on: the
// defence counts of a defence, else by scoring method the points (Basic),
// the misc points and yardage (Performance) or the misc points (Distance).
RunningValues LoadCarriedValues(const WeekRecord& record, const ImportSettings& settings);

// Scores the line into the record (in memory). `values` holds what
// LoadCarriedValues gave and ends with this line's running values.
void ScoreLine(std::string_view line, WeekRecord& record, const ImportSettings& settings,
               RunningValues& values, DistanceMemo* memo = nullptr);

// Both steps, as the import runs them for each matched line.
void ScoreMatchedLine(std::string_view line, WeekRecord& record, const ImportSettings& settings,
                      DistanceMemo* memo = nullptr);
// The same on the record's binary numbers, when the record accepts the
// line (CarriedRecord::Accepts); false, and the record as it was, when not.
bool ScoreMatchedLine(std::string_view line, CarriedRecord& record, const ImportSettings& settings);

// A matched week record as the import scores it line after line: on its
// binary numbers while the lines allow, and on its text from the first line
// that does not (its numbers' text put into it first). Either way it ends
// as scoring the same lines on its text would leave it.
class MatchedRecord {
 public:
  explicit MatchedRecord(const WeekRecord& record) : carried_(record), text_(record) {}

  void Score(std::string_view line, const ImportSettings& settings) {
    if (carrying_) {
      if (ScoreMatchedLine(line, carried_, settings)) return;
      carried_.WriteInto(text_);
      carrying_ = false;
    }
    ScoreMatchedLine(line, text_, settings, &memo_);
  }
  // The record as the lines so far leave it.
  const WeekRecord& Record() {
    if (carrying_) carried_.WriteInto(text_);
    return text_;
  }
  // Whether every line so far was scored on the binary numbers.
  bool Carrying() const { return carrying_; }

 private:
  bool carrying_ = true;
  CarriedRecord carried_;
  WeekRecord text_;
  DistanceMemo memo_;
};

// Puts one detail entry (a touchdown or field goal length, a kicker's extra
// points) into the first free entry; a kicker line's extra points join an
// entry of extra points already there. An eleventh entry is dropped.
void AddDetail(WeekRecord& record, char type, int value, bool kickerLine);

// Points of the detail entries under the Distance table, plus misc.
int DistancePoints(const WeekRecord& record, const ImportSettings& settings, bool kicker, int misc,
                   DistanceMemo* memo = nullptr);

// Points of the three yardages under the Performance table, plus misc.
int PerformancePoints(const RunningValues& values, const ImportSettings& settings);

// Writes a number into a week-record field in the week file's form: the
// last characters of its decimal text, right-aligned (7 "  7", -4 " -4",
// 1234 "234", -123 "123").
void StoreNumber(WeekRecord& record, NumberField field, long value);

}  // namespace qrv
