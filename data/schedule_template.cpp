/*
 * Picks a ready-made schedule for a league out of a template file's lines and cuts single entries
 * from it. FindScheduleTemplate settles which file to read and hands its lines to
 * MatchScheduleTemplate, which takes the first header that fits and gathers the week lines under
 * it. A missing file and a missing match come back as different outcomes.
 */
#include "data/schedule_template.h"

#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/text_file.h"

namespace qrv {

namespace {
bool IsHeader(const std::string& line) { return line.rfind("'**", 0) == 0; }

// Characters 5 and 6 only: a number that starts in character 4 is cut.
int HeaderTeams(const std::string& line) {
  // A header of just "'**" has 3 characters, and substr(4) on it would throw.
  return static_cast<int>(ReadWholeNumber(line.size() > 4 ? line.substr(4, 2) : std::string()));
}

bool NeedsDivisionTemplate(int teams, bool divisionsUsed, int divisions) {
  return divisionsUsed && (teams == 8 || teams == 10 || (teams == 12 && divisions == 2));
}
}  // namespace

std::string ScheduleTemplate::Entry(int week, int team) const {
  std::string entry(3, ' ');
  if (week < 1 || week > static_cast<int>(weeks.size()) || team < 1) return entry;
  const std::string& line = weeks[static_cast<std::size_t>(week - 1)];
  // Team 3 starts at offset 6; a line that ends earlier leaves the blanks already in entry.
  const std::size_t start = 3 * static_cast<std::size_t>(team - 1);
  for (std::size_t i = 0; i < 3 && start + i < line.size(); ++i) entry[i] = line[start + i];
  return entry;
}

TemplateSearch MatchScheduleTemplate(const std::vector<std::string>& lines, int numberOfTeams,
                                     bool divisionsUsed, int numberOfDivisions) {
  const bool needDivision = NeedsDivisionTemplate(numberOfTeams, divisionsUsed, numberOfDivisions);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!IsHeader(line) || HeaderTeams(line) != numberOfTeams) continue;
    // A league that needs no division template also takes a header that says "Division" when it
    // comes first.
    if (needDivision && line.find("Division") == std::string::npos) continue;
    TemplateSearch search;
    search.outcome = TemplateSearch::Outcome::kFound;
    for (std::size_t w = i + 1; w < lines.size() && !lines[w].empty(); ++w) {
      // Week lines past the limit are dropped and the block still counts as found.
      if (search.found.weeks.size() == kMaxTemplateWeeks) break;
      search.found.weeks.push_back(lines[w]);
    }
    return search;
  }
  return {};
}

TemplateSearch FindScheduleTemplate(int numberOfTeams, bool divisionsUsed, int numberOfDivisions,
                                    std::string_view path) {
  std::string file;
  if (path.empty()) {
    const auto shipped = FindShippedFile(kScheduleTemplateName);
    if (!shipped) return {TemplateSearch::Outcome::kFileMissing, {}};
    file = *shipped;
  } else {
    if (!FilePresent(path)) return {TemplateSearch::Outcome::kFileMissing, {}};
    file = std::string(path);
  }
  return MatchScheduleTemplate(ReadAllLines(file), numberOfTeams, divisionsUsed, numberOfDivisions);
}

}  // namespace qrv
