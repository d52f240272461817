/*
 * Lets the user edit the league's options on a working copy and writes them only on F10; Esc drops
 * the copy. The table from OptionTexts drives the screen: its order is the order Enter follows,
 * and the same rows say which bytes of the options record PutLeagueOptions fills. Run asks one
 * field at a time, AfterAccept applies what a new value means for other fields, and Next or
 * Previous picks the field that follows. Save writes the options record, gives the teams their
 * division digits again when the team count or the divisions changed, and commits it all together.
 */
#include "utilities/league_options.h"

#include <algorithm>

#include "data/league_step.h"
#include "data/week_file.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/options_fields.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

// Teams are grouped by number in runs of equal size. With 12 teams in three divisions, team 5
// gives (5 - 1) / 4 = 1, so '2'; in two divisions it gives 4 / 6 = 0, so '1'.
char DivisionDigit(int teams, std::string_view numberOfDivisions, int team) {
  int groupSize = 0;
  switch (teams) {
    case 8:
    case 16:
      groupSize = 4;
      break;
    case 10:
      groupSize = 5;
      break;
    case 12:
      // Any text but "3", blank included, means two divisions of six.
      groupSize = numberOfDivisions == "3" ? 4 : 6;
      break;
    case 14:
      groupSize = 7;
      break;
    default:
      return '0';
  }
  if (team < 1 || team > teams) return '0';
  return static_cast<char>('1' + (team - 1) / groupSize);
}

void PutLeagueOptions(const LeagueState& league, std::string_view setupStamp,
                      std::span<char> image) {
  // The rows' access functions take a changeable LeagueTexts, so they are given a copy of the
  // const league.
  LeagueTexts copy = league;
  for (const OptionText& option : OptionTexts()) {
    if (!option.savedByLeagueOptions) continue;
    for (int i = 0; i < option.count; ++i) Set(image, option.field(i), option.access(copy, i));
  }
  // The stamp has no row in the table, so it is put in separately.
  Set(image, OptionsRecord::kSetupStamp, setupStamp);
}

namespace {

// A field of the screen: a row of OptionTexts and, in a run, the index.
struct Place {
  int option = 0;
  int index = 0;
};

const OptionText& OptionAt(Place p) { return OptionTexts()[static_cast<std::size_t>(p.option)]; }

// Finds the first row with the role. A role that no row has gives row 0, the league name.
Place PlaceOf(OptionRole role) {
  const std::span<const OptionText> options = OptionTexts();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].role == role) return {static_cast<int>(i)};
  }
  return {};
}

// The screen's rows come first in OptionTexts, the others after them.
int ScreenOptions() {
  const std::span<const OptionText> options = OptionTexts();
  int n = 0;
  // A row without a screen place ends the count, so one put among the screen's rows would cut off
  // the rows after it.
  while (n < static_cast<int>(options.size()) && options[static_cast<std::size_t>(n)].place.row)
    ++n;
  return n;
}

// The name of choice "1" to "3" of a list, or nothing for another value.
std::string_view ChoiceName(const char* const* names, const std::string& choice) {
  // Tested before the subtraction below, so a blank or stray value never indexes outside the three
  // names.
  if (choice.size() != 1 || choice[0] < '1' || choice[0] > '3') return {};
  return names[choice[0] - '1'];
}

class LeagueOptionsScreen {
 public:
  explicit LeagueOptionsScreen(UtilityProgram& program) : program_(program) {}

  void Run();

 private:
  static FieldSpec Field(Place p);
  std::string& Value(Place p) { return OptionAt(p).access(work_, p.index); }
  bool Is(Place p, OptionRole role) const { return OptionAt(p).role == role; }
  void Show(Place p);
  void ShowChoiceName(Place p);
  void AfterAccept(Place p, const std::string& before);
  int RunLength(Place p) const;
  Place Next(Place p) const;
  Place Previous(Place p) const;
  // The clamp keeps the run of division names within the four that exist, whatever the text holds.
  int Divisions() const {
    return std::clamp(static_cast<int>(ReadWholeNumber(work_.numberOfDivisions)), 0, 4);
  }
  int Teams() const { return static_cast<int>(ReadWholeNumber(work_.numberOfTeams)); }
  void ShowAll();
  void ClearDivisionName(int d);
  void AfterDivisionsUsed(const std::string& before);
  bool ScoringChangeAgreed();
  void Save();

  UtilityProgram& program_;
  LeagueState work_;
  // The options record as read on entry; Save starts from it so that bytes no field covers keep
  // their contents.
  TeamImage opened_{};
  std::string openingScoring_;
  // Set when the team count or the divisions change, and not taken back when the old value is
  // typed again.
  bool structureChanged_ = false;
};

// A run stands in one column, one row per index: the division names start at row 8, so index 3 is
// on row 11.
FieldSpec LeagueOptionsScreen::Field(Place p) {
  FieldSpec field = OptionAt(p).place;
  field.row += p.index;
  return field;
}

void LeagueOptionsScreen::Show(Place p) {
  const FieldSpec field = Field(p);
  ShowValue(program_.ui, field.row, field.column, Value(p));
  ShowChoiceName(p);
}

void LeagueOptionsScreen::ShowChoiceName(Place p) {
  const char* const* names = OptionAt(p).choiceNames;
  if (!names) return;
  const FieldSpec field = Field(p);
  ShowValue(program_.ui, field.row, field.column + 2, ChoiceName(names, Value(p)));
}

// `d` counts from 1. The text and its cells are cleared together, so the screen agrees with what a
// save writes.
void LeagueOptionsScreen::ClearDivisionName(int d) {
  work_.divisionNames[d - 1] = std::string(OptionsRecord::kDivisionNameWidth, ' ');
  const FieldSpec field = Field({PlaceOf(OptionRole::DivisionNames).option, d - 1});
  BlankCells(program_.ui, field.row, field.column, field.width);
}

// Brings the number of divisions in line with the team count: 16 teams get four, 8, 10 and 14 get
// two, and 12 keep three if that was chosen. With divisions off, the number and the names stay as
// they were.
void LeagueOptionsScreen::AfterDivisionsUsed(const std::string& before) {
  if (work_.divisionsUsed != before) structureChanged_ = true;
  if (work_.divisionsUsed != "Y") return;
  switch (Teams()) {
    case 12:
      if (work_.numberOfDivisions == "3") {
        ClearDivisionName(4);
        break;
      }
      // Twelve teams with anything but "3" are set to two divisions like the sizes below.
      [[fallthrough]];
    case 8:
    case 10:
    case 14:
      SetChoice(work_.numberOfDivisions, '2');
      ClearDivisionName(3);
      ClearDivisionName(4);
      break;
    case 16:
      SetChoice(work_.numberOfDivisions, '4');
      break;
    default:
      break;
  }
  Show(PlaceOf(OptionRole::DivisionCount));
}

void LeagueOptionsScreen::AfterAccept(Place p, const std::string& before) {
  const std::string& now = Value(p);
  switch (OptionAt(p).role) {
    case OptionRole::Teams:
      // A count of 0 before means the teams are being set up for the first time, which needs no
      // warning.
      if (ReadWholeNumber(before) != 0 && now != before) {
        ShowError(program_.ui, "Warning - don't forget to adjust schedule!");
      }
      if (now != before) {
        structureChanged_ = true;
        // Next skips the division question below 8 teams, so its answer is set here.
        if (Teams() < 8) {
          SetChoice(work_.divisionsUsed, 'N');
          Show(PlaceOf(OptionRole::DivisionsUsed));
        }
      }
      break;
    case OptionRole::DivisionsUsed:
      AfterDivisionsUsed(before);
      break;
    case OptionRole::DivisionCount:
      if (now != before) {
        structureChanged_ = true;
        if (now == "2") {
          ClearDivisionName(3);
          ClearDivisionName(4);
        }
      }
      break;
    default:
      ShowChoiceName(p);
      break;
  }
}

// How far a run goes on the way through: only the names of the divisions
// the league has.
int LeagueOptionsScreen::RunLength(Place p) const {
  return Is(p, OptionRole::DivisionNames) ? Divisions() : OptionAt(p).count;
}

// Division fields that do not apply are skipped. The number is asked only for 12 teams, the one
// size that has a choice.
Place LeagueOptionsScreen::Next(Place p) const {
  const Place scoring = PlaceOf(OptionRole::Scoring);
  switch (OptionAt(p).role) {
    case OptionRole::Teams:
      return Teams() >= 8 ? PlaceOf(OptionRole::DivisionsUsed) : scoring;
    case OptionRole::DivisionsUsed:
      if (work_.divisionsUsed != "Y") return scoring;
      if (Teams() == 12) return PlaceOf(OptionRole::DivisionCount);
      return Divisions() > 0 ? PlaceOf(OptionRole::DivisionNames) : scoring;
    case OptionRole::DivisionCount:
      return Divisions() > 0 ? PlaceOf(OptionRole::DivisionNames) : scoring;
    default:
      if (p.index + 1 < RunLength(p)) return {p.option, p.index + 1};
      // After the last index comes the next row; the remainder leads from the last screen row back
      // to the first.
      return {(p.option + 1) % ScreenOptions()};
  }
}

// Going up from the first division name passes over the number of divisions, and from scoring it
// passes over the names. A run entered from below starts at its first field, not its last.
Place LeagueOptionsScreen::Previous(Place p) const {
  if (p.index > 0) return {p.option, p.index - 1};
  if (Is(p, OptionRole::DivisionNames)) return PlaceOf(OptionRole::DivisionsUsed);
  if (Is(p, OptionRole::Scoring)) {
    return Teams() >= 8 ? PlaceOf(OptionRole::DivisionsUsed) : PlaceOf(OptionRole::Teams);
  }
  return {std::max(p.option - 1, 0)};
}

void LeagueOptionsScreen::ShowAll() {
  for (Place p{}; p.option < ScreenOptions(); ++p.option) {
    if (Is(p, OptionRole::DivisionCount) && work_.divisionsUsed != "Y") continue;
    for (p.index = 0; p.index < OptionAt(p).count; ++p.index) Show(p);
    p.index = 0;
  }
}

// The week files' points were computed under the old method, so a new
// method deletes them with the save; the user says so first, knowing which
// files go.
bool LeagueOptionsScreen::ScoringChangeAgreed() {
  if (work_.scoringMethod == openingScoring_) return true;
  std::string files;
  for (const char* name : {kWeekFileName, kWeekBackupName}) {
    if (!FilePresent(name)) continue;
    files += (files.empty() ? "" : " and ") + std::string(name);
  }
  // With neither week file present nothing would be lost, so no question is asked.
  if (files.empty()) return true;
  const std::string prompt = "New scoring method deletes " + files + " - save?";
  const FieldSpec question{
      25, static_cast<int>(prompt.size()) + 2, 1, "AYNY", prompt, "SCORING CHANGE"};
  return AskLetter(program_.ui, question, "YN", "N") == 'Y';
}

void LeagueOptionsScreen::Save() {
  int players = 0;
  for (LineupPosition p :
       {kQuarterbacks, kWideReceivers, kRunningBacks, kTightEnds, kKickers, kReserves}) {
    players += static_cast<int>(ReadWholeNumber(work_.lineup[p]));
  }
  // Defenses, coaches and potpourri are not in the sum. The warning does not stop the save.
  if (players > 22) ShowError(program_.ui, "Warning - total players exceed 22!");

  program_.record = opened_;
  PutLeagueOptions(work_, program_.handOff.setupStamp, program_.record);
  // A league set up for the first time (the week never written) starts in
  // week 1 rather than in week 0 less the offset.
  const OptionsRecord options = program_.teamFile.Options();
  if (options.Get(OptionsRecord::kCurrentWeek) == 0) options.SetCurrentWeek(1);
  // The options, the teams' divisions and, under a new scoring method, the
  // end of the week files land together as one step.
  TeamFileSave save(program_.teamFile);
  // Must come before the loop: ReadRecord reads the teams into the same record buffer that holds
  // the finished options.
  WriteRecord(program_, kOptionsRecord);
  if (structureChanged_) {
    // Each team is read first so that only its division digit changes. With 8 teams, 1 to 4 get
    // '1' and 5 to 8 get '2'; with fewer, each gets '0'. Teams above the count are not touched.
    for (int t = 1; t <= std::clamp(Teams(), 0, kMaxTeams); ++t) {
      ReadRecord(program_, t);
      program_.teamFile.Team().Set(TeamRecord::kDivision,
                                   DivisionDigit(Teams(), work_.numberOfDivisions, t));
      WriteRecord(program_, t);
    }
  }
  FileStep step = LeagueStep();
  save.CommitWith(step);
  if (work_.scoringMethod != openingScoring_) {
    step.Remove(kWeekFileName);
    step.Remove(kWeekBackupName);
  }
  step.Commit();
  program_.league.refreshTeamList = true;
  // The edits were made on work_, so the program's league holds the old options until this load.
  LoadLeague(program_);
  ShowInfo(program_.ui, "League options have been updated");
}

void LeagueOptionsScreen::Run() {
  ShowUtilityForm(program_, UtilityForm::LeagueOptions);
  program_.ui.screenName = "LEAGUE OPTIONS";
  program_.ui.pen = kValueAttr;
  LoadLeague(program_);
  ReadRecord(program_, kOptionsRecord);
  opened_ = program_.record;
  work_ = program_.league;
  ShowAll();
  openingScoring_ = work_.scoringMethod;
  structureChanged_ = false;

  Place place{};
  for (;;) {
    // A copy, because AskField edits the text in place and AfterAccept compares old with new.
    const std::string before = Value(place);
    const int key = AskField(program_.ui, Field(place), Value(place), OptionAt(place).check);
    if (key == exit_key::kEsc) return;
    if (AcceptsValue(key)) {
      // Runs before an F10 save as well, so changes that follow from the last field are saved with
      // it.
      AfterAccept(place, before);
      if (key == exit_key::kF10) {
        if (ScoringChangeAgreed()) {
          Save();
          return;
        }
        // The scoring change was refused: back to that field, with the other edits kept.
        place = PlaceOf(OptionRole::Scoring);
        continue;
      }
      place = Next(place);
    } else if (key == exit_key::kUp) {
      place = Previous(place);
    }
  }
}

}  // namespace

void EditLeagueOptions(UtilityProgram& program) { LeagueOptionsScreen(program).Run(); }

}  // namespace qrv
