/*
 * Edits the league's point values, one of five scoring tables at a time. The user picks a table,
 * its edit method lays out a list of fields pointing into a working copy of the league state, and
 * RunTable asks them while a small function per table names the next field for each key. On a save
 * the options record is read, that one table is put into it, and the league is loaded again; a
 * cancel simply drops the copy. The checks and the walk over the record's fields stand apart from
 * the screen class.
 */
#include "utilities/scoring.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/numeric_text.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "utilities/options_fields.h"
#include "utilities/screens.h"
#include "utilities/utility_program.h"

namespace qrv {

// Compares levels 3 and 4 with the level before, found at index level - 2 because the array counts
// from 0. If level 2 holds 100, level 3 may be 101 but not 100. A value of 0 is accepted.
Verdict CheckBonusYards(const PerformanceTexts& kind, int level, std::string_view typed) {
  if (level < 3 || level > 4) return Verdict::Accept();
  const long yards = ReadWholeNumber(typed);
  if (yards > 0 && yards <= ReadWholeNumber(kind.yards[level - 2])) {
    return Verdict::Error("Bonus yardage must be greater than prior level!");
  }
  return Verdict::Accept();
}

namespace {

// Accepts 1 to 100, both included; 100 has to pass, since the last range of a kind ends there.
Verdict CheckYardage(std::string_view typed) {
  const long yards = ReadWholeNumber(typed);
  if (yards < 1 || yards > 100) {
    return Verdict::Error("Tsk! Tsk!  Yardage must be > 0 and < 100!");
  }
  return Verdict::Accept();
}

}  // namespace

// The start must lie beyond the end of the level before: if level 1 ends at 20, level 2 may start
// at 21 or later. A start that leaves a gap passes here and is found by FirstDistanceGap when the
// table is finished.
Verdict CheckDistanceFrom(const DistanceTexts& kind, int level, std::string_view typed) {
  Verdict verdict = CheckYardage(typed);
  if (!verdict.accepted()) return verdict;
  if (level >= 2 && level <= 10 &&
      ReadWholeNumber(typed) <= ReadWholeNumber(kind.levels[level - 2].to)) {
    return Verdict::Error("Wake up! Yardage already accounted for in previous level!");
  }
  return Verdict::Accept();
}

Verdict CheckDistanceTo(const DistanceTexts& kind, int level, std::string_view typed) {
  Verdict verdict = CheckYardage(typed);
  if (!verdict.accepted()) return verdict;
  // An end equal to the start is allowed and makes a range of a single yard.
  if (level >= 1 && level <= 10 &&
      ReadWholeNumber(typed) < ReadWholeNumber(kind.levels[level - 1].from)) {
    return Verdict::Error("C'mon now, what kind of From-To range is that?!");
  }
  return Verdict::Accept();
}

// Both ends of a range count, hence the + 1: 1 to 20 and 21 to 100 give 20 + 80 = 100. The sum
// expects ranges that do not overlap, which is what the checks on the typed values look after.
long DistanceYardsCovered(const DistanceTexts& kind) {
  long total = 0;
  for (const DistanceLevelTexts& level : kind.levels) {
    const long from = ReadWholeNumber(level.from);
    // A start of 0 marks the first unused level, and whatever stands in later levels is not
    // counted.
    if (from == 0) break;
    total += ReadWholeNumber(level.to) - from + 1;
  }
  return total;
}

// Returns the index of the kind counted from 0, ready for kDistanceKindNames; no value means that
// all four kinds add up to 100 yards.
std::optional<int> FirstDistanceGap(const std::array<DistanceTexts, 4>& distance) {
  for (int k = 0; k < 4; ++k) {
    if (DistanceYardsCovered(distance[k]) != 100) return k;
  }
  return std::nullopt;
}

// Pairs each field of one table in the options record with the text that holds it in the league
// state, and hands both to `visit`. The text is passed by reference, so a visitor can either fill
// it or write it out. A field added to a table belongs here.
void ForEachScoringText(LeagueTexts& league, ScoringTable table,
                        const std::function<void(TextField, std::string&)>& visit) {
  switch (table) {
    case ScoringTable::Basic:
      for (int i = 1; i <= 5; ++i)
        visit(AsText(OptionsRecord::BasicPoints(i)), league.basicPoints[i - 1]);
      break;
    case ScoringTable::Performance:
      for (int k = 1; k <= 3; ++k) {
        PerformanceTexts& kind = league.performance[k - 1];
        // The loop number doubles as the enum value, so the order of the kinds in the array must
        // agree with the numbering of ScoringKind.
        const auto scoringKind = static_cast<ScoringKind>(k);
        visit(AsText(OptionsRecord::TouchdownPoints(k)), kind.touchdown);
        for (int l = 1; l <= 4; ++l) {
          visit(AsText(OptionsRecord::PerformancePoints(scoringKind, l)), kind.points[l - 1]);
          visit(AsText(OptionsRecord::PerformanceYards(scoringKind, l)), kind.yards[l - 1]);
        }
      }
      visit(AsText(OptionsRecord::kCombineYards), league.combineYards);
      break;
    case ScoringTable::Distance:
      for (int k = 1; k <= 4; ++k) {
        DistanceTexts& kind = league.distance[k - 1];
        const auto scoringKind = static_cast<ScoringKind>(k);
        visit(AsText(OptionsRecord::DistanceBasePoints(scoringKind)), kind.base);
        for (int l = 1; l <= 10; ++l) {
          DistanceLevelTexts& level = kind.levels[l - 1];
          visit(AsText(OptionsRecord::DistanceFromYards(scoringKind, l)), level.from);
          visit(AsText(OptionsRecord::DistanceToYards(scoringKind, l)), level.to);
          visit(AsText(OptionsRecord::DistancePoints(scoringKind, l)), level.points);
        }
      }
      break;
    case ScoringTable::TwoPoint:
      for (int i = 1; i <= 3; ++i) {
        visit(AsText(OptionsRecord::TwoPointPoints(i)), league.twoPointPoints[i - 1]);
      }
      break;
    case ScoringTable::Defense:
      for (int i = 1; i <= 5; ++i) {
        visit(AsText(OptionsRecord::DefensePoints(i)), league.defensePoints[i - 1]);
      }
      visit(AsText(OptionsRecord::kReturnsAsDefense), league.specialTeams);
      break;
  }
}

void PutScoringTable(const LeagueState& league, ScoringTable table, std::span<char> image) {
  // The walk needs texts it may change, and `league` is const, so it runs over a copy. Bytes of
  // the image outside the chosen table stay as they were.
  LeagueState values = league;
  ForEachScoringText(values, table,
                     [image](TextField field, std::string& text) { Set(image, field, text); });
}

namespace {

constexpr std::string_view kValueMask = "9YYY";

// A row of values at row 15 with Up to the one before (staying on the
// first).
std::vector<TableField> ValueRow(std::span<std::string> values, std::span<const int> columns,
                                 std::string_view prompt, std::string_view helpKey) {
  // The fields keep pointers to the values, so the values must outlive the returned list, and
  // `columns` needs at least as many entries as there are values.
  std::vector<TableField> fields;
  for (std::size_t i = 0; i < values.size(); ++i) {
    fields.push_back({{15, columns[i], 3, kValueMask, prompt, helpKey}, &values[i], {}});
  }
  return fields;
}

void ShowFields(UtilityProgram& program, const std::vector<TableField>& fields) {
  for (const TableField& field : fields) {
    ShowValue(program.ui, field.input.row, field.input.column, *field.value);
  }
}

// Everything is edited in work_, so program_.league stays unchanged until Save has written the
// record and loaded it again.
class ScoringScreen {
 public:
  explicit ScoringScreen(UtilityProgram& program) : program_(program), work_(program.league) {}

  void Run();

 private:
  std::optional<ScoringTable> ChooseTable();
  TableEnd EditBasic();
  TableEnd EditPerformance();
  TableEnd EditDistance();
  TableEnd EditTwoPoint();
  TableEnd EditDefense();
  void ShowDistance();
  void Save(ScoringTable table);

  UtilityProgram& program_;
  LeagueState work_;
};

std::optional<ScoringTable> ScoringScreen::ChooseTable() {
  UiSession& ui = program_.ui;
  ui.screenName = "SCORING MAINTENANCE";
  PrintLabel(ui, 12, 2, std::string(78, ' '));
  PrintLabel(ui, 10, 20, "Which scoring method do you want to update?");
  const FieldSpec choice{10,
                         64,
                         1,
                         kValueMask,
                         "[1]=Basic, [2]=Performance, [3]=Distance, [4]=2 Point Conv., [5]=Defense",
                         "SCORING METHOD"};
  // Offers the league's current method as the starting choice. It is a local copy, so picking
  // another table to edit does not change the method the league uses.
  std::string method = work_.scoringMethod;
  for (;;) {
    const int key = AskField(program_.ui, choice, method);
    if (key == exit_key::kEsc) return std::nullopt;
    // Only Enter opens a table: there is nothing to save here yet.
    if (key == exit_key::kEnter && method.size() == 1 && method[0] >= '1' && method[0] <= '5') {
      // The digit becomes the enum value directly, '3' giving ScoringTable 3, so the enum's
      // numbers must match those in the prompt.
      return static_cast<ScoringTable>(method[0] - '0');
    }
  }
}

TableEnd ScoringScreen::EditBasic() {
  ShowUtilityForm(program_, UtilityForm::BasicScoring);
  constexpr int kColumns[] = {9, 24, 39, 54, 69};
  const std::vector<TableField> fields =
      ValueRow(work_.basicPoints, kColumns, "Enter points for each type of score.", "BASIC POINTS");
  ShowFields(program_, fields);
  // Given a field's index and a key, this returns the index of the next field, or -1 when the key
  // names none. Down stops at the last value, while Enter goes from it back to the first.
  return RunTable(program_.ui, fields, 0, [](int i, int key) {
    if (key == exit_key::kUp) return std::max(i - 1, 0);
    if (key == exit_key::kDown) return std::min(i + 1, 4);
    if (key == exit_key::kEnter) return (i + 1) % 5;
    return -1;
  });
}

TableEnd ScoringScreen::EditTwoPoint() {
  ShowUtilityForm(program_, UtilityForm::TwoPointConversion);
  constexpr int kColumns[] = {24, 39, 54};
  const std::vector<TableField> fields = ValueRow(
      work_.twoPointPoints, kColumns, "Enter point value for each type of score.", "2 POINT CONV");
  ShowFields(program_, fields);
  // Here Down wraps around like Enter: from index 2 both give (2 + 1) % 3 = 0.
  return RunTable(program_.ui, fields, 0, [](int i, int key) {
    if (key == exit_key::kUp) return std::max(i - 1, 0);
    if (key == exit_key::kDown || key == exit_key::kEnter) return (i + 1) % 3;
    return -1;
  });
}

TableEnd ScoringScreen::EditDefense() {
  ShowUtilityForm(program_, UtilityForm::DefensiveScoring);
  constexpr int kColumns[] = {9, 24, 39, 54, 69};
  std::vector<TableField> fields =
      ValueRow(work_.defensePoints, kColumns, "Enter point value for each type of score.",
               "DEFENSIVE POINTS");
  // The switch becomes index 5, after the five values. Down or Enter on the last value reaches it
  // through i + 1, so it has to stay at the end of the list.
  fields.push_back(
      {{19, 66, 1, "AYNY", "[Y] to include as defensive scores, [N] to ignore for defense.",
        "SPECIAL TEAMS"},
       &work_.specialTeams,
       OneOf("YN", Verdict::Beep())});
  ShowFields(program_, fields);
  return RunTable(program_.ui, fields, 0, [](int i, int key) {
    // Every move from the switch, Up included, leads to the first value.
    if (i == 5) return key == exit_key::kUp || AcceptsValue(key) || key == exit_key::kDown ? 0 : -1;
    if (key == exit_key::kUp) return std::max(i - 1, 0);
    if (key == exit_key::kDown || key == exit_key::kEnter) return i + 1;
    return -1;
  });
}

TableEnd ScoringScreen::EditPerformance() {
  ShowUtilityForm(program_, UtilityForm::PerformanceScoring);
  // Field 0 is the combine-yards switch; then per kind the touchdown points
  // and the four levels' points and yards (nine fields a kind).
  std::vector<TableField> fields;
  fields.push_back(
      {{8, 74, 1, "AYYY", "[Y] to combine receive and rush yards and treat as a total (Receiving).",
        "COMBINE YARDS"},
       &work_.combineYards,
       OneOf("YN", Verdict::Beep())});
  for (int k = 0; k < 3; ++k) {
    PerformanceTexts& kind = work_.performance[k];
    // The three kinds stand on rows 13, 15 and 17.
    const int row = 13 + 2 * k;
    fields.push_back({{row, 22, 3, kValueMask,
                       "Enter points per TD thrown/rushed/received. (Used only when importing "
                       "scores)",
                       "PERF TD"},
                      &kind.touchdown,
                      {}});
    for (int l = 1; l <= 4; ++l) {
      // Each level takes twelve columns: level 1 has its points at 30 and its yards at 34, level 4
      // at 66 and 70.
      fields.push_back({{row, 18 + 12 * l, 3, kValueMask,
                         "Enter number of points per yards gained.", "PERF POINTS"},
                        &kind.points[l - 1],
                        {}});
      fields.push_back(
          {{row, 22 + 12 * l, 3, kValueMask, "Enter incremental yardage.", "PERF YARDS"},
           &kind.yards[l - 1],
           [&kind, l](std::string& typed) { return CheckBonusYards(kind, l, typed); }});
    }
  }
  ShowFields(program_, fields);
  // Three kinds of nine fields, without the switch at index 0. The moves below work on j, counted
  // from the first kind's touchdown points, and add 1 to get back to the list's index.
  constexpr int kTableFields = 27;
  return RunTable(program_.ui, fields, 0, [](int i, int key) {
    if (i == 0) return key == exit_key::kEnter ? 1 : -1;
    const int j = i - 1;
    // From the last field, j = 26, this gives 1 + 27 % 27 = 1, so Enter goes round the values and
    // does not return to the switch.
    if (key == exit_key::kEnter) return 1 + (j + 1) % kTableFields;
    if (key == exit_key::kUp) return i - 1;  // from kind 1's touchdowns to the switch
    // Nine fields on is the same field of the next kind; from the third kind it comes back to the
    // first.
    if (key == exit_key::kDown) return 1 + (j + 9) % kTableFields;
    return -1;
  });
}

// The kinds, counted from 0, start at columns 11, 28, 45 and 62.
int DistanceColumn(int kind) { return 11 + 17 * kind; }

void ScoringScreen::ShowDistance() {
  for (int k = 0; k < 4; ++k) {
    const DistanceTexts& kind = work_.distance[k];
    const int c = DistanceColumn(k);
    ShowValue(program_.ui, 8, c + 7, kind.base);
    for (int l = 0; l < 10; ++l) {
      const DistanceLevelTexts& level = kind.levels[l];
      if (ReadWholeNumber(level.from) == 0) break;
      // The spacing must match the input columns in EditDistance: with texts of three characters,
      // the end of the range falls at c + 4 and the points at c + 12.
      ShowValue(program_.ui, 11 + l, c, level.from + " " + level.to + "     " + level.points);
    }
  }
}

// Runs the table until the user cancels or all four kinds cover 100 yards. While a kind is being
// entered, finishing a level fills in the start of the next one, so ranges follow on without a
// gap.
TableEnd ScoringScreen::EditDistance() {
  ShowUtilityForm(program_, UtilityForm::DistanceScoring);
  ShowDistance();
  // Per kind 31 fields: the base points, then from, to and points of the
  // ten levels.
  constexpr int kPerKind = 31;
  std::vector<TableField> fields;
  for (int k = 0; k < 4; ++k) {
    DistanceTexts& kind = work_.distance[k];
    const int c = DistanceColumn(k);
    fields.push_back({{8, c + 7, 3, kValueMask, "Enter base points awarded for this type of score.",
                       "BASE POINTS"},
                      &kind.base,
                      {}});
    for (int l = 1; l <= 10; ++l) {
      DistanceLevelTexts& level = kind.levels[l - 1];
      const int row = 10 + l;
      constexpr std::string_view kRangePrompt = "Enter from-to yard range for this level.";
      fields.push_back(
          {{row, c, 3, kValueMask, kRangePrompt, "FROM-TO YARDS"},
           &level.from,
           [&kind, l](std::string& typed) { return CheckDistanceFrom(kind, l, typed); }});
      fields.push_back(
          {{row, c + 4, 3, kValueMask, kRangePrompt, "FROM-TO YARDS"},
           &level.to,
           [&kind, l](std::string& typed) { return CheckDistanceTo(kind, l, typed); }});
      fields.push_back({{row, c + 12, 3, kValueMask,
                         "Enter points to be awarded for this yardage range.", "POINTS"},
                        &level.points,
                        {}});
    }
  }
  // Besides naming the next field, this changes the working copy: Enter on a level's points either
  // empties the later levels or sets the next start.
  const auto move = [this](int i, int key) {
    const int k = i / kPerKind;
    const int f = i % kPerKind;  // 0 base, then 3 per level
    if (key == exit_key::kUp) {
      // Up from the base points goes to the base points of the kind before; adding 3 instead of
      // taking 1 keeps kind 0 from going negative and leads it to kind 3.
      if (f == 0) return ((k + 3) % 4) * kPerKind;
      return i - 1;
    }
    if (key != exit_key::kEnter) return -1;
    // Within a level f - 1 leaves 0 for the start, 1 for the end and 2 for the points. For example
    // f = 6 leaves 5 % 3 = 2, the points of level 2.
    if (f == 0 || (f - 1) % 3 != 2) return i + 1;
    // The points of level l close the level.
    const int l = (f - 1) / 3 + 1;
    DistanceTexts& kind = work_.distance[k];
    const int nextKind = ((k + 1) % 4) * kPerKind;
    const long to = ReadWholeNumber(kind.levels[l - 1].to);
    // A level that ends at 100 completes the kind. Later levels are emptied in the copy and on the
    // screen, as leftovers would still be counted by DistanceYardsCovered.
    if (to == 100) {
      // l counts from 1 and the array from 0, so index l is already the level after the one just
      // closed.
      for (int later = l; later < 10; ++later) {
        kind.levels[later] = DistanceLevelTexts{};
        // Fifteen cells reach from the start of the range to the last character of the points, at
        // c + 12 to c + 14.
        BlankCells(program_.ui, 11 + later, DistanceColumn(k), 15);
      }
      return nextKind;
    }
    if (l == 10) return nextKind;
    // If the level ended at 20, the next one starts at " 21", replacing any start it had. The user
    // can still change it, subject to CheckDistanceFrom.
    kind.levels[l].from = RightAligned(to + 1, 3);
    ShowValue(program_.ui, 11 + l, DistanceColumn(k), kind.levels[l].from);
    return i + 1;
  };
  for (;;) {
    // After a gap is reported the table starts again at the first field with the entered values
    // kept, so there is no way to save until the gap is closed.
    if (RunTable(program_.ui, fields, 0, move) == TableEnd::Cancel) return TableEnd::Cancel;
    const std::optional<int> gap = FirstDistanceGap(work_.distance);
    if (!gap) return TableEnd::Save;
    ShowError(program_.ui, "Gaps detected for " + std::string(kDistanceKindNames[*gap]) +
                               ". Must account for 100 yards!");
  }
}

void ScoringScreen::Save(ScoringTable table) {
  // The record is read first because the chosen table fills just part of it; the other options
  // must be written back as they are.
  ReadRecord(program_, kOptionsRecord);
  PutScoringTable(work_, table, program_.record);
  WriteRecord(program_, kOptionsRecord);
  ShowInfo(program_.ui, "Scoring has been updated");
  // Loading the league again brings the saved values from the file into the state the other
  // screens use.
  LoadLeague(program_);
}

void ScoringScreen::Run() {
  const std::optional<ScoringTable> table = ChooseTable();
  if (!table) return;
  program_.ui.pen = kValueAttr;
  // Starting from Cancel means that nothing is saved unless an edit method says so.
  TableEnd end = TableEnd::Cancel;
  switch (*table) {
    case ScoringTable::Basic:
      end = EditBasic();
      break;
    case ScoringTable::Performance:
      end = EditPerformance();
      break;
    case ScoringTable::Distance:
      end = EditDistance();
      break;
    case ScoringTable::TwoPoint:
      end = EditTwoPoint();
      break;
    case ScoringTable::Defense:
      end = EditDefense();
      break;
  }
  if (end == TableEnd::Save) Save(*table);
}

}  // namespace

// The screen object lives for one visit, so each visit starts from a fresh copy of the league
// state.
void EditScoring(UtilityProgram& program) { ScoringScreen(program).Run(); }

}  // namespace qrv
