#include "import/fantasy_points.h"

#include <algorithm>
#include <array>
#include <string>

#include "import/statistics_line.h"

namespace qrv {

namespace {

bool FreeDetail(char type) { return type == ' ' || type == '\0'; }

int Stored(const WeekRecord& record, NumberField field) {
  const auto& image = record.image();
  return FieldValue(
      std::string_view(image.data() + field.offset, static_cast<std::size_t>(field.width)));
}
// 0 to 999 in the 3-character form: "  0" ... "999".
constexpr auto kThreeCharacters = [] {
  std::array<std::array<char, 3>, 1000> table{};
  for (int v = 0; v < 1000; ++v) {
    table[static_cast<std::size_t>(v)] = {v >= 100 ? static_cast<char>('0' + v / 100) : ' ',
                                          v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ',
                                          static_cast<char>('0' + v % 10)};
  }
  return table;
}();

// The week file's number form (the last characters of the decimal text,
// right-aligned: 7 "  7", -4 " -4", 1234 "234", -123 "123"), written
// straight into the record: scoring stores several numbers for every line.
void StoreInGeneral(WeekRecord& record, NumberField field, long value) {
  const MutableBytes bytes = record.bytes();
  const auto width = static_cast<std::size_t>(field.width);
  char text[24];  // the decimal text backwards
  std::size_t n = 0;
  unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    text[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text[n++] = '-';
  for (std::size_t i = 0; i < width; ++i) {
    bytes[static_cast<std::size_t>(field.offset) + width - 1 - i] = i < n ? text[i] : ' ';
  }
}
// The usual case, a 3-character field of 0 to 999, from the table.
inline void Store(WeekRecord& record, NumberField field, long value) {
  if (field.width == 3 && value >= 0 && value <= 999) {
    const std::array<char, 3>& text = kThreeCharacters[static_cast<std::size_t>(value)];
    std::copy(text.begin(), text.end(), record.bytes().begin() + field.offset);
    return;
  }
  StoreInGeneral(record, field, value);
}

char DetailType(const WeekRecord& record, int k) {
  return record.image()[static_cast<std::size_t>(WeekRecord::DetailType(k).offset)];
}
char Position(const WeekRecord& record) {
  return record.image()[static_cast<std::size_t>(WeekRecord::kPosition.offset)];
}
int DetailValue(const WeekRecord& record, int k) {
  return Stored(record, WeekRecord::DetailValue(k));
}

int Add(int total, long value) { return Int16Range(total + value); }

// The 2-point value by the qualifier's first character: "T" a pass, "R" a
// rush, anything else (or nothing) a reception.
int TwoPointValue(std::string_view qualifier, const ImportSettings& s) {
  const char how = qualifier.empty() ? ' ' : Capital(qualifier.front());
  if (how == 'T') return s.twoPointPassing;
  if (how == 'R') return s.twoPointRushing;
  return s.twoPointReceiving;
}

// Return touchdowns (kickoff, punt, interception, fumble and any other
// return) score as rushing touchdowns.
bool ReturnTouchdown(char code) {
  return code == 'R' || code == 'K' || code == 'P' || code == 'B' || code == 'I' || code == 'F';
}

void ScoreDefence(std::string_view codes, std::string_view line, const ImportSettings& s,
                  RunningValues& v) {
  if (codes.empty()) {
    v.defTouchdowns = 0;
    v.defSafeties = 0;
  } else {
    v.defSafeties = CountLetter(codes, 'S');
    int touchdowns = CountLetter(codes, 'I') + CountLetter(codes, 'F');
    if (s.specialTeams) touchdowns += CountLetter(codes, 'P') + CountLetter(codes, 'K');
    v.defTouchdowns = Add(v.defTouchdowns, touchdowns);
  }
  v.defFumbles = FieldValue(line, 50, 51);
  v.defInterceptions = FieldValue(line, 45, 45);
  v.defSacks = FieldValue(line, 53, 54);

  v.total = AddRounded(0, v.defTouchdowns * s.defenceTouchdown);
  v.total = AddRounded(v.total, v.defSafeties * s.defenceSafety);
  v.total = AddRounded(v.total, v.defFumbles * s.defenceFumble);
  v.total = AddRounded(v.total, v.defInterceptions * s.defenceInterception);
  v.total = AddRounded(v.total, v.defSacks * s.defenceSack);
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

void StoreDefence(const RunningValues& v, WeekRecord& record) {
  for (const DefenceCount& count : kDefenceCounts) Store(record, count.field, v.*count.value);
  Store(record, WeekRecord::kMiscPoints, 0);
}

void ScoreKicker(std::string_view codes, std::string_view line, WeekRecord& record,
                 const ImportSettings& s, RunningValues& v, DistanceMemo* memo) {
  const int extraPoints = FieldValue(line, 45, 45);
  if (s.kickerScoring == '1') {
    v.total = Add(v.total, static_cast<long>(CountLetter(codes, 'G')) * s.basicFieldGoal);
    v.total = Add(v.total, static_cast<long>(extraPoints) * s.basicExtraPoint);
    return;
  }
  if (extraPoints > 0) AddDetail(record, '1', extraPoints, true);
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'G') AddDetail(record, '2', FieldValue(c.qualifier), true);
  }
  v.total = DistancePoints(record, s, true, v.misc, memo);
}

void ScoreBasic(std::string_view codes, const ImportSettings& s, RunningValues& v) {
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'T') {
      v.total = Add(v.total, s.basicPassing);
    } else if (c.code == 'C') {
      v.total = Add(v.total, s.basicReceiving);
    } else if (ReturnTouchdown(c.code)) {
      v.total = Add(v.total, s.basicRushing);
    } else if (c.code == 'X') {
      v.total = Add(v.total, TwoPointValue(c.qualifier, s));
    }
  }
}

void ScorePerformance(std::string_view codes, std::string_view line, WeekRecord& record,
                      const ImportSettings& s, RunningValues& v) {
  v.passYards = Add(v.passYards, FieldValue(line, 31, 33));
  v.recvYards = Add(v.recvYards, FieldValue(line, 39, 41));
  v.rushYards = Add(v.rushYards, FieldValue(line, 35, 37));
  for (int* yards : {&v.passYards, &v.recvYards, &v.rushYards}) {
    if (*yards < 0) *yards = 0;
  }
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'T') {
      v.misc = Add(v.misc, s.PerformanceTouchdown(ScoringKind::Passing));
    } else if (c.code == 'C') {
      v.misc = Add(v.misc, s.PerformanceTouchdown(ScoringKind::Receiving));
    } else if (ReturnTouchdown(c.code)) {
      v.misc = Add(v.misc, s.PerformanceTouchdown(ScoringKind::Rushing));
    } else if (c.code == 'X') {
      v.misc = Add(v.misc, TwoPointValue(c.qualifier, s));
    }
  }
  Store(record, WeekRecord::kPassYards, v.passYards);
  Store(record, WeekRecord::kRecvYards, v.recvYards);
  Store(record, WeekRecord::kRushYards, v.rushYards);
  Store(record, WeekRecord::kMiscPoints, v.misc);
  v.total = PerformancePoints(v, s);
}

void ScoreDistance(std::string_view codes, WeekRecord& record, const ImportSettings& s,
                   RunningValues& v, DistanceMemo* memo) {
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'T' || c.code == 'C' || c.code == 'R') {
      const char type = c.code == 'T' ? '1' : (c.code == 'C' ? '2' : '3');
      AddDetail(record, type, FieldValue(c.qualifier), false);
    } else if (ReturnTouchdown(c.code)) {
      v.misc = AddRounded(v.misc, s.league.Distance(ScoringKind::Rushing).basePoints);
    } else if (c.code == 'X') {
      v.misc = Add(v.misc, TwoPointValue(c.qualifier, s));
    }
  }
  Store(record, WeekRecord::kMiscPoints, v.misc);
  v.total = DistancePoints(record, s, false, v.misc, memo);
}

}  // namespace

RunningValues LoadCarriedValues(const WeekRecord& record, const ImportSettings& settings) {
  RunningValues v;
  if (Position(record) == 'D') {
    for (const DefenceCount& count : kDefenceCounts) v.*count.value = Stored(record, count.field);
  } else if (settings.league.scoringMethod == '1') {
    v.total = Stored(record, WeekRecord::kPoints);
  } else if (settings.league.scoringMethod == '2') {
    v.misc = Stored(record, WeekRecord::kMiscPoints);
    v.passYards = Stored(record, WeekRecord::kPassYards);
    v.recvYards = Stored(record, WeekRecord::kRecvYards);
    v.rushYards = Stored(record, WeekRecord::kRushYards);
  } else if (settings.league.scoringMethod == '3') {
    v.misc = Stored(record, WeekRecord::kMiscPoints);
  }
  return v;
}

void ScoreLine(std::string_view line, WeekRecord& record, const ImportSettings& settings,
               RunningValues& values, DistanceMemo* memo) {
  const std::string_view codes = ScoringCodeText(line);
  if (IsDefenceLine(line)) {
    ScoreDefence(codes, line, settings, values);
    StoreDefence(values, record);
  } else if (IsKickerLine(line)) {
    ScoreKicker(codes, line, record, settings, values, memo);
  } else if (settings.league.scoringMethod == '1') {
    ScoreBasic(codes, settings, values);
  } else if (settings.league.scoringMethod == '2') {
    ScorePerformance(codes, line, record, settings, values);
  } else if (settings.league.scoringMethod == '3') {
    ScoreDistance(codes, record, settings, values, memo);
  }
  Store(record, WeekRecord::kPoints, values.total);
}

void AddDetail(WeekRecord& record, char type, int value, bool kickerLine) {
  int free = 1;
  while (free <= kScoreDetailEntries && !FreeDetail(DetailType(record, free))) ++free;
  if (type == '1' && kickerLine) {
    for (int k = 1; k < free; ++k) {
      if (DetailType(record, k) == '1') {
        Store(record, WeekRecord::DetailValue(k), Add(DetailValue(record, k), value));
        return;
      }
    }
  }
  if (free <= kScoreDetailEntries) {
    record.Set(WeekRecord::DetailType(free), type);
    Store(record, WeekRecord::DetailValue(free), value);
  }
}

// The points of the first level whose to-yards reach the value; 0 when
// none does (which leaves a whole total as it is). All ten levels are
// looked at, as where the search would end varies from entry to entry.
double LevelPoints(const DistanceTable& table, int value) {
  double points = 0;
  bool found = false;
  for (const DistanceLevel& level : table.levels) {
    const bool first = (level.toYards >= value) & !found;
    points = first ? level.points : points;
    found |= first;
  }
  return points;
}

int DistancePoints(const WeekRecord& record, const ImportSettings& settings, bool kicker, int misc,
                   DistanceMemo* memo) {
  const char* const detail = record.image().data() + WeekRecord::DetailType(1).offset;
  const bool known = memo != nullptr && memo->entries >= 0 && memo->kicker == kicker;
  const int knownEntries = known ? memo->entries : 0;
  int total = 0;
  int k = 1;
  if (known && std::equal(detail, detail + 4 * knownEntries, memo->detail.begin())) {
    total = memo->total;
    k = knownEntries + 1;
  }
  for (; k <= kScoreDetailEntries && !FreeDetail(DetailType(record, k)); ++k) {
    const char type = DetailType(record, k);
    if (kicker && type == '1') {
      total = Add(total, DetailValue(record, k));
      continue;
    }
    // Kinds beyond the four tables (a type byte no scoring wrote) earn nothing.
    const int kind = kicker ? 4 : type - '0';
    if (kind < 1 || kind > 4) continue;
    const DistanceTable& table = settings.league.Distance(static_cast<ScoringKind>(kind));
    total = AddRounded(total, table.basePoints);
    const auto at = static_cast<std::size_t>(k - 1);
    const char* const entry = detail + 4 * at;
    const bool same =
        k <= knownEntries && std::equal(entry, entry + 4, memo->detail.begin() + 4 * at);
    const double points = same ? memo->levelPoints[at] : LevelPoints(table, DetailValue(record, k));
    if (memo != nullptr) memo->levelPoints[at] = points;
    total = AddRounded(total, points);
  }
  if (memo != nullptr) {
    memo->entries = k - 1;
    memo->kicker = kicker;
    memo->total = total;
    std::copy(detail, detail + memo->detail.size(), memo->detail.begin());
  }
  return Add(total, misc);
}

int PerformancePoints(const RunningValues& values, const ImportSettings& settings) {
  int yards[3] = {values.passYards, values.recvYards, values.rushYards};
  int total = 0;
  for (int k = 0; k < 3; ++k) {
    if (k == 1 && settings.combineYards) {  // receiving takes the rushing yards
      yards[1] = Add(yards[1], yards[2]);
      yards[2] = 0;
    }
    if (yards[k] == 0) continue;  // no bonus level has 0 yards, no regular points either
    const auto kind = static_cast<std::size_t>(k);
    const PerformanceTable& table = settings.league.performance[kind];
    for (std::size_t bonus = 3; bonus >= 1; --bonus) {  // levels 2-4 are bonus 1-3
      const PerformanceLevel& level = table.levels[bonus];
      if (level.yards > 0 && level.yards <= yards[k]) {
        total = AddRounded(total, level.points);
        break;
      }
    }
    total = Add(total, static_cast<long>(settings.regularPoints[kind]) *
                           (yards[k] / settings.regularYards[kind]));
  }
  return Add(total, values.misc);
}

}  // namespace qrv
