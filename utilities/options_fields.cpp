/*
 * Describes the league options as one table that both the screen and the save work from. Each row
 * ties a text of the league to its field in the options record and, for options the user edits, to
 * a screen place, prompt and check. League Options walks the rows in order, lets a check accept,
 * refuse or rewrite what was typed, and then copies the texts to the record through the same rows.
 * A new option therefore needs its row in the right position, not only the right contents.
 */
#include "utilities/options_fields.h"

#include <optional>
#include <string_view>

#include "data/transaction_log.h"
#include "platform/numeric_text.h"
#include "utilities/league_options.h"

namespace qrv {

namespace {

using R = OptionsRecord;

// The lineup counts' bytes in the order of LineupPosition.
constexpr CharField kLineupFields[kLineupPositions] = {
    R::kLineupQuarterbacks, R::kLineupReceivers, R::kLineupRunningBacks,
    R::kLineupTightEnds,    R::kLineupKickers,   R::kLineupReserves,
    R::kLineupDefenses,     R::kLineupCoaches,   R::kLineupPotpourri};

// Indexed by the choice less 1, so "2" gives the second name. The names are padded to one width,
// 11 here, so that a short one covers a longer one shown before it.
const char* const kScoringNames[] = {"Basic      ", "Performance", "Distance   "};
// Padded to 22 characters for the same reason.
const char* const kTieBreakerNames[] = {"Sudden Death          ", "Reserve Total         ",
                                        "Reserve Total/Modified"};

// Blanks count as allowed characters, so an empty or all-blank text passes too.
bool IsWholeNumberText(std::string_view text) {
  return text.find_first_not_of(" 0123456789") == std::string_view::npos;
}

// Compares the text as it stands, two characters wide: a single digit needs its leading blank, so
// " 8" is accepted and "8 " is not. The sizes from 8 up are the ones DivisionDigit has groups for;
// a size added here needs a case there as well.
Verdict CheckTeams(std::string& typed) {
  for (const char* size : {" 4", " 6", " 8", "10", "12", "14", "16"}) {
    if (typed == size) return Verdict::Accept();
  }
  return Verdict::Error("This number of teams can not be set up!");
}

Verdict CheckWeeks(std::string& typed) {
  // The characters are checked before the number is read, so a text such as "1." is refused and
  // never compared with the limit.
  if (!IsWholeNumberText(typed)) return Verdict::Invalid();
  // The limit itself is allowed: 20 passes, 21 gives the message.
  if (ReadWholeNumber(typed) > 20) return Verdict::Error("20 is the maximum number of weeks.");
  return Verdict::Accept();
}

// Rewrites the typed text in its formatted form, so the value kept and later saved is the
// formatted one. When it can't be read as an amount, the text is left as typed and refused.
Verdict CheckAmount(std::string& typed) {
  const std::optional<std::string> amount = FormatTransactionAmount(typed);
  if (!amount) return Verdict::Invalid();
  typed = *amount;
  return Verdict::Accept();
}

// A "." passes the numeric mask but is no count.
Verdict CheckCount(std::string& typed) {
  // A blank count is accepted.
  return IsWholeNumberText(typed) ? Verdict::Accept() : Verdict::Invalid();
}

}  // namespace

// Gives a changeable reference to the league's text, not a copy: the screen edits the value
// through it and the save reads through it.
#define QRV_ONE(member) [](LeagueTexts& l, int) -> std::string& { return l.member; }
// The same for a run of texts. The index counts from 0 and is not checked, so the row's count must
// not exceed the number of elements.
#define QRV_RUN(member) [](LeagueTexts& l, int i) -> std::string& { return l.member[i]; }
// For a field that stands alone; the index is ignored, so it suits only rows with a count of 1.
#define QRV_AT(recordField) [](int) { return AsText(recordField); }

// The order of the rows is part of the screen's logic. Enter goes from one row to the next, and
// after the last division name it simply takes the following row, so scoring must stay right
// behind the names. Rows with a screen place come first, because ScreenOptions stops counting at
// the first without one. A role marks the rows that LeagueOptionsScreen treats specially; the
// others follow the plain order. In a run the place is that of index 0, and later ones stand a row
// lower each: the nine lineup counts fill rows 9 to 17.
std::span<const OptionText> OptionTexts() {
  // Built on first use, after the checks' own constants.
  static const OptionText rows[] = {
      {QRV_ONE(leagueName),
       [](int) { return R::kLeagueName; },
       1,
       true,
       {5, 20, 40, "XNNN", "Enter the name of your league (optional).", "NAME"}},
      {QRV_ONE(numberOfTeams),
       QRV_AT(R::kNumberOfTeams),
       1,
       true,
       {6, 31, 2, "9YYY", "Enter number of teams in your league  (4, 6, 8, 10, 12, 14, 16).",
        "TEAMS"},
       CheckTeams,
       nullptr,
       OptionRole::Teams},
      {QRV_ONE(divisionsUsed),
       QRV_AT(R::kDivisionsUsed),
       1,
       true,
       {7, 24, 1, "AYYY", "Enter [Y] if using divisions, else enter [N].", "DIVISION"},
       OneOf("YN", Verdict::Tone()),
       nullptr,
       OptionRole::DivisionsUsed},
      {QRV_ONE(numberOfDivisions),
       QRV_AT(R::kNumberOfDivisions),
       1,
       true,
       {7, 35, 1, "9YYY", "Enter [2] or [3] for number of divisions.", "NUMBER DIVISIONS"},
       OneOf("23", Verdict::Tone()),
       nullptr,
       OptionRole::DivisionCount},
      {QRV_RUN(divisionNames),
       [](int i) { return R::DivisionName(i + 1); },
       4,
       true,
       {8, 19, 15, "XYNY", "Enter name of this division.", "DIVISION NAME"},
       {},
       nullptr,
       OptionRole::DivisionNames},
      {QRV_ONE(scoringMethod),
       QRV_AT(R::kScoringMethod),
       1,
       true,
       {12, 20, 1, "9YYY", "[1]=Basic,  [2]=Performance,  [3]=Distance", "SCORING"},
       OneOf("123", Verdict::Invalid()),
       kScoringNames,
       OptionRole::Scoring},
      {QRV_ONE(kickerScoring),
       QRV_AT(R::kKickerScoring),
       1,
       true,
       {12, 43, 1, "9YYY", "[1]=Basic,  [3]=Distance", "KICKER SCORING"},
       OneOf("13", Verdict::Invalid())},
      {QRV_ONE(tieBreaker),
       QRV_AT(R::kTieBreaker),
       1,
       true,
       {13, 24, 1, "9YYY", "[1]=Sudden Death,  [2]=Reserve Total,  [3]=Reserve Total/Modified",
        "TIE BREAKER"},
       OneOf("123", Verdict::Invalid()),
       kTieBreakerNames},
      {QRV_ONE(importOption),
       QRV_AT(R::kImportOption),
       1,
       true,
       {14, 24, 1, "AYYY", "[N]=None,  [B]=Tarvel,  [U]=USA Today", "IMPORT OPTION"},
       OneOf("NBU", Verdict::Invalid())},
      {QRV_ONE(standingsSort),
       QRV_AT(R::kStandingsSort),
       1,
       true,
       {15, 45, 1, "9YYY", "[1]=Win/Loss record,   [2]=Total Points Scored.", "STANDING SORT"},
       OneOf("12", Verdict::Invalid())},
      {QRV_ONE(duplicateOption),
       QRV_AT(R::kSuppressDuplicates),
       1,
       true,
       {16, 45, 1, "AYYY", "[Y] to suppress duplicate player message in Team Maintenance.",
        "DUPLICATE OPTION"},
       OneOf("YN", Verdict::Tone())},
      {QRV_ONE(reserveOption),
       QRV_AT(R::kReservePoints),
       1,
       true,
       {17, 27, 1, "9YYY", "[1]=don't include, [2]=include when a tie, [3]=always include",
        "RESERVE OPTION"},
       OneOf("123", Verdict::Invalid())},
      {QRV_ONE(scoreEntry),
       QRV_AT(R::kScoreEntry),
       1,
       true,
       {18, 41, 1, "9YYY", "[1]=NFL team,   [2]=fantasy team.", "SCORE ENTRY"},
       OneOf("12", Verdict::Invalid())},
      {QRV_ONE(regularWeeks),
       QRV_AT(R::kRegularWeeks),
       1,
       true,
       {19, 40, 2, "9YYY", "Enter number of regular weeks in season.", "REGULAR WEEKS"},
       CheckWeeks},
      {QRV_ONE(reserveDetail),
       QRV_AT(R::kPrintReserveDetail),
       1,
       true,
       {20, 41, 1, "AYYY", "Enter [Y] to print scoring detail for reserves, else enter [N].",
        "RESERVE DETAIL"},
       OneOf("YN", Verdict::Tone())},
      {QRV_ONE(transactionAmount),
       [](int) { return R::kDefaultAmount; },
       1,
       true,
       {21, 32, 5, "NYYY", "Enter default transaction amount.", "TRAN DEFAULT"},
       CheckAmount},
      {QRV_ONE(flexOption),
       QRV_AT(R::kFlexOption),
       1,
       true,
       {7, 70, 1, "AYYY", "[Y] to treat wide receivers and tight ends the same.", "FLEX"}},
      {QRV_RUN(lineup),
       [](int i) { return AsText(kLineupFields[i]); },
       kLineupPositions,
       true,
       {9, 70, 1, "9YYY", "Enter number of players at this position.", "PLAYERS"},
       CheckCount},
      {QRV_ONE(teamQuarterback),
       QRV_AT(R::kTeamQuarterback),
       1,
       true,
       {19, 70, 1, "AYYY", "[Y] to use team quarterback concept.", "TEAM QB-KICKER"},
       OneOf("YN", Verdict::Tone())},
      {QRV_ONE(teamKicker),
       QRV_AT(R::kTeamKicker),
       1,
       true,
       {20, 70, 1, "AYYY", "[Y] to use team kicker concept.", "TEAM QB-KICKER"},
       OneOf("YN", Verdict::Tone())},
      {QRV_ONE(sortRoster),
       QRV_AT(R::kSortRoster),
       1,
       true,
       {21, 70, 1, "AYYY", "[Y] to sort roster by position, [N] to leave as entered.", "TEAM SORT"},
       OneOf("YN", Verdict::Tone())},
      {QRV_ONE(combineYards), QRV_AT(R::kCombineYards)},
      {QRV_ONE(specialTeams), QRV_AT(R::kReturnsAsDefense), 1, false},
  };
  // The rows are static, so the span stays valid after the return. The last two have no screen
  // place, so the user never reaches them, and the final one is also marked as not saved, which
  // leaves its byte in the record as it was read.
  return rows;
}

#undef QRV_AT
#undef QRV_RUN
#undef QRV_ONE

}  // namespace qrv
