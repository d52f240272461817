#include "import/fantasy_points.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>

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

char DetailType(const WeekRecord& record, int k) {
  return record.image()[static_cast<std::size_t>(WeekRecord::DetailType(k).offset)];
}
int DetailValue(const WeekRecord& record, int k) {
  return Stored(record, WeekRecord::DetailValue(k));
}

// The record's text as the scoring reads it ...
class TextNumbers {
 public:
  explicit TextNumbers(const WeekRecord& record) : record_(record) {}
  char Position() const {
    return record_.image()[static_cast<std::size_t>(WeekRecord::kPosition.offset)];
  }
  int Value(NumberField field) const { return Stored(record_, field); }

 private:
  const WeekRecord& record_;
};
// ... and writes it.
class TextRecord : public TextNumbers {
 public:
  TextRecord(WeekRecord& record, DistanceMemo* memo)
      : TextNumbers(record), record_(record), memo_(memo) {}
  void Put(NumberField field, long value) { StoreNumber(record_, field, value); }
  void AddDetail(char type, int value, bool kickerLine) {
    qrv::AddDetail(record_, type, value, kickerLine);
  }
  int DistancePoints(const ImportSettings& settings, bool kicker, int misc) {
    return qrv::DistancePoints(record_, settings, kicker, misc, memo_);
  }

 private:
  WeekRecord& record_;
  DistanceMemo* memo_;
};

// The scoring below runs on either form of the record: its text
// (TextRecord) or its binary numbers (CarriedRecord).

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
    v.defTouchdowns = AddWhole(v.defTouchdowns, touchdowns);
  }
  v.defFumbles = FieldValue(line, kStatisticsLine.fumbleRecoveries);
  v.defInterceptions = FieldValue(line, kStatisticsLine.interceptions);
  v.defSacks = FieldValue(line, kStatisticsLine.sacks);

  const int counts[] = {v.defTouchdowns, v.defSafeties, v.defFumbles, v.defInterceptions,
                        v.defSacks};
  const double values[] = {s.defenceTouchdown, s.defenceSafety, s.defenceFumble,
                           s.defenceInterception, s.defenceSack};
  v.total = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    v.total = AddPoints(v.total, counts[i] * values[i],
                        static_cast<long>(counts[i]) * s.defenceWhole[i], s.wholePoints);
  }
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

template <class Record>
void StoreDefence(const RunningValues& v, Record& record) {
  for (const DefenceCount& count : kDefenceCounts) record.Put(count.field, v.*count.value);
  record.Put(WeekRecord::kMiscPoints, 0);
}

// Whether a record works out its Distance points when asked for rather
// than on every line (CarriedRecord::PutDistancePoints).
template <class Record>
constexpr bool kDefersPoints = std::is_same_v<Record, CarriedRecord>;

// True when the record took the line's points to work out later.
template <class Record>
bool ScoreKicker(std::string_view codes, std::string_view line, Record& record,
                 const ImportSettings& s, RunningValues& v) {
  const int extraPoints = FieldValue(line, kStatisticsLine.extraPoints);
  if (s.kickerScoring == '1') {
    v.total = AddWhole(v.total, static_cast<long>(CountLetter(codes, 'G')) * s.basicFieldGoal);
    v.total = AddWhole(v.total, static_cast<long>(extraPoints) * s.basicExtraPoint);
    return false;
  }
  if (extraPoints > 0) record.AddDetail('1', extraPoints, true);
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'G') record.AddDetail('2', FieldValue(c.qualifier), true);
  }
  if constexpr (kDefersPoints<Record>) {
    record.PutDistancePoints(s, true, v.misc);
    return true;
  }
  v.total = record.DistancePoints(s, true, v.misc);
  return false;
}

// Inline into the scoring of a Performance line, which runs for most lines.
[[gnu::always_inline]] inline int PerformancePointsOf(const RunningValues& values,
                                                      const ImportSettings& settings) {
  int yards[3] = {values.passYards, values.recvYards, values.rushYards};
  if (settings.combineYards) {  // receiving takes the rushing yards
    yards[1] = AddWhole(yards[1], yards[2]);
    yards[2] = 0;
  }
  // Bonus 3, else 2, else 1 (none: 0 points, which adds nothing even
  // rounded); no level is reached by 0 yards, and 0 yards earn no regular
  // points either.
  if (settings.performanceUnclamped) {
    int total = 0;
    for (std::size_t kind = 0; kind < 3; ++kind) {
      const int y = yards[kind];
      total += settings.bonusWhole[kind][static_cast<std::size_t>(settings.BonusLevel(kind, y))] +
               settings.regularPoints[kind] * settings.RegularSteps(kind, y);
    }
    return AddWhole(total, values.misc);
  }
  int total = 0;
  for (std::size_t kind = 0; kind < 3; ++kind) {
    const int y = yards[kind];
    const auto bonus = static_cast<std::size_t>(settings.BonusLevel(kind, y));
    total = AddPoints(total, settings.bonusPoints[kind][bonus], settings.bonusWhole[kind][bonus],
                      settings.wholePoints);
    total = AddWhole(
        total, static_cast<long>(settings.regularPoints[kind]) * settings.RegularSteps(kind, y));
  }
  return AddWhole(total, values.misc);
}

// What a code adds under Basic or Performance scoring: its letter's points,
// or for "X" the 2-point value of its qualifier. Letters that mean nothing
// add 0. Looked up rather than tested letter by letter, as the codes vary
// from line to line.
int CodePoints(const std::array<int, 26>& points, const ScoringCode& c, const ImportSettings& s) {
  return c.code == 'X' ? TwoPointValue(c.qualifier, s)
                       : points[static_cast<std::size_t>(c.code - 'A')];
}

void ScoreBasic(std::string_view codes, const ImportSettings& s, RunningValues& v) {
  while (const ScoringCode c = NextScoringCode(codes)) {
    v.total = AddWhole(v.total, CodePoints(s.basicCodePoints, c, s));
  }
}

template <class Record>
void ScorePerformance(std::string_view codes, std::string_view line, Record& record,
                      const ImportSettings& s, RunningValues& v) {
  // What a record holds and what a line gains are 3-character fields, -99
  // to 999 each: their sum cannot reach the 16-bit edge.
  const Yardage gained = YardageFields(line);
  v.passYards = std::max(v.passYards + gained.passing, 0);
  v.recvYards = std::max(v.recvYards + gained.receiving, 0);
  v.rushYards = std::max(v.rushYards + gained.rushing, 0);
  while (const ScoringCode c = NextScoringCode(codes)) {
    v.misc = AddWhole(v.misc, CodePoints(s.performanceCodePoints, c, s));
  }
  record.Put(WeekRecord::kPassYards, v.passYards);
  record.Put(WeekRecord::kRecvYards, v.recvYards);
  record.Put(WeekRecord::kRushYards, v.rushYards);
  record.Put(WeekRecord::kMiscPoints, v.misc);
}

template <class Record>
bool ScoreDistance(std::string_view codes, Record& record, const ImportSettings& s,
                   RunningValues& v) {
  while (const ScoringCode c = NextScoringCode(codes)) {
    if (c.code == 'T' || c.code == 'C' || c.code == 'R') {
      const char type = c.code == 'T' ? '1' : (c.code == 'C' ? '2' : '3');
      record.AddDetail(type, FieldValue(c.qualifier), false);
    } else if (ReturnTouchdown(c.code)) {
      v.misc = s.AddDistanceBase(v.misc, ScoringKind::Rushing);
    } else if (c.code == 'X') {
      v.misc = AddWhole(v.misc, TwoPointValue(c.qualifier, s));
    }
  }
  record.Put(WeekRecord::kMiscPoints, v.misc);
  if constexpr (kDefersPoints<Record>) {
    record.PutDistancePoints(s, false, v.misc);
    return true;
  }
  v.total = record.DistancePoints(s, false, v.misc);
  return false;
}

template <class Record>
RunningValues LoadCarried(const Record& record, const ImportSettings& settings) {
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

// The branch of the scoring a line takes, whatever the scoring method: a
// defence line, a kicker line, or the method's own.
enum class LineKind : std::uint8_t { Defence, Kicker, Method };
LineKind KindOf(std::string_view line) {
  if (IsDefenceLine(line)) return LineKind::Defence;
  return IsKickerLine(line) ? LineKind::Kicker : LineKind::Method;
}

template <class Record>
void Score(std::string_view line, LineKind kind, Record& record, const ImportSettings& settings,
           RunningValues& values) {
  const std::string_view codes = ScoringCodeText(line);
  if (kind == LineKind::Defence) {
    ScoreDefence(codes, line, settings, values);
    StoreDefence(values, record);
  } else if (kind == LineKind::Kicker) {
    if (ScoreKicker(codes, line, record, settings, values)) return;
  } else if (settings.league.scoringMethod == '1') {
    ScoreBasic(codes, settings, values);
  } else if (settings.league.scoringMethod == '2') {
    ScorePerformance(codes, line, record, settings, values);
    if constexpr (kDefersPoints<Record>) {
      record.PutPerformancePoints(settings);
      return;
    }
    values.total = PerformancePointsOf(values, settings);
  } else if (settings.league.scoringMethod == '3') {
    if (ScoreDistance(codes, record, settings, values)) return;
  }
  record.Put(WeekRecord::kPoints, values.total);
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

void StoreNumber(WeekRecord& record, NumberField field, long value) {
  // The usual case, a 3-character field of 0 to 999, from the table.
  if (field.width == 3 && value >= 0 && value <= 999) {
    const std::array<char, 3>& text = kThreeCharacters[static_cast<std::size_t>(value)];
    std::copy(text.begin(), text.end(), record.bytes().begin() + field.offset);
    return;
  }
  StoreInGeneral(record, field, value);
}

RunningValues LoadCarriedValues(const WeekRecord& record, const ImportSettings& settings) {
  return LoadCarried(TextNumbers(record), settings);
}

void ScoreLine(std::string_view line, WeekRecord& record, const ImportSettings& settings,
               RunningValues& values, DistanceMemo* memo) {
  TextRecord text(record, memo);
  Score(line, KindOf(line), text, settings, values);
}

void ScoreMatchedLine(std::string_view line, WeekRecord& record, const ImportSettings& settings,
                      DistanceMemo* memo) {
  RunningValues values = LoadCarriedValues(record, settings);
  ScoreLine(line, record, settings, values, memo);
}

// The usual line of a Performance league, a player's, on the binary
// numbers: as ScorePerformance, without the round trip through the running
// values of every kind (the record's numbers are them).
void ScorePerformanceLine(std::string_view line, CarriedRecord& record, const ImportSettings& s) {
  const Yardage gained = YardageFields(line);
  record.AddYardage(gained.passing, gained.receiving, gained.rushing);
  int misc = record.Value(WeekRecord::kMiscPoints);
  std::string_view codes = ScoringCodeText(line);
  while (const ScoringCode c = NextScoringCode(codes)) {
    misc = AddWhole(misc, CodePoints(s.performanceCodePoints, c, s));
  }
  record.Put(WeekRecord::kMiscPoints, misc);
  record.PutPerformancePoints(s);
}

bool ScoreMatchedLine(std::string_view line, CarriedRecord& record,
                      const ImportSettings& settings) {
  const LineKind kind = KindOf(line);
  // A defence's record carries its counts, not yardage and misc points: its
  // player lines take the general way (LoadCarried).
  if (kind == LineKind::Method && settings.league.scoringMethod == '2' &&
      record.Position() != 'D') {
    if (!record.Accepts(Overlay::Counts)) return false;
    ScorePerformanceLine(line, record, settings);
    return true;
  }
  if (!record.Accepts(OverlayOf(kind, settings))) return false;
  RunningValues values = LoadCarried(record, settings);
  Score(line, kind, record, settings, values);
  return true;
}

void AddDetail(WeekRecord& record, char type, int value, bool kickerLine) {
  int free = 1;
  while (free <= kScoreDetailEntries && !FreeDetail(DetailType(record, free))) ++free;
  if (type == '1' && kickerLine) {
    for (int k = 1; k < free; ++k) {
      if (DetailType(record, k) == '1') {
        StoreNumber(record, WeekRecord::DetailValue(k), AddWhole(DetailValue(record, k), value));
        return;
      }
    }
  }
  if (free <= kScoreDetailEntries) {
    record.Set(WeekRecord::DetailType(free), type);
    StoreNumber(record, WeekRecord::DetailValue(free), value);
  }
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
      total = AddWhole(total, DetailValue(record, k));
      continue;
    }
    // Kinds beyond the four tables (a type byte no scoring wrote) earn nothing.
    const int kind = kicker ? 4 : type - '0';
    if (kind < 1 || kind > 4) continue;
    const auto scoring = static_cast<ScoringKind>(kind);
    total = settings.AddDistanceBase(total, scoring);
    const auto at = static_cast<std::size_t>(k - 1);
    const char* const entry = detail + 4 * at;
    const bool same =
        k <= knownEntries && std::equal(entry, entry + 4, memo->detail.begin() + 4 * at);
    const int level =
        same ? memo->levels[at] : settings.DistanceLevelOf(scoring, DetailValue(record, k));
    if (memo != nullptr) memo->levels[at] = level;
    total = settings.AddDistanceLevel(total, scoring, level);
  }
  if (memo != nullptr) {
    memo->entries = k - 1;
    memo->kicker = kicker;
    memo->total = total;
    std::copy(detail, detail + memo->detail.size(), memo->detail.begin());
  }
  return AddWhole(total, misc);
}

int PerformancePoints(const RunningValues& values, const ImportSettings& settings) {
  return PerformancePointsOf(values, settings);
}

}  // namespace qrv
