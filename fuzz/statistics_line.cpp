// Statistics lines as a service may write them, or a broken download. The
// line readers are written for speed (a file may hold a million lines);
// each is held here to the plain reading of the same rule.

#include "import/statistics_line.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "import/running_values.h"
#include "platform/numeric_text.h"

using namespace qrv;

namespace {

// Blanks ignored, an optional sign, digits, the first other character ends
// the number (a decimal point and its digits count, rounded half to even),
// then held in 16 bits.
int PlainFieldValue(std::string_view field) { return Int16Range(ReadWholeNumber(field)); }

std::string_view PlainColumns(std::string_view line, int first, int last) {
  if (first < 1 || last < first) return {};
  const auto begin = static_cast<std::size_t>(first - 1);
  if (begin >= line.size()) return {};
  return line.substr(begin, static_cast<std::size_t>(last - first + 1));
}

bool PlainSkipped(std::string_view line) {
  if (line.empty() || line[0] == ';') return true;
  for (const char c : line) {
    if (c != ' ') return false;
  }
  return true;
}

bool PlainLetter(char c) { return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z'; }

void CheckField(std::string_view field) { QRV_CHECK(FieldValue(field) == PlainFieldValue(field)); }

void CheckLine(std::string_view line) {
  QRV_CHECK(SkippedLine(line) == PlainSkipped(line));
  QRV_CHECK(IsDefenceLine(line) == (PlainColumns(line, 6, 13) == "DEFENSE "));
  QRV_CHECK(IsKickerLine(line) == (line.size() >= 28 && line[27] == 'K'));
  QRV_CHECK(IsQuarterbackLine(line) == (PlainColumns(line, 28, 29) == "QB"));

  // The columns the import reads, and the numbers in them.
  static constexpr int kColumns[][2] = {{1, 4},   {6, 20},  {24, 26}, {31, 33}, {35, 37},
                                        {39, 41}, {45, 45}, {50, 51}, {53, 54}, {58, 60}};
  for (const auto& c : kColumns) {
    QRV_CHECK(Columns(line, c[0], c[1]) == PlainColumns(line, c[0], c[1]));
    QRV_CHECK(FieldValue(line, c[0], c[1]) == PlainFieldValue(PlainColumns(line, c[0], c[1])));
  }

  // Each field of the layout, at the columns the services write it.
  const struct {
    LineField field;
    int first, last;
  } kFields[] = {{kStatisticsLine.playerCode, 1, 4},
                 {kStatisticsLine.playerName, 6, 20},
                 {kStatisticsLine.defence, 6, 13},
                 {kStatisticsLine.nflTeam, 24, 26},
                 {kStatisticsLine.position, 28, 29},
                 {kStatisticsLine.passingYards, 31, 33},
                 {kStatisticsLine.rushingYards, 35, 37},
                 {kStatisticsLine.receivingYards, 39, 41},
                 {kStatisticsLine.extraPoints, 45, 45},
                 {kStatisticsLine.interceptions, 45, 45},
                 {kStatisticsLine.fumbleRecoveries, 50, 51},
                 {kStatisticsLine.sacks, 53, 54},
                 {kTarvelLine.playerKey, 6, 20},
                 {kUsaTodayLine.playerKey, 1, 4}};
  for (const auto& f : kFields) {
    const std::string_view plain = PlainColumns(line, f.first, f.last);
    QRV_CHECK(Text(line, f.field) == plain);
    QRV_CHECK(FieldValue(line, f.field) == PlainFieldValue(plain));
    if (line.size() >= static_cast<std::size_t>(f.last))
      QRV_CHECK(TextWithin(line, f.field) == plain);
  }
  const std::string_view allCodes = Text(line, kStatisticsLine.scoringCodes);
  QRV_CHECK(allCodes == (line.size() <= 57 ? std::string_view() : line.substr(57)));

  // The player code: blanks among the first four become zeros unless all
  // four are blank or the line is too short to have a code.
  std::string filled(line);
  FillPlayerCode(std::span<char>(filled.data(), filled.size()));
  QRV_CHECK(filled.substr(std::min<std::size_t>(4, filled.size())) ==
            line.substr(std::min<std::size_t>(4, line.size())));
  const bool fills = line.size() > 3 && line.substr(0, 4) != "    ";
  for (std::size_t i = 0; i < std::min<std::size_t>(4, line.size()); ++i) {
    QRV_CHECK(filled[i] == (fills && line[i] == ' ' ? '0' : line[i]));
  }

  // The scoring codes: every letter from column 58 on, in turn, with the
  // two characters after it; nothing is read twice or skipped.
  const std::string_view codes = ScoringCodeText(line);
  QRV_CHECK(codes == (line.size() <= 57 ? std::string_view() : line.substr(57)));
  std::string_view rest = codes;
  std::size_t at = 0;  // the plain reader's place in the same text
  int steps = 0;
  while (const ScoringCode code = NextScoringCode(rest)) {
    QRV_CHECK(++steps <= static_cast<int>(codes.size()));
    while (at < codes.size() && !PlainLetter(codes[at])) ++at;
    QRV_CHECK(at < codes.size());
    QRV_CHECK(code.code == AsciiUpper(codes[at]));
    QRV_CHECK(code.qualifier == codes.substr(at + 1, 2));
    // The qualifier views the line itself, so it stays valid while the
    // line does.
    QRV_CHECK(code.qualifier.empty() || code.qualifier.data() == codes.data() + at + 1);
    at = std::min(at + 3, codes.size());
    QRV_CHECK(rest.data() == codes.data() + at && rest.size() == codes.size() - at);
  }
  for (; at < codes.size(); ++at) QRV_CHECK(!PlainLetter(codes[at]));

  for (const char letter : {'G', 'I', 'F', 'S', 'P', 'K', 'T'}) {
    int count = 0;
    for (const char c : codes) count += AsciiUpper(c) == letter;
    QRV_CHECK(CountLetter(codes, letter) == count);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // A few loose fields first, of every width the readers treat apart. The
  // import's widest field has 3 characters; past 18 digits the number no
  // longer fits the whole-number reader's long, which is known to fail.
  const int fields = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < fields; ++i) {
    CheckField(input.ConsumeRandomLengthString(18));
  }
  // Then the lines, one per line end, as the import reads them.
  const std::string text = input.ConsumeRemainingBytesAsString();
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    CheckLine(line);
  }
  return 0;
}
