/*
 * Closes a week in two phases that share one Closing object. Prepare checks the files, settings,
 * schedule and lineups, then decides the games and posts them to copies of the team records in
 * memory. Write makes the backups, then gathers the history, the results, the team file and the
 * removal of the week file into one step and commits it. A failed check and a RunError both end up
 * as the refusal in CloseResult. StoredWeek and SeasonOfToday stand apart and serve the caller
 * before the close.
 */
#include "qrv/closing.h"

#include <ctime>
#include <filesystem>

#include "data/last_week.h"
#include "data/league_settings.h"
#include "data/league_step.h"
#include "data/season_history.h"
#include "data/teamfile.h"
#include "data/week_file.h"
#include "league/lineup.h"
#include "league/week_results.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"
#include "qrv/backups.h"
#include "qrv/league_folder.h"

namespace qrv {

namespace {

constexpr std::int64_t kWeekFileBytes =
    static_cast<std::int64_t>(kWeekRecordCount) * kWeekRecordLength;

// The league as the close reads it: records 1 to 25.
struct League {
  TeamFile file;
  std::vector<TeamImage> records;  // record n at n - 1
  LeagueSettings settings;

  // Record numbers count from 1 and are not checked here, so n must lie between 1 and the number
  // of records read.
  TeamImage& Record(int n) { return records[static_cast<std::size_t>(n - 1)]; }
};

League ReadLeagueRecords() {
  League league;
  league.file = OpenTeamFile(kTeamFileName);
  for (int n = 1; n <= kTeamFileRecords; ++n) {
    ReadTeamRecord(league.file, n);
    // Each read overwrites the one image in the file object, so it has to be copied before the
    // next record is read.
    league.records.push_back(league.file.image);
  }
  league.settings = ReadLeagueSettings(ConstOptionsRecord(league.Record(kOptionsRecord)));
  return league;
}

std::optional<std::string> FileProblem() {
  if (!FilePresent(kTeamFileName)) return kNoLeagueHere;
  if (FolderIsReadOnly()) return "This folder is read-only - the week cannot be closed here";
  return std::nullopt;
}

std::optional<std::string> WeekFileProblem() {
  if (!FilePresent(kWeekFileName)) {
    return "No QRVWEEK.DAT - import the week or enter the scores by hand first";
  }
  std::error_code ec;
  const std::string name = ResolveFileName(kWeekFileName);
  // Both calls report through the error code instead of throwing. A folder gives -1 and so does a
  // failed size query, and neither can equal the expected size.
  const auto size = std::filesystem::is_regular_file(name, ec)
                        ? static_cast<std::int64_t>(std::filesystem::file_size(name, ec))
                        : -1;
  if (size != kWeekFileBytes) {
    return "QRVWEEK.DAT is not a week file (" + std::to_string(size) + " bytes, not " +
           std::to_string(kWeekFileBytes) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> LeagueProblem(const LeagueSettings& settings) {
  if (settings.numberOfTeams <= 0)
    return "The league is not set up yet (Utilities, League Options)";
  const int week = settings.currentWeek;
  // Closing week 20 stores week 21, so this is the refusal that the next attempt after the last
  // week meets.
  if (week > ScheduleRecord::kMaxWeeks) {
    return "The season is over: week" + NumberText(week) + " is beyond the 20 weeks of a schedule";
  }
  if (week < 1) return "The current week," + NumberText(week) + ", is not a week of the season";
  return std::nullopt;
}

std::optional<std::string> LineupsProblem(const LeagueSettings& settings, const WeekGames& games,
                                          std::vector<TeamImage>& teams) {
  if (!settings.LineupRulesInForce()) return std::nullopt;
  for (int t = 1; t <= games.teams; ++t) {
    // A team without an opponent is passed over, so its illegal lineup does not hold up the close.
    if (!games.Plays(t) || games.IsBye(t)) continue;
    LeagueSettings rules = settings;  // the flex option moves the counts in them
    const TeamRecord team(teams[static_cast<std::size_t>(t - 1)]);
    if (const auto problem = LineupProblem(rules, team)) return *problem + "  Team" + NumberText(t);
  }
  return std::nullopt;
}

std::string Name(const std::vector<TeamImage>& teams, int team) {
  return ConstTeamRecord(teams[static_cast<std::size_t>(team - 1)]).teamName();
}

std::string_view DecidedText(DecidedBy decided) {
  if (decided == DecidedBy::kSuddenDeath) return "  (Sudden Death)";
  if (decided == DecidedBy::kReserveTotal) return "  (Reserve Total)";
  return "";
}

// A game's line: the visitor, "at", the home team, each with score and
// result, and the tie-breaker when it decided; 79 columns at most.
std::string GameLine(const std::vector<TeamImage>& teams, const PlayedGame& game) {
  const GameResult& r = game.result;
  // Index 0 of score and result is the home team and index 1 the visitor, although the visitor is
  // printed first. HistoryRows relies on the same order.
  return "   " + Name(teams, game.away) + RightAligned(r.score[1], 4) + " " + r.result[1] +
         "   at   " + Name(teams, game.home) + RightAligned(r.score[0], 4) + " " + r.result[0] +
         std::string(DecidedText(r.decidedBy));
}

std::vector<std::string> ResultLines(const std::vector<TeamImage>& teams,
                                     const WeekOutcome& outcome) {
  std::vector<std::string> lines{"   Week" + NumberText(outcome.week) + " Results"};
  for (const PlayedGame& game : outcome.games) lines.push_back(GameLine(teams, game));
  if (outcome.playoffWeek || outcome.games.empty()) return lines;
  for (int t = 1; t <= static_cast<int>(teams.size()); ++t) {
    // Teams that share the high score get a line each. The game is tested first, so a team that
    // did not play is not listed even if its score equals the high one.
    if (outcome.GameOf(t) != nullptr && outcome.ScoreOf(t) == outcome.highScore) {
      lines.push_back("   High points: " + WithoutTrailingBlanks(Name(teams, t)) + " with" +
                      NumberText(outcome.highScore));
    }
  }
  return lines;
}

std::vector<SeasonRow> HistoryRows(int season, const std::vector<TeamImage>& teams,
                                   const WeekOutcome& outcome) {
  std::vector<SeasonRow> rows;
  for (int t = 1; t <= static_cast<int>(teams.size()); ++t) {
    const TeamWeek& week = outcome.teams[static_cast<std::size_t>(t - 1)];
    SeasonRow row{season, outcome.week, t, Name(teams, t)};
    row.starters = week.starters;
    row.reserves = week.reserves;
    row.score = outcome.ScoreOf(t);
    row.playoff = outcome.playoffWeek;
    // With team 3 at home to team 7, row 3 gets opponent 7, 'H' and result[0], and row 7 gets
    // opponent 3, 'A' and result[1]. A team without a game still has its row, with these three
    // fields left at their defaults.
    if (const PlayedGame* game = outcome.GameOf(t)) {
      const int side = game->home == t ? 0 : 1;
      row.opponent = side == 0 ? game->away : game->home;
      row.homeAway = side == 0 ? 'H' : 'A';
      row.result = game->result.result[side];
    }
    rows.push_back(row);
  }
  return rows;
}

std::string FileText(std::string_view name) {
  // No file reads as empty text, so the first close of a league starts its history from nothing.
  if (!FilePresent(name)) return {};
  // With a record length of 1, a text file of whatever size is a whole number of records.
  return RecordFile::OpenForReading(ResolveFileName(name), 1).ReadAll();
}

std::string LinesText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The team records into the step: they land with the other files.
void SaveTeamFile(League& league, int teams, FileStep& step) {
  TeamFileSave save(league.file);
  for (int n = 1; n <= teams; ++n) {
    // WriteTeamRecord takes its data from the file's image, so each record is put there just
    // before it is written.
    league.file.image = league.Record(n);
    WriteTeamRecord(league.file, n);
  }
  // The options record lies outside the teams' range and carries the new week, so it needs a write
  // of its own.
  league.file.image = league.Record(kOptionsRecord);
  WriteTeamRecord(league.file, kOptionsRecord);
  save.CommitWith(step);
}

void ReplaceInStep(FileStep& step, std::string_view name, std::string_view bytes) {
  FileReplacement replacement(ResolveFileName(name));
  replacement.Write(bytes);
  // The sync has to come before the hand-over: the step may only be given files that are already
  // durable.
  replacement.Sync();
  step.Replace(std::move(replacement));
}

// What Prepare hands to Write. The postings go into teams while league keeps the records as read,
// until Write merges the two.
struct Closing {
  League league;
  std::vector<TeamImage> teams;
  WeekOutcome outcome;
  CloseResult result;
};

// Everything decided in memory; nothing written yet.
std::optional<std::string> Prepare(Closing& c) {
  if (auto problem = FileProblem()) return problem;
  c.league = ReadLeagueRecords();
  const LeagueSettings& settings = c.league.settings;
  // The week must be known to lie within the schedule before RecordFor picks a record by it below.
  if (auto problem = LeagueProblem(settings)) return problem;
  if (auto problem = WeekFileProblem()) return problem;
  const int week = settings.currentWeek;
  const WeekGames games =
      WeekGamesOf(settings, c.league.Record(ScheduleRecord::RecordFor(week)), week);
  if (auto problem = ScheduleProblem(games)) return problem;
  // Only the first games.teams records are copied, so team t is at index t - 1 here too.
  c.teams.assign(c.league.records.begin(), c.league.records.begin() + games.teams);
  if (auto problem = LineupsProblem(settings, games, c.teams)) return problem;
  const WeekFile weekFile{
      RecordFile::OpenForReading(ResolveFileName(kWeekFileName), kWeekRecordLength)};
  const PlayerTable players = LoadPlayerTable(weekFile);
  const WeekSource source{settings, players, weekFile};
  c.outcome = DecideWeek(source, games, c.teams);
  c.result.week = week;
  c.result.lines = ResultLines(c.teams, c.outcome);
  // PostWeek needs the outcome that DecideWeek returned, and changes the copies in c.teams, not
  // the records read from the file.
  c.result.notes = PostWeek(source, c.outcome, c.teams);
  return std::nullopt;
}

void Write(Closing& c, int season) {
  // The backups must be made while the old team file and the week file are still in place. They
  // are not part of the step, so they stay even if it fails later.
  MakeWeekBackups();
  FileStep step = LeagueStep();
  ReplaceInStep(step, kSeasonHistoryName,
                ReplaceWeekRows(FileText(kSeasonHistoryName), season, c.result.week,
                                HistoryRows(season, c.teams, c.outcome)));
  ReplaceInStep(step, kLastWeekFileName, LinesText(c.result.lines));
  for (std::size_t t = 0; t < c.teams.size(); ++t) c.league.records[t] = c.teams[t];
  // The week is advanced in the same records that SaveTeamFile writes, so closing week 7 stores
  // the postings and week 8 together.
  OptionsRecord(c.league.Record(kOptionsRecord)).SetCurrentWeek(c.result.week + 1);
  SaveTeamFile(c.league, static_cast<int>(c.teams.size()), step);
  step.Remove(kWeekFileName);
  step.Commit();
}

}  // namespace

std::optional<int> StoredWeek(std::string_view name) {
  if (!FilePresent(name)) return std::nullopt;
  TeamFile file;
  // Opened for reading and with the name as given, so a backup can be asked for its week as well
  // as the live file.
  file.file = RecordFile::OpenForReading(ResolveFileName(name), kTeamRecordLength);
  ReadTeamRecord(file, kOptionsRecord);
  return file.Options().currentWeek();
}

CloseResult CloseWeek(int season) {
  Closing c;
  try {
    if (auto problem = Prepare(c)) {
      c.result.refusal = problem;
      return c.result;
    }
    Write(c, season);
  } catch (const RunError& e) {
    c.result.refusal = "The week could not be closed - Basic error " + std::to_string(e.number()) +
                       " (" + e.what() + ")";
  }
  return c.result;
}

int SeasonOfToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int year = local.tm_year + 1900;
  // tm_mon counts from 0, so 0 to 5 are January to June. With tm_year 100, month 5 gives season
  // 1999 and month 6 gives 2000.
  return local.tm_mon < 6 ? year - 1 : year;
}

}  // namespace qrv
