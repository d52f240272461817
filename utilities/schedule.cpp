/*
 * Edits the season schedule on a grid in memory and writes it back as two records. The editor
 * reads both records into the grid, keeps a copy as opened, and then asks one field after another:
 * an opponent, then the home marker. Each entry is mirrored to the opposing team, so a game is
 * typed once. Saving first checks the regular weeks for duplicate or missing teams, and Esc
 * compares the grid with the copy to decide whether to warn. The grid functions outside the editor
 * class do no screen or file work.
 */
#include "utilities/schedule.h"

#include <algorithm>

#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

constexpr char kNoOpponent[] = "  ";

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Puts a 3-character entry (opponent, marker) into the grid; a short one
// counts as blank where it is missing.
void PutEntry(ScheduleGrid& grid, int week, int team, std::string entry) {
  // Resizing first makes both the substr and entry[2] valid for an entry of any length.
  entry.resize(3, ' ');
  grid.Opponent(week, team) = entry.substr(0, 2);
  grid.Marker(week, team) = entry[2];
}

}  // namespace

// Without this the markers would hold indeterminate characters and the opponents empty strings,
// where the comparison and the record images count on blanks of fixed width.
ScheduleGrid::ScheduleGrid() { ClearAll(); }

void ScheduleGrid::ClearWeek(int week) {
  opponent[week - 1].fill(kNoOpponent);
  marker[week - 1].fill(' ');
}

void ScheduleGrid::ClearAll() {
  for (int w = 1; w <= kScheduleWeeks; ++w) ClearWeek(w);
}

ScheduleGrid ReadScheduleGrid(const TeamImage& weeks1to10, const TeamImage& weeks11to20) {
  const ConstScheduleRecord records[2] = {
      ConstScheduleRecord(weeks1to10, kFirstScheduleRecord),
      ConstScheduleRecord(weeks11to20, kFirstScheduleRecord + 1)};
  ScheduleGrid grid;
  for (int w = 1; w <= kScheduleWeeks; ++w) {
    // Weeks 1 to 10 give index 0 and weeks 11 to 20 index 1. The record is still asked with the
    // week of the season, not with its place in the record.
    const ConstScheduleRecord& record = records[(w - 1) / ConstScheduleRecord::kWeeksPerRecord];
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
  // These are views onto the two images, so SetEntry below writes straight into the pair that is
  // returned.
  const ScheduleRecord records[2] = {ScheduleRecord(images.first, kFirstScheduleRecord),
                                     ScheduleRecord(images.second, kFirstScheduleRecord + 1)};
  for (int w = 1; w <= kScheduleWeeks; ++w) {
    const ScheduleRecord& record = records[(w - 1) / ScheduleRecord::kWeeksPerRecord];
    for (int t = 1; t <= kScheduleTeams; ++t) {
      // Opponent and marker are joined to three characters: team 12 with a marker becomes "12*",
      // team 7 without one " 7 ".
      record.SetEntry(w, t, grid.Opponent(w, t) + grid.Marker(w, t));
    }
  }
  return images;
}

// Leading blanks are skipped, but a blank after a digit is refused: " 7" and "07" give 7, while "7
// " and " B" give 0. With 12 teams, "13" gives 0 as well.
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

// A bye is not blank, so a single " B" already makes the week count as scheduled.
bool WeekIsUnscheduled(const ScheduleGrid& grid, int week, int teams) {
  for (int t = 1; t <= teams; ++t) {
    if (!IsBlank(grid.Opponent(week, t))) return false;
  }
  return true;
}

// Entries that name no team are counted in seen[0], which is not tested. They still fail the week:
// there are as many entries as teams, so one wasted entry leaves some team unnamed. With 4 teams,
// the opponents 2, 1, 4, 4 leave team 3 at 0 and team 4 at 2.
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

// Former partners keep their entries. If teams 1 and 2 were paired and team 1 now enters 3, both 2
// and 3 name team 1, and in a regular week the check on saving reports it until team 2 is entered
// anew.
void EnterReciprocalOpponent(ScheduleGrid& grid, int week, int team, int teams) {
  const int other = OpponentNumber(grid.Opponent(week, team), teams);
  if (other == 0 || other == team) return;
  grid.Opponent(week, other) = OpponentEntry(team);
}

void EnterReciprocalMarker(ScheduleGrid& grid, int week, int team, int teams) {
  const int other = OpponentNumber(grid.Opponent(week, team), teams);
  if (other == 0 || other == team) return;
  // The opposite is written in both directions, so a blank marker for one team puts the asterisk
  // on the other.
  grid.Marker(week, other) = grid.Marker(week, team) == '*' ? ' ' : '*';
}

// Clearing first matters for a template shorter than the season: with 14 lines, weeks 15 to 20 end
// up blank instead of keeping old games. The entries are taken as the template gives them, with no
// mirroring.
void FillFromTemplate(ScheduleGrid& grid, const ScheduleTemplate& source, int teams) {
  grid.ClearAll();
  const int weeks = std::min(static_cast<int>(source.weeks.size()), kScheduleWeeks);
  for (int w = 1; w <= weeks; ++w) {
    for (int t = 1; t <= std::min(teams, kScheduleTeams); ++t) {
      PutEntry(grid, w, t, source.Entry(w, t));
    }
  }
}

namespace {

// Where the screen goes after a field.
enum class Next { Edit, Leave };

// The cursor is week_, team_ and onMarker_ together: the field methods move it through GoTo or by
// setting onMarker_, and Run asks whichever field it then names. A method returns Next::Leave to
// end the editing.
class ScheduleEditor {
 public:
  // Clamping to the grid's size keeps the loops and the cursor within its arrays, whatever numbers
  // the league state holds.
  explicit ScheduleEditor(UtilityProgram& program)
      : program_(program),
        teams_(std::clamp(program.league.teams, 0, kScheduleTeams)),
        regularWeeks_(std::clamp(program.league.weeks, 0, kScheduleWeeks)) {}

  void Run();

 private:
  // Both pages share screen rows 10 to 19: week 1 and week 11 are on row 10, week 10 and week 20
  // on row 19.
  static int Row(int week) { return week <= 10 ? week + 9 : week - 1; }
  // Each team takes four columns: team 1 has its opponent at 13 and its marker at 15, team 16 at
  // 73 and 75.
  static int OpponentColumn(int team) { return 4 * team + 9; }
  static int MarkerColumn(int team) { return 4 * team + 11; }
  static int FirstWeekOfPage(int week) { return week <= 10 ? 1 : 11; }
  bool Regular(int week) const { return week <= regularWeeks_; }

  void ShowCell(int week, int team);
  void ShowPage(int firstWeek);
  void GoTo(int week, int team, bool marker);
  void NextTeam();

  Next OpponentField();
  Next MarkerField();
  // The keys both fields share (pages, F2, F3, F4, Esc); false for others.
  bool CommonKey(int key, Next& next);
  Next Save();
  Next Escape();
  Next ClearAll();
  void LoadTemplate();

  UtilityProgram& program_;
  const int teams_;
  const int regularWeeks_;
  ScheduleGrid grid_;
  // The grid as it was read. Escape compares against it, so undoing a change by hand also avoids
  // the warning.
  ScheduleGrid opened_;
  int week_ = 1;
  int team_ = 1;
  bool onMarker_ = false;
};

void ScheduleEditor::ShowCell(int week, int team) {
  ShowValue(program_.ui, Row(week), OpponentColumn(team), grid_.Opponent(week, team));
  ShowValue(program_.ui, Row(week), MarkerColumn(team), std::string(1, grid_.Marker(week, team)));
}

// An asterisk in column 7 marks a week after the regular season, where blank entries are allowed
// and the check on saving does not look.
void ScheduleEditor::ShowPage(int firstWeek) {
  for (int w = firstWeek; w < firstWeek + 10; ++w) {
    PrintLabel(program_.ui, Row(w), 7, Regular(w) ? " " : "*");
    PrintLabel(program_.ui, Row(w), 8, RightAligned(w, 2));
    for (int t = 1; t <= teams_; ++t) ShowCell(w, t);
  }
}

void ScheduleEditor::GoTo(int week, int team, bool marker) {
  week_ = week;
  team_ = team;
  onMarker_ = marker;
}

// Goes along the week's teams, then to the next week, and from the last week of a page back to its
// first: week 10 leads to 1 and week 20 to 11. The page on screen therefore stays the right one.
void ScheduleEditor::NextTeam() {
  if (team_ < teams_) {
    GoTo(week_, team_ + 1, false);
  } else if (week_ == 10 || week_ == 20) {
    GoTo(week_ - 9, 1, false);
  } else {
    GoTo(week_ + 1, 1, false);
  }
}

void ScheduleEditor::Run() {
  UiSession& ui = program_.ui;
  ShowUtilityForm(program_, UtilityForm::ScheduleMaintenance);
  ui.screenName = "SCHEDULE";
  ui.helpKey = "SCHEDULE";

  ReadRecord(program_, kFirstScheduleRecord);
  // This has to be a copy, because the next read puts its record into the same program_.record.
  const TeamImage first = program_.record;
  ReadRecord(program_, kFirstScheduleRecord + 1);
  grid_ = ReadScheduleGrid(first, program_.record);
  opened_ = grid_;
  ShowPage(1);

  for (Next next = Next::Edit; next == Next::Edit;) {
    next = onMarker_ ? MarkerField() : OpponentField();
  }
  ClearWorkArea(ui);
}

// The refusals of an opponent entry; empty when it may be stored.
std::string OpponentRefusal(std::string_view entry, int team, int teams) {
  // Blanks and byes come out as 0 too, so the caller must deal with those it accepts before asking
  // here.
  const int number = OpponentNumber(entry, teams);
  if (number == 0) return "Requested team number is not valid!";
  if (number == team) return "What!  You want this team to play itself?";
  return {};
}

// Asks one opponent entry. A key that does not accept the value moves the cursor and leaves the
// grid's entry alone; an accepted one is checked, stored, mirrored and followed by the marker
// field or the next team.
Next ScheduleEditor::OpponentField() {
  const bool regular = Regular(week_);
  const FieldSpec spec{Row(week_),
                       OpponentColumn(team_),
                       2,
                       regular ? "9YYN" : "XYYN",
                       regular ? "Enter opposing team number.  Leave blank for team window."
                               : "Opposing team #, blank for non-playoff team, [B] for a bye.",
                       "SCHEDULE"};
  std::string entry = grid_.Opponent(week_, team_);
  const int key = AskField(program_.ui, spec, entry);
  if (!AcceptsValue(key)) {
    Next next = Next::Edit;
    if (CommonKey(key, next)) return next;
    if (key == exit_key::kUp) {
      // Up goes back to the marker of the team before, the reverse of the order of entry. From
      // team 1 it goes to team 1 of the week above, but not off the page.
      if (team_ > 1) {
        GoTo(week_, team_ - 1, true);
      } else if (week_ != 1 && week_ != 11) {
        GoTo(week_ - 1, 1, false);
      }
    } else if (key == exit_key::kDown && week_ != 10 && week_ != 20) {
      GoTo(week_ + 1, team_, false);
    }
    return Next::Edit;
  }

  const bool blank = entry == "  ";
  // A bye, or a blank after the regular season, names no team, so it skips the window, the checks
  // and the mirroring and is stored as typed.
  if (entry != " B" && !(blank && !regular)) {
    if (blank) {
      // F10 on a blank field means save, not a request for the team window, so the blank is stored
      // and the save follows at once.
      if (key == exit_key::kF10) {
        grid_.Opponent(week_, team_) = entry;
        return Save();
      }
      const PickChoice choice = PickTeam(program_);
      if (choice.Cancelled()) return Escape();
      entry = OpponentEntry(choice.selection);
      ShowValue(program_.ui, spec.row, spec.column, entry);
    }
    const std::string refusal = OpponentRefusal(entry, team_, teams_);
    if (!refusal.empty()) {
      ShowError(program_.ui, refusal);
      // The grid still has the old entry, so drawing the cell again takes the refused text off the
      // screen.
      ShowCell(week_, team_);
      return Next::Edit;
    }
    // Turns the entry into its standard form, for example "07" into " 7", so that equal opponents
    // compare equal in the grid.
    entry = OpponentEntry(OpponentNumber(entry, teams_));
    grid_.Opponent(week_, team_) = entry;
    EnterReciprocalOpponent(grid_, week_, team_, teams_);
    ShowCell(week_, OpponentNumber(entry, teams_));
  }
  grid_.Opponent(week_, team_) = entry;
  ShowCell(week_, team_);
  if (key == exit_key::kF10) return Save();
  // Without an opposing team there is no home side to mark, so the marker field is passed over.
  if (entry == "  " || entry == " B") {
    NextTeam();
  } else {
    onMarker_ = true;
  }
  return Next::Edit;
}

Next ScheduleEditor::MarkerField() {
  const FieldSpec spec{
      Row(week_), MarkerColumn(team_), 1, "XYYN", "Enter an asterisk [*] to indicate home team.",
      "SCHEDULE"};
  std::string marker(1, grid_.Marker(week_, team_));
  const int key = AskField(program_.ui, spec, marker, [](std::string& typed) {
    return typed == " " || typed == "*"
               ? Verdict::Accept()
               : Verdict::Error("Enter [*] to indicate home team, else leave blank!");
  });
  if (!AcceptsValue(key)) {
    Next next = Next::Edit;
    if (CommonKey(key, next)) return next;
    if (key == exit_key::kUp) {
      onMarker_ = false;
    } else if (key == exit_key::kDown && week_ != 10 && week_ != 20) {
      GoTo(week_ + 1, team_, true);
    }
    return Next::Edit;
  }
  // The check above accepts exactly one character, a blank or an asterisk, so marker[0] is the
  // whole value.
  grid_.Marker(week_, team_) = marker[0];
  EnterReciprocalMarker(grid_, week_, team_, teams_);
  const int other = OpponentNumber(grid_.Opponent(week_, team_), teams_);
  // Down can bring the cursor to the marker of a bye or blank entry, and then there is no second
  // cell to redraw.
  if (other != 0) ShowCell(week_, other);
  if (key == exit_key::kF10) return Save();
  NextTeam();
  return Next::Edit;
}

// Returns true when the key was dealt with, even if nothing moved, such as PgUp on the first page.
// `next` is changed by F2 and Esc alone; otherwise it keeps the caller's Edit.
bool ScheduleEditor::CommonKey(int key, Next& next) {
  switch (key) {
    case exit_key::kPgUp:
      if (week_ > 10) {
        ShowPage(1);
        GoTo(1, 1, false);
      }
      return true;
    case exit_key::kPgDn:
      if (week_ <= 10) {
        ShowPage(11);
        GoTo(11, 1, false);
      }
      return true;
    case exit_key::FunctionKey(2):
      next = ClearAll();
      return true;
    case exit_key::FunctionKey(3):
      grid_.ClearWeek(week_);
      for (int t = 1; t <= teams_; ++t) ShowCell(week_, t);
      GoTo(week_, 1, false);
      return true;
    case exit_key::FunctionKey(4):
      LoadTemplate();
      return true;
    case exit_key::kEsc:
      next = Escape();
      return true;
    default:
      return false;
  }
}

Next ScheduleEditor::ClearAll() {
  ErrorTone(program_.ui);
  const char answer = AskLetter(
      program_.ui,
      {25, 54, 1, "AYYY", "Warning - entire schedule will be erased.  Continue?", "SCHEDULE"},
      "YN");
  // An answer of 0 is neither letter and is treated as Esc for the whole screen, so it can end the
  // editing.
  if (answer == 0) return Escape();
  if (answer == 'Y') {
    // This empties the grid in memory; the records keep their schedule until Save, and Escape can
    // still discard the clearing.
    grid_.ClearAll();
    ShowPage(1);
    GoTo(1, 1, false);
  }
  return Next::Edit;
}

// Looks for a template by number of teams, use of divisions and number of divisions. When none is
// found the grid is left as it was, though the cursor still returns to week 1.
void ScheduleEditor::LoadTemplate() {
  const LeagueState& league = program_.league;
  const TemplateSearch search =
      FindScheduleTemplate(teams_, league.divisionsUsed == "Y",
                           static_cast<int>(ReadWholeNumber(league.numberOfDivisions)));
  switch (search.outcome) {
    case TemplateSearch::Outcome::kFileMissing:
      ShowError(program_.ui, "Schedule file not found!");
      break;
    case TemplateSearch::Outcome::kNoMatch:
      ShowError(program_.ui, "Schedule for number of teams not found!");
      break;
    case TemplateSearch::Outcome::kFound:
      FillFromTemplate(grid_, search.found, teams_);
      break;
  }
  ShowPage(1);
  GoTo(1, 1, false);
}

// A week that fails the check keeps the user in the editor with its page on screen: a fault in
// week 13 shows weeks 11 to 20 with the cursor on week 11.
Next ScheduleEditor::Save() {
  const int week = FirstIncompleteWeek(grid_, teams_, regularWeeks_);
  if (week != 0) {
    ShowError(program_.ui,
              "Week" + NumberText(week) + " has duplicate or" + std::string(" missing teams."));
    ShowPage(FirstWeekOfPage(week));
    GoTo(FirstWeekOfPage(week), 1, false);
    return Next::Edit;
  }
  const auto [first, second] = ScheduleImages(grid_);
  TeamFileSave save(program_.teamFile);  // weeks 1-10 and 11-20 land together
  program_.record = first;
  WriteRecord(program_, kFirstScheduleRecord);
  program_.record = second;
  WriteRecord(program_, kFirstScheduleRecord + 1);
  save.Commit();
  ShowInfo(program_.ui, "Schedule has been updated");
  return Next::Leave;
}

Next ScheduleEditor::Escape() {
  if (grid_ == opened_) return Next::Leave;
  ErrorTone(program_.ui);
  const char answer = AskLetter(
      program_.ui,
      {25, 55, 1, "AYYY", "Warning - changes to schedule will be discarded.  Ok?", "COFIRM ESCAPE"},
      "YN");
  // N alone goes back to editing; Y and an unanswered question both leave without saving.
  return answer == 'N' ? Next::Edit : Next::Leave;
}

}  // namespace

void EditSchedule(UtilityProgram& program) {
  // With no teams there is no column for the cursor to stand on, so the editor is not opened.
  if (program.league.teams < 1) return;
  ScheduleEditor(program).Run();
}

}  // namespace qrv
