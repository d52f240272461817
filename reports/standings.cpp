/*
 * Produces the standings report in two stages: ReadStandingsSheet gathers the teams, the notes
 * flag and next week's games into a sheet, and WriteStandings turns that sheet into lines, once
 * for each copy. The sheet is read after the notes question, so notes just edited are taken into
 * account. Past the regular season the table, notes and next week's games are left out, and only
 * the playoffs line and last week's lines are printed. Notes and last-week lines are copied from
 * their files during writing, so each copy reads them again.
 */
#include "reports/standings.h"

#include <algorithm>
#include <string_view>

#include "data/last_week.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/text_file.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/week_games.h"
#include "shell/notes.h"
#include "ui/field_dialog.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr FieldSpec kNotesQuestion{
    10, 50, 1, "AYNY", "[Y] to edit commissioner notes, else enter [N].", "EDIT COMMISH"};

constexpr int kNameWidth = 20;
constexpr int kPerfect = 1000;

const std::string kHeadingTop = Blanks(45) + "Pts.  Pts.    Division   High";
constexpr char kHeadingColumns[] =
    "   Team                  W   L   T   Pct.    For   Agnst"
    "   W   L   T  Pts.";
const std::string kHeadingRule = "   " + std::string(71, '=');

// A division's heading, or none for the league as one table.
std::optional<std::string> GroupHeading(const LeagueSettings& settings, int division) {
  // Division 0 marks the group that holds the whole league; real divisions count from 1, so
  // division 2 takes its name from divisionNames[1].
  if (division == 0) return std::nullopt;
  return "   " +
         WithoutTrailingBlanks(settings.divisionNames[static_cast<std::size_t>(division - 1)]) +
         " Division";
}

void WriteNotes(ReportOutput& output, const StandingsSheet& sheet) {
  if (!sheet.notes) return;
  CopyLines(kCommissionerNotesFile, ReportLines(output, "   "));
  output.WriteReportLine("");
}

void WriteTable(ReportOutput& output, const StandingsSheet& sheet) {
  output.WriteReportLine(kHeadingTop);
  output.WriteReportLine(kHeadingColumns);
  output.WriteReportLine(kHeadingRule);
  const std::vector<StandingsGroup> groups = StandingsGroups(sheet.settings, sheet.teams);
  const bool divisions = sheet.settings.HasDivisions();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::optional<std::string> heading = GroupHeading(sheet.settings, groups[g].division);
    if (heading) output.WriteReportLine(*heading);
    for (const StandingsTeam& team : groups[g].teams) {
      output.WriteReportLine(StandingsTeamLine(team, divisions));
    }
    // An empty line separates the groups but does not follow the last one; the sections after the
    // table bring their own.
    if (g + 1 < groups.size()) output.WriteReportLine("");
  }
}

void WriteLastWeek(ReportOutput& output) {
  // The empty line depends on the copy's result, so a false result adds no stray gap to the page.
  if (CopyLastWeekLines(ReportLines(output))) output.WriteReportLine("");
}

void WriteNextWeek(ReportOutput& output, const StandingsSheet& sheet) {
  if (!sheet.nextWeek) return;
  output.WriteReportLine("");
  output.WriteReportLine("                       Next Week's Schedule");
  output.WriteReportLine("            ***Visitor***                 ***Home***");
  const auto name = [&sheet](int team) {
    // The index needs a team number from 1 to the number of teams. ReadNextWeek ensures this by
    // dropping opponents above that number, so a game added by another route must keep to the same
    // range.
    return LeftAligned(sheet.teams[static_cast<std::size_t>(team - 1)].name, kNameWidth);
  };
  for (const NextGame& game : *sheet.nextWeek) {
    output.WriteReportLine(Blanks(12) + name(game.visitor) + Blanks(10) + name(game.home));
  }
}

// The games of `week` as its schedule entry holds them: nothing when team
// 1 has no opponent. Each game once, at its lower-numbered team; an
// opponent outside the league has no name to print and is passed over.
std::optional<std::vector<NextGame>> ReadNextWeek(ReportProgram& program, int week, int teams) {
  // The week after the last one asked for can lie beyond the schedule, so the range is tested
  // before a record number is worked out from it.
  if (week < 1 || week > ScheduleRecord::kMaxWeeks) return std::nullopt;
  const int record = ScheduleRecord::RecordFor(week);
  ReadRecord(program, record);
  const ConstScheduleRecord schedule(program.teamFile.image, record);
  if (schedule.Opponent(week, 1) == 0) return std::nullopt;
  std::vector<NextGame> games;
  for (int t = 1; t <= teams; ++t) {
    const int opponent = schedule.Opponent(week, t);
    // One test drops three cases: no opponent (0), a team entered against itself, and a game
    // already taken at its lower team. If teams 3 and 7 meet, the game is added at t = 3 and
    // skipped at t = 7.
    if (opponent <= t || opponent > teams) continue;
    games.push_back(schedule.OpponentIsHome(week, t) ? NextGame{t, opponent}
                                                     : NextGame{opponent, t});
  }
  // An empty list differs from nullopt: WriteNextWeek still prints the headings for it, while
  // nullopt prints nothing.
  return games;
}

}  // namespace

// The percentage comes in thousandths and both forms are 7 characters wide, which keeps the
// columns in line: 625 gives "   .625" and 50 gives "   .050". Negative values print as "   .000".
std::string PercentageText(int winPercentage) {
  if (winPercentage >= kPerfect) return "  1.000";
  const int value = std::max(winPercentage, 0);
  std::string digits = std::to_string(value);
  // After the test for 1000 there are at most 3 digits; the min keeps the unsigned subtraction
  // from wrapping round should that ever change.
  return "   ." + std::string(3 - std::min<std::size_t>(digits.size(), 3), '0') + digits;
}

std::string StandingsTeamLine(const StandingsTeam& team, bool divisions) {
  const TeamTotals& t = team.totals;
  std::string line = "   " + LeftAligned(team.name, kNameWidth) + RightAligned(t.wins, 3) +
                     RightAligned(t.losses, 4) + RightAligned(t.ties, 4) +
                     PercentageText(WinPercentage(t)) + RightAligned(t.pointsFor, 7) +
                     RightAligned(t.pointsAgainst, 6);
  // The 14 blanks match the three division columns (6 + 4 + 4), so the high points stay in the
  // same place with or without divisions.
  line += divisions ? RightAligned(t.divisionWins, 6) + RightAligned(t.divisionLosses, 4) +
                          RightAligned(t.divisionTies, 4)
                    : Blanks(14);
  return line + RightAligned(t.highPoints, 4);
}

StandingsSheet ReadStandingsSheet(ReportProgram& program, int asOfWeek) {
  // The sheet refers to the program's settings instead of copying them, so it must not outlive the
  // program state, and loading the settings again would change what it shows.
  StandingsSheet sheet{program.settings, asOfWeek, {}, false, std::nullopt};
  sheet.teams = StandingsTeams(ReadTeamImages(program));
  // Leaves notes false and nextWeek unset, as neither is printed in the playoffs. With 14 regular
  // weeks, week 14 still gets the table and week 15 does not.
  if (sheet.Playoffs()) return sheet;
  sheet.notes = FilePresent(kCommissionerNotesFile);
  // The teams must be in the sheet by now, because their number is the limit for valid opponents.
  sheet.nextWeek = ReadNextWeek(program, asOfWeek + 1, static_cast<int>(sheet.teams.size()));
  return sheet;
}

void WriteStandings(ReportOutput& output, const StandingsSheet& sheet) {
  output.WriteReportLine(
      LeagueTitle(sheet.settings, "  Standings as of Week" + NumberText(sheet.asOfWeek)));
  output.WriteReportLine("");
  if (sheet.Playoffs()) {
    output.WriteReportLine("   Playoffs");
    output.WriteReportLine("");
  } else {
    WriteNotes(output, sheet);
    WriteTable(output, sheet);
  }
  WriteLastWeek(output);
  if (!sheet.Playoffs()) WriteNextWeek(output, sheet);
}

void StandingsReport(ReportProgram& program) {
  UiSession& ui = program.ui;
  ShowReportFrame(program, ReportItem::Standings);
  // The current week is still to be played, so the table stands one week back: current week 5
  // reports week 4, and next week's games are then those of week 5.
  const int asOfWeek = program.settings.currentWeek - 1;
  PrintLabel(ui, 8, 25, "Standings as of week number" + NumberText(asOfWeek));
  PrintLabel(ui, 10, 25, "Edit commissioner notes?");
  const char answer =
      AskLetter(ui, kNotesQuestion, "YN", FilePresent(kCommissionerNotesFile) ? "Y" : "N");
  // A zero answer means no letter was given; the report ends before any output is opened.
  if (answer == 0) {
    ClearWorkArea(ui);
    return;
  }
  if (answer == 'Y') EditCommissionerNotes(ui);
  // The hand-off asks for the bare table: no printer codes, no closing
  // form feed.
  const bool withPrinterControls = !program.PlainOutput();
  std::optional<ReportOutput> output =
      BeginReportOutput(program, ReportItem::Standings, withPrinterControls);
  if (!output) return;
  const StandingsSheet sheet = ReadStandingsSheet(program, asOfWeek);
  WriteReportCopies(
      program, ReportItem::Standings, *output,
      [&sheet](ReportOutput& out) { WriteStandings(out, sheet); }, withPrinterControls);
  ClearWorkArea(ui);
}

}  // namespace qrv
