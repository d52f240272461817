#pragma once
// QRVSCHED.DAT: ready-made season schedules. A block starts with a header
// line "'**" whose characters 5-6 give the number of teams (character 4 and
// all after 6 are free text; "Division" marks a template for a league with
// divisions), then one line per week: 3 characters per team, copied into
// the schedule as they are. An empty line ends the block.

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

inline constexpr char kScheduleTemplateName[] = "QRVSCHED.DAT";
inline constexpr int kMaxTemplateWeeks = 20;

struct ScheduleTemplate {
  std::vector<std::string> weeks;  // week 1 first, as the lines read
  // The 3 characters of team t (1-16) in week w, blanks where the line
  // is short.
  std::string Entry(int week, int team) const;
};

struct TemplateSearch {
  enum class Outcome { kFound, kFileMissing, kNoMatch };
  Outcome outcome = Outcome::kNoMatch;
  ScheduleTemplate found;
};

// The first block whose header fits the league. With divisions used, a
// league of 8 or 10 teams, or of 12 in 2 divisions, takes only a header that
// says "Division"; every other league the first header of its size.
// The file is the shipped one (current directory first, then the installed
// data folder) unless a path is given.
TemplateSearch FindScheduleTemplate(int numberOfTeams, bool divisionsUsed, int numberOfDivisions,
                                    std::string_view path = {});

// The same over the file's lines (for tests and other sources).
TemplateSearch MatchScheduleTemplate(const std::vector<std::string>& lines, int numberOfTeams,
                                     bool divisionsUsed, int numberOfDivisions);

}  // namespace qrv
