// QRVSCHED.DAT as any text, searched for any league. The block found must
// be the one the header's rules pick, taken as it stands up to its empty
// line and never past 20 weeks, whether the lines come from the file or
// from memory; an entry is always the three characters of its place.

#include "data/schedule_template.h"

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/numeric_text.h"
#include "platform/text_file.h"

using namespace qrv;

namespace {

// The header's rules: a header line starts "'**" and names its number of
// teams in characters 5-6; a league with divisions of 8 or 10 teams, or of
// 12 in 2 divisions, needs a header saying "Division".
TemplateSearch PlainSearch(const std::vector<std::string>& lines, int teams, bool divisions,
                           int divisionCount) {
  const bool needDivision =
      divisions && (teams == 8 || teams == 10 || (teams == 12 && divisionCount == 2));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.substr(0, 3) != "'**") continue;
    if (ReadWholeNumber(line.size() > 4 ? line.substr(4, 2) : "") != teams) continue;
    if (needDivision && line.find("Division") == std::string::npos) continue;
    TemplateSearch found;
    found.outcome = TemplateSearch::Outcome::kFound;
    for (std::size_t w = i + 1; w < lines.size() && !lines[w].empty() && w <= i + 20; ++w) {
      found.found.weeks.push_back(lines[w]);
    }
    return found;
  }
  return {};
}

void CheckSame(const TemplateSearch& a, const TemplateSearch& b) {
  QRV_CHECK(a.outcome == b.outcome);
  QRV_CHECK(a.found.weeks == b.found.weeks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int teams = data[0] % 20;
  const bool divisions = (data[1] & 1) != 0;
  const int divisionCount = (data[1] >> 1) % 5;
  const std::string_view text = fuzz::AsText(data + 2, size - 2);
  const std::vector<std::string> lines = fuzz::PlainTextLines(text);

  const TemplateSearch search = MatchScheduleTemplate(lines, teams, divisions, divisionCount);
  CheckSame(search, PlainSearch(lines, teams, divisions, divisionCount));
  QRV_CHECK(search.found.weeks.size() <= static_cast<std::size_t>(kMaxTemplateWeeks));

  const ScheduleTemplate& found = search.found;
  for (int week = 0; week <= static_cast<int>(found.weeks.size()) + 1; ++week) {
    for (int team = 0; team <= 17; ++team) {
      const std::string entry = found.Entry(week, team);
      QRV_CHECK(entry.size() == 3);
      std::string expected(3, ' ');
      if (week >= 1 && week <= static_cast<int>(found.weeks.size()) && team >= 1) {
        const std::string& line = found.weeks[static_cast<std::size_t>(week - 1)];
        for (std::size_t i = 0; i < 3; ++i) {
          const std::size_t at = 3 * static_cast<std::size_t>(team - 1) + i;
          if (at < line.size()) expected[i] = line[at];
        }
      }
      QRV_CHECK(entry == expected);
    }
  }

  // The same through the file, the way the utilities find it (a line too
  // long for the text reader is cut there, as its header says).
  if (text.size() < TextReader::kLongestLine) {
    const fuzz::ScratchFile file(text);
    CheckSame(FindScheduleTemplate(teams, divisions, divisionCount, file.path()), search);
  }
  const fuzz::ScratchFile missing = fuzz::ScratchFile::Missing();
  QRV_CHECK(FindScheduleTemplate(teams, divisions, divisionCount, missing.path()).outcome ==
            TemplateSearch::Outcome::kFileMissing);
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
