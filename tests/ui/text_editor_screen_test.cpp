/*
 * Runs the full-screen editor on scripted keys and clicks, then checks the array of lines, the
 * event left in the context and the screen. Input is queued first, and Edit() then uses it up. An
 * exit key or a right click ends the edit normally, while a script that runs out throws from the
 * wait and leaves the window up, which is how the tests look at it. Lines, context and insert mode
 * live in the fixture, so a second Edit() in a test goes on from what the first left there, but
 * with the cursor back at the start.
 */
#include "ui/text_editor_screen.h"

#include <gtest/gtest.h>

#include "key_script.h"
#include "platform/headless_console.h"
#include "platform/window_services.h"
#include "ui/ui_modules.h"

namespace qrv {
namespace {

// Keys in string form: one character for Esc, a zero and the scan code for F1 (59) and F10 (68).
// The braces matter: std::string('\0', 59) with parentheses would mean zero copies of a character,
// an empty string.
const std::vector<std::string> kNotesExitKeys = {std::string(1, '\x1b'), std::string{'\0', 59},
                                                 std::string{'\0', 68}};

// The notes editor's window: rows 5-23, columns 4-76, solid block frame,
// width 70 handed back as displayed.
class TextEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because it fills the context with defaults, the attributes among them, and would
    // overwrite the settings below.
    ASSERT_TRUE(UIINIT(console, context));
    context.windowTop = 5;
    context.windowLeft = 4;
    context.windowBottom = 23;
    context.windowRight = 76;
    context.frameStyle = 7;
    context.frameAttr = 188;
    context.textAttr = 177;
    context.titleAttr = 14;
    context.lineWidth = -70;
    // The editor takes its starting mode from the console and leaves the mode it ended with there.
    console.SetInsertMode(true);
  }
  void Script(std::string_view keys) {
    for (const Key& key : test::KeyScript(keys)) console.Keys({key});
  }
  void Edit() { TEXTEDIT(console, context, "Edit Notes", lines, kNotesExitKeys); }
  std::string TextRow(int row) {
    std::string text = console.Screen().Text(row, 5, 71);
    // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  HeadlessConsole console;
  ScreenContext context;
  // The size is the room the editor has, 100 lines; how many are in use comes back in
  // context.lastLine.
  std::vector<std::string> lines = std::vector<std::string>(100);
};

TEST_F(TextEdit, OpensAndRestoresOnEsc) {
  lines[0] = "Dues are $20:";
  lines[1] = "pay by week 3";
  console.Screen().Write(10, 10, "menu behind", 7);
  const ScreenBuffer before = console.Screen();
  console.Keys({EscKey()});
  Edit();
  EXPECT_EQ(console.Screen(), before);
  EXPECT_EQ(context.eventScan, 1);
  EXPECT_EQ(context.eventChar, 27);
  EXPECT_EQ(lines[0], "Dues are $20:");
  // Counts the lines in use, not the 100 in the array.
  EXPECT_EQ(context.lastLine, 2);

  // While it waits for a key:
  EXPECT_THROW(Edit(), ScriptExhausted);
  const ScreenBuffer& shown = console.Screen();
  EXPECT_EQ(shown.Text(5, 7, 10), "Edit Notes");
  EXPECT_EQ(shown.At(5, 7).attr, 14);
  // Thirteen cells cover the position only; the mode is written after it.
  EXPECT_EQ(shown.Text(23, 6, 13), " Row 1 Col 1 ");
  EXPECT_EQ(TextRow(6), "Dues are $20:");
  EXPECT_EQ(TextRow(7), "pay by week 3");
  EXPECT_EQ(TextRow(8), "");
  // The text starts one cell inside the window's top left corner at row 5, column 4.
  EXPECT_EQ(shown.cursorRow, 6);
  EXPECT_EQ(shown.cursorColumn, 5);
}

// Without a frame the title still goes on the top row: blank caps in the
// frame attribute around it, the status likewise on the bottom row.
TEST_F(TextEdit, FramelessTitleAndStatus) {
  context.frameStyle = 0;
  // Dots behind the window show which cells of the top row the editor leaves alone.
  console.Screen().Write(5, 1, std::string(80, '.'), 7);
  EXPECT_THROW(Edit(), ScriptExhausted);
  const ScreenBuffer& shown = console.Screen();
  // From column 5: an untouched dot, a blank cap, the ten letters of the title in columns 7 to 16,
  // a blank cap at 17, then dots again.
  EXPECT_EQ(shown.Text(5, 5, 16), ". Edit Notes ...");
  EXPECT_EQ(shown.At(5, 6).attr, 188);
  EXPECT_EQ(shown.At(5, 7).attr, 14);
  EXPECT_EQ(shown.At(5, 17).attr, 188);
  EXPECT_EQ(shown.Text(23, 6, 13), " Row 1 Col 1 ");
}

TEST_F(TextEdit, TypingWrapsToScreenLines) {
  const std::string words =
      "The trade deadline is the Friday of week ten and every trade needs the "
      "commissioner's approval.";
  Script(words + "<F10>");
  Edit();
  EXPECT_EQ(context.eventScan, 68);
  // The break keeps its blank at the end of the upper line, 67 characters in all, and "the" moves
  // down whole.
  EXPECT_EQ(lines[0], "The trade deadline is the Friday of week ten and every trade needs ");
  EXPECT_EQ(lines[1], "the commissioner's approval.");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(context.lastLine, 2);
  EXPECT_EQ(console.beeps(), 0);
}

TEST_F(TextEdit, StatusTracksCursorNoTail) {
  for (int i = 0; i < 12; ++i) lines[static_cast<std::size_t>(i)] = "line of the notes";
  context.frameStyle = 1;
  Script("<Down><Down><Down><Down><Down><Down><Down><Down><Down><End>");
  EXPECT_THROW(Edit(), ScriptExhausted);
  // Nine times Down from row 1 gives row 10, and End stands one past the 17 characters of the
  // line, at column 18.
  EXPECT_EQ(console.Screen().Text(23, 6, 23), "\xB4Row 10 Col 18 Insert\xC3\xC4");
  Script("<Up><Home>");
  EXPECT_THROW(Edit(), ScriptExhausted);
  // This status is two characters shorter than the one still on the screen, so the frame line has
  // to be drawn again over the cells it gives up.
  EXPECT_EQ(console.Screen().Text(23, 6, 23), "\xB4Row 1 Col 1 Insert\xC3\xC4\xC4\xC4");
}

// The mode is shown with the row and column, and follows Ins.
TEST_F(TextEdit, StatusShowsTheMode) {
  lines[0] = "Dues";
  Script("<Ins>");
  EXPECT_THROW(Edit(), ScriptExhausted);
  EXPECT_EQ(console.Screen().Text(23, 6, 23), " Row 1 Col 1 Overwrite ");
  EXPECT_FALSE(console.InsertMode());
  // This run starts in overwrite mode, as the last one ended, so X replaces the D; Ins then turns
  // insert mode on again.
  Script("X<Ins>");
  EXPECT_THROW(Edit(), ScriptExhausted);
  EXPECT_EQ(TextRow(6), "Xues");
  EXPECT_EQ(console.Screen().Text(23, 6, 23), " Row 1 Col 2 Insert \xDC\xDC\xDC");
}

// A wheel notch scrolls the text three lines, taking the cursor along when
// it would leave the window, and stops at either end.
TEST_F(TextEdit, WheelScrollsThreeLines) {
  for (int i = 0; i < 40; ++i) lines[static_cast<std::size_t>(i)] = "note " + std::to_string(i + 1);
  MouseSetState(context, false, false);
  struct Step {
    const char* keys;
    const char* firstRow;
    int cursorRow;
  };
  const Step steps[] = {
      {"<WheelDown>", "note 4", 6},
      {"<WheelDown><WheelDown><WheelUp>", "note 4", 9},
      {"<Down><Down><Down><Down><WheelDown>", "note 4", 7},
      {"<WheelUp>", "note 1", 6},
      {"<PgDn><WheelUp>", "note 1", 22},
      {"<WheelDown><WheelDown><WheelDown><WheelDown><WheelDown><WheelDown><WheelDown><WheelDown>"
       "<WheelDown>",
       "note 24", 6},
  };
  for (const Step& step : steps) {
    Script(step.keys);
    EXPECT_THROW(Edit(), ScriptExhausted);
    EXPECT_EQ(TextRow(6), step.firstRow) << step.keys;
    EXPECT_EQ(console.Screen().cursorRow, step.cursorRow) << step.keys;
  }
}

TEST_F(TextEdit, NarrowWindowShowsNoStatus) {
  context.frameStyle = 1;
  // Leaves a window 19 columns wide.
  context.windowRight = static_cast<std::int16_t>(context.windowLeft + 18);
  context.lineWidth = 0;
  EXPECT_THROW(Edit(), ScriptExhausted);
  // The plain frame line runs on where the status would otherwise begin.
  EXPECT_EQ(console.Screen().At(23, 6).ch, 196);
}

TEST_F(TextEdit, RightClickIsEscClickMoves) {
  lines[0] = "first";
  lines[1] = "second line";
  lines[2] = "third";
  // Text starts at column 5, so column 11 on row 7 is the seventh place of the second line, just
  // after "second". The right click then ends the edit with Esc's codes, wherever it lands.
  console.Click(7, 11).Keys({CharKey('X')}).RightClick(12, 30);
  Edit();
  EXPECT_EQ(context.eventScan, 1);
  EXPECT_EQ(context.eventChar, 27);
  EXPECT_EQ(lines[1], "secondX line");
}

TEST_F(TextEdit, FullTextRefusesLastEnter) {
  // The fault test's keys: 98 of 100 lines, Ctrl-End, eighteen tabs in
  // overwrite mode (to line 100), Ins, Enter.
  for (int i = 0; i < 98; ++i) {
    std::string line = "n";
    line += std::to_string(i + 1);
    lines[static_cast<std::size_t>(i)] = line;
  }
  const std::vector<std::string> before = lines;
  // In overwrite mode tabs only move the cursor; in insert mode they would change the text that is
  // compared below.
  console.SetInsertMode(false);
  console.Keys({ExtKey(scan::kCtrlEnd)});
  Script(
      "<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab>");
  console.Keys({ExtKey(scan::kIns)});
  Script("<Enter><F10>");
  Edit();
  EXPECT_EQ(context.lastLine, 98);
  EXPECT_EQ(lines, before);
  // One beep for the refused Enter; the tabs past the last used line make none.
  EXPECT_EQ(console.beeps(), 1);
}

TEST_F(TextEdit, EmptyArrayGivesNoLine) {
  lines.clear();
  // With no line to hold it, the typing must neither fail nor add an element to the array.
  Script("typed<Enter>more<F10>");
  Edit();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(context.lastLine, 0);
}

TEST_F(TextEdit, F1EndsWithTextKept) {
  lines[0] = "keep";
  Script("<End> me<F1>");
  Edit();
  EXPECT_EQ(context.eventScan, 59);
  EXPECT_EQ(lines[0], "keep me");
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

TEST_F(TextEdit, ScrollBarAndOutsideClicks) {
  for (int i = 0; i < 40; ++i) lines[static_cast<std::size_t>(i)] = "note " + std::to_string(i + 1);
  // The bar is on the right edge, column 76, with arrows on rows 6 and 22 and a track of 15 cells
  // on rows 7 to 21. Its last cell stands for the last line, 40.
  console.Click(21, 76);  // the foot of the track: the last line
  EXPECT_THROW(Edit(), ScriptExhausted);
  EXPECT_EQ(console.Screen().Text(23, 6, 14), " Row 40 Col 1 ");
  EXPECT_EQ(TextRow(22), "note 40");

  context.clickOutsideExits = 1;
  // Row 2 is above the window, so this click alone ends the edit and no exit key is queued.
  console.Click(2, 30);
  Edit();
  EXPECT_EQ(context.eventChar, 2);  // the pointer's row, as the mouse left it
  EXPECT_EQ(context.eventScan, 30);
}

}  // namespace
}  // namespace qrv
