#include "import/fantasy_points.h"

#include <algorithm>
#include <array>

#include "import/running_values.h"
#include "import/statistics_line.h"

namespace qrv {

namespace {

// The 2-point value by the qualifier's first character: "T" a pass, "R" a
// rush, anything else (or nothing) a reception.
int TwoPointValue(std::string_view qualifier, const ImportSettings& s) {
  const char how = qualifier.empty() ? ' ' : AsciiUpper(qualifier.front());
  if (how == 'T') return s.twoPointPassing;
  if (how == 'R') return s.twoPointRushing;
  return s.twoPointReceiving;
}

// Return touchdowns (kickoff, punt, interception, fumble and any other
// return) score as rushing touchdowns.
bool ReturnTouchdown(char code) {
  return code == 'R' || code == 'K' || code == 'P' || code == 'B' || code == 'I' || code == 'F';
}

// What a code adds under Basic or Performance scoring: its letter's points,
// or for "X" the 2-point value of its qualifier. Letters that mean nothing
// add 0. Looked up rather than tested letter by letter, as the codes vary
// from line to line.
int CodePoints(const std::array<int, 26>& points, const ScoringCode& c, const ImportSettings& s) {
  return c.code == 'X' ? TwoPointValue(c.qualifier, s)
                       : points[static_cast<std::size_t>(c.code - 'A')];
}

// The five defence counts and where a defence's record keeps them.
struct DefenceCount {
  int RunningValues::*value;
  NumberField field;
};
constexpr DefenceCount kDefenceCounts[] = {
    {&RunningValues::defTouchdowns, WeekRecord::kDefTouchdowns},
    {&RunningValues::defSafeties, WeekRecord::kDefSafeties},
    {&RunningValues::defFumbles, WeekRecord::kDefFumbles},
    {&RunningValues::defInterceptions, WeekRecord::kDefInterceptions},
    {&RunningValues::defSacks, WeekRecord::kDefSacks},
};

// What the record already holds and the line builds on.
RunningValues LoadCarried(const CarriedRecord& record, const ImportSettings& settings) {
  RunningValues v;
  if (record.Position() == 'D') {
    for (const DefenceCount& count : kDefenceCounts) v.*count.value = record.Value(count.field);
  } else if (settings.league.scoringMethod == '1') {
    v.total = record.Value(WeekRecord::kPoints);
  } else if (settings.league.scoringMethod == '2') {
    v.misc = record.Value(WeekRecord::kMiscPoints);
    v.passYards = record.Value(WeekRecord::kPassYards);
    v.recvYards = record.Value(WeekRecord::kRecvYards);
    v.rushYards = record.Value(WeekRecord::kRushYards);
  } else if (settings.league.scoringMethod == '3') {
    v.misc = record.Value(WeekRecord::kMiscPoints);
  }
  return v;
}

void ScoreDefence(std::string_view codes, std::string_view line, CarriedRecord& record,
                  const ImportSettings& s, RunningValues v) {
  if (codes.empty()) {
    v.defTouchdowns = 0;
    v.defSafeties = 0;
  } else {
    v.defSafeties = CountLetter(codes, 'S');
    int touchdowns = CountLetter(codes, 'I') + CountLetter(codes, 'F');
    if (s.specialTeams) touchdowns += CountLetter(codes, 'P') + CountLetter(codes, 'K');
    v.defTouchdowns = AddWhole(v.defTouchdowns, touchdowns);
  }
  v.defFumbles = FieldValue(line, kStatisticsLine.fumbleRecoveries);
  v.defInterceptions = FieldValue(line, kStatisticsLine.interceptions);
  v.defSacks = FieldValue(line, kStatisticsLine.sacks);

  const double values[] = {s.defenceTouchdown, s.defenceSafety, s.defenceFumble,
                           s.defenceInterception, s.defenceSack};
  int total = 0;
  for (std::size_t i = 0; i < std::size(kDefenceCounts); ++i) {
    const int count = v.*kDefenceCounts[i].value;
    total = AddRounded(total, count * values[i]);
    record.Put(kDefenceCounts[i].field, count);
  }
  record.Put(WeekRecord::kMiscPoints, 0);
  record.Put(WeekRecord::kPoints, total);
}

void ScoreKicker(std::string_view codes, std::string_view line, CarriedRecord& record,
                 const ImportSettings& s, const RunningValues& v) {
  const int extraPoints = FieldValue(line, kStatisticsLine.extraPoints);
  if (s.kickerScoring == '1') {
    int total = AddWhole(v.total, static_cast<long>(CountLetter(codes, 'G')) * s.basicFieldGoal);
    total = AddWhole(total, static_cast<long>(extraPoints) * s.basicExtraPoint);
    record.Put(WeekRecord::kPoints, total);
    return;
  }
  if (extraPoints > 0) record.AddDetail('1', extraPoints, true);
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'G') record.AddDetail('2', FieldValue(c.qualifier), true);
  }
  record.PutDistancePoints(s, true, v.misc);
}

void ScoreBasic(std::string_view codes, CarriedRecord& record, const ImportSettings& s,
                const RunningValues& v) {
  int total = v.total;
  while (const ScoringCode c = NextScoringCode(codes)) {
    total = AddWhole(total, CodePoints(s.basicCodePoints, c, s));
  }
  record.Put(WeekRecord::kPoints, total);
}

void ScorePerformance(std::string_view codes, std::string_view line, CarriedRecord& record,
                      const ImportSettings& s, const RunningValues& v) {
  // What a record holds and what a line gains are 3-character fields, -99
  // to 999 each: their sum cannot reach the 16-bit edge.
  const Yardage gained = YardageFields(line);
  record.Put(WeekRecord::kPassYards, std::max(v.passYards + gained.passing, 0));
  record.Put(WeekRecord::kRecvYards, std::max(v.recvYards + gained.receiving, 0));
  record.Put(WeekRecord::kRushYards, std::max(v.rushYards + gained.rushing, 0));
  int misc = v.misc;
  while (const ScoringCode c = NextScoringCode(codes)) {
    misc = AddWhole(misc, CodePoints(s.performanceCodePoints, c, s));
  }
  record.Put(WeekRecord::kMiscPoints, misc);
  record.PutPerformancePoints(s);
}

void ScoreDistance(std::string_view codes, CarriedRecord& record, const ImportSettings& s,
                   const RunningValues& v) {
  int misc = v.misc;
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'T' || c.code == 'C' || c.code == 'R') {
      const char type = c.code == 'T' ? '1' : (c.code == 'C' ? '2' : '3');
      record.AddDetail(type, FieldValue(c.qualifier), false);
    } else if (ReturnTouchdown(c.code)) {
      misc = s.AddDistanceBase(misc, ScoringKind::Rushing);
    } else if (c.code == 'X') {
      misc = AddWhole(misc, TwoPointValue(c.qualifier, s));
    }
  }
  record.Put(WeekRecord::kMiscPoints, misc);
  record.PutDistancePoints(s, false, misc);
}

// The branch of the scoring a line takes, whatever the scoring method: a
// defence line, a kicker line, or the method's own.
enum class LineKind : std::uint8_t { Defence, Kicker, Method };
LineKind KindOf(std::string_view line) {
  if (IsDefenceLine(line)) return LineKind::Defence;
  return IsKickerLine(line) ? LineKind::Kicker : LineKind::Method;
}

// The part of bytes 33-72 whose numbers the line's branch uses or writes.
// Loading reads the counts or the yardage too, but only the branches that
// write them (a defence line, a Performance line) go on to use what was
// loaded.
Overlay OverlayOf(LineKind kind, const ImportSettings& settings) {
  if (kind == LineKind::Defence) return Overlay::Counts;
  if (kind == LineKind::Kicker) {
    return settings.kickerScoring == '3' ? Overlay::Details : Overlay::None;
  }
  if (settings.league.scoringMethod == '2') return Overlay::Counts;
  if (settings.league.scoringMethod == '3') return Overlay::Details;
  return Overlay::None;
}

}  // namespace

void ScoreLine(std::string_view line, CarriedRecord& record, const ImportSettings& settings) {
  const LineKind kind = KindOf(line);
  record.Use(OverlayOf(kind, settings));
  const RunningValues values = LoadCarried(record, settings);
  const std::string_view codes = ScoringCodeText(line);
  if (kind == LineKind::Defence) {
    ScoreDefence(codes, line, record, settings, values);
  } else if (kind == LineKind::Kicker) {
    ScoreKicker(codes, line, record, settings, values);
  } else if (settings.league.scoringMethod == '1') {
    ScoreBasic(codes, record, settings, values);
  } else if (settings.league.scoringMethod == '2') {
    ScorePerformance(codes, line, record, settings, values);
  } else if (settings.league.scoringMethod == '3') {
    ScoreDistance(codes, record, settings, values);
  } else {
    record.Put(WeekRecord::kPoints, values.total);
  }
}

}  // namespace qrv
