#pragma once
// The season schedule as Schedule Maintenance edits it: for every week and
// team the opponent (a right-aligned team number, "  " none, " B" bye) and
// the home marker ("*" when the opponent is the home team, so the team of
// the column plays away). The grid is held apart from the two schedule
// records and turned into them only to compare and to save.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "data/schedule_template.h"
#include "data/teamfile.h"

namespace qrv {

inline constexpr int kScheduleWeeks = 20;
inline constexpr int kScheduleTeams = 16;

struct ScheduleGrid {
  ScheduleGrid();

  // Week w (1-20), team t (1-16).
  std::string& Opponent(int week, int team) { return opponent[week - 1][team - 1]; }
  const std::string& Opponent(int week, int team) const { return opponent[week - 1][team - 1]; }
  char& Marker(int week, int team) { return marker[week - 1][team - 1]; }
  char Marker(int week, int team) const { return marker[week - 1][team - 1]; }

  // Empties one week (all 16 teams) or the whole season.
  void ClearWeek(int week);
  void ClearAll();

  std::array<std::array<std::string, kScheduleTeams>, kScheduleWeeks> opponent;
  std::array<std::array<char, kScheduleTeams>, kScheduleWeeks> marker;
  friend bool operator==(const ScheduleGrid&, const ScheduleGrid&) = default;
};

// The grid from records 17 (weeks 1-10) and 18 (weeks 11-20).
ScheduleGrid ReadScheduleGrid(const TeamImage& weeks1to10, const TeamImage& weeks11to20);
// Records 17 and 18 as the grid gives them: per week and team the opponent
// and the marker, 480 bytes, then blanks to the end of the record.
std::pair<TeamImage, TeamImage> ScheduleImages(const ScheduleGrid& grid);

// The team an opponent entry names when it is one of teams 1 to `teams`;
// 0 for a blank, a bye or anything else.
int OpponentNumber(std::string_view entry, int teams);
// An opponent entry for team t: two characters, right-aligned.
std::string OpponentEntry(int team);

// Whether every opponent entry of teams 1 to `teams` in the week is blank.
bool WeekIsUnscheduled(const ScheduleGrid& grid, int week, int teams);
// Whether each of teams 1 to `teams` occurs exactly once among the week's
// opponents of those teams.
bool WeekHasEveryTeamOnce(const ScheduleGrid& grid, int week, int teams);
// The first regular-season week that is scheduled but not complete; 0 when
// every scheduled regular week is complete. Weeks after the regular season
// and weeks with no game entered are not checked.
int FirstIncompleteWeek(const ScheduleGrid& grid, int teams, int regularWeeks);

// Entering `opponent` for team t in week w: the opponent's entry names t.
// Does nothing unless the opponent is another team of the league.
void EnterReciprocalOpponent(ScheduleGrid& grid, int week, int team, int teams);
// Setting team t's marker: its opponent (when one of the league's teams)
// gets the opposite one.
void EnterReciprocalMarker(ScheduleGrid& grid, int week, int team, int teams);

// The whole season emptied, then weeks 1, 2, ... taken from the template's
// lines, teams 1 to `teams` of each line (at most 20 weeks).
void FillFromTemplate(ScheduleGrid& grid, const ScheduleTemplate& source, int teams);

}  // namespace qrv
