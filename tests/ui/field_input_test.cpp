/*
 * Drives the one-line field editor with scripted keys and checks the exit key, the text handed
 * back, the tones and the screen. A test queues its keys with Script, fills a FieldRequest and
 * calls InputField or one of its wrappers, which take the keys in order. A script that ends in an
 * exit key lets the call return; one that runs out throws ScriptExhausted with the field still
 * open, so the half-edited screen can be looked at. Help, notes and shell are replaced by hooks
 * set on the session.
 */
#include "ui/field_input.h"

#include <gtest/gtest.h>

#include "platform/window_services.h"
#include "ui_fixture.h"

namespace qrv {
namespace {

using test::Fixture;
using test::Script;
using test::Trimmed;

// Away from row 25, where the prompt and messages go, so that only the tests about that row have
// the field and the prompt side by side.
constexpr int kRow = 10;
constexpr int kColumn = 30;

struct FieldCase {
  const char* what;
  const char* entry;
  // Four places, as the cases show them: the characters taken (9 digits and point, N also a minus,
  // A letters, X nearly anything), then Y for capitals, Y for right-aligning on return, and Y for
  // refusing a blank entry.
  const char* mask;
  const char* keys;
  const char* text;  // fieldText on return
  // 13 is Enter, 27 Esc, 72 up, 81 page down; function keys are negative, so F3 is -3 and F10 is
  // -10.
  int exitKey;
  int beeps;
};

// GoogleTest prints a failing parameter through this; without it the message would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
  return out << c.what << " [" << c.entry << "] " << c.mask << " keys " << c.keys;
}

class FieldKeys : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldKeys, TextKeyAndTones) {
  const FieldCase& c = GetParam();
  Fixture f;
  Script(f.console, c.keys);
  // The entry text also sets the width of the field: "   " makes three cells.
  FieldRequest request{kRow, kColumn, c.entry, c.mask, "", "", 0};
  EXPECT_EQ(InputField(f.session, request), c.exitKey);
  EXPECT_EQ(request.exitKey, c.exitKey);
  EXPECT_EQ(request.fieldText, c.text);
  EXPECT_EQ(f.console.beeps(), c.beeps);
  // An empty script shows that the field did not end before its last key; a field that wanted more
  // keys would have thrown instead.
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
  // Whatever ended the field, it shows the value handed back in bright white.
  EXPECT_EQ(f.screen().Text(kRow, kColumn, static_cast<int>(request.fieldText.size())),
            request.fieldText);
  EXPECT_EQ(f.Attr(kRow, kColumn), 0x0F);
}

// The first character typed blanks the old entry, unless a right arrow came before it: "  12" with
// 3 gives "   3", but with two right arrows and 5 gives "  52". A refused Enter sounds and starts
// afresh in the same way: 5-5 and -5- cost a tone each, then 12 comes back as " 12". Esc, up, page
// down and F3 bring back the entry value, while F10 and Tab keep what was typed.
INSTANTIATE_TEST_SUITE_P(
    Mask, FieldKeys,
    ::testing::Values(
        FieldCase{"blank accepted", "  ", "9YYN", "<Enter>", "  ", 13, 0},
        FieldCase{"digit right-aligned", "  ", "9YYN", "7<Enter>", " 7", 13, 0},
        FieldCase{"blank refused, then typed", "  ", "9YYY", "<Enter>7<Enter>", " 7", 13, 1},
        FieldCase{"digits refuse - and letters", "   ", "9YYN", "-A1.5<Enter>", "1.5", 13, 2},
        FieldCase{"leading minus", "   ", "NYYY", "-5<Enter>", " -5", 13, 0},
        FieldCase{"trailing minus refused", "   ", "NYYY", "5-<Enter><Esc>", "   ", 27, 1},
        FieldCase{"minus between digits refused, second try same rules", "   ", "NYYY",
                  "5-5<Enter>-5-<Enter>12<Enter>", " 12", 13, 2},
        FieldCase{"blank inside a number refused", "   ", "9NNN", "1 2<Enter><Esc>", "   ", 27, 1},
        FieldCase{"first character blanks the rest", "  12", "9YYN", "3<Enter>", "   3", 13, 0},
        FieldCase{"right arrow keeps the entry characters", "  12", "9YYN",
                  "<Right><Right>5<Enter>", "  52", 13, 0},
        FieldCase{"right arrow stops before the last column", "ab", "XNNN", "<Right><Right><Enter>",
                  "ab", 13, 1},
        FieldCase{"up restores the entry value", " 12", "9YYN", "45<Up>", " 12", 72, 0},
        FieldCase{"shift+tab counts as up", "ab", "XNNN", "x<ShiftTab>", "ab", 72, 0},
        FieldCase{"esc restores", "ab", "XNNN", "xy<Esc>", "ab", 27, 0},
        FieldCase{"page keys and down restore", "ab", "XNNN", "x<PgDn>", "ab", 81, 0},
        FieldCase{"F3 restores with -3", "ab", "XNNN", "x<F3>", "ab", -3, 0},
        FieldCase{"F10 keeps the typed text", "ab", "XNNN", "x<F10>", "x ", -10, 0},
        FieldCase{"tab counts as enter", "ab", "XNNN", "x<Tab>", "x ", 13, 0},
        FieldCase{"keypad enter", "ab", "XNNN", "x<KeypadEnter>", "x ", 13, 0},
        FieldCase{"typing beyond the width", "  ", "9YYN", "123<Enter>", "12", 13, 1},
        FieldCase{"capitals while typing and when read back", "xyz", "XYNN", "<Right>q<Enter>",
                  "XQZ", 13, 0},
        FieldCase{"letters only", "   ", "AYNY", "a1b<Enter>", "AB ", 13, 1},
        FieldCase{"codes below blank and above z refused", "   ", "XNNN", "<Ctrl-A>{a<Enter>",
                  "a  ", 13, 2},
        FieldCase{"left at the start sounds", "abc", "XNNN", "<Left><Enter>", "abc", 13, 1},
        FieldCase{"left drops the last character", "abc", "XNNN", "de<Left>f<Enter>", "df ", 13, 0},
        FieldCase{"backspace blanks the cell", "abc", "XNNN", "<Right><BS><BS><Enter>", " bc", 13,
                  1},
        FieldCase{"all blank refused", "   ", "XNNY", "<Enter> <Enter><Esc>", "   ", 27, 2},
        FieldCase{"right-align any text", "    ", "XNYN", "ab<Enter>", "  ab", 13, 0},
        FieldCase{"other extended keys do nothing", "ab", "XNNN", "<Home><Del>x<Enter>", "x ", 13,
                  0}));

// Filled by typing, the field ends as Enter would; a key that adds nothing
// (a refused letter, Backspace) does not end it.
TEST(InputField, FullEndsWhenAsked) {
  Fixture f;
  // No Enter in the script: x is refused, 1 is taken back by Backspace, and 2 and 3 fill the two
  // cells. Ending on a count of keys instead of filled cells would leave keys in the script.
  Script(f.console, "x1<BS>23");
  FieldRequest request{kRow, kColumn, "  ", "9NNN", "", "", 0};
  request.exitWhenFull = true;
  EXPECT_EQ(InputField(f.session, request), exit_key::kEnter);
  EXPECT_EQ(request.fieldText, "23");
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
}

TEST(InputField, EditColoursColourMono) {
  for (bool mono : {false, true}) {
    Fixture f(mono);
    Script(f.console, "1");
    FieldRequest request{kRow, kColumn, "abc", "XNNN", "", "", 0};
    // The single key leaves the field open, so the checks below see the edit colours and not those
    // of a finished field.
    EXPECT_THROW(InputField(f.session, request), ScriptExhausted);
    const std::uint8_t edit = mono ? 0x70 : 0x1F;
    EXPECT_EQ(f.screen().Text(kRow, kColumn, 3), "1  ");
    EXPECT_EQ(f.Attr(kRow, kColumn), edit);
    EXPECT_EQ(f.Attr(kRow, kColumn + 2), edit);
    EXPECT_EQ(f.screen().cursorColumn, kColumn + 1);
    EXPECT_TRUE(f.screen().cursorVisible);
  }
}

TEST(InputField, Row25PromptThenCleared) {
  Fixture f;
  Script(f.console, "12");
  FieldRequest request{kRow, kColumn, "  ", "9YYN", "Enter the week number", "WEEK", 0};
  EXPECT_THROW(InputField(f.session, request), ScriptExhausted);
  // The prompt is 21 characters; the 59 blanks show that it is padded over the whole row, in its
  // own colour up to column 80.
  EXPECT_EQ(f.Row(25), "Enter the week number" + std::string(59, ' '));
  EXPECT_EQ(f.Attr(25, 1), 0x0A);
  EXPECT_EQ(f.Attr(25, 80), 0x0A);
  EXPECT_FALSE(f.screen().cursorVisible);  // past the last column
  EXPECT_EQ(f.session.helpKey, "WEEK");

  Script(f.console, "<Enter>");
  // The interrupted call may have left its text in the request, so the second one is given a blank
  // entry again. The mask accepts a blank, so Enter alone ends it.
  request.fieldText = "  ";
  EXPECT_EQ(InputField(f.session, request), 13);
  EXPECT_EQ(Trimmed(f.Row(25)), "");
  EXPECT_EQ(f.screen().cursorRow, 25);
}

TEST(InputField, HelpKeepsTextAndPrompt) {
  Fixture f;
  int helpShown = 0;
  f.session.helpViewer = [&](UiSession& s) {
    ++helpShown;
    ScopedScreenRestore window(s.Screen());  // a modal window puts the screen back
    s.Screen().Fill(1, 1, 25, 80, {'?', 0x07});
    // A text returned by the viewer is an error to show, and it waits for a key.
    return std::string("Help file QRV.HLP not found");
  };
  // If x reached the field instead, the digit mask would refuse it with a second tone.
  Script(f.console, "4<F1>x5<Enter>");  // x answers the help's error message
  FieldRequest request{kRow, kColumn, "   ", "9YYN", "Enter points", "POINTS", 0};
  f.session.screenName = "SCORING";
  EXPECT_EQ(InputField(f.session, request), 13);
  EXPECT_EQ(helpShown, 1);
  EXPECT_EQ(request.fieldText, " 45");
  EXPECT_EQ(f.console.beeps(), 1);  // the error tone of the help failure
}

TEST(InputField, AfterHelpPromptColour) {
  Fixture f;
  // An empty text means that help went well: no message and no key to answer it, so the script
  // runs out back in the field.
  f.session.helpViewer = [](UiSession&) { return std::string(); };
  Script(f.console, "4<F1>");
  FieldRequest request{kRow, kColumn, "   ", "9YYN", "Enter points", "POINTS", 0};
  EXPECT_THROW(InputField(f.session, request), ScriptExhausted);
  EXPECT_EQ(Trimmed(f.Row(25)), "Enter points");
  EXPECT_EQ(f.Attr(25, 1), 0x0A);
  EXPECT_EQ(f.screen().Text(kRow, kColumn, 3), "4  ");
  EXPECT_EQ(f.screen().cursorColumn, kColumn + 1);
}

// A field on the message row (the new note's name) shares row 25 with the
// help's own message and the prompt printed again after it: the typed
// characters stay in view in the edit colour, and typing goes on after them.
TEST(InputField, Row25FieldKeptOverHelp) {
  for (const bool monochrome : {false, true}) {
    Fixture f(monochrome);
    // Unlike a modal window, this viewer leaves its message on the row, over the field's cells
    // too. The prompt has to be printed again first and the field drawn after it, or the typed
    // characters would be lost from view.
    f.session.helpViewer = [](UiSession& s) {
      s.Screen().Write(25, 1, std::string(80, ' '), 0x0E);
      s.Screen().Write(25, 1, "Press [Esc] to exit help.", 0x0E);
      return std::string();
    };
    const std::string prompt = "Enter name for new note file (do NOT enter an extension): ";
    // The prompt takes columns 1 to 58 and the field 61 to 68; after the five letters of DRAFT the
    // cursor stands at 61 + 5 = 66.
    FieldRequest request{25, 61, std::string(8, ' '), "XYNY", prompt, "NOTES OUTPUT", 0};
    Script(f.console, "dra<F1>ft");
    EXPECT_THROW(InputField(f.session, request), ScriptExhausted);
    EXPECT_EQ(f.Row(25).substr(0, prompt.size()), prompt) << monochrome;
    EXPECT_EQ(f.screen().Text(25, 61, 8), "DRAFT   ") << monochrome;
    for (int column = 61; column <= 68; ++column) {
      EXPECT_EQ(f.Attr(25, column), f.session.palette.EditAttr()) << monochrome << " " << column;
    }
    EXPECT_EQ(f.screen().cursorColumn, 66);

    Script(f.console, "dra<F1>ft<Enter>");
    request.fieldText = std::string(8, ' ');
    EXPECT_EQ(InputField(f.session, request), 13);
    EXPECT_EQ(request.fieldText, "DRAFT   ");
  }
}

TEST(FieldWithNotes, F5ThenSameField) {
  Fixture f;
  int notes = 0;
  f.session.notesHook = [&](UiSession& s) {
    ++notes;
    s.Screen().Write(25, 1, "notes were here", 0x07);
  };
  // After the notes the field starts over: 7 counts as a first character and blanks the rest, so
  // the result is " 7" and not "97".
  Script(f.console, "9<F5>7<Enter>");
  FieldRequest request{kRow, kColumn, " 3", "9YYN", "Enter week", "WEEK", 0};
  EXPECT_EQ(InputFieldWithNotes(f.session, request), 13);
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(request.fieldText, " 7");
  EXPECT_EQ(request.editMask, "9YYN");
  EXPECT_EQ(request.prompt, "Enter week");
}

TEST(InputField, AltXShellThenEditGoesOn) {
  Fixture f;
  int shells = 0;
  f.session.shellRunner = [&](UiSession&) { ++shells; };
  // The shell, unlike the notes, does not restart the edit: 2 goes on after 1 and gives "12".
  Script(f.console, "1<AltX>2<Enter>");
  FieldRequest request{kRow, kColumn, "  ", "9YYN", "", "", 0};
  EXPECT_EQ(InputField(f.session, request), 13);
  EXPECT_EQ(shells, 1);
  EXPECT_EQ(request.fieldText, "12");
}

TEST(EditField, OneLineValueComesBack) {
  Fixture f;
  constexpr FieldSpec kTeams{6, 30, 2, "9YYY", "Enter number of teams", "TEAMS"};
  std::string teams = "10";
  Script(f.console, "12<Enter>");
  EXPECT_EQ(EditField(f.session, kTeams, teams), 13);
  EXPECT_EQ(teams, "12");
  // Esc drops the 8, so the variable and the screen both keep the 12 accepted by the call before.
  Script(f.console, "8<Esc>");
  EXPECT_EQ(EditField(f.session, kTeams, teams), 27);
  EXPECT_EQ(teams, "12");
  EXPECT_EQ(f.screen().Text(6, 30, 2), "12");
}

}  // namespace
}  // namespace qrv
