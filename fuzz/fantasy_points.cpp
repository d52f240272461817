// Scoring statistics lines into a week record under any league settings.
// The import scores a matched record on binary numbers while its lines
// allow, and on the text with a memo of its Distance points after that;
// either way, after every line, the record must be byte for byte what
// scoring the same lines plainly on the text leaves. The numbers stored
// through the scoring's own writer must read as the week file's one number
// form writes them, and read back as the values the next line builds on.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "data/teamfile.h"
#include "data/week_file.h"
#include "fuzz/fuzz_support.h"
#include "import/fantasy_points.h"
#include "import/import_settings.h"
#include "import/running_values.h"
#include "import/statistics_line.h"

using namespace qrv;

namespace {

using O = OptionsRecord;

// Any text up to the field's width, so fractions, signs and junk all reach
// the tables as the utilities could (or a damaged file would) leave them.
void FillNumber(FuzzedDataProvider& input, const OptionsRecord& options, NumberField f) {
  options.Set(TextField{f.offset, f.width}, input.ConsumeRandomLengthString(f.width));
}

char OneOf(FuzzedDataProvider& input, std::string_view choices) {
  return choices[input.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1)];
}

ImportSettings Settings(FuzzedDataProvider& input) {
  TeamImage image;
  Blank(image);
  const OptionsRecord options(image);
  options.Set(O::kScoringMethod, OneOf(input, "1233 "));
  options.Set(O::kKickerScoring, OneOf(input, "13 x"));
  options.Set(O::kCombineYards, OneOf(input, "YN"));
  options.Set(O::kReturnsAsDefense, OneOf(input, "YN"));
  constexpr ScoringKind kKinds[] = {ScoringKind::Passing, ScoringKind::Receiving,
                                    ScoringKind::Rushing, ScoringKind::Kicking};
  for (int k = 0; k < 4; ++k) {
    FillNumber(input, options, O::DistanceBasePoints(kKinds[k]));
    for (int l = 1; l <= O::kDistanceLevels; ++l) {
      FillNumber(input, options, O::DistanceFromYards(kKinds[k], l));
      FillNumber(input, options, O::DistanceToYards(kKinds[k], l));
      FillNumber(input, options, O::DistancePoints(kKinds[k], l));
    }
    if (k == 3) break;
    for (int l = 1; l <= O::kPerformanceLevels; ++l) {
      FillNumber(input, options, O::PerformancePoints(kKinds[k], l));
      FillNumber(input, options, O::PerformanceYards(kKinds[k], l));
    }
    FillNumber(input, options, O::TouchdownPoints(k + 1));
    FillNumber(input, options, O::TwoPointPoints(k + 1));
  }
  for (int i = 1; i <= 5; ++i) {
    FillNumber(input, options, O::BasicPoints(i));
    FillNumber(input, options, O::DefensePoints(i));
  }
  return ReadImportSettings(ConstOptionsRecord(image));
}

WeekRecord StartingRecord(FuzzedDataProvider& input) {
  WeekImage image;
  std::memset(image.data(), ' ', image.size());
  const std::string bytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 80));
  std::memcpy(image.data(), bytes.data(), bytes.size());
  if (input.ConsumeBool()) image[WeekRecord::kPosition.offset] = OneOf(input, "QRWTKDC");
  return WeekRecord(image);
}

std::string_view Field(const WeekRecord& record, NumberField f) {
  return {record.image().data() + f.offset, static_cast<std::size_t>(f.width)};
}

// What was stored must be what the week file's own writer would write, and
// a value that fits the field must come back as the next line's start
// (when the record's kind carries that field).
void CheckStored(const WeekRecord& record, NumberField f, int value, int carried, bool carries) {
  QRV_CHECK(Field(record, f) == WeekNumberText(value));
  if (carries && value >= 0 && value <= 999) QRV_CHECK(carried == value);
}

// The scoring's writer against the week file's number form, for a value
// of any size.
void CheckStoreNumber(long value) {
  WeekRecord record;
  StoreNumber(record, WeekRecord::kPoints, value);
  QRV_CHECK(Field(record, WeekRecord::kPoints) == WeekNumberText(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const ImportSettings settings = Settings(input);
  QRV_CHECK(settings.kickerScoring == '1' || settings.kickerScoring == '3');
  for (const int yards : settings.regularYards) QRV_CHECK(yards != 0);

  WeekRecord withMemo = StartingRecord(input);
  WeekRecord plain = withMemo;
  DistanceMemo memo;
  MatchedRecord matched(plain);

  const std::string text = input.ConsumeRemainingBytesAsString();
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

    // The line's first bytes taken as a number: any value at all.
    long raw = 0;
    std::memcpy(&raw, line.data(), std::min(sizeof raw, line.size()));
    CheckStoreNumber(raw);

    RunningValues values = LoadCarriedValues(plain, settings);
    ScoreLine(line, plain, settings, values, nullptr);
    ScoreMatchedLine(line, withMemo, settings, &memo);
    QRV_CHECK(std::memcmp(withMemo.image().data(), plain.image().data(), kWeekRecordLength) == 0);
    matched.Score(line, settings);
    QRV_CHECK(std::memcmp(matched.Record().image().data(), plain.image().data(),
                          kWeekRecordLength) == 0);

    // The record's own Distance points, asked again with a memo that is
    // up to date and without one, agree as well.
    const bool kicker = IsKickerLine(line);
    QRV_CHECK(DistancePoints(plain, settings, kicker, 0, &memo) ==
              DistancePoints(plain, settings, kicker, 0, nullptr));

    QRV_CHECK(Field(plain, WeekRecord::kPoints) == WeekNumberText(values.total));
    QRV_CHECK(values.total >= -32768 && values.total <= 32767);
    const RunningValues carried = LoadCarriedValues(plain, settings);
    const bool defence = plain.position() == 'D';
    if (IsDefenceLine(line)) {
      CheckStored(plain, WeekRecord::kDefTouchdowns, values.defTouchdowns, carried.defTouchdowns,
                  defence);
      CheckStored(plain, WeekRecord::kDefSafeties, values.defSafeties, carried.defSafeties,
                  defence);
      CheckStored(plain, WeekRecord::kDefFumbles, values.defFumbles, carried.defFumbles, defence);
      CheckStored(plain, WeekRecord::kDefInterceptions, values.defInterceptions,
                  carried.defInterceptions, defence);
      CheckStored(plain, WeekRecord::kDefSacks, values.defSacks, carried.defSacks, defence);
    } else if (settings.league.scoringMethod == '2' && !kicker) {
      CheckStored(plain, WeekRecord::kPassYards, values.passYards, carried.passYards, !defence);
      CheckStored(plain, WeekRecord::kRecvYards, values.recvYards, carried.recvYards, !defence);
      CheckStored(plain, WeekRecord::kRushYards, values.rushYards, carried.rushYards, !defence);
      CheckStored(plain, WeekRecord::kMiscPoints, values.misc, carried.misc, !defence);
    }
  }
  return 0;
}
