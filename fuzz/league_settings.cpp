// The league options record as any bytes, in a team file whose schedule
// records and team records follow it in the input (what is not there is
// written as the empty records a new league has): the input holds record
// 19, then 17 and 18, then teams 1 to 16.
//
// The settings read keep their fields' widths with no NUL byte, every
// lineup count is 0 to 9, and the reports' settings are the league's with
// only the printer defaults put in, a label for each team of the league
// (never more than 16) and the week in its number form. From there the
// reports build their pages: the division count is 1 to 4, a team's
// division name is always 15 characters, the week's games are taken at
// teams of the league and fill a block per two teams, and the standings, the
// schedule, the starting lineups, the Top 10 (ranked as it says, players
// of the league's teams only) and the three roster listings end their
// last line and hold no NUL byte (the build checks every index into the
// containers on the way).

#include "data/league_settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/teamfile.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless_console.h"
#include "platform/numeric_text.h"
#include "reports/report_output.h"
#include "reports/report_program.h"
#include "reports/schedule_report.h"
#include "reports/standings.h"
#include "reports/starting_lineup.h"
#include "reports/team_roster.h"
#include "reports/top10.h"
#include "reports/week_games.h"

using namespace qrv;

namespace {

// Record n taken from the input at `from`, the rest of it as a new
// league's.
TeamImage RecordFrom(std::string_view input, std::size_t from, int n) {
  TeamImage image = EmptyTeamImage(n);
  if (from < input.size()) {
    std::memcpy(image.data(), input.data() + from,
                std::min<std::size_t>(image.size(), input.size() - from));
  }
  return image;
}

std::string TeamFileBytes(std::string_view input) {
  std::string bytes;
  for (int n = 1; n <= kTeamFileRecords; ++n) {
    std::size_t from = std::string_view::npos;
    if (n == kOptionsRecord) from = 0;
    if (n == kFirstScheduleRecord || n == kFirstScheduleRecord + 1) {
      from = static_cast<std::size_t>(n - kFirstScheduleRecord + 1) * kTeamRecordLength;
    }
    if (n <= kMaxTeams) from = static_cast<std::size_t>(n + 2) * kTeamRecordLength;
    const TeamImage image = RecordFrom(input, from, n);
    bytes.append(image.data(), image.size());
  }
  return bytes;
}

bool Clean(const std::string& text, std::size_t width) {
  return text.size() == width && text.find('\0') == std::string::npos;
}

void CheckRead(const LeagueSettings& s) {
  for (const std::string& name : s.divisionNames) QRV_CHECK(Clean(name, 15));
  QRV_CHECK(Clean(s.leagueName, 40));
  QRV_CHECK(Clean(s.transactionAmount, 5));
  QRV_CHECK(Clean(s.printerDevice, 4));
  QRV_CHECK(Clean(s.setupStamp, 4));
  for (const auto* codes : {&s.printerInitCodes, &s.eightLpiCodes}) {
    for (const std::string& group : *codes) QRV_CHECK(Clean(group, 3));
  }
  const LineupCounts& c = s.lineup;
  for (const int count : {c.quarterbacks, c.wideReceivers, c.runningBacks, c.tightEnds, c.kickers,
                          c.defenses, c.coaches, c.potpourri, c.reserves}) {
    QRV_CHECK(count >= 0 && count <= 9);
  }
}

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The league's settings with the reports' printer defaults: LPT1 for a
// blank device, " 27 48" for blank first 8-lines-per-inch codes.
void CheckReportSettings(const ReportSettings& report, LeagueSettings league,
                         const std::vector<TeamImage>& teams) {
  if (Blank(league.printerDevice)) league.printerDevice = "LPT1";
  if (Blank(league.eightLpiCodes[0]) && Blank(league.eightLpiCodes[1])) {
    league.eightLpiCodes[0] = " 27";
    league.eightLpiCodes[1] = " 48";
  }
  const LeagueSettings& base = report;
  QRV_CHECK(base.printerDevice == league.printerDevice);
  QRV_CHECK(base.eightLpiCodes == league.eightLpiCodes);
  QRV_CHECK(base.leagueName == league.leagueName && base.lineup == league.lineup &&
            base.numberOfTeams == league.numberOfTeams && base.currentWeek == league.currentWeek);
  QRV_CHECK(report.weekText == NumberText(league.currentWeek));
  const std::size_t teamCount =
      static_cast<std::size_t>(std::clamp(league.numberOfTeams, 0, kMaxTeams));
  QRV_CHECK(report.teamLabels.size() == teamCount);
  for (std::size_t t = 0; t < teamCount; ++t) {
    const std::string number = t < 9 ? "0" + std::to_string(t + 1) : std::to_string(t + 1);
    QRV_CHECK(report.teamLabels[t] == number + " - " + ConstTeamRecord(teams[t]).teamName());
  }
}

void CheckWeek(ReportProgram& program, int week) {
  const WeekGames games = ReadWeekGames(program, week);
  const int teams = static_cast<int>(program.settings.teamLabels.size());
  QRV_CHECK(games.teams == teams);
  for (const Game& game : GameList(games)) {
    QRV_CHECK(game.lower >= 1 && game.lower <= teams && game.higher > game.lower);
  }
  // A block per two teams of a regular week, the left side always a team
  // (a game's side may be a number beyond the league, left empty).
  const std::vector<Block> blocks = RegularBlocks(games);
  QRV_CHECK(static_cast<int>(blocks.size()) == (teams + 1) / 2);
  for (const Block& block : blocks) QRV_CHECK(block.left >= 1 && block.right >= 0);
}

// A report ends its last line (and then maybe its page), and a NUL byte
// of the file reads as the blank it stands for.
void CheckReportBytes(const std::string& bytes) {
  QRV_CHECK(bytes.find('\0') == std::string::npos);
  const std::string_view end = std::string_view(bytes).substr(0, bytes.find_last_not_of('\f') + 1);
  QRV_CHECK(end.empty() || end.ends_with("\r\n"));
}

template <typename Body>
void CheckReport(ReportProgram& program, Body body) {
  std::string bytes;
  ReportOutput output(program.ui, OutputChoice{kToFile, "MEMORY", 1},
                      std::make_unique<MemoryDevice>(bytes));
  body(output);
  output.FinishCopy();
  output.Close();
  CheckReportBytes(bytes);
}

// Best first: groups from '7' down, points high to low, names Z to A, the
// higher team first; every player of a team of the league.
void CheckTopTen(ReportProgram& program, const std::vector<TeamImage>& teams) {
  const ReportSettings& s = program.settings;
  const std::vector<TopTenPlayer> ranked = RankPlayers(s, teams);
  QRV_CHECK(ranked.size() <= teams.size() * TeamRecord::kSlotCount);
  const auto key = [](const TopTenPlayer& p) {
    return std::make_tuple(p.group, p.points, p.name, p.team);
  };
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const TopTenPlayer& p = ranked[i];
    QRV_CHECK(p.team >= 1 && p.team <= static_cast<int>(teams.size()));
    QRV_CHECK(p.group >= '1' && p.group <= '7');
    QRV_CHECK(p.name.size() == 20 && p.nflTeam.size() == 4);
    if (i > 0) QRV_CHECK(key(ranked[i - 1]) >= key(p));
  }
  const TopTenSheet sheet{s, ranked};
  CheckReport(program, [&](ReportOutput& out) { WriteTopTen(out, sheet); });
}

void CheckReports(ReportProgram& program) {
  const ReportSettings& s = program.settings;
  const int divisions = DivisionCount(s);
  QRV_CHECK(divisions >= 1 && divisions <= 4);
  std::vector<TeamImage> teams = ReadTeamImages(program);
  for (TeamImage& image : teams) QRV_CHECK(DivisionOf(s, TeamRecord(image)).size() == 15);
  for (const int week : {s.currentWeek - 1, s.currentWeek, s.currentWeek + 1}) {
    CheckWeek(program, week);
  }
  const StandingsSheet standings = ReadStandingsSheet(program, s.currentWeek - 1);
  QRV_CHECK(standings.teams.size() == s.teamLabels.size());
  CheckReport(program, [&](ReportOutput& out) { WriteStandings(out, standings); });
  const std::vector<WeekEntries> season = ReadSeasonSchedule(program);
  QRV_CHECK(static_cast<int>(season.size()) ==
            std::clamp(s.regularWeeks, 0, ScheduleRecord::kMaxWeeks));
  CheckReport(program, [&](ReportOutput& out) { WriteSchedule(out, s, season); });
  const LineupSheet lineups = ReadLineupSheet(program, ReadWeekGames(program, s.currentWeek));
  CheckReport(program, [&](ReportOutput& out) { WriteStartingLineups(out, lineups); });
  CheckTopTen(program, teams);
  const RosterSheet rosters = ReadRosterSheet(program, CalendarDate{2026, 9, 13});
  CheckReport(program, [&](ReportOutput& out) { WriteRostersByFantasyTeam(out, rosters); });
  CheckReport(program, [&](ReportOutput& out) { WriteBoxedRosters(out, rosters); });
  CheckReport(program, [&](ReportOutput& out) { WriteRostersByNflTeam(out, rosters); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InPrivateFolder here;
  const std::string bytes = TeamFileBytes(fuzz::AsText(data, size));
  {
    std::ofstream out(kTeamFileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<TeamImage> records;
  for (int n = 1; n <= kTeamFileRecords; ++n) {
    TeamImage image{};
    std::memcpy(image.data(), bytes.data() + static_cast<std::size_t>(n - 1) * kTeamRecordLength,
                image.size());
    records.push_back(image);
  }
  const LeagueSettings league = ReadLeagueSettings(ConstOptionsRecord(records[kOptionsRecord - 1]));
  CheckRead(league);
  {
    HeadlessConsole console;
    ReportProgram program(console);
    UseProgram(program.ui, ProgramKind::Reports);
    program.teamFile = OpenTeamFile();
    LoadLeagueSettings(program);
    CheckReportSettings(program.settings, league, records);
    CheckRead(program.settings);
    CheckReports(program);
  }
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
