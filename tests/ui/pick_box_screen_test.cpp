/*
 * Drives PICKBOX with scripted keys and checks the answer, the cells drawn and the layout from
 * ComputePickBoxLayout. A test fills a PickBoxRequest, queues keys with Script, calls PICKBOX and
 * reads selection, asciiKey and extKey back from the same request. Tests that look at the drawn
 * box set saveArea to false, so that it stays on the screen after closing. Keys must be queued
 * before the call, because a read with none left throws.
 */
#include "ui/pick_box_screen.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace qrv {
namespace {

using test::Fixture;
using test::Script;

// Enter is not listed here, yet it closes the box in the cases below.
const std::string kEscF1AltX = ExitKeyText({EscKey(), FunctionKey(1), ExtKey(scan::kAltX)});

// An NFL-team-list box of n items, "Tnn  - Team nn" padded to 27 characters,
// each with its hot letter on its first character.
PickBoxRequest NflBox(int n) {
  PickBoxRequest r;
  r.top = 6, r.left = 10, r.bottom = 21, r.right = 70;
  r.frameStyle = 1;
  r.frameAttr = 79, r.normalAttr = 79, r.hotAttr = 78, r.barAttr = 30;
  r.exitKeys = kEscF1AltX;
  for (int i = 1; i <= n; ++i) {
    std::string text{'T', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    text += "  - Team";
    // Item 1 has 11 characters before this. The common length of 27 sets the columns: the first
    // starts at 12, the second at 12 + 27 + 1 = 40.
    text.resize(27, ' ');
    r.items.push_back(text);
    r.hotPos.push_back(1);
  }
  return r;
}

// A menu-like box of the given items, hot letter at position 3.
PickBoxRequest MenuBox(std::vector<std::string> items) {
  PickBoxRequest r;
  // The rows inside the frame are 9 to 8 + n, one for each item, so ten items give bottom 19.
  r.top = 8, r.left = 24, r.bottom = 9 + static_cast<int>(items.size()), r.right = 60;
  r.frameAttr = 144, r.normalAttr = 158, r.hotAttr = 159, r.barAttr = 160;
  r.exitKeys = kEscF1AltX;
  for (auto& item : items) {
    r.items.push_back("  " + item);
    r.hotPos.push_back(3);
  }
  return r;
}

// The hot letters are A, B, B, C, b, D, 2, E, B, Z. Typing b from item 1 visits 2, 3, 9 and then 2
// again, passing over item 5, whose letter is lower case.
const std::vector<std::string> kMenu = {"Alpha", "Bravo", "Beta", "Charlie", "bogus",
                                        "Delta", "2nd",   "Echo", "Bingo",   "Zulu"};

// Rows are the lines between top and bottom, 21 - 6 - 1 = 14 for the NFL box. Forty items get the
// same two columns as 28, since a third at column 68 would pass the frame at 70; scrolling reaches
// the rest.
TEST(PickBoxLayout, FollowsBoxAndLongest) {
  struct Case {
    PickBoxRequest request;
    int rows, columns, gap, perPage;
    std::vector<int> columnX;
  };
  PickBoxRequest menu = MenuBox(std::vector<std::string>(9, std::string(32, 'm')));
  menu.bottom = 18;
  PickBoxRequest teams;  // TeamList with 10 teams: 6, 18, 17, 48
  teams.top = 6, teams.left = 18, teams.bottom = 17, teams.right = 48;
  teams.items.assign(10, "01 - " + std::string(20, 't'));
  PickBoxRequest notes;
  notes.top = 7, notes.left = 35, notes.bottom = 18, notes.right = 50;
  notes.items = {"(NEW FILE)", "COMMISH.NOT"};
  const Case cases[] = {
      {NflBox(28), 14, 2, 1, 28, {12, 40}},
      {NflBox(40), 14, 2, 1, 28, {12, 40}},
      {NflBox(10), 14, 1, 1, 14, {12}},  // one column is all ten items need
      {menu, 9, 1, 33, 9, {26}},
      {teams, 10, 1, 1, 10, {20}},
      {notes, 10, 1, 1, 10, {37}},
  };
  for (const Case& c : cases) {
    const PickBoxLayout layout = ComputePickBoxLayout(c.request);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.gap, c.gap);
    EXPECT_EQ(layout.perPage, c.perPage);
    EXPECT_EQ(layout.columnX, c.columnX);
  }
}

// One case: start goes in as the request's selection, and the last three fields are what the
// request must hold when PICKBOX returns. Enter gives 13 and 0, F1 gives 0 and 59.
struct KeyCase {
  const char* what;
  int items;  // NFL-list items, or 0 for the menu
  int start;
  const char* keys;
  int selection, asciiKey, extKey;
};

// Lets the test library print a failing case by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.what; }

class PickBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PickBoxKeys, MoveAndClose) {
  const KeyCase& c = GetParam();
  Fixture f;
  PickBoxRequest r = c.items > 0 ? NflBox(c.items) : MenuBox(kMenu);
  r.selection = c.start;
  Script(f.console, c.keys);
  PICKBOX(f.session, r);
  EXPECT_EQ(r.selection, c.selection);
  EXPECT_EQ(r.asciiKey, c.asciiKey);
  EXPECT_EQ(r.extKey, c.extKey);
  // A box that closed too early would leave keys unread here.
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
}

// A column of the 28-item box is 14 items, so right takes 3 to 17, while 20 + 14 = 34 is held at
// 28. The arrows wrap at the ends, but the wheel stops there. A semicolon has character code 59,
// the number of F1's scan code, so characters and scan codes must be compared apart.
INSTANTIATE_TEST_SUITE_P(
    Keys, PickBoxKeys,
    ::testing::Values(
        KeyCase{"up on 1 wraps to N", 0, 1, "<Up><Enter>", 10, 13, 0},
        KeyCase{"down on N wraps to 1", 0, 10, "<Down><Enter>", 1, 13, 0},
        KeyCase{"pgup on 1 gives N", 0, 1, "<PgUp><Enter>", 10, 13, 0},
        KeyCase{"pgdn on N gives 1", 0, 10, "<PgDn><Enter>", 1, 13, 0},
        KeyCase{"pgup from 5 on a 28-item page clamps", 28, 5, "<PgUp><Enter>", 1, 13, 0},
        KeyCase{"pgdn from 5 clamps to N", 28, 5, "<PgDn><Enter>", 28, 13, 0},
        KeyCase{"right moves a column", 28, 3, "<Right><Enter>", 17, 13, 0},
        KeyCase{"right clamps at N", 28, 20, "<Right><Enter>", 28, 13, 0},
        KeyCase{"left on 1 gives N", 28, 1, "<Left><Enter>", 28, 13, 0},
        KeyCase{"home and end", 0, 5, "<End><Home><Down><Enter>", 2, 13, 0},
        KeyCase{"selection 0 opens on 1", 0, 0, "<Enter>", 1, 13, 0},
        KeyCase{"selection past N opens on N", 0, 99, "<Enter>", 10, 13, 0},
        KeyCase{"lower-case letter finds the capital", 0, 1, "b<Enter>", 2, 13, 0},
        KeyCase{"same letter steps on", 0, 1, "bb<Enter>", 3, 13, 0},
        KeyCase{"and wraps around", 0, 1, "bbbb<Enter>", 2, 13, 0},
        KeyCase{"a lower-case hot letter is never reached", 0, 3, "bb<Enter>", 2, 13, 0},
        KeyCase{"no match keeps the selection", 0, 4, "x<Enter>", 4, 13, 0},
        KeyCase{"only match is the selection itself", 0, 4, "c<Enter>", 4, 13, 0},
        KeyCase{"search from 1 does not look again", 0, 1, "a<Enter>", 1, 13, 0},
        KeyCase{"digits are hot letters too", 0, 1, "2<Enter>", 7, 13, 0},
        KeyCase{"semicolon is not F1", 0, 1, ";<Down><Enter>", 2, 13, 0},
        KeyCase{"F1 closes", 0, 1, "<Down><F1>", 2, 0, 59},
        KeyCase{"alt-x closes", 0, 1, "<AltX>", 1, 0, 45},
        KeyCase{"esc keeps the selection", 0, 1, "<Down><Down><Esc>", 3, 27, 0},
        KeyCase{"other keys are ignored", 0, 1, "<F3>!<Tab><Down><Enter>", 2, 13, 0},
        KeyCase{"a wheel notch moves three", 28, 5, "<WheelDown><Enter>", 8, 13, 0},
        KeyCase{"and back three", 28, 5, "<WheelDown><WheelDown><WheelUp><Enter>", 8, 13, 0},
        KeyCase{"the wheel stops at 1", 0, 2, "<WheelUp><Enter>", 1, 13, 0},
        KeyCase{"the wheel stops at N", 28, 27, "<WheelDown><Enter>", 28, 13, 0},
        KeyCase{"the wheel passes the page end", 40, 27, "<WheelDown><Enter>", 30, 13, 0}));

TEST(PickBox, ExitLettersAnyCaseNotScans) {
  Fixture f;
  PickBoxRequest r = MenuBox(kMenu);
  r.exitKeys = std::string("q") + ExitKeyText({ExtKey(scan::kF5)});
  Script(f.console, "?<Down>Q");  // "?" is 63, the scan code of F5
  PICKBOX(f.session, r);
  // The call has made the caller's own exit letter a capital. The second call reuses this request,
  // so it starts from the changed text and from selection 2.
  EXPECT_EQ(r.exitKeys, std::string("Q") + ExitKeyText({ExtKey(scan::kF5)}));
  EXPECT_EQ(r.selection, 2);
  EXPECT_EQ(r.asciiKey, 'Q');
  Script(f.console, "<F5>");
  PICKBOX(f.session, r);
  EXPECT_EQ(r.extKey, 63);
  EXPECT_EQ(r.asciiKey, 0);
}

// Item 29 cannot share a page of 28 with item 1, so the view moves on by one column, to 1 + 14 =
// 15. Items 29 to 40 then leave the last two rows of the second column blank.
TEST(PickBox, FortyTeamsScrollOneColumn) {
  Fixture f;
  // The first item shown is kept in the session, not in the request, so it outlasts a call.
  f.session.pickFirstShown = 0;
  PickBoxRequest r = NflBox(40);
  r.saveArea = false;
  r.selection = 28;
  Script(f.console, "<Down><Esc>");
  PICKBOX(f.session, r);
  EXPECT_EQ(r.selection, 29);
  EXPECT_EQ(f.session.pickFirstShown, 15);
  EXPECT_EQ(f.screen().Text(7, 12, 27), r.items[14]);   // item 15 tops column 1
  EXPECT_EQ(f.screen().Text(20, 12, 27), r.items[27]);  // item 28 ends it
  EXPECT_EQ(f.screen().Text(7, 40, 27), r.items[28]);   // item 29 tops column 2
  EXPECT_EQ(f.screen().Text(18, 40, 27), r.items[39]);  // item 40
  EXPECT_EQ(f.screen().Text(19, 40, 27), std::string(27, ' '));
  EXPECT_EQ(f.screen().Text(20, 40, 27), std::string(27, ' '));
  EXPECT_EQ(f.Attr(7, 40), 30);  // the bar on item 29 (Esc leaves it as drawn)
  EXPECT_EQ(f.Attr(7, 41), 30);
  EXPECT_EQ(f.Attr(8, 40), 78);  // a hot letter
  EXPECT_EQ(f.Attr(8, 41), 79);

  // The view is kept for the next call: item 20 is on it, so it stays.
  r.selection = 20;
  Script(f.console, "<Esc>");
  PICKBOX(f.session, r);
  EXPECT_EQ(f.session.pickFirstShown, 15);
  EXPECT_EQ(f.screen().Text(7, 12, 27), r.items[14]);
  // Up from the top of the view moves it back a column at a time.
  r.selection = 15;
  // Item 14 lies above the view, which goes back to 15 - 14 = 1.
  Script(f.console, "<Up><Esc>");
  PICKBOX(f.session, r);
  EXPECT_EQ(f.session.pickFirstShown, 1);
}

// Fills the screen with a pattern of characters and colours.
void FillWithPattern(ScreenBuffer& screen) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Neighbouring cells differ, so a cell put back in the wrong place shows up. The colour
      // still fits a byte: its largest value is 25 * 7 + 80 = 255.
      screen.Put(row, column,
                 {static_cast<std::uint8_t>('A' + (row + column) % 26),
                  static_cast<std::uint8_t>(row * 7 + column)});
    }
  }
}

// End goes to item 40 and scrolls the view, Down wraps to 1 and t steps to 2, so the box has been
// redrawn several times before Esc has to bring the old screen back.
TEST(PickBox, ClosingRestoresTheScreen) {
  Fixture f;
  FillWithPattern(f.screen());
  f.screen().cursorRow = 4;
  f.screen().cursorColumn = 9;
  const ScreenBuffer before = f.screen();
  PickBoxRequest r = NflBox(40);
  Script(f.console, "<End><Down>t<Esc>");
  PICKBOX(f.session, r);
  EXPECT_EQ(f.screen(), before);
}

// Items start at column 26, so hot position 3 falls on 26 + 3 - 1 = 28. Two blanks and five
// letters make L = 7, and the bar covers columns 26 to 32, hot letter included.
TEST(PickBox, FrameItemsHotLettersBar) {
  Fixture f;
  PickBoxRequest r = MenuBox({"Alpha", "Bravo"});
  r.saveArea = false;
  r.selection = 2;
  Script(f.console, "<Esc>");
  PICKBOX(f.session, r);
  EXPECT_EQ(f.screen().Text(8, 24, 37), std::string("\xDA") + std::string(35, '\xC4') + "\xBF");
  EXPECT_EQ(f.screen().Text(9, 24, 37),
            std::string("\xB3   Alpha") + std::string(27, ' ') + "\xB3");
  EXPECT_EQ(f.screen().Text(11, 24, 37), std::string("\xC0") + std::string(35, '\xC4') + "\xD9");
  EXPECT_EQ(f.Attr(8, 24), 144);
  EXPECT_EQ(f.Attr(9, 26), 158);   // item text
  EXPECT_EQ(f.Attr(9, 28), 159);   // hot letter A
  EXPECT_EQ(f.Attr(9, 58), 158);   // inside of the box
  EXPECT_EQ(f.Attr(10, 26), 160);  // the bar over all L cells
  EXPECT_EQ(f.Attr(10, 28), 160);
  EXPECT_EQ(f.Attr(10, 32), 160);
  EXPECT_EQ(f.Attr(10, 33), 158);  // past L = 7
}

// With frame style 0 the blanks start one cell inside the rectangle: 3,3 and 7,19 carry the frame
// colour, while the middle has the normal one.
TEST(PickBox, FramelessRingInFrameColour) {
  Fixture f;
  f.screen().Fill(1, 1, 25, 80, {'.', 0x07});
  PickBoxRequest r;
  r.saveArea = false;
  r.top = 2, r.left = 2, r.bottom = 8, r.right = 20;
  r.frameStyle = 0;
  r.frameAttr = 0x40, r.normalAttr = 0x1F, r.hotAttr = 0x1E, r.barAttr = 0x70;
  r.items = {"one"};
  r.hotPos = {1};
  Script(f.console, "<Enter>");
  PICKBOX(f.session, r);
  EXPECT_EQ(f.screen().At(2, 2).ch, '.');  // no line on the rectangle itself
  EXPECT_EQ(f.screen().At(3, 3), (Cell{' ', 0x40}));
  EXPECT_EQ(f.screen().At(7, 19), (Cell{' ', 0x40}));
  EXPECT_EQ(f.screen().At(5, 10), (Cell{' ', 0x1F}));
}

TEST(PickBox, LongItemCutAtTheFrame) {
  // The note-file box (7, 35, 18, 50) holds 12-character names; longer
  // ones, the bar on them included, must stop inside the frame.
  struct Case {
    std::vector<std::string> items;
    int frameStyle;
    std::string shown;  // the cells of the long item, columns 37 to 49
  };
  const Case cases[] = {
      {{"(NEW FILE)", "LONGNAME2024.NOT", "A.NOT"}, 1, "LONGNAME2024."},
      {{"(NEW FILE)", "LONGNAME2024.NOT", "A.NOT"}, 2, "LONGNAME2024."},
      {{"(NEW FILE)", std::string(40, 'L')}, 1, std::string(13, 'L')},
      {{"(NEW FILE)", std::string(13, 'M')}, 0, std::string(13, 'M')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[1]);
    Fixture f;
    FillWithPattern(f.screen());
    const ScreenBuffer before = f.screen();
    PickBoxRequest r;
    // Text starts two columns right of the frame, at 37, which leaves 50 - 37 = 13 cells, so
    // "LONGNAME2024.NOT" is cut after its dot.
    r.top = 7, r.left = 35, r.bottom = 18, r.right = 50;
    r.frameStyle = c.frameStyle;
    r.frameAttr = 160, r.normalAttr = 160, r.hotAttr = 164, r.barAttr = 143;
    r.exitKeys = kEscF1AltX;
    r.items = c.items;
    r.hotPos.assign(c.items.size(), 1);
    r.saveArea = false;
    Script(f.console, "<Down><Esc>");  // the bar on the long item when the box closes
    PICKBOX(f.session, r);
    EXPECT_EQ(r.selection, 2);
    EXPECT_EQ(f.screen().Text(9, 37, 13), c.shown);
    EXPECT_EQ(f.Attr(9, 49), 143);
    int changedOutside = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool inBox = row >= 7 && row <= 18 && column >= 35 && column <= 50;
        if (!inBox && !(f.screen().At(row, column) == before.At(row, column))) ++changedOutside;
      }
    }
    EXPECT_EQ(changedOutside, 0);
    // Style 0 has no line to check. In the others column 50 must stay 160 on row 9 too, where a
    // bar one cell too long would leave 143.
    if (c.frameStyle != 0) {
      for (int row = 8; row <= 17; ++row) {
        EXPECT_EQ(f.screen().At(row, 50).ch, c.frameStyle == 1 ? 0xB3 : 0xBA) << row;
        EXPECT_EQ(f.Attr(row, 50), 160) << row;
      }
    }
  }
}

// Uncut, the 60-character item would run from column 37 to 96. The bar visits 2, 3 and 2 again, so
// the long items are redrawn with and without it before the screen is compared.
TEST(PickBox, LongItemScreenRestored) {
  Fixture f;
  FillWithPattern(f.screen());
  const ScreenBuffer before = f.screen();
  PickBoxRequest r;
  r.top = 7, r.left = 35, r.bottom = 18, r.right = 50;
  r.exitKeys = kEscF1AltX;
  r.items = {"(NEW FILE)", "LONGNAME2024.NOT", std::string(60, 'x')};
  r.hotPos.assign(3, 1);
  Script(f.console, "<Down><Down><Up><Enter>");
  PICKBOX(f.session, r);
  EXPECT_EQ(r.selection, 2);
  EXPECT_EQ(f.screen(), before);
}

// The cell width is the smaller of the longest item and right - (left + 2): 50 - 37 = 13, and 37 -
// 37 = 0 in the narrowest box. itemWidth still holds the full length, so it is cellWidth, with one
// entry per column, that keeps text off the frame.
TEST(PickBoxLayout, ColumnStaysInsideBox) {
  struct Case {
    int left, right, longest;
    int cellWidth;
  };
  const Case cases[] = {
      {35, 50, 12, 12},                                    // a note's name: the documented L cells
      {35, 50, 13, 13},                                    // up to the cell beside the frame
      {35, 50, 16, 13}, {35, 50, 80, 13}, {35, 37, 5, 0},  // no room at all
  };
  for (const Case& c : cases) {
    PickBoxRequest r;
    r.top = 7, r.left = c.left, r.bottom = 18, r.right = c.right;
    r.items = {std::string(static_cast<std::size_t>(c.longest), 'n')};
    const PickBoxLayout layout = ComputePickBoxLayout(r);
    EXPECT_EQ(layout.itemWidth, c.longest);
    EXPECT_EQ(layout.cellWidth, std::vector<int>{c.cellWidth}) << c.longest;
  }
  // Columns that fit keep the whole L cells.
  EXPECT_EQ(ComputePickBoxLayout(NflBox(40)).cellWidth, (std::vector<int>{27, 27}));
}

// No key is queued, so PICKBOX must return without reading one. It answers as if Esc had been
// pressed, with a selection that is no item's number.
TEST(PickBox, EmptyListIsCancelled) {
  Fixture f;
  PickBoxRequest r;
  PICKBOX(f.session, r);
  EXPECT_EQ(r.asciiKey, 27);
  EXPECT_EQ(r.selection, 0);
}

}  // namespace
}  // namespace qrv
