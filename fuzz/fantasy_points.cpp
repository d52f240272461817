// Scoring statistics lines into a week record under any league settings.
// The import scores a matched record on binary numbers, its points worked
// out only when asked for; after every line, the record must be byte for
// byte what scoring the same lines plainly on the text leaves (the tests'
// plain scoring), and the numbers the next line builds on must read as the
// record's text.

#include "import/fantasy_points.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/teamfile.h"
#include "data/week_file.h"
#include "fuzz/fuzz_support.h"
#include "import/import_settings.h"
#include "import/statistics_line.h"
#include "tests/import/scoring_oracle.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const ImportSettings settings = Settings(input);
  QRV_CHECK(settings.kickerScoring == '1' || settings.kickerScoring == '3');
  for (const int yards : settings.regularYards) QRV_CHECK(yards != 0);

  WeekRecord plain = StartingRecord(input);
  CarriedRecord watched(plain);  // its text asked for after every line
  CarriedRecord quiet(plain);    // only at the end, as the import asks

  const std::string text = input.ConsumeRemainingBytesAsString();
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

    oracle::ScoreLine(line, plain, settings);
    ScoreLine(line, watched, settings);
    ScoreLine(line, quiet, settings);
    QRV_CHECK(
        std::memcmp(watched.Record().image().data(), plain.image().data(), kWeekRecordLength) == 0);
    for (const NumberField f : {WeekRecord::kPoints, WeekRecord::kMiscPoints}) {
      QRV_CHECK(watched.Value(f) == FieldValue(Field(plain, f)));
    }
  }
  QRV_CHECK(std::memcmp(quiet.Record().image().data(), plain.image().data(), kWeekRecordLength) ==
            0);
  return 0;
}
