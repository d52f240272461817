/*
 * Builds the seven utility forms from layouts written as data and keeps them as encoded blocks.
 * Each layout function lists a title, an optional table of rules and the fixed texts. Compile
 * paints these into a grid of cells in a set order, frame, table, texts and title, and encodes the
 * result. The order matters because DrawText checks each character against what is already drawn.
 * StoredForm compiles all seven together on its first call and afterwards only hands out views of
 * them.
 */
#include "utilities/utility_forms.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/screen_form.h"

namespace qrv {

namespace {

// Attributes stored beside each character. kBlankAttr fills the grid first, so it remains in the
// cells that no later step paints.
constexpr std::uint8_t kFrameAttr = 0x09;
constexpr std::uint8_t kTitleBoxAttr = 0x0A;
constexpr std::uint8_t kTitleAttr = 0x4F;
constexpr std::uint8_t kLabelAttr = 0x0E;
constexpr std::uint8_t kKeyAttr = 0x0F;
constexpr std::uint8_t kTableAttr = 0x0B;
constexpr std::uint8_t kBlankAttr = 0x07;

// Row and column count from 1 and give the place of the first character. The text is only a view,
// so it must last until Compile has run; the layouts use literals.
struct FormText {
  int row;
  int column;
  std::string_view text;
  std::uint8_t attr = kLabelAttr;
};

FormText Key(int row, int column, std::string_view text) { return {row, column, text, kKeyAttr}; }

// A single-line table: horizontal rules run from the first to the last rule
// column, vertical rules from the first to the last rule row, unless a
// column is listed with a lower first row.
struct RuleTable {
  // Rows and columns must be in ascending order, because DrawTable takes the first and last
  // entries as the table's edges.
  std::vector<int> rows;
  std::vector<int> columns;
  // Pairs of a column and the row where its rule starts.
  std::vector<std::pair<int, int>> columnFirstRow;
};

struct FormLayout {
  std::string_view title;
  int titleColumn;
  RuleTable table;  // no rows: no table
  std::vector<FormText> texts;
};

// Code page 437 line characters.
constexpr std::uint8_t kTopLeft2 = 201, kTopRight2 = 187, kBottomLeft2 = 200, kBottomRight2 = 188,
                       kHorizontal2 = 205, kVertical2 = 186, kTeeRight2 = 204, kTeeLeft2 = 185;
// Half and full blocks that make up the title box: lower halves above the bar, full blocks at its
// sides, upper halves below.
constexpr std::uint8_t kLowerHalf = 220, kFullBlock = 219, kUpperHalf = 223;

using Grid = std::array<Cell, kScreenRows * kScreenColumns>;

// Places count from 1 and the cells are stored row by row, so (1, 1) is index 0 and (2, 1) is
// index kScreenColumns. The place isn't checked here; callers must keep it on the screen.
Cell& At(Grid& grid, int row, int column) {
  return grid[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
}

// Both ends are included; nothing is drawn when `from` lies beyond `to`.
void Run(Grid& grid, int row, int from, int to, std::uint8_t ch, std::uint8_t attr) {
  for (int column = from; column <= to; ++column) At(grid, row, column) = {ch, attr};
}

// The border rows are 1, 22 and 24, which leaves row 23 for the key line and rows 5 to 21 free
// below the title box.
void DrawFrameAndTitleBox(Grid& grid) {
  auto border = [&](int row, std::uint8_t left, std::uint8_t right) {
    At(grid, row, 1) = {left, kFrameAttr};
    Run(grid, row, 2, kScreenColumns - 1, kHorizontal2, kFrameAttr);
    At(grid, row, kScreenColumns) = {right, kFrameAttr};
  };
  border(1, kTopLeft2, kTopRight2);
  border(22, kTeeRight2, kTeeLeft2);
  border(24, kBottomLeft2, kBottomRight2);
  for (int row = 2; row <= 23; ++row) {
    // Row 22 already has the tees that join the divider to the sides; a plain vertical line would
    // overwrite them.
    if (row == 22) continue;
    At(grid, row, 1) = {kVertical2, kFrameAttr};
    At(grid, row, kScreenColumns) = {kVertical2, kFrameAttr};
  }
  Run(grid, 2, 22, 63, kLowerHalf, kTitleBoxAttr);
  At(grid, 3, 22) = {kFullBlock, kTitleBoxAttr};
  At(grid, 3, 63) = {kFullBlock, kTitleBoxAttr};
  Run(grid, 3, 23, 62, ' ', kTitleAttr);
  Run(grid, 4, 22, 63, kUpperHalf, kTitleBoxAttr);
}

// One bit for each direction, so that the lines meeting in a cell can be combined with OR.
enum : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

// Expects at least one direction. The default covers straight lines and loose ends: any left or
// right bit gives the horizontal line, otherwise the vertical one.
std::uint8_t LineChar(unsigned joins) {
  switch (joins) {
    case kRight | kDown:
      return 218;
    case kLeft | kDown:
      return 191;
    case kRight | kUp:
      return 192;
    case kLeft | kUp:
      return 217;
    case kLeft | kRight | kDown:
      return 194;
    case kLeft | kRight | kUp:
      return 193;
    case kUp | kDown | kRight:
      return 195;
    case kUp | kDown | kLeft:
      return 180;
    case kLeft | kRight | kUp | kDown:
      return 197;
    default:
      return (joins & (kLeft | kRight)) != 0 ? 196 : 179;
  }
}

// Each cell on a rule learns in which directions the lines leave it; the
// direction set picks the corner, tee, cross or plain line.
void DrawTable(Grid& grid, const RuleTable& table) {
  // Forms without a table stop here, before front() and back() are called on empty lists.
  if (table.rows.empty() || table.columns.empty()) return;
  std::array<unsigned, kScreenRows * kScreenColumns> joins{};
  auto join = [&](int row, int column, unsigned direction) {
    joins[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))] |= direction;
  };
  const int firstColumn = table.columns.front(), lastColumn = table.columns.back();
  const int firstRow = table.rows.front(), lastRow = table.rows.back();
  for (int row : table.rows) {
    // Each step links a cell to its right neighbour, so the loop stops one short of the last
    // column. With rules at rows 11, 13, 16 and columns 3, 18, 33, cell (11, 3) ends up with right
    // and down, a corner, and cell (13, 18) with all four, a cross.
    for (int column = firstColumn; column < lastColumn; ++column) {
      join(row, column, kRight);
      join(row, column + 1, kLeft);
    }
  }
  for (int column : table.columns) {
    int top = firstRow;
    // In the Distance table column 9 starts at row 9 instead of 6. Cell (6, 9) thus stays a plain
    // horizontal line, and (9, 9) becomes a tee pointing down.
    for (auto [c, r] : table.columnFirstRow) {
      if (c == column) top = r;
    }
    for (int row = top; row < lastRow; ++row) {
      join(row, column, kDown);
      join(row + 1, column, kUp);
    }
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const unsigned j = joins[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
      // Cells without a join keep what the frame drew there.
      if (j != 0) At(grid, row, column) = {LineChar(j), kTableAttr};
    }
  }
}

// A blank inside a text leaves a rule under it alone, so a heading row can
// be written as one text across the table's columns. Any other overlap is
// a mistake in the layout.
void DrawText(Grid& grid, const FormText& t) {
  for (std::size_t i = 0; i < t.text.size(); ++i) {
    const int column = t.column + static_cast<int>(i);
    // Must come before At, which would index outside the grid for such a place.
    if (!ScreenBuffer::Inside(t.row, column)) throw std::logic_error("form text off the screen");
    Cell& cell = At(grid, t.row, column);
    const auto ch = static_cast<std::uint8_t>(t.text[i]);
    if (cell.ch != ' ') {
      // In the schedule heading, "10  11" starts at column 50, so its first blank falls on the
      // rule at column 52 and the rule stays.
      if (ch == ' ') continue;
      throw std::logic_error("form text overlaps a line");
    }
    cell = {ch, t.attr};
  }
}

// Takes a layout to its encoded block. A layout mistake found by DrawText leaves as an exception,
// so no block is made from it.
std::vector<std::uint8_t> Compile(const FormLayout& layout) {
  Grid grid;
  // The grid must start out as blanks, because DrawText takes a blank cell to mean a free one.
  grid.fill(Cell{' ', kBlankAttr});
  DrawFrameAndTitleBox(grid);
  DrawTable(grid, layout.table);
  for (const FormText& t : layout.texts) DrawText(grid, t);
  // Written straight into the title bar without DrawText's checks, so the title must fit columns
  // 23 to 62. "Scoring Maintenance" has 19 characters and covers columns 33 to 51.
  for (std::size_t i = 0; i < layout.title.size(); ++i) {
    At(grid, 3, layout.titleColumn + static_cast<int>(i)) = {
        static_cast<std::uint8_t>(layout.title[i]), kTitleAttr};
  }
  FormPicture picture;
  picture.width = kScreenColumns;
  picture.height = kScreenRows;
  picture.cells.assign(grid.begin(), grid.end());
  return EncodeForm(picture);
}

void Append(std::vector<FormText>& texts, std::initializer_list<FormText> more) {
  texts.insert(texts.end(), more);
}

constexpr std::string_view kScoringTitle = "Scoring Maintenance";
constexpr int kScoringTitleColumn = 33;

// The key line of the five scoring tables.
void AppendScoringKeys(std::vector<FormText>& texts) {
  Append(texts, {Key(23, 11, "F1=Help"), Key(23, 29, "F5=Notes"), Key(23, 46, "F10=Save"),
                 Key(23, 59, "Esc=Cancel/Exit")});
}

// Basic scoring and the defensive values share one five-column table.
RuleTable FiveValueTable() { return {{11, 13, 16}, {3, 18, 33, 48, 63, 78}, {}}; }

// The rules at columns 12, 16, 20 and so on to 76 enclose sixteen team columns of three cells
// each. Weeks stand in rows 10 to 19, with row 9 for their heading.
FormLayout ScheduleLayout() {
  FormLayout form{"Schedule Maintenance", 34, {{6, 8, 20}, {5, 12}, {}}, {}};
  // Appended after 5 and 12, which keeps the columns ascending as DrawTable needs.
  for (int column = 16; column <= 76; column += 4) form.table.columns.push_back(column);
  static constexpr std::string_view kTeams[] = {"2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr std::string_view kWeeks[] = {"1.", "2.", "3.", "4.", "5.",
                                                "6.", "7.", "8.", "9."};
  form.texts.push_back({7, 6, "Team #  1"});
  // Team numbers go two columns right of their left rule: team 2 at 18, between 16 and 20, and
  // team 9 at 46. The text for 10 to 16 carries on at 50 with the same step of four.
  for (int i = 0; i < 8; ++i) form.texts.push_back({7, 18 + 4 * i, kTeams[i]});
  form.texts.push_back({7, 50, "10  11  12  13  14  15  16"});
  form.texts.push_back({9, 6, "Week #"});
  for (int i = 0; i < 9; ++i) form.texts.push_back({10 + i, 9, kWeeks[i]});
  // "10." starts one column further left than the other week numbers, so that all the points line
  // up in column 10.
  Append(form.texts,
         {{19, 8, "10."},
          Key(21, 18, "Page Up = Weeks 1-10"),
          Key(21, 45, "Page Down = Weeks 11-20"),
          Key(23, 3,
              "F2=Clear All  F3=Clear Week  F4=Default Schedule  F5=Notes  F10=Save Esc=Exit")});
  return form;
}

// Column 9's rule starts only at row 9 because "Base Points" in row 8 covers columns 4 to 14. A
// rule from row 6 would run under its "P", and DrawText would throw.
FormLayout DistanceLayout() {
  FormLayout form{
      kScoringTitle, kScoringTitleColumn, {{6, 9, 21}, {3, 9, 27, 44, 61, 78}, {{9, 9}}}, {}};
  Append(form.texts, {{5, 31, "Distance Scoring Method"},
                      {7, 17, "Passing"},
                      {7, 32, "Receiving"},
                      {7, 50, "Rushing"},
                      {7, 64, "Field Goals"},
                      {8, 4, "Base Points"}});
  // "Points" goes ten columns after "From-To" and ends just before the next rule: from 11 it
  // covers columns 21 to 26, with the rule at 27.
  for (int column : {11, 28, 45, 62}) {
    Append(form.texts, {{10, column, "From-To"}, {10, column + 10, "Points"}});
  }
  static constexpr std::string_view kLevels[] = {"1.", "2.", "3.", "4.", "5.",
                                                 "6.", "7.", "8.", "9."};
  // Levels 1 to 9 take rows 11 to 19 and level 10 row 20, the last row above the table's bottom
  // rule.
  for (int i = 0; i < 9; ++i) form.texts.push_back({11 + i, 6, kLevels[i]});
  form.texts.push_back({20, 5, "10."});
  AppendScoringKeys(form.texts);
  return form;
}

// Shared by the Basic and 2-point forms. The sentence breaks off here, and each form continues it
// in its own next row.
constexpr std::string_view kImportNote =
    "Note: This function is only needed when importing scores. If manually";

// Headings stand in row 12, between the rules at 11 and 13, which leaves rows 14 and 15 empty
// inside the table. Each heading must fit between its rules: "Receiving TD" covers columns 20 to
// 31, between 18 and 33.
FormLayout BasicLayout() {
  FormLayout form{kScoringTitle, kScoringTitleColumn, FiveValueTable(), {}};
  Append(form.texts, {{7, 36, "Basic Scoring"},
                      {12, 6, "Passing TD"},
                      {12, 20, "Receiving TD"},
                      {12, 36, "Rushing TD"},
                      {12, 51, "Field Goal"},
                      {12, 65, "Extra Points"},
                      {19, 6, kImportNote},
                      {20, 12, "entering the points, then these values are not used."}});
  AppendScoringKeys(form.texts);
  return form;
}

// The column headings in rows 10 and 11 stand above the table, whose first rule is at row 12. The
// kinds take rows 13, 15 and 17, between the rules.
FormLayout PerformanceLayout() {
  FormLayout form{
      kScoringTitle, kScoringTitleColumn, {{12, 14, 16, 18}, {5, 19, 27, 39, 51, 63, 75}, {}}, {}};
  Append(form.texts,
         {{5, 31, "Performance Scoring Method"},
          {8, 5, "Combine receiving and rushing yards for player prior to calculation?"},
          {10, 23, "TD"},
          {10, 30, "Regular"},
          {10, 42, "Bonus 1"},
          {10, 54, "Bonus 2"},
          {10, 66, "Bonus 3"},
          {11, 22, "Pts"},
          {13, 7, "Passing"},
          {15, 7, "Receiving"},
          {17, 7, "Rushing"}});
  // The same columns as "Regular" and the three bonus headings, so each has its unit below it;
  // "TD" has points only.
  for (int column : {30, 42, 54, 66}) form.texts.push_back({11, column, "Pts-Yrd"});
  AppendScoringKeys(form.texts);
  return form;
}

// Has no table, so DrawTable draws nothing. Left and right labels share rows, and a left label
// must end before the right one begins, since a letter landing on another makes DrawText throw.
FormLayout LeagueOptionsLayout() {
  FormLayout form{"League Options", 36, {}, {}};
  Append(form.texts, {{5, 4, "Name of League:"},
                      {6, 4, "Number of teams in league:"},
                      {7, 4, "Are divisions used?"},
                      {7, 27, "Number:"},
                      {7, 51, "Flex Option?"},
                      {8, 8, "Division 1"},
                      {9, 8, "Division 2"},
                      {10, 8, "Division 3"},
                      {11, 8, "Division 4"},
                      {8, 51, "Legal Line Up"},
                      {9, 53, "Quarterback(s)"},
                      {10, 53, "Wide Receiver(s)"},
                      {11, 53, "Running Back(s)"},
                      {12, 53, "Tight End(s)"},
                      {13, 53, "Kicker(s)"},
                      {14, 53, "Reserve(s)"},
                      {15, 53, "Defense(s)"},
                      {16, 53, "Coach(s)"},
                      {17, 53, "Potpourri"},
                      {12, 4, "Scoring Method:"},
                      {12, 34, "Kickers:"},
                      {13, 4, "Tie Breaker Method:"},
                      {14, 4, "Import Option:"},
                      {15, 4, "Standings Option (Wins or Total Points):"},
                      {16, 4, "Suppress duplicate player message?"},
                      {17, 4, "Reserve Points Option:"},
                      {18, 4, "Enter scores by NFL or fantasy team?"},
                      {19, 4, "Number of weeks in regular season:"},
                      {19, 51, "Team Quarterback?"},
                      {20, 4, "Print scoring detail for reserves?"},
                      {20, 51, "Team Kicker?"},
                      {21, 4, "Default Transaction Amount:"},
                      {21, 51, "Sort Team Roster?"},
                      Key(23, 10, "F1=Help"),
                      Key(23, 25, "F5=Notes"),
                      Key(23, 41, "F10=Save"),
                      Key(23, 60, "Esc=Cancel/Exit")});
  return form;
}

// Uses the rules of the Basic form, so its five headings must fit the same columns.
FormLayout DefensiveLayout() {
  FormLayout form{kScoringTitle, kScoringTitleColumn, FiveValueTable(), {}};
  Append(form.texts, {{7, 32, "Defensive Scoring Values"},
                      {12, 6, "Touchdown"},
                      {12, 22, "Safety"},
                      {12, 35, "Fumble Rec."},
                      {12, 50, "Interception"},
                      {12, 69, "Sack"},
                      {18, 4, "Import Option For Special Teams"},
                      {19, 4, "Include punt returns and kickoff returns as defensive scores?"}});
  AppendScoringKeys(form.texts);
  return form;
}

// The rules at 18, 33, 48 and 63 enclose the middle three columns of the five-value table. The
// note starts at row 18, one higher than in the Basic form, because its four lines must end by row
// 21, above the divider.
FormLayout TwoPointLayout() {
  FormLayout form{kScoringTitle, kScoringTitleColumn, {{11, 13, 16}, {18, 33, 48, 63}, {}}, {}};
  Append(form.texts, {{7, 31, "2 Point Conversion Values"},
                      {12, 22, "Passing"},
                      {12, 37, "Rushing"},
                      {12, 51, "Receiving"},
                      {18, 6, kImportNote},
                      {19, 12, "entering the points, then these values are not used as 2 point"},
                      {20, 12, "conversions are entered in the Miscellaneous Total field when"},
                      {21, 12, "using performance or distance scoring methods."}});
  AppendScoringKeys(form.texts);
  return form;
}

}  // namespace

// The blocks must stand in the order of UtilityForm, which counts from 1: BasicScoring is 3 and
// takes index 2. The returned view stays valid for the rest of the run, as the static blocks
// aren't changed after they are built. One faulty layout makes the call throw for whichever form
// was asked, since all are compiled together, and the next call tries again.
std::span<const std::uint8_t> StoredForm(UtilityForm form) {
  static const std::array<std::vector<std::uint8_t>, 7> blocks = {
      Compile(ScheduleLayout()),    Compile(DistanceLayout()),      Compile(BasicLayout()),
      Compile(PerformanceLayout()), Compile(LeagueOptionsLayout()), Compile(DefensiveLayout()),
      Compile(TwoPointLayout()),
  };
  const int index = static_cast<int>(form) - 1;
  // Catches a number cast to UtilityForm that names no form, 0 included, which would give index
  // -1.
  if (index < 0 || index >= static_cast<int>(blocks.size())) {
    throw std::out_of_range("no such utility form");
  }
  return blocks[static_cast<std::size_t>(index)];
}

}  // namespace qrv
