#include "utilities/schedule.h"

#include <algorithm>

namespace qrv {

namespace {

constexpr char kNoOpponent[] = "  ";

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Puts a 3-character entry (opponent, marker) into the grid; a short one
// counts as blank where it is missing.
void PutEntry(ScheduleGrid& grid, int week, int team, std::string entry) {
  entry.resize(3, ' ');
  grid.Opponent(week, team) = entry.substr(0, 2);
  grid.Marker(week, team) = entry[2];
}

}  // namespace

ScheduleGrid::ScheduleGrid() { ClearAll(); }

void ScheduleGrid::ClearWeek(int week) {
  opponent[week - 1].fill(kNoOpponent);
  marker[week - 1].fill(' ');
}

void ScheduleGrid::ClearAll() {
  for (int w = 1; w <= kScheduleWeeks; ++w) ClearWeek(w);
}

ScheduleGrid ReadScheduleGrid(const TeamImage& weeks1to10, const TeamImage& weeks11to20) {
  // The views only read here; they take mutable bytes, so read from copies.
  TeamImage first = weeks1to10;
  TeamImage second = weeks11to20;
  const ScheduleRecord records[2] = {ScheduleRecord(first, kFirstScheduleRecord),
                                     ScheduleRecord(second, kFirstScheduleRecord + 1)};
  ScheduleGrid grid;
  for (int w = 1; w <= kScheduleWeeks; ++w) {
    const ScheduleRecord& record = records[(w - 1) / ScheduleRecord::kWeeksPerRecord];
    for (int t = 1; t <= kScheduleTeams; ++t) {
      PutEntry(grid, w, t, record.Entry(w, t));
    }
  }
  return grid;
}

std::pair<TeamImage, TeamImage> ScheduleImages(const ScheduleGrid& grid) {
  std::pair<TeamImage, TeamImage> images;
  images.first.fill(' ');
  images.second.fill(' ');
  const ScheduleRecord records[2] = {ScheduleRecord(images.first, kFirstScheduleRecord),
                                     ScheduleRecord(images.second, kFirstScheduleRecord + 1)};
  for (int w = 1; w <= kScheduleWeeks; ++w) {
    const ScheduleRecord& record = records[(w - 1) / ScheduleRecord::kWeeksPerRecord];
    for (int t = 1; t <= kScheduleTeams; ++t) {
      record.SetEntry(w, t, grid.Opponent(w, t) + grid.Marker(w, t));
    }
  }
  return images;
}

int OpponentNumber(std::string_view entry, int teams) {
  int value = 0;
  bool digits = false;
  for (char c : entry) {
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    digits = true;
  }
  return digits && value >= 1 && value <= teams ? value : 0;
}

std::string OpponentEntry(int team) {
  std::string text = std::to_string(team);
  if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
  return text;
}

bool WeekIsUnscheduled(const ScheduleGrid& grid, int week, int teams) {
  for (int t = 1; t <= teams; ++t) {
    if (!IsBlank(grid.Opponent(week, t))) return false;
  }
  return true;
}

bool WeekHasEveryTeamOnce(const ScheduleGrid& grid, int week, int teams) {
  std::array<int, kScheduleTeams + 1> seen{};
  for (int t = 1; t <= teams; ++t) ++seen[OpponentNumber(grid.Opponent(week, t), teams)];
  for (int t = 1; t <= teams; ++t) {
    if (seen[t] != 1) return false;
  }
  return true;
}

int FirstIncompleteWeek(const ScheduleGrid& grid, int teams, int regularWeeks) {
  const int last = std::min(regularWeeks, kScheduleWeeks);
  for (int w = 1; w <= last; ++w) {
    // A week counts as scheduled as soon as any game of it is entered, not
    // only when team 1's is: a week begun from another column must not be
    // saved half filled in.
    if (!WeekIsUnscheduled(grid, w, teams) && !WeekHasEveryTeamOnce(grid, w, teams)) return w;
  }
  return 0;
}

void EnterReciprocalOpponent(ScheduleGrid& grid, int week, int team, int teams) {
  const int other = OpponentNumber(grid.Opponent(week, team), teams);
  if (other == 0 || other == team) return;
  grid.Opponent(week, other) = OpponentEntry(team);
}

void EnterReciprocalMarker(ScheduleGrid& grid, int week, int team, int teams) {
  const int other = OpponentNumber(grid.Opponent(week, team), teams);
  if (other == 0 || other == team) return;
  grid.Marker(week, other) = grid.Marker(week, team) == '*' ? ' ' : '*';
}

void FillFromTemplate(ScheduleGrid& grid, const ScheduleTemplate& source, int teams) {
  grid.ClearAll();
  const int weeks = std::min(static_cast<int>(source.weeks.size()), kScheduleWeeks);
  for (int w = 1; w <= weeks; ++w) {
    for (int t = 1; t <= std::min(teams, kScheduleTeams); ++t) {
      PutEntry(grid, w, t, source.Entry(w, t));
    }
  }
}

}  // namespace qrv
