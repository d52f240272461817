#include "utilities/league_options.h"

#include <algorithm>

#include "data/numeric_text.h"
#include "data/week_file.h"
#include "platform/files.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/options_fields.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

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

std::optional<std::string> FormatTransactionAmount(std::string_view typed) {
  if (std::count(typed.begin(), typed.end(), '.') > 1) return std::nullopt;
  const std::size_t width = typed.size();
  std::string text(typed);
  const std::size_t dot = text.find('.');
  const std::size_t place = dot == std::string::npos ? 0 : dot + 1;
  if (place == 0) {
    text += ".00";
  } else if (place + 3 <= width) {
    // A "." in place 1 or 2 of the 5 leaves more than two decimals.
    return std::nullopt;
  } else {
    text.append(place + 2 - width, '0');
  }
  const std::size_t cut = text.size() - width;
  if (text.find_first_not_of(' ') < cut) return std::nullopt;
  return text.substr(cut);
}

void PutLeagueOptions(const LeagueState& league, std::string_view setupStamp,
                      std::span<char> image) {
  LeagueState copy = league;
  for (const OptionText& option : kOptionTexts) {
    if (option.savedByLeagueOptions) Set(image, option.field, option.access(copy));
  }
  Set(image, OptionsRecord::kSetupStamp, setupStamp);
}

namespace {

// The fields in editing order; division names and lineup counts are runs
// of fields told apart by an index.
enum OptionField {
  kLeagueNameField = 1,
  kTeamsField,
  kDivisionsUsedField,
  kDivisionCountField,
  kDivisionNameField,
  kScoringField,
  kKickerField,
  kTieBreakerField,
  kImportField,
  kStandingsField,
  kDuplicateField,
  kReserveOptionField,
  kScoreEntryField,
  kWeeksField,
  kReserveDetailField,
  kAmountField,
  kFlexField,
  kLineupField,
  kTeamQuarterbackField,
  kTeamKickerField,
  kSortRosterField,
};

// Row and column of the first of a run.
const FieldSpec kOptionFields[] = {
    {},
    {5, 20, 40, "XNNN", "Enter the name of your league (optional).", "NAME"},
    {6, 31, 2, "9YYY", "Enter number of teams in your league  (4, 6, 8, 10, 12, 14, 16).", "TEAMS"},
    {7, 24, 1, "AYYY", "Enter [Y] if using divisions, else enter [N].", "DIVISION"},
    {7, 35, 1, "9YYY", "Enter [2] or [3] for number of divisions.", "NUMBER DIVISIONS"},
    {8, 19, 15, "XYNY", "Enter name of this division.", "DIVISION NAME"},
    {12, 20, 1, "9YYY", "[1]=Basic,  [2]=Performance,  [3]=Distance", "SCORING"},
    {12, 43, 1, "9YYY", "[1]=Basic,  [3]=Distance", "KICKER SCORING"},
    {13, 24, 1, "9YYY", "[1]=Sudden Death,  [2]=Reserve Total,  [3]=Reserve Total/Modified",
     "TIE BREAKER"},
    {14, 24, 1, "AYYY", "[N]=None,  [B]=Tarvel,  [U]=USA Today", "IMPORT OPTION"},
    {15, 45, 1, "9YYY", "[1]=Win/Loss record,   [2]=Total Points Scored.", "STANDING SORT"},
    {16, 45, 1, "AYYY", "[Y] to suppress duplicate player message in Team Maintenance.",
     "DUPLICATE OPTION"},
    {17, 27, 1, "9YYY", "[1]=don't include, [2]=include when a tie, [3]=always include",
     "RESERVE OPTION"},
    {18, 41, 1, "9YYY", "[1]=NFL team,   [2]=fantasy team.", "SCORE ENTRY"},
    {19, 40, 2, "9YYY", "Enter number of regular weeks in season.", "REGULAR WEEKS"},
    {20, 41, 1, "AYYY", "Enter [Y] to print scoring detail for reserves, else enter [N].",
     "RESERVE DETAIL"},
    {21, 32, 5, "NYYY", "Enter default transaction amount.", "TRAN DEFAULT"},
    {7, 70, 1, "AYYY", "[Y] to treat wide receivers and tight ends the same.", "FLEX"},
    {9, 70, 1, "9YYY", "Enter number of players at this position.", "PLAYERS"},
    {19, 70, 1, "AYYY", "[Y] to use team quarterback concept.", "TEAM QB-KICKER"},
    {20, 70, 1, "AYYY", "[Y] to use team kicker concept.", "TEAM QB-KICKER"},
    {21, 70, 1, "AYYY", "[Y] to sort roster by position, [N] to leave as entered.", "TEAM SORT"},
};

const char* const kScoringNames[] = {"Basic      ", "Performance", "Distance   "};
const char* const kTieBreakerNames[] = {"Sudden Death          ", "Reserve Total         ",
                                        "Reserve Total/Modified"};

struct Place {
  OptionField field;
  int index = 0;
};

bool IsWholeNumberText(std::string_view text) {
  return text.find_first_not_of(" 0123456789") == std::string_view::npos;
}

// The name of choice "1" to "3" of a list, or nothing for another value.
std::string_view ChoiceName(const char* const (&names)[3], const std::string& choice) {
  if (choice.size() != 1 || choice[0] < '1' || choice[0] > '3') return {};
  return names[choice[0] - '1'];
}

class LeagueOptionsScreen {
 public:
  explicit LeagueOptionsScreen(UtilityProgram& program) : program_(program) {}

  void Run();

 private:
  FieldSpec Field(Place p) const;
  std::string& Value(Place p);
  FieldCheck Check(Place p) const;
  void AfterAccept(Place p, const std::string& before);
  Place Next(Place p) const;
  Place Previous(Place p) const;
  int Divisions() const {
    return std::clamp(static_cast<int>(ReadWholeNumber(work_.numberOfDivisions)), 0, 4);
  }
  int Teams() const { return static_cast<int>(ReadWholeNumber(work_.numberOfTeams)); }
  void ShowAll();
  void ClearDivisionName(int d);
  void AfterDivisionsUsed(const std::string& before);
  void Save();

  UtilityProgram& program_;
  LeagueState work_;
  TeamImage opened_{};
  std::string openingScoring_;
  bool structureChanged_ = false;
};

FieldSpec LeagueOptionsScreen::Field(Place p) const {
  FieldSpec field = kOptionFields[p.field];
  field.row += p.index;
  return field;
}

std::string& LeagueOptionsScreen::Value(Place p) {
  LeagueState& l = work_;
  switch (p.field) {
    case kLeagueNameField:
      return l.leagueName;
    case kTeamsField:
      return l.numberOfTeams;
    case kDivisionsUsedField:
      return l.divisionsUsed;
    case kDivisionCountField:
      return l.numberOfDivisions;
    case kDivisionNameField:
      return l.divisionNames[p.index];
    case kScoringField:
      return l.scoringMethod;
    case kKickerField:
      return l.kickerScoring;
    case kTieBreakerField:
      return l.tieBreaker;
    case kImportField:
      return l.importOption;
    case kStandingsField:
      return l.standingsSort;
    case kDuplicateField:
      return l.duplicateOption;
    case kReserveOptionField:
      return l.reserveOption;
    case kScoreEntryField:
      return l.scoreEntry;
    case kWeeksField:
      return l.regularWeeks;
    case kReserveDetailField:
      return l.reserveDetail;
    case kAmountField:
      return l.transactionAmount;
    case kFlexField:
      return l.flexOption;
    case kLineupField:
      return l.lineup[p.index];
    case kTeamQuarterbackField:
      return l.teamQuarterback;
    case kTeamKickerField:
      return l.teamKicker;
    case kSortRosterField:
      return l.sortRoster;
  }
  return l.leagueName;
}

FieldCheck LeagueOptionsScreen::Check(Place p) const {
  const Verdict tone = Verdict::Tone();
  const Verdict invalid = Verdict::Invalid();
  switch (p.field) {
    case kTeamsField:
      return [](std::string& typed) {
        for (const char* size : {" 4", " 6", " 8", "10", "12", "14", "16"}) {
          if (typed == size) return Verdict::Accept();
        }
        return Verdict::Error("This number of teams can not be set up!");
      };
    case kDivisionsUsedField:
    case kDuplicateField:
    case kReserveDetailField:
    case kTeamQuarterbackField:
    case kTeamKickerField:
    case kSortRosterField:
      return OneOf("YN", tone);
    case kDivisionCountField:
      return OneOf("23", tone);
    case kScoringField:
    case kTieBreakerField:
    case kReserveOptionField:
      return OneOf("123", invalid);
    case kKickerField:
      return OneOf("13", invalid);
    case kImportField:
      return OneOf("NBU", invalid);
    case kStandingsField:
    case kScoreEntryField:
      return OneOf("12", invalid);
    case kWeeksField:
      return [](std::string& typed) {
        if (!IsWholeNumberText(typed)) return Verdict::Invalid();
        if (ReadWholeNumber(typed) > 20)
          return Verdict::Error("20 is the maximum number of weeks.");
        return Verdict::Accept();
      };
    case kAmountField:
      return [](std::string& typed) {
        const std::optional<std::string> amount = FormatTransactionAmount(typed);
        if (!amount) return Verdict::Invalid();
        typed = *amount;
        return Verdict::Accept();
      };
    case kLineupField:
      // A "." passes the numeric mask but is no count.
      return [](std::string& typed) {
        return IsWholeNumberText(typed) ? Verdict::Accept() : Verdict::Invalid();
      };
    case kLeagueNameField:
    case kDivisionNameField:
    case kFlexField:
      break;
  }
  return {};
}

void LeagueOptionsScreen::ClearDivisionName(int d) {
  work_.divisionNames[d - 1] = std::string(OptionsRecord::kDivisionNameWidth, ' ');
  BlankCells(program_.ui, 7 + d, 19, OptionsRecord::kDivisionNameWidth);
}

void LeagueOptionsScreen::AfterDivisionsUsed(const std::string& before) {
  if (work_.divisionsUsed != before) structureChanged_ = true;
  if (work_.divisionsUsed != "Y") return;
  switch (Teams()) {
    case 12:
      if (work_.numberOfDivisions == "3") {
        ClearDivisionName(4);
        break;
      }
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
  ShowValue(program_.ui, 7, 35, work_.numberOfDivisions);
}

void LeagueOptionsScreen::AfterAccept(Place p, const std::string& before) {
  const std::string& now = Value(p);
  switch (p.field) {
    case kTeamsField:
      if (ReadWholeNumber(before) != 0 && now != before) {
        ShowError(program_.ui, "Warning - don't forget to adjust schedule!");
      }
      if (now != before) {
        structureChanged_ = true;
        if (Teams() < 8) {
          SetChoice(work_.divisionsUsed, 'N');
          ShowValue(program_.ui, 7, 24, work_.divisionsUsed);
        }
      }
      break;
    case kDivisionsUsedField:
      AfterDivisionsUsed(before);
      break;
    case kDivisionCountField:
      if (now != before) {
        structureChanged_ = true;
        if (now == "2") {
          ClearDivisionName(3);
          ClearDivisionName(4);
        }
      }
      break;
    case kScoringField:
      ShowValue(program_.ui, 12, 22, ChoiceName(kScoringNames, now));
      break;
    case kTieBreakerField:
      ShowValue(program_.ui, 13, 26, ChoiceName(kTieBreakerNames, now));
      break;
    default:
      break;
  }
}

Place LeagueOptionsScreen::Next(Place p) const {
  switch (p.field) {
    case kTeamsField:
      return {Teams() >= 8 ? kDivisionsUsedField : kScoringField};
    case kDivisionsUsedField:
      if (work_.divisionsUsed != "Y") return {kScoringField};
      if (Teams() == 12) return {kDivisionCountField};
      return Divisions() > 0 ? Place{kDivisionNameField, 0} : Place{kScoringField};
    case kDivisionCountField:
      return Divisions() > 0 ? Place{kDivisionNameField, 0} : Place{kScoringField};
    case kDivisionNameField:
      return p.index + 1 < Divisions() ? Place{kDivisionNameField, p.index + 1}
                                       : Place{kScoringField};
    case kLineupField:
      return p.index + 1 < kLineupPositions ? Place{kLineupField, p.index + 1}
                                            : Place{kTeamQuarterbackField};
    case kSortRosterField:
      return {kLeagueNameField};
    default:
      return {static_cast<OptionField>(p.field + 1)};
  }
}

Place LeagueOptionsScreen::Previous(Place p) const {
  switch (p.field) {
    case kLeagueNameField:
      return p;
    case kDivisionNameField:
      return p.index > 0 ? Place{kDivisionNameField, p.index - 1} : Place{kDivisionsUsedField};
    case kScoringField:
      return {Teams() >= 8 ? kDivisionsUsedField : kTeamsField};
    case kLineupField:
      return p.index > 0 ? Place{kLineupField, p.index - 1} : Place{kFlexField};
    case kTeamQuarterbackField:
      return {kLineupField, 0};
    default:
      return {static_cast<OptionField>(p.field - 1)};
  }
}

void LeagueOptionsScreen::ShowAll() {
  const LeagueState& l = work_;
  ShowValue(program_.ui, 5, 20, l.leagueName);
  ShowValue(program_.ui, 6, 31, l.numberOfTeams);
  ShowValue(program_.ui, 7, 24, l.divisionsUsed);
  if (l.divisionsUsed == "Y") ShowValue(program_.ui, 7, 35, l.numberOfDivisions);
  for (int d = 0; d < 4; ++d) ShowValue(program_.ui, 8 + d, 19, l.divisionNames[d]);
  ShowValue(program_.ui, 12, 20, l.scoringMethod);
  ShowValue(program_.ui, 12, 22, ChoiceName(kScoringNames, l.scoringMethod));
  ShowValue(program_.ui, 13, 24, l.tieBreaker);
  ShowValue(program_.ui, 13, 26, ChoiceName(kTieBreakerNames, l.tieBreaker));
  for (Place p :
       {Place{kKickerField}, Place{kImportField}, Place{kStandingsField}, Place{kDuplicateField},
        Place{kReserveOptionField}, Place{kScoreEntryField}, Place{kWeeksField},
        Place{kReserveDetailField}, Place{kAmountField}, Place{kFlexField},
        Place{kTeamQuarterbackField}, Place{kTeamKickerField}, Place{kSortRosterField}}) {
    const FieldSpec field = Field(p);
    ShowValue(program_.ui, field.row, field.column, Value(p));
  }
  for (int i = 0; i < kLineupPositions; ++i) ShowValue(program_.ui, 9 + i, 70, l.lineup[i]);
}

void LeagueOptionsScreen::Save() {
  int players = 0;
  for (LineupPosition p :
       {kQuarterbacks, kWideReceivers, kRunningBacks, kTightEnds, kKickers, kReserves}) {
    players += static_cast<int>(ReadWholeNumber(work_.lineup[p]));
  }
  if (players > 22) ShowError(program_.ui, "Warning - total players exceed 22!");

  program_.record = opened_;
  PutLeagueOptions(work_, program_.handOff.setupStamp, program_.record);
  // A league set up for the first time (the week never written) starts in
  // week 1 rather than in week 0 less the offset.
  const OptionsRecord options = program_.teamFile.Options();
  if (options.Get(OptionsRecord::kCurrentWeek) == 0) options.SetCurrentWeek(1);
  // The options and the teams' divisions land together, and the week files
  // go only once they have.
  TeamFileSave save(program_.teamFile);
  WriteRecord(program_, kOptionsRecord);
  if (structureChanged_) {
    for (int t = 1; t <= std::clamp(Teams(), 0, kMaxTeams); ++t) {
      ReadRecord(program_, t);
      program_.teamFile.Team().Set(TeamRecord::kDivision,
                                   DivisionDigit(Teams(), work_.numberOfDivisions, t));
      WriteRecord(program_, t);
    }
  }
  save.Commit();
  // The week's points were computed under the old method.
  if (work_.scoringMethod != openingScoring_) {
    DeleteFileIfExists(kWeekFileName);
    DeleteFileIfExists(kWeekBackupName);
  }
  program_.league.refreshTeamList = true;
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

  Place place{kLeagueNameField};
  for (;;) {
    const std::string before = Value(place);
    const int key = AskField(program_.ui, Field(place), Value(place), Check(place));
    if (key == exit_key::kEsc) return;
    if (AcceptsValue(key)) {
      AfterAccept(place, before);
      if (key == exit_key::kF10) {
        Save();
        return;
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
