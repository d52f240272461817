/*
 * Loads a league folder into one LeagueView and answers questions about its teams, schedule and
 * closed weeks from memory. ReadLeagueView reads the options first, because the number of teams
 * and the current week found there steer the rest: how many team records to read, which history to
 * load and which week file to show. The methods then turn a team or week number into an index into
 * the stored records, most of them through ScheduleOf or a record number. The files opened here
 * are opened for reading only.
 */
#include "pages/league_view.h"

#include <algorithm>

#include "data/week_file.h"
#include "league/transactions.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace qrv {

namespace {

// The caller must have checked the week with HasWeek, as the array index is not checked here. The
// index is the record number less the first one, so record 18 is at 1.
ConstScheduleRecord ScheduleOf(const LeagueView& league, int week) {
  const int record = ScheduleRecord::RecordFor(week);
  return ConstScheduleRecord(
      league.schedule[static_cast<std::size_t>(record - kFirstScheduleRecord)], record);
}

bool HasWeek(int week) { return week >= 1 && week <= ScheduleRecord::kMaxWeeks; }

// Records 1 to `count` of a team file, read only.
std::vector<TeamImage> ReadTeams(const char* name, int count) {
  TeamFile file;
  file.file = RecordFile::OpenForReading(name, kTeamRecordLength);
  std::vector<TeamImage> teams;
  for (int t = 1; t <= count; ++t) {
    ReadTeamRecord(file, t);
    // ReadTeamRecord fills the same image on each call, so a copy is stored before the next read.
    teams.push_back(file.image);
  }
  file.file.Close();
  return teams;
}

// Every team's week from the file WeekFileToShow names, read only.
std::vector<WeekTeam> ReadWeek(const char* name, const LeagueSettings& settings,
                               const std::vector<TeamImage>& teams) {
  const WeekFile file{RecordFile::OpenForReading(name, kWeekRecordLength)};
  const PlayerTable players = LoadPlayerTable(file);
  const WeekSource source{settings, players, file};
  std::vector<WeekTeam> week;
  for (const TeamImage& image : teams) {
    const ConstTeamRecord team(image);
    WeekTeam listed{TeamWeekOf(source, team), {}};
    for (const SlotKey& key : SlotKeys(team)) {
      listed.lines.push_back({key.slot, SlotResult(source, team.Slot(key.slot)).points()});
    }
    week.push_back(std::move(listed));
  }
  return week;
}

}  // namespace

std::string LeagueView::TeamName(int team) const {
  if (team < 1 || team > TeamCount()) return std::string(20, ' ');
  return ConstTeamRecord(teams[static_cast<std::size_t>(team - 1)]).teamName();
}

int LeagueView::Opponent(int week, int team) const {
  if (!HasWeek(week)) return 0;
  const int opponent = ScheduleOf(*this, week).Opponent(week, team);
  // A number beyond the league's teams counts as no opponent, so callers can use any result above
  // 0 as a team.
  return opponent <= TeamCount() ? opponent : 0;
}

bool LeagueView::OpponentIsHome(int week, int team) const {
  // HasWeek stands first so that ScheduleOf is not reached with a week that has no record.
  return HasWeek(week) && ScheduleOf(*this, week).OpponentIsHome(week, team);
}

bool LeagueView::WeekScheduled(int week) const {
  return HasWeek(week) && !ScheduleOf(*this, week).WeekIsUnscheduled(week);
}

// A week out of range still needs some record to pass on, so the first one is used to keep the
// index valid; WeekGamesOf gets the week number unchanged.
WeekGames LeagueView::Games(int week) const {
  const bool scheduled = week >= 1 && week <= ScheduleRecord::kMaxWeeks;
  const std::size_t record =
      scheduled ? static_cast<std::size_t>(ScheduleRecord::RecordFor(week) - kFirstScheduleRecord)
                : 0;
  return WeekGamesOf(settings, schedule[record], week);
}

std::vector<int> LeagueView::ClosedWeeks() const {
  std::vector<int> weeks;
  for (const SeasonRow& row : history) weeks.push_back(row.week);
  // std::unique drops only neighbouring duplicates, so the sort must come first: 2, 1, 2 becomes
  // 1, 2, 2 and then 1, 2.
  std::sort(weeks.begin(), weeks.end());
  weeks.erase(std::unique(weeks.begin(), weeks.end()), weeks.end());
  return weeks;
}

ConstOwnerBlock LeagueView::Owner(int team) const {
  const int record = OwnerRecord::RecordFor(team);
  return ConstOwnerRecord(owners[static_cast<std::size_t>(record - kFirstOwnerRecord)], record)
      .Owner(team);
}

LeagueView ReadLeagueView() {
  if (!FilePresent(kTeamFileName)) {
    throw RunError(error::kFileNotFound, "No league in this folder: QRVTEAM.DAT not found");
  }
  TeamFile file;
  file.file = RecordFile::OpenForReading(kTeamFileName, kTeamRecordLength);
  // Returns a copy of the image, which the next read overwrites.
  const auto read = [&file](int n) {
    ReadTeamRecord(file, n);
    return file.image;
  };
  LeagueView league;
  read(kOptionsRecord);
  league.settings = ReadLeagueSettings(file.Options());
  // The count comes from the file, so it is held between 0 and kMaxTeams before it decides which
  // records are read as teams.
  const int teams = std::clamp(league.settings.numberOfTeams, 0, kMaxTeams);
  for (int t = 1; t <= teams; ++t) league.teams.push_back(read(t));
  for (std::size_t i = 0; i < league.schedule.size(); ++i) {
    league.schedule[i] = read(kFirstScheduleRecord + static_cast<int>(i));
  }
  for (std::size_t i = 0; i < league.owners.size(); ++i) {
    league.owners[i] = read(kFirstOwnerRecord + static_cast<int>(i));
  }
  file.file.Close();
  league.ledgers = CollectLedgersIfLogged(league.TeamCount(), 0);
  league.history = ReadSeasonHistory(league.settings.currentWeek);
  // Without a week file `week` stays empty and `weekShown` 0. With a team backup the rosters come
  // from that file, so ReadWeek scores the slots as they were then, not as `teams` has them now.
  if (const std::optional<ShownWeekFile> shown = WeekFileToShow(league.settings.currentWeek)) {
    league.weekShown = shown->week;
    league.weekTeams =
        shown->teamBackup ? ReadTeams(kTeamBackupName, league.TeamCount()) : league.teams;
    league.week = ReadWeek(shown->fileName, league.settings, league.weekTeams);
  }
  return league;
}

}  // namespace qrv
