// The seven utility forms as the user sees them: frame, title box, labels,
// tables and key lines at their places and in their colours.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_test_blocks.h"
#include "ui/screen_form.h"
#include "utilities/utility_forms.h"

namespace qrv {
namespace {

using F = UtilityForm;
// Each entry is checked on its own, so the order here carries no meaning. The monochrome test
// doesn't use this list; it casts the numbers 1 to 7 to the enumeration instead.
constexpr F kAllForms[] = {F::ScheduleMaintenance, F::DistanceScoring, F::BasicScoring,
                           F::PerformanceScoring,  F::LeagueOptions,   F::DefensiveScoring,
                           F::TwoPointConversion};
// The forms that share one title and one key line, which ExpectedLabels adds in a loop. Schedule
// Maintenance and League Options have their own, written out in the label table.
constexpr F kScoringForms[] = {F::DistanceScoring, F::BasicScoring, F::PerformanceScoring,
                               F::DefensiveScoring, F::TwoPointConversion};

// Gives every caller a fresh screen and a fresh console state, so nothing carries over from one
// form to the next. The zeros for row and column select the default place stored in the form. The
// check is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a
// value; after a failed draw the caller still gets the screen.
ScreenBuffer Draw(F form) {
  ScreenBuffer screen;
  // The fill attribute must differ from every colour the tests expect: 0x07, 0x09, 0x0A, 0x0B,
  // 0x0E, 0x0F and 0x4F.
  screen.Clear(0x5A);  // anything the form leaves out would show up
  FormConsoleState state;
  EXPECT_EQ(ShowForm(screen, state, StoredForm(form), 0, 0), FormResult::Drawn);
  return screen;
}

// The numeric value of the form, for failure messages.
int Number(F form) { return static_cast<int>(form); }

// Works on the stored bytes, not on a drawn screen: a ten-byte header, then the packed cells.
TEST(UtilityForms, MethodTwoFullScreens) {
  for (F form : kAllForms) {
    const auto block = StoredForm(form);
    // An ASSERT, because bytes 5, 8 and 9 are indexed below without a bounds check.
    ASSERT_GT(block.size(), 10u);
    // Default place 1,1; 80 x 25; no colour table; method 2 with escape word 0.
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 5),
              (std::vector<std::uint8_t>{1, 1, 80, 25, 0}));
    // Byte 5 holds the method, bytes 8 and 9 the two halves of the escape word. Bytes 6 and 7 are
    // not compared here.
    EXPECT_EQ(block[5], 2);
    EXPECT_EQ(block[8], 0);
    EXPECT_EQ(block[9], 0);
    // The top border: the corner, one escape item for the 78 double lines, the corner.
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 10, block.begin() + 15),
              (std::vector<std::uint8_t>{201, 0, 78, 205, 187}))
        << "form " << Number(form);
    // Unpacked, 80 x 25 cells of one character and one attribute byte take 80 * 25 * 2 = 4000
    // bytes, so a form at or above that gains nothing from being packed.
    EXPECT_LT(block.size(), 4000u) << "form " << Number(form);  // below the bare cells
  }
}

// Checks the parts that are the same on all seven forms. Title texts, labels and tables differ and
// have their own tests.
TEST(UtilityForms, ShareFrameAndTitle) {
  for (F form : kAllForms) {
    const ScreenBuffer s = Draw(form);
    SCOPED_TRACE("form " + std::to_string(Number(form)));
    // One horizontal border: the characters at column 1, at columns 2 to 79 and at column 80.
    struct Border {
      int row;
      std::uint8_t left, line, right;
    };
    // Top edge, the divider above the key line, and bottom edge. The divider ends in tees (204 and
    // 185) that join the side walls, not in corners. The first element names Border so that the
    // list's type can be deduced; the others can then be bare braces.
    for (const Border b : {Border{1, 201, 205, 187}, {22, 204, 205, 185}, {24, 200, 205, 188}}) {
      EXPECT_EQ(s.At(b.row, 1), (Cell{b.left, 0x09}));
      EXPECT_EQ(s.At(b.row, 80), (Cell{b.right, 0x09}));
      // ASSERT inside the loop ends the test at the first wrong cell instead of reporting up to 78
      // failures for one broken line.
      for (int c = 2; c <= 79; ++c) ASSERT_EQ(s.At(b.row, c), (Cell{b.line, 0x09})) << b.row;
    }
    // The side walls between the top and bottom corners.
    for (int r = 2; r <= 23; ++r) {
      // On the divider row the wall is replaced by the tees checked above, so 186 would be wrong
      // there.
      if (r == 22) continue;
      EXPECT_EQ(s.At(r, 1), (Cell{186, 0x09})) << r;
      EXPECT_EQ(s.At(r, 80), (Cell{186, 0x09})) << r;
    }
    // The form is 25 rows high but its frame closes on row 24, so the last row has to be blank.
    EXPECT_EQ(s.RowText(25), std::string(80, ' '));
    // The box is built from half blocks: 220 fills the lower half of row 2 and 223 the upper half
    // of row 4, so both edges touch the title row between them.
    for (int c = 22; c <= 63; ++c) {
      ASSERT_EQ(s.At(2, c), (Cell{220, 0x0A})) << c;
      ASSERT_EQ(s.At(4, c), (Cell{223, 0x0A})) << c;
    }
    // Full blocks close the box at both ends of the title row, leaving the 40 columns 23 to 62 for
    // the text.
    EXPECT_EQ(s.At(3, 22), (Cell{219, 0x0A}));
    EXPECT_EQ(s.At(3, 63), (Cell{219, 0x0A}));
    // Compares the colour alone, since the title differs between forms; LabelsInPlace checks the
    // text.
    for (int c = 23; c <= 62; ++c) ASSERT_EQ(s.At(3, c).attr, 0x4F) << c;
  }
}

// A text expected on one row, with the 1-based place of its first character and the colour of its
// non-blank characters.
struct Label {
  F form;
  int row;
  int column;
  std::string text;
  std::uint8_t attr;
};

// PC text attributes, background in the high digit and foreground in the low one: white on red,
// yellow on black, white on black.
constexpr std::uint8_t kTitle = 0x4F, kLabel = 0x0E, kKey = 0x0F;

// Builds the list that LabelsInPlace walks through. Long numbered columns are sampled, not listed
// in full: of the ten week numbers just 1, 5, 9 and 10 appear. A label missing from this list goes
// unchecked by that test, so a new or moved label needs its entry here.
std::vector<Label> ExpectedLabels() {
  std::vector<Label> l = {
      {F::ScheduleMaintenance, 3, 34, "Schedule Maintenance", kTitle},
      {F::ScheduleMaintenance, 7, 6, "Team #  1", kLabel},
      {F::ScheduleMaintenance, 7, 18, "2", kLabel},
      {F::ScheduleMaintenance, 7, 30, "5", kLabel},
      {F::ScheduleMaintenance, 7, 46, "9", kLabel},
      {F::ScheduleMaintenance, 7, 50, "10  11  12  13  14  15  16", kLabel},
      {F::ScheduleMaintenance, 9, 6, "Week #", kLabel},
      {F::ScheduleMaintenance, 10, 9, "1.", kLabel},
      {F::ScheduleMaintenance, 14, 9, "5.", kLabel},
      {F::ScheduleMaintenance, 18, 9, "9.", kLabel},
      {F::ScheduleMaintenance, 19, 8, "10.", kLabel},
      {F::ScheduleMaintenance, 21, 18, "Page Up = Weeks 1-10", kKey},
      {F::ScheduleMaintenance, 21, 45, "Page Down = Weeks 11-20", kKey},
      {F::ScheduleMaintenance, 23, 3,
       "F2=Clear All  F3=Clear Week  F4=Default Schedule  F5=Notes  F10=Save Esc=Exit", kKey},

      {F::DistanceScoring, 5, 31, "Distance Scoring Method", kLabel},
      {F::DistanceScoring, 7, 17, "Passing", kLabel},
      {F::DistanceScoring, 7, 32, "Receiving", kLabel},
      {F::DistanceScoring, 7, 50, "Rushing", kLabel},
      {F::DistanceScoring, 7, 64, "Field Goals", kLabel},
      {F::DistanceScoring, 8, 4, "Base Points", kLabel},
      {F::DistanceScoring, 10, 11, "From-To", kLabel},
      {F::DistanceScoring, 10, 21, "Points", kLabel},
      {F::DistanceScoring, 10, 28, "From-To", kLabel},
      {F::DistanceScoring, 10, 38, "Points", kLabel},
      {F::DistanceScoring, 10, 45, "From-To", kLabel},
      {F::DistanceScoring, 10, 55, "Points", kLabel},
      {F::DistanceScoring, 10, 62, "From-To", kLabel},
      {F::DistanceScoring, 10, 72, "Points", kLabel},
      {F::DistanceScoring, 11, 6, "1.", kLabel},
      {F::DistanceScoring, 19, 6, "9.", kLabel},
      {F::DistanceScoring, 20, 5, "10.", kLabel},

      {F::BasicScoring, 7, 36, "Basic Scoring", kLabel},
      {F::BasicScoring, 12, 6, "Passing TD", kLabel},
      {F::BasicScoring, 12, 20, "Receiving TD", kLabel},
      {F::BasicScoring, 12, 36, "Rushing TD", kLabel},
      {F::BasicScoring, 12, 51, "Field Goal", kLabel},
      {F::BasicScoring, 12, 65, "Extra Points", kLabel},
      {F::BasicScoring, 19, 6,
       "Note: This function is only needed when importing scores. If manually", kLabel},
      {F::BasicScoring, 20, 12, "entering the points, then these values are not used.", kLabel},

      {F::PerformanceScoring, 5, 31, "Performance Scoring Method", kLabel},
      {F::PerformanceScoring, 8, 5,
       "Combine receiving and rushing yards for player prior to calculation?", kLabel},
      {F::PerformanceScoring, 10, 23, "TD", kLabel},
      {F::PerformanceScoring, 10, 30, "Regular", kLabel},
      {F::PerformanceScoring, 10, 42, "Bonus 1", kLabel},
      {F::PerformanceScoring, 10, 54, "Bonus 2", kLabel},
      {F::PerformanceScoring, 10, 66, "Bonus 3", kLabel},
      {F::PerformanceScoring, 11, 22, "Pts", kLabel},
      {F::PerformanceScoring, 11, 30, "Pts-Yrd", kLabel},
      {F::PerformanceScoring, 11, 42, "Pts-Yrd", kLabel},
      {F::PerformanceScoring, 11, 54, "Pts-Yrd", kLabel},
      {F::PerformanceScoring, 11, 66, "Pts-Yrd", kLabel},
      {F::PerformanceScoring, 13, 7, "Passing", kLabel},
      {F::PerformanceScoring, 15, 7, "Receiving", kLabel},
      {F::PerformanceScoring, 17, 7, "Rushing", kLabel},

      {F::LeagueOptions, 3, 36, "League Options", kTitle},
      {F::LeagueOptions, 5, 4, "Name of League:", kLabel},
      {F::LeagueOptions, 6, 4, "Number of teams in league:", kLabel},
      {F::LeagueOptions, 7, 4, "Are divisions used?", kLabel},
      {F::LeagueOptions, 7, 27, "Number:", kLabel},
      {F::LeagueOptions, 7, 51, "Flex Option?", kLabel},
      {F::LeagueOptions, 8, 8, "Division 1", kLabel},
      {F::LeagueOptions, 11, 8, "Division 4", kLabel},
      {F::LeagueOptions, 8, 51, "Legal Line Up", kLabel},
      {F::LeagueOptions, 9, 53, "Quarterback(s)", kLabel},
      {F::LeagueOptions, 10, 53, "Wide Receiver(s)", kLabel},
      {F::LeagueOptions, 11, 53, "Running Back(s)", kLabel},
      {F::LeagueOptions, 12, 53, "Tight End(s)", kLabel},
      {F::LeagueOptions, 13, 53, "Kicker(s)", kLabel},
      {F::LeagueOptions, 14, 53, "Reserve(s)", kLabel},
      {F::LeagueOptions, 15, 53, "Defense(s)", kLabel},
      {F::LeagueOptions, 16, 53, "Coach(s)", kLabel},
      {F::LeagueOptions, 17, 53, "Potpourri", kLabel},
      {F::LeagueOptions, 12, 4, "Scoring Method:", kLabel},
      {F::LeagueOptions, 12, 34, "Kickers:", kLabel},
      {F::LeagueOptions, 13, 4, "Tie Breaker Method:", kLabel},
      {F::LeagueOptions, 14, 4, "Import Option:", kLabel},
      {F::LeagueOptions, 15, 4, "Standings Option (Wins or Total Points):", kLabel},
      {F::LeagueOptions, 16, 4, "Suppress duplicate player message?", kLabel},
      {F::LeagueOptions, 17, 4, "Reserve Points Option:", kLabel},
      {F::LeagueOptions, 18, 4, "Enter scores by NFL or fantasy team?", kLabel},
      {F::LeagueOptions, 19, 4, "Number of weeks in regular season:", kLabel},
      {F::LeagueOptions, 19, 51, "Team Quarterback?", kLabel},
      {F::LeagueOptions, 20, 4, "Print scoring detail for reserves?", kLabel},
      {F::LeagueOptions, 20, 51, "Team Kicker?", kLabel},
      {F::LeagueOptions, 21, 4, "Default Transaction Amount:", kLabel},
      {F::LeagueOptions, 21, 51, "Sort Team Roster?", kLabel},
      {F::LeagueOptions, 23, 10, "F1=Help", kKey},
      {F::LeagueOptions, 23, 25, "F5=Notes", kKey},
      {F::LeagueOptions, 23, 41, "F10=Save", kKey},
      {F::LeagueOptions, 23, 60, "Esc=Cancel/Exit", kKey},

      {F::DefensiveScoring, 7, 32, "Defensive Scoring Values", kLabel},
      {F::DefensiveScoring, 12, 6, "Touchdown", kLabel},
      {F::DefensiveScoring, 12, 22, "Safety", kLabel},
      {F::DefensiveScoring, 12, 35, "Fumble Rec.", kLabel},
      {F::DefensiveScoring, 12, 50, "Interception", kLabel},
      {F::DefensiveScoring, 12, 69, "Sack", kLabel},
      {F::DefensiveScoring, 18, 4, "Import Option For Special Teams", kLabel},
      {F::DefensiveScoring, 19, 4, "Include punt returns and kickoff returns as defensive scores?",
       kLabel},

      {F::TwoPointConversion, 7, 31, "2 Point Conversion Values", kLabel},
      {F::TwoPointConversion, 12, 22, "Passing", kLabel},
      {F::TwoPointConversion, 12, 37, "Rushing", kLabel},
      {F::TwoPointConversion, 12, 51, "Receiving", kLabel},
      {F::TwoPointConversion, 18, 6,
       "Note: This function is only needed when importing scores. If manually", kLabel},
      {F::TwoPointConversion, 19, 12,
       "entering the points, then these values are not used as 2 point", kLabel},
      {F::TwoPointConversion, 20, 12,
       "conversions are entered in the Miscellaneous Total field when", kLabel},
      {F::TwoPointConversion, 21, 12, "using performance or distance scoring methods.", kLabel},
  };
  // League Options stays out of this loop although it has the same four key texts, because they
  // stand in other columns there: 10, 25, 41 and 60 instead of 11, 29, 46 and 59.
  for (F form : kScoringForms) {
    // The text has 19 characters and covers columns 33 to 51, which leaves 10 blanks before it and
    // 11 after it inside the title box.
    l.push_back({form, 3, 33, "Scoring Maintenance", kTitle});
    l.push_back({form, 23, 11, "F1=Help", kKey});
    l.push_back({form, 23, 29, "F5=Notes", kKey});
    l.push_back({form, 23, 46, "F10=Save", kKey});
    l.push_back({form, 23, 59, "Esc=Cancel/Exit", kKey});
  }
  return l;
}

// A blank inside a label may sit on a table line that runs through the
// heading row; every other character must be the label's, in its colour.
TEST(UtilityForms, LabelsInPlace) {
  // The form is drawn anew for every label, so the entries are independent and may stand in any
  // order.
  for (const Label& l : ExpectedLabels()) {
    const ScreenBuffer s = Draw(l.form);
    for (std::size_t i = 0; i < l.text.size(); ++i) {
      const Cell cell = s.At(l.row, l.column + static_cast<int>(i));
      const std::string where = "form " + std::to_string(Number(l.form)) + " \"" + l.text +
                                "\" offset " + std::to_string(i);
      // Example: the schedule heading "10  11  12" starts at column 50, so its offset 2 falls on
      // column 52, where a table line runs. The cell then holds 179 in light cyan, not a blank.
      // The colour decides which case applies, so a blank in any other colour goes on to the
      // normal comparison.
      if (l.text[i] == ' ' && cell.attr == 0x0B) {
        EXPECT_EQ(cell.ch, 179) << where;
        continue;
      }
      EXPECT_EQ(cell.ch, static_cast<std::uint8_t>(l.text[i])) << where;
      // The colour of a blank is left open, as its foreground can't be seen; that it is a blank
      // was checked just above.
      if (l.text[i] != ' ') {
        EXPECT_EQ(cell.attr, l.attr) << where;
      }
    }
  }
}

// One sampled cell of a table. It has no colour field because the test derives the colour from the
// character.
struct LineCell {
  F form;
  int row;
  int column;
  std::uint8_t ch;
};

// Single-line box characters of code page 437, named after the directions their arms point.
// kDownRight is therefore the top left corner of a table, and kTeeRight sits on its left edge.
constexpr std::uint8_t kDownRight = 218, kDownLeft = 191, kUpRight = 192, kUpLeft = 217,
                       kHorizontal = 196, kVertical = 179, kTeeDown = 194, kTeeUp = 193,
                       kTeeRight = 195, kTeeLeft = 180, kCross = 197;

// Samples corners, edges and crossings instead of whole tables: a rule or column line that is
// shifted, missing or too long changes the character where it meets another.
TEST(UtilityForms, TableJunctions) {
  // An entry follows from the rules and columns named above its group. For Basic Scoring, columns
  // from 3 by fifteen are 3, 18, 33, 48, 63 and 78, so on the middle rule at row 13 column 48 is a
  // cross and column 78, the right edge, a left tee. Blank entries prove where a line is absent:
  // column 17 on the 2 point form lies just outside the corner at 18.
  const LineCell cells[] = {
      // Schedule: rules at rows 6, 8, 20; columns 5, 12 and 16 to 76 by four.
      {F::ScheduleMaintenance, 6, 5, kDownRight},
      {F::ScheduleMaintenance, 6, 76, kDownLeft},
      {F::ScheduleMaintenance, 20, 5, kUpRight},
      {F::ScheduleMaintenance, 20, 76, kUpLeft},
      {F::ScheduleMaintenance, 6, 12, kTeeDown},
      {F::ScheduleMaintenance, 6, 13, kHorizontal},
      {F::ScheduleMaintenance, 8, 5, kTeeRight},
      {F::ScheduleMaintenance, 8, 12, kCross},
      {F::ScheduleMaintenance, 8, 44, kCross},
      {F::ScheduleMaintenance, 8, 76, kTeeLeft},
      {F::ScheduleMaintenance, 20, 16, kTeeUp},
      {F::ScheduleMaintenance, 7, 12, kVertical},
      {F::ScheduleMaintenance, 7, 52, kVertical},
      {F::ScheduleMaintenance, 14, 72, kVertical},
      {F::ScheduleMaintenance, 14, 14, ' '},
      // Distance: rules at rows 6, 9, 21; column 9 only from row 9 down.
      {F::DistanceScoring, 6, 3, kDownRight},
      {F::DistanceScoring, 6, 9, kHorizontal},
      {F::DistanceScoring, 6, 27, kTeeDown},
      {F::DistanceScoring, 6, 78, kDownLeft},
      {F::DistanceScoring, 9, 3, kTeeRight},
      {F::DistanceScoring, 9, 9, kTeeDown},
      {F::DistanceScoring, 9, 44, kCross},
      {F::DistanceScoring, 9, 78, kTeeLeft},
      {F::DistanceScoring, 15, 9, kVertical},
      {F::DistanceScoring, 21, 3, kUpRight},
      {F::DistanceScoring, 21, 9, kTeeUp},
      {F::DistanceScoring, 21, 78, kUpLeft},
      // Basic and defensive: rows 11, 13, 16; columns 3 to 78 by fifteen.
      {F::BasicScoring, 11, 3, kDownRight},
      {F::BasicScoring, 11, 33, kTeeDown},
      {F::BasicScoring, 13, 3, kTeeRight},
      {F::BasicScoring, 13, 48, kCross},
      {F::BasicScoring, 13, 78, kTeeLeft},
      {F::BasicScoring, 16, 63, kTeeUp},
      {F::BasicScoring, 16, 78, kUpLeft},
      {F::BasicScoring, 15, 18, kVertical},
      {F::DefensiveScoring, 11, 78, kDownLeft},
      {F::DefensiveScoring, 13, 18, kCross},
      {F::DefensiveScoring, 16, 3, kUpRight},
      // Performance: rows 12 to 18 by two; columns 5, 19, 27, 39, 51, 63, 75.
      {F::PerformanceScoring, 12, 5, kDownRight},
      {F::PerformanceScoring, 12, 19, kTeeDown},
      {F::PerformanceScoring, 14, 27, kCross},
      {F::PerformanceScoring, 16, 5, kTeeRight},
      {F::PerformanceScoring, 16, 75, kTeeLeft},
      {F::PerformanceScoring, 18, 39, kTeeUp},
      {F::PerformanceScoring, 18, 75, kUpLeft},
      {F::PerformanceScoring, 17, 63, kVertical},
      // 2 point conversions: rows 11, 13, 16; columns 18 to 63 by fifteen.
      {F::TwoPointConversion, 11, 18, kDownRight},
      {F::TwoPointConversion, 11, 63, kDownLeft},
      {F::TwoPointConversion, 11, 17, ' '},
      {F::TwoPointConversion, 13, 33, kCross},
      {F::TwoPointConversion, 13, 18, kTeeRight},
      {F::TwoPointConversion, 16, 48, kTeeUp},
      {F::TwoPointConversion, 16, 63, kUpLeft},
  };
  for (const LineCell& c : cells) {
    // Keeps a copy of the cell, since the screen returned by Draw is gone at the end of this
    // statement.
    const Cell cell = Draw(c.form).At(c.row, c.column);
    const std::string where = "form " + std::to_string(Number(c.form)) + " at " +
                              std::to_string(c.row) + "," + std::to_string(c.column);
    EXPECT_EQ(cell.ch, c.ch) << where;
    // Lines in light cyan, the blank cells inside in light grey.
    EXPECT_EQ(cell.attr, c.ch == ' ' ? 0x07 : 0x0B) << where;
  }
}

// The cells the screens write their values into are blank and light grey.
TEST(UtilityForms, BlankValueCells) {
  // A run of cells on one row, starting at a 1-based column.
  struct ValueCell {
    F form;
    int row, column, width;
  };
  // Mostly first and last fields of a form. In the schedule, week 1 is row 10 and columns 13 to 15
  // lie between the lines at 12 and 16; the last team of week 10 is at row 19, columns 73 to 75,
  // just before the edge at 76.
  const ValueCell values[] = {
      {F::ScheduleMaintenance, 10, 13, 3}, {F::ScheduleMaintenance, 19, 73, 3},
      {F::DistanceScoring, 8, 18, 3},      {F::DistanceScoring, 11, 11, 15},
      {F::DistanceScoring, 20, 62, 15},    {F::BasicScoring, 15, 9, 3},
      {F::BasicScoring, 15, 69, 3},        {F::PerformanceScoring, 8, 74, 1},
      {F::PerformanceScoring, 13, 22, 3},  {F::PerformanceScoring, 17, 66, 7},
      {F::LeagueOptions, 5, 20, 40},       {F::LeagueOptions, 13, 24, 24},
      {F::LeagueOptions, 17, 70, 1},       {F::LeagueOptions, 21, 32, 5},
      {F::DefensiveScoring, 15, 39, 3},    {F::DefensiveScoring, 19, 66, 1},
      {F::TwoPointConversion, 15, 54, 3},
  };
  for (const ValueCell& v : values) {
    const ScreenBuffer s = Draw(v.form);
    // The end is exclusive: column 18 with width 3 checks 18, 19 and 20.
    for (int c = v.column; c < v.column + v.width; ++c) {
      EXPECT_EQ(s.At(v.row, c), (Cell{' ', 0x07}))
          << "form " << Number(v.form) << " at " << v.row << "," << c;
    }
  }
}

// Covers the area between the title box and the divider. It looks for the light cyan that table
// lines have on the other forms, so no single line character has to be searched for.
TEST(UtilityForms, OptionsHaveNoTable) {
  const ScreenBuffer s = Draw(F::LeagueOptions);
  for (int r = 5; r <= 21; ++r) {
    for (int c = 2; c <= 79; ++c) ASSERT_NE(s.At(r, c).attr, 0x0B) << r << "," << c;
  }
}

// The format's default place and monochrome mapping, on the stored forms.

TEST(ShowForm, ZeroMeansDefaultPlace) {
  // Calls ShowForm directly, not through Draw, because it needs the console state afterwards: the
  // place that was really used is read from lastWindow.
  ScreenBuffer screen;
  FormConsoleState state;
  int row = 0;
  int column = 0;
  ASSERT_EQ(ShowForm(screen, state, StoredForm(UtilityForm::LeagueOptions), row, column),
            FormResult::Drawn);
  // The arguments keep their zeros, so a caller can pass the same variables again and still mean
  // the default place.
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  // The window is given as top, left, bottom and right, whereas the form header stores the width
  // before the height.
  EXPECT_EQ(state.lastWindow, (FormWindow{1, 1, 25, 80}));
  EXPECT_EQ(screen.At(1, 1).ch, 201);
  EXPECT_EQ(screen.At(24, 80).ch, 188);

  // Reuses the screen and state to show that the default comes from each form and not from the
  // previous window. Two rows of three characters at 3,5 end at row 3 + 2 - 1 = 4 and column 5 + 3
  // - 1 = 7.
  ASSERT_EQ(ShowForm(screen, state, form_test::SmallForm(), 0, 0), FormResult::Drawn);
  EXPECT_EQ(state.lastWindow, (FormWindow{3, 5, 4, 7}));
  EXPECT_EQ(screen.Text(3, 5, 3), "abc");
  EXPECT_EQ(screen.Text(4, 5, 3), "def");
  EXPECT_EQ(screen.At(4, 5), (Cell{'d', 0x09}));
}

// Switches the state once and draws every form with it, so the mapping must last across calls.
TEST(ShowForm, MonochromeBlackWhite) {
  FormConsoleState state;
  UseMonochromeForms(state);
  for (int f = 1; f <= 7; ++f) {
    ScreenBuffer screen;
    ASSERT_EQ(ShowForm(screen, state, StoredForm(static_cast<UtilityForm>(f)), 0, 0),
              FormResult::Drawn);
    // Column 40 lies inside the title box, which is 0x4F in colour: the red background turns black
    // and the white text stays.
    EXPECT_EQ(screen.At(3, 40).attr, 0x0F) << "form " << f;  // title row
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) {
        // The low four bits are the foreground with its intensity.
        const int fg = screen.At(r, c).attr & 0x0F;
        // The mask 0x07 drops the top bit, which means blinking, so a blinking cell is judged by
        // its background alone.
        const int bg = (screen.At(r, c).attr >> 4) & 0x07;
        // Allowed foregrounds are black, light grey and white; the background may be black or
        // light grey.
        ASSERT_TRUE(fg == 0 || fg == 7 || fg == 15) << "form " << f << " at " << r << "," << c;
        ASSERT_TRUE(bg == 0 || bg == 7) << "form " << f << " at " << r << "," << c;
      }
    }
  }
  // The small form adds cells with reverse video and blinking, whose exact results are checked one
  // by one.
  ScreenBuffer screen;
  ShowForm(screen, state, form_test::SmallForm(), 0, 0);
  EXPECT_EQ(screen.At(3, 5).attr, 0x0F);  // yellow label
  EXPECT_EQ(screen.At(3, 6).attr, 0x0F);  // white on red
  // Black on light grey already fits a monochrome display, so the mapping must not flatten it to a
  // black background.
  EXPECT_EQ(screen.At(4, 6).attr, 0x70);  // reverse video stays
  // 0x8F is the blink bit 0x80 together with white on black, 0x0F.
  EXPECT_EQ(screen.At(4, 7).attr, 0x8F);  // blink kept
}

}  // namespace
}  // namespace qrv
