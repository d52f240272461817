#pragma once
// The team roster report: every rostered player, team by team (two teams
// side by side with their year-to-date points, or the boxed layout of three
// teams the hand-off can ask for) or grouped by NFL team, with the players
// whose NFL team has a bye this week or next marked from QRVBYE.DAT.

#include <string>
#include <string_view>
#include <vector>

#include "data/teamfile.h"
#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

// A day of the calendar, as the listing by NFL team dates itself.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};
// The machine's local date.
CalendarDate Today();
// "mm-dd-yyyy".
std::string DateText(const CalendarDate& date);

// The bye places of this week and next week, ten 4-character codes each as
// the file holds them (blank places kept); both empty without a bye file.
struct ByeTeams {
  std::vector<std::string> thisWeek;
  std::vector<std::string> nextWeek;

  // '#' for a bye this week, '@' for one next week (which wins when both
  // hold the code), a blank otherwise; a blank code never matches.
  char Marker(std::string_view nflTeam) const;
};
// Records `week` and `week` + 1 of QRVBYE.DAT; a missing file is not
// created, it only means no byes.
ByeTeams ReadByeTeams(int week);

enum class RosterListing { ByFantasyTeam, ByNflTeam };

// What the listings print from: the settings, the teams' records as read
// once before the first copy, the byes and the date of the day.
struct RosterSheet {
  const ReportSettings& settings;
  std::vector<TeamImage> teams;  // 1 to the number of teams
  ByeTeams byes;
  std::string today;  // mm-dd-yyyy
};
RosterSheet ReadRosterSheet(ReportProgram& program, const CalendarDate& today);

// One copy of each listing, from its title on.
void WriteRostersByFantasyTeam(ReportOutput& output, const RosterSheet& sheet);
void WriteBoxedRosters(ReportOutput& output, const RosterSheet& sheet);
void WriteRostersByNflTeam(ReportOutput& output, const RosterSheet& sheet);

// The report as the menu runs it, dated `today`.
void TeamRosterReportOn(ReportProgram& program, const CalendarDate& today);

}  // namespace qrv
