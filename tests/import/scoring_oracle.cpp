/*
 * Scores one statistics line into a week record, taking the running state from the record's own
 * fields. ScoreLine picks the way by the kind of line first and the league's method second, then
 * hands the scoring codes to one helper. Basic scoring adds to the points already there;
 * Performance and Distance store yards, misc points or detail entries and work the points out
 * again from them. That stored state has to be written before the next line for the same record is
 * scored.
 */
#include "scoring_oracle.h"

#include <algorithm>
#include <array>

#include "import/running_values.h"
#include "import/statistics_line.h"
#include "platform/ascii_case.h"

namespace qrv::oracle {

namespace {

// Numbers are read back from the record's text at the field's offset and width, so a value that
// was changed by being written is used in its changed form.
int Read(const WeekRecord& record, NumberField field) {
  return FieldValueInGeneral(std::string_view(record.image().data() + field.offset,
                                              static_cast<std::size_t>(field.width)));
}

char TypeOf(const WeekRecord& record, int k) {
  return record.image()[static_cast<std::size_t>(WeekRecord::DetailType(k).offset)];
}
// Blank and NUL both mean an unused detail entry; the first such entry ends the list for AddDetail
// and DistancePoints alike.
bool FreeType(char type) { return type == ' ' || type == '\0'; }

// The qualifier's first letter decides, in either case: T passing, R rushing. Anything else, an
// empty qualifier included, counts as receiving.
int TwoPoints(std::string_view qualifier, const ImportSettings& s) {
  const char how = qualifier.empty() ? ' ' : AsciiUpper(qualifier.front());
  return how == 'T' ? s.twoPointPassing : how == 'R' ? s.twoPointRushing : s.twoPointReceiving;
}

bool IsReturn(char code) { return std::string_view("KPBIF").find(code) != std::string_view::npos; }

// Touchdown points of a code under Basic or Performance scoring, by kind
// (passing, receiving, rushing).
int TouchdownPoints(char code, const std::array<int, 3>& byKind) {
  // Returns earn the rushing value, and a code that is no touchdown earns 0, so callers can pass
  // every code through without sorting them first.
  if (code == 'T') return byKind[0];
  if (code == 'C') return byKind[1];
  if (code == 'R' || IsReturn(code)) return byKind[2];
  return 0;
}

// The order is shared with counts and values in Defence, which pair up by index; moving one entry
// means moving it in all three.
const NumberField kCounts[] = {WeekRecord::kDefTouchdowns, WeekRecord::kDefSafeties,
                               WeekRecord::kDefFumbles, WeekRecord::kDefInterceptions,
                               WeekRecord::kDefSacks};

// Only a defence's record carries its touchdowns; the rest is replaced.
void Defence(std::string_view codes, std::string_view line, WeekRecord& record,
             const ImportSettings& s, bool defence) {
  std::array<int, 5> counts{};
  if (defence) counts[0] = Read(record, kCounts[0]);
  if (codes.empty()) {
    counts[0] = counts[1] = 0;
  } else {
    counts[1] = CountLetter(codes, 'S');
    int touchdowns = CountLetter(codes, 'I') + CountLetter(codes, 'F');
    if (s.specialTeams) touchdowns += CountLetter(codes, 'P') + CountLetter(codes, 'K');
    counts[0] = AddWhole(counts[0], touchdowns);
  }
  counts[2] = FieldValue(line, kStatisticsLine.fumbleRecoveries);
  counts[3] = FieldValue(line, kStatisticsLine.interceptions);
  counts[4] = FieldValue(line, kStatisticsLine.sacks);
  const double values[] = {s.defenceTouchdown, s.defenceSafety, s.defenceFumble,
                           s.defenceInterception, s.defenceSack};
  int total = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    // Each product is added and rounded before the next, so with fractional values the order of
    // the counts can affect the total.
    total = AddRounded(total, counts[i] * values[i]);
    record.Set(kCounts[i], counts[i]);
  }
  record.Set(WeekRecord::kMiscPoints, 0);
  record.Set(WeekRecord::kPoints, total);
}

void Kicker(std::string_view codes, std::string_view line, WeekRecord& record,
            const ImportSettings& s, int total, int misc) {
  const int extraPoints = FieldValue(line, kStatisticsLine.extraPoints);
  // The kicker setting is separate from the league's method. Under '1' the points grow from the
  // carried total, which is 0 unless the method is also '1'. Otherwise the total is replaced by
  // one worked out from the detail entries.
  if (s.kickerScoring == '1') {
    total = AddWhole(total, static_cast<long>(CountLetter(codes, 'G')) * s.basicFieldGoal);
    total = AddWhole(total, static_cast<long>(extraPoints) * s.basicExtraPoint);
  } else {
    // A line with no extra points must not take up one of the limited entries.
    if (extraPoints > 0) AddDetail(record, '1', extraPoints, true);
    while (const ScoringCode c = NextScoringCode(codes)) {
      if (c.code == 'G') AddDetail(record, '2', FieldValue(c.qualifier), true);
    }
    total = DistancePoints(record, s, true, misc);
  }
  record.Set(WeekRecord::kPoints, total);
}

int Basic(std::string_view codes, const ImportSettings& s, int total) {
  // The order passing, receiving, rushing is the one TouchdownPoints indexes by; it differs from
  // the order of the yardage columns on a line.
  const std::array<int, 3> touchdown = {s.basicPassing, s.basicReceiving, s.basicRushing};
  while (const ScoringCode c = NextScoringCode(codes)) {
    total = AddWhole(
        total, c.code == 'X' ? TwoPoints(c.qualifier, s) : TouchdownPoints(c.code, touchdown));
  }
  return total;
}

// Bonus level 3, else 2, else 1: the first whose yards value is above 0 and
// at most the yards.
double BonusPoints(const PerformanceTable& table, int yards) {
  // Searching from the top pays only the highest level reached: with levels at 100, 200 and 300,
  // 250 yards earn level 2 alone. The unsigned counter stops at 1, so index 0 is not consulted.
  for (std::size_t bonus = 3; bonus >= 1; --bonus) {
    const PerformanceLevel& level = table.levels[bonus];
    if (level.yards > 0 && level.yards <= yards) return level.points;
  }
  return 0;
}

int PerformancePoints(std::array<int, 3> yards, int misc, const ImportSettings& s) {
  // Combined yards are rated under the receiving table and rate; the emptied rushing entry then
  // earns nothing. The array is a copy, so the record keeps the two yardages apart.
  if (s.combineYards) {
    yards[1] = AddWhole(yards[1], yards[2]);
    yards[2] = 0;
  }
  int total = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    total = AddRounded(total, BonusPoints(s.league.performance[k], yards[k]));
    // Integer division pays for full steps only: at 1 point per 10 yards, 139 yards give 13.
    // regularYards must not be 0, as it is the divisor.
    total = AddWhole(total, static_cast<long>(s.regularPoints[k]) * (yards[k] / s.regularYards[k]));
  }
  return AddWhole(total, misc);
}

const NumberField kYards[] = {WeekRecord::kPassYards, WeekRecord::kRecvYards,
                              WeekRecord::kRushYards};

void Performance(std::string_view codes, std::string_view line, WeekRecord& record,
                 const ImportSettings& s, bool defence) {
  // A defence's record carries its counts there, not yardage or misc points.
  std::array<int, 3> yards{};
  int misc = 0;
  if (!defence) {
    for (std::size_t k = 0; k < 3; ++k) yards[k] = Read(record, kYards[k]);
    misc = Read(record, WeekRecord::kMiscPoints);
  }
  const int gained[] = {FieldValue(line, kStatisticsLine.passingYards),
                        FieldValue(line, kStatisticsLine.receivingYards),
                        FieldValue(line, kStatisticsLine.rushingYards)};
  // The running total is held at 0 after every line: 5 carried and a loss of 8 leave 0, and a
  // later gain of 10 then gives 10, not 7.
  for (std::size_t k = 0; k < 3; ++k) yards[k] = std::max(yards[k] + gained[k], 0);
  const std::array<int, 3> touchdown = s.performanceTouchdown;
  while (const ScoringCode c = NextScoringCode(codes)) {
    misc = AddWhole(misc,
                    c.code == 'X' ? TwoPoints(c.qualifier, s) : TouchdownPoints(c.code, touchdown));
  }
  for (std::size_t k = 0; k < 3; ++k) record.Set(kYards[k], yards[k]);
  record.Set(WeekRecord::kMiscPoints, misc);
  // Points come from the new totals instead of being added to the old points, so a bonus is paid
  // once: 60 yards and then 50 reach a 100-yard level together.
  record.Set(WeekRecord::kPoints, PerformancePoints(yards, misc, s));
}

void Distance(std::string_view codes, WeekRecord& record, const ImportSettings& s, int misc) {
  while (const ScoringCode c = NextScoringCode(codes)) {
    // The type digits 1 to 3 are also the table numbers DistancePoints looks up, in the order
    // passing, receiving, rushing. Returns get no entry; their rushing base points go straight
    // into misc, so their length has no effect.
    if (c.code == 'T') AddDetail(record, '1', FieldValue(c.qualifier), false);
    if (c.code == 'C') AddDetail(record, '2', FieldValue(c.qualifier), false);
    if (c.code == 'R') AddDetail(record, '3', FieldValue(c.qualifier), false);
    if (IsReturn(c.code))
      misc = AddRounded(misc, s.league.Distance(ScoringKind::Rushing).basePoints);
    if (c.code == 'X') misc = AddWhole(misc, TwoPoints(c.qualifier, s));
  }
  record.Set(WeekRecord::kMiscPoints, misc);
  record.Set(WeekRecord::kPoints, DistancePoints(record, s, false, misc));
}

}  // namespace

void ScoreLine(std::string_view line, WeekRecord& record, const ImportSettings& s) {
  // The record's position and the kind of line are separate questions. A 'D' record hands no
  // points or misc on to the branches below, whatever line was matched to it.
  const bool defence = record.position() == 'D';
  const char method = s.league.scoringMethod;
  // What the record carries from the lines before.
  const int total = !defence && method == '1' ? Read(record, WeekRecord::kPoints) : 0;
  const int misc =
      !defence && (method == '2' || method == '3') ? Read(record, WeekRecord::kMiscPoints) : 0;
  const std::string_view codes = ScoringCodeText(line);
  // Defence and kicker lines are told apart before the method is looked at, so they are scored
  // their own way under every method. For other lines an unknown method sets the points to 0.
  if (IsDefenceLine(line)) {
    Defence(codes, line, record, s, defence);
  } else if (IsKickerLine(line)) {
    Kicker(codes, line, record, s, total, misc);
  } else if (method == '1') {
    record.Set(WeekRecord::kPoints, Basic(codes, s, total));
  } else if (method == '2') {
    Performance(codes, line, record, s, defence);
  } else if (method == '3') {
    Distance(codes, record, s, misc);
  } else {
    record.Set(WeekRecord::kPoints, 0);
  }
}

void AddDetail(WeekRecord& record, char type, int value, bool kickerLine) {
  // Ends one past the last entry when all are taken. The search for extra points below still
  // covers every entry then, so they can join an existing one even in a full record: 4 stored and
  // 3 new make 7.
  int free = 1;
  while (free <= kScoreDetailEntries && !FreeType(TypeOf(record, free))) ++free;
  if (type == '1' && kickerLine) {
    for (int k = 1; k < free; ++k) {
      if (TypeOf(record, k) != '1') continue;
      record.Set(WeekRecord::DetailValue(k),
                 AddWhole(Read(record, WeekRecord::DetailValue(k)), value));
      return;
    }
  }
  if (free > kScoreDetailEntries) return;
  record.Set(WeekRecord::DetailType(free), type);
  record.Set(WeekRecord::DetailValue(free), value);
}

int DistancePoints(const WeekRecord& record, const ImportSettings& s, bool kicker, int misc) {
  int total = 0;
  for (int k = 1; k <= kScoreDetailEntries && !FreeType(TypeOf(record, k)); ++k) {
    const char type = TypeOf(record, k);
    const int value = Read(record, WeekRecord::DetailValue(k));
    // For a kicker, type '1' holds extra points and its value counts as points directly. Without
    // the kicker flag the same digit means a passing touchdown and its value is yards.
    if (kicker && type == '1') {
      total = AddWhole(total, value);
      continue;
    }
    // A kicker's remaining entries all use the fourth table. A type outside 1 to 4 is passed over
    // without ending the list.
    const int kind = kicker ? 4 : type - '0';
    if (kind < 1 || kind > 4) continue;
    const DistanceTable& table = s.league.distance[static_cast<std::size_t>(kind - 1)];
    total = AddRounded(total, table.basePoints);
    // The first level in table order that reaches the value applies, so the limits need to ascend.
    // With limits 9, 39 and 99, a value of 39 takes the second and 40 the third; beyond 99 only
    // the base points count.
    const auto level = std::find_if(table.levels.begin(), table.levels.end(),
                                    [value](const DistanceLevel& l) { return l.toYards >= value; });
    if (level != table.levels.end()) total = AddRounded(total, level->points);
  }
  return AddWhole(total, misc);
}

}  // namespace qrv::oracle
