/*
 * Lets the user pick a team, change its players' statuses and store them in the team file.
 * EditLineups guards the entry, RunLineups goes back and forth between the list and one lineup,
 * and EditStatuses handles the keys. Edits go to a private copy of the team's record, from which
 * the counts and the first problem are worked out again after a change; only SaveLineup writes.
 * RefusedByWeeklyReport settles both the wording under the counts and whether a save needs a
 * confirmation. The screens share one League, whose file image is replaced by each record read.
 */
#include "qrv/lineups.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "league/lineup.h"
#include "league/week_games.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "qrv/league_folder.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr int kHeadRow = 6, kLabelRow = 7, kFirstSlotRow = 8;
constexpr int kSlotsPerColumn = 11;
constexpr int kCountsRow = 20, kProblemRow = 21;
constexpr int kColumnLeft[] = {3, 42};
constexpr int kStatusOffset = 31;  // from a column's left edge
constexpr std::string_view kStatuses = "S 123456789";

constexpr const char* kKeyLine =
    "       F1=Help             F10=Save             Esc=Cancel/Exit              ";

// The open league: its settings, the week's schedule and the team list.
struct League {
  TeamFile file;
  LeagueSettings settings;
  TeamImage schedule{};
  std::vector<std::string> teamLabels;
};

// What is being set: a copy of the team's record.
struct Lineup {
  int team = 0;
  TeamImage image{};
  int players = 0;  // the slots from slot 1 up to the first empty one
  bool changed = false;
  // A view over the image, not a copy of it: a Set made through it changes the lineup itself.
  TeamRecord Record() { return TeamRecord(image); }
};

// Slots count from 1: slot 11 is on row 18, the last of the left column, and slot 12 is back on
// row 8 in the right one.
int SlotRow(int k) { return kFirstSlotRow + (k - 1) % kSlotsPerColumn; }
// There are only two columns, so k must not go beyond 22.
int SlotLeft(int k) { return kColumnLeft[(k - 1) / kSlotsPerColumn]; }

FieldSpec StatusField(int k) {
  return {SlotRow(k),
          SlotLeft(k) + kStatusOffset,
          1,
          "XYNN",
          "S = starter, 1-9 = reserve in that order, blank = not active",
          "STATUS",
          true};
}

void ShowCounts(UiSession& ui, League& league, Lineup& lineup) {
  BlankCells(ui, kCountsRow, 2, 78);
  int column = 3;
  for (const LineupTally& t : LineupTallies(league.settings, lineup.Record())) {
    // A star beside a count that differs, for the monochrome display.
    const std::string text = std::string(t.label) + " " + std::to_string(t.have) + "/" +
                             std::to_string(t.need) + (t.have != t.need ? "*" : " ");
    ui.Screen().Write(
        kCountsRow, column, text,
        Palette::OnBlack(t.have != t.need ? ui.palette.errorColor : ui.palette.labelColor));
    // The star's place is filled by a blank when the counts agree, so entries do not shift as they
    // change. A two-letter label with 1/2 and its star takes 7 cells, and the next entry starts 8
    // further on, at column 11 after column 3.
    column += static_cast<int>(text.size()) + 1;
  }
  BlankCells(ui, kProblemRow, 2, 78);
  if (!league.settings.LineupRulesInForce()) {
    PrintLabel(ui, kProblemRow, 3, "The league sets no lineup counts: every lineup passes.");
    return;
  }
  // LineupProblem gets a copy, so the league's settings stay as they were read.
  LeagueSettings settings = league.settings;
  const std::optional<std::string> problem = LineupProblem(settings, lineup.Record());
  if (!problem) {
    PrintLabel(ui, kProblemRow, 3, "Lineup is legal.");
    return;
  }
  // A problem is known and the rules are in force at this point, so an empty answer can only mean
  // that the team has no game this week. The problem is still shown then, with a remark that the
  // report will not check it.
  const bool plays =
      RefusedByWeeklyReport(league.settings, league.schedule, league.settings.currentWeek,
                            lineup.team, lineup.Record())
          .has_value();
  ui.Screen().Write(kProblemRow, 3, *problem + (plays ? "" : "  (no game this week: not checked)"),
                    Palette::OnBlack(ui.palette.errorColor));
}

void DrawLineupScreen(UiSession& ui, League& league, Lineup& lineup) {
  DrawScreenFrame(ui);
  WriteTitle(ui, "Lineups");
  WriteKeyLine(ui, kKeyLine);
  const std::string& label = league.teamLabels[static_cast<std::size_t>(lineup.team - 1)];
  PrintLabel(ui, kHeadRow, 3, "Team:");
  ShowValue(ui, kHeadRow, 9, label);
  PrintLabel(ui, kHeadRow, 60, "Week:");
  ShowValue(ui, kHeadRow, 66, std::to_string(league.settings.currentWeek));
  for (const int left : kColumnLeft)
    PrintLabel(ui, kLabelRow, left, "No Player               P NFL  S");
  for (int k = 1; k <= lineup.players; ++k) {
    const PlayerSlot slot = lineup.Record().Slot(k);
    Print(ui, SlotRow(k), SlotLeft(k),
          TwoDigits(k) + " " + slot.slotName() + " " + slot.slotPosition() + " " +
              slot.slotNflTeam());
    ShowValue(ui, SlotRow(k), SlotLeft(k) + kStatusOffset, std::string(1, slot.slotStatus()));
  }
  ShowCounts(ui, league, lineup);
}

// Only the statuses: the rest of the record is saved as the file holds it.
void CopyStatuses(const TeamRecord& lineup, const TeamRecord& record) {
  for (int k = 1; k <= TeamRecord::kSlotCount; ++k)
    record.Slot(k).Set(PlayerSlot::kSlotStatus, lineup.Slot(k).slotStatus());
}

bool ConfirmLeave(UiSession& ui) {
  const char answer = AskLetter(
      ui, {kMessageRow, 46, 1, "AYNY", "Warning - any changes will not be saved! Ok?", "SAVE"},
      "YN");
  // Only N keeps the user in the lineup. SaveLineup's question works the other way round: there
  // only Y goes on.
  return answer != 'N';
}

// F10: what the Weekly Detail report would refuse is saved only when the
// commissioner says so. True when the lineup was saved.
bool SaveLineup(UiSession& ui, League& league, Lineup& lineup) {
  if (const auto refused =
          RefusedByWeeklyReport(league.settings, league.schedule, league.settings.currentWeek,
                                lineup.team, lineup.Record())) {
    const std::string question = *refused + " - save anyway?";
    const char answer = AskLetter(
        ui,
        {kMessageRow, static_cast<int>(question.size()) + 2, 1, "AYNY", question, "SAVE ANYWAY"},
        "YN");
    if (answer != 'Y') return false;
  }
  try {
    // The record is read again right before the write, so fields other than the statuses keep what
    // the file holds now, not what it held when the lineup was opened. The read has to come before
    // CopyStatuses, as it replaces the image the statuses are copied into.
    ReadTeamRecord(league.file, lineup.team);
    CopyStatuses(lineup.Record(), league.file.Team());
    WriteTeamRecord(league.file, lineup.team);
  } catch (const RunError& e) {
    ShowError(ui, "QRVTEAM.DAT could not be written (Basic error " + std::to_string(e.number()) +
                      "): lineup not saved");
    // The false keeps EditStatuses running with the edits intact, so the user can try F10 again.
    return false;
  }
  ShowInfo(ui, "Lineup has been saved");
  return true;
}

// The status fields, until the lineup is saved or left.
void EditStatuses(UiSession& ui, League& league, Lineup& lineup) {
  DrawLineupScreen(ui, league, lineup);
  // A blank is a status too (not active): Enter or F10 over such a player
  // goes on.
  const FieldCheck check = [](std::string& typed) {
    return typed.size() == 1 && kStatuses.find(typed[0]) != std::string_view::npos
               ? Verdict::Accept()
               : Verdict::Invalid();
  };
  // k is the slot being asked, from 1 to lineup.players. The page keys move it by a column's 11
  // slots, cut to the last player: with 15 players, slot 3 goes to 14 and back to 3, while slot 8
  // would reach 19 and goes to 15.
  for (int k = 1;;) {
    std::string value(1, lineup.Record().Slot(k).slotStatus());
    const int key = AskField(ui, StatusField(k), value, check);
    // Confirming a status that is already there does not count as a change, so Esc then leaves
    // without a question. Once set, the flag stays set, even if the old status is typed back.
    if (AcceptsValue(key) && value[0] != lineup.Record().Slot(k).slotStatus()) {
      lineup.Record().Slot(k).Set(PlayerSlot::kSlotStatus, value[0]);
      lineup.changed = true;
      ShowCounts(ui, league, lineup);
    }
    if (key == exit_key::kEnter || key == exit_key::kDown) {
      // With 15 players, 15 % 15 + 1 is 1, so the last slot leads to the first. The roster must
      // not be empty here, or this would divide by zero; RunLineups turns such a team away.
      k = k % lineup.players + 1;
    } else if (key == exit_key::kUp) {
      k = k == 1 ? lineup.players : k - 1;
    } else if (key == exit_key::kPgDn || key == exit_key::kPgUp) {
      // The other column.
      k = k > kSlotsPerColumn ? k - kSlotsPerColumn : std::min(k + kSlotsPerColumn, lineup.players);
    } else if (key == exit_key::kF10) {
      if (SaveLineup(ui, league, lineup)) return;
    } else if (key == exit_key::kEsc) {
      if (!lineup.changed || ConfirmLeave(ui)) return;
    }
  }
}

// Rosters are expected to fill the slots from 1 without a gap: a player behind an empty slot would
// get no field on the screen.
int RosterLength(const TeamRecord& record) {
  int players = 0;
  while (players < TeamRecord::kSlotCount && !record.Slot(players + 1).empty()) ++players;
  return players;
}

League OpenLeague() {
  League league;
  league.file = OpenTeamFile();
  ReadTeamRecord(league.file, kOptionsRecord);
  league.settings = ReadLeagueSettings(league.file.Options());
  const int week = league.settings.currentWeek;
  // With a current week outside the schedule no record is read, and the schedule stays the
  // value-initialized image it began as.
  if (week >= 1 && week <= ScheduleRecord::kMaxWeeks) {
    ReadTeamRecord(league.file, ScheduleRecord::RecordFor(week));
    // Copied out at once, because the team reads below reuse the same image.
    league.schedule = league.file.image;
  }
  for (int t = 1; t <= league.settings.numberOfTeams; ++t) {
    ReadTeamRecord(league.file, t);
    league.teamLabels.push_back(TwoDigits(t) + " - " + league.file.Team().teamName());
  }
  return league;
}

void RunLineups(UiSession& ui) {
  League league = OpenLeague();
  if (league.settings.numberOfTeams < 1 || league.settings.numberOfTeams > kMaxTeams) {
    ShowError(ui, kNoLeagueHere);
    return;
  }
  for (int selection = 1;;) {
    DrawScreenFrame(ui);
    WriteTitle(ui, "Lineups");
    WriteKeyLine(ui, kKeyLine);
    const PickListResult choice =
        ShowPickList(ui, PickMode::TeamList, league.teamLabels, selection);
    if (choice.Cancelled()) return;
    Lineup lineup;
    // selection outlives the lineup, so the list comes back with this team chosen.
    lineup.team = selection = choice.selection;
    // Reading the team anew at each choice drops edits that were left with Esc and starts from
    // what the file holds.
    ReadTeamRecord(league.file, lineup.team);
    lineup.image = league.file.image;
    lineup.players = RosterLength(lineup.Record());
    if (lineup.players == 0) {
      ShowError(ui, "This team has no players yet - Team Maintenance first");
      continue;
    }
    EditStatuses(ui, league, lineup);
  }
}

}  // namespace

// LineupProblem alone does not tell whether the report would stop, so two tests come first. An
// illegal lineup of a team without a game gives nothing here, and SaveLineup stores it without
// asking.
std::optional<std::string> RefusedByWeeklyReport(const LeagueSettings& settings,
                                                 const TeamImage& schedule, int week, int team,
                                                 const TeamRecord& lineup) {
  // The report checks the teams that play, a bye counted as a game.
  if (!settings.LineupRulesInForce() || !WeekGamesOf(settings, schedule, week).Plays(team)) {
    return std::nullopt;
  }
  LeagueSettings rules = settings;
  const std::optional<std::string> problem = LineupProblem(rules, lineup);
  if (!problem) return std::nullopt;
  return *problem + "  Team" + NumberText(team);
}

void EditLineups(UiSession& ui) {
  const std::string screenName = ui.screenName;
  ui.screenName = "LINEUPS";
  if (!FilePresent(kTeamFileName)) {
    ShowError(ui, kNoLeagueHere);
  } else {
    // SaveLineup handles its own file errors and lets the editing go on; a RunError that gets as
    // far as this ends the screen.
    try {
      RunLineups(ui);
    } catch (const RunError& e) {
      ShowError(ui, "QRVTEAM.DAT could not be read - Basic error " + std::to_string(e.number()));
    }
  }
  // Reached after a caught RunError too, so the caller finds its own screen name again.
  ui.screenName = screenName;
}

}  // namespace qrv
