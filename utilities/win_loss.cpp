// Win/Loss Maintenance: a team's season record corrected by hand.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/numeric_text.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/screen_layout.h"
#include "utilities/screens.h"
#include "utilities/team_choice.h"
#include "utilities/utility_program.h"

namespace qrv {

namespace {

// One number on the screen. The value shares its label's row, so only its column is given apart,
// and the TeamRecord field named here is both read and stored.
struct WinLossField {
  ScreenLabel label;
  int column;
  Int16Field value;
  std::string_view mask;
  std::string_view helpKey;
  std::string_view prompt;
};

// Fields 7 to 9 belong to leagues with divisions.
constexpr WinLossField kFields[] = {
    {{8, 20, "Wins:"}, 36, TeamRecord::kWins, "9YYY", "WINS", "Enter number of team wins."},
    {{10, 20, "Losses:"}, 36, TeamRecord::kLosses, "9YYY", "WINS", "Enter number of team losses."},
    {{12, 20, "Ties:"}, 36, TeamRecord::kTies, "9YYY", "WINS", "Enter number of team ties."},
    {{14, 20, "High Points:"},
     36,
     TeamRecord::kHighPoints,
     "9YYY",
     "HIGH POINTS",
     "Enter number of times team has won high points."},
    {{16, 20, "Points For:"},
     36,
     TeamRecord::kPointsFor,
     "NYYY",
     "POINTS SCORED",
     "Enter number of points team has scored."},
    {{18, 20, "Points Against:"},
     36,
     TeamRecord::kPointsAgainst,
     "NYYY",
     "POINTS SCORED",
     "Enter number of points scored against."},
    {{8, 45, "Division Wins:"},
     62,
     TeamRecord::kDivisionWins,
     "9YYY",
     "DIV",
     "Enter number of wins in division."},
    {{10, 45, "Division Losses:"},
     62,
     TeamRecord::kDivisionLosses,
     "9YYY",
     "DIV",
     "Enter number of losses in division."},
    {{12, 45, "Division Ties:"},
     62,
     TeamRecord::kDivisionTies,
     "9YYY",
     "DIV",
     "Enter number of ties in division."},
};
// Both counts are prefixes of kFields, so the division rows must stay last. A new plain field has
// to go before them and raises both counts.
constexpr int kPlainFields = 6;
constexpr int kDivisionFields = 9;
// Four columns hold -999 to 9999, the sign taking a column. The too-wide mark has the same length,
// so it fills the field exactly.
constexpr int kValueWidth = 4;

constexpr ScreenLabel kLabels[] = {{6, 3, "Fantasy Team #"}};

void DrawWinLossScreen(UtilityProgram& program, int fieldCount) {
  DrawScreen(
      program.ui,
      {ScreenLayout::Base::WorkArea, "      Team Win/Loss Maintenance         ",
       "      F1=Help         F5=Notes           F10=Save         Esc=Cancel/Exit    ", kLabels});
  for (int i = 0; i < fieldCount; ++i) PrintLabel(program.ui, kFields[i].label);
}

// A stored value the field's four columns cannot hold (12345, -1200) is
// shown as this rather than cut to its last characters, which Enter would
// then store as a different number.
constexpr std::string_view kTooWideMark = "****";

// Reads the record image in memory, so ReadRecord must have run for the team. The minus sign
// counts as a character: -999 fits, -1000 gives the mark.
std::string ValueText(UtilityProgram& program, const WinLossField& field) {
  const std::string digits = std::to_string(TeamRecord(program.record).Get(field.value));
  if (digits.size() > static_cast<std::size_t>(kValueWidth)) return std::string(kTooWideMark);
  return RightAligned(digits, kValueWidth);
}

// A value partly typed over the mark is no number.
Verdict CheckTyped(const std::string& typed, const std::string& shown) {
  // The untouched mark equals the shown text and passes. With "****" shown, "5***" is refused, so
  // no asterisk reaches the number conversion in StoreValue.
  if (typed != shown && typed.find('*') != std::string::npos) return Verdict::Invalid();
  return Verdict::Accept();
}

// Stores a typed value, rounded, into the record image and shows it as
// stored. A value left as shown keeps the stored number exactly, also one
// too wide to be shown.
void StoreValue(UtilityProgram& program, const WinLossField& field, const std::string& typed,
                const std::string& shown) {
  // Compares text, not numbers: an untouched "****" over a stored 12345 is skipped here, and 12345
  // stays in the record.
  if (typed != shown) {
    const long rounded = RoundHalfEven(ReadNumericText(typed));
    // Limits the number to -32768 through 32767 before the narrowing cast; 40000 would be stored
    // as 32767.
    const long value = std::clamp<long>(rounded, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max());
    TeamRecord(program.record).Set(field.value, static_cast<int>(value));
  }
  ShowValue(program.ui, field.label.row, field.column, ValueText(program, field));
}

// Edits the chosen team's values; the record is written only by F10.
void EditTeamRecord(UtilityProgram& program, int team, int fieldCount) {
  for (int i = 0; i < fieldCount; ++i) {
    ShowValue(program.ui, kFields[i].label.row, kFields[i].column, ValueText(program, kFields[i]));
  }
  for (int i = 0;;) {
    const WinLossField& field = kFields[i];
    // Taken anew on each pass, because StoreValue may have changed the field since the last visit.
    // It is both the starting text and the yardstick for whether anything was typed.
    const std::string shown = ValueText(program, field);
    std::string value = shown;
    const int key = AskField(
        program.ui,
        {field.label.row, field.column, kValueWidth, field.mask, field.prompt, field.helpKey},
        value, [&shown](std::string& typed) { return CheckTyped(typed, shown); });
    // Comes before the key is acted on, so an accepted value is already in the record image when
    // F10 writes it.
    if (AcceptsValue(key)) StoreValue(program, field, value, shown);
    if (key == exit_key::kEnter) {
      // Enter wraps from the last field to the first (5 to 0 with six fields), while Up stops at
      // the first. A key not handled here asks the same field again.
      i = (i + 1) % fieldCount;
    } else if (key == exit_key::kF10) {
      WriteRecord(program, team);
      ShowInfo(program.ui, "Team win/loss has been updated");
      return;
    } else if (key == exit_key::kUp) {
      i = std::max(i - 1, 0);
    } else if (key == exit_key::kEsc) {
      // Leaves without writing. The edits remain in the record image until EditWinLoss reads the
      // next team's record over them.
      return;
    }
  }
}

}  // namespace

void EditWinLoss(UtilityProgram& program) {
  program.ui.screenName = "WIN/LOSS";
  // Anything but exactly "Y" hides the division fields; their stored values are then neither shown
  // nor changed.
  const int fieldCount = program.league.divisionsUsed == "Y" ? kDivisionFields : kPlainFields;
  for (;;) {
    DrawWinLossScreen(program, fieldCount);
    std::string number = "  ";
    TeamChoice choice;
    do {
      choice = AskTeamNumber(program, 6, 18, number);
      // Esc at the team question ends the screen, whereas Esc among the values only returns to
      // this question. Other results without a team ask again.
      if (choice.kind == TeamChoice::Kind::Key && choice.key == exit_key::kEsc) {
        ClearWorkArea(program.ui);
        return;
      }
    } while (choice.kind != TeamChoice::Kind::Team);
    ShowValue(program.ui, 6, 18, TwoDigits(choice.team));
    ShowValue(program.ui, 6, 21, TeamName(program, choice.team));
    // Must precede EditTeamRecord, which shows and changes whatever the record image holds and
    // writes it under this team's number.
    ReadRecord(program, choice.team);
    EditTeamRecord(program, choice.team, fieldCount);
  }
}

}  // namespace qrv
