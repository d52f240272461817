/*
 * Drives EditText with scripted keys and compares its lines, cursor, scroll position and beeps
 * with expected values. Most tests build a fresh editor from an array of lines, send keys through
 * HandleKey one at a time and read the accessors afterwards, so the outcome is that of the whole
 * script. The array's size is the limit on lines, which is why many cases turn on how many empty
 * lines follow the text. The last tests check the change flag that HandleKey returns, first on
 * chosen keys and then over long repeatable pseudo-random scripts.
 */
#include "ui/text_editor_model.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

// The text as the editor holds it: lines 1..last used joined by "|", with
// "#" where a line carries the paragraph end mark.
std::string Dump(const EditText& text) {
  std::string out;
  for (int n = 1; n <= std::max(1, text.lastUsed()); ++n) {
    if (n > 1) out += '|';
    // Line returns the end mark with the characters, which lets a soft line be told from the last
    // line of a paragraph: "aaa bbb |ccc ddd |eee#" is one paragraph over three lines.
    for (char c : text.Line(n)) out += c == kEndMark ? '#' : c;
  }
  return out;
}

// Each character becomes a key press of its own, so KeysOf("XY") means two HandleKey calls, with
// any wrapping done between them.
std::vector<Key> KeysOf(const std::string& typed) {
  std::vector<Key> keys;
  for (char c : typed) keys.push_back(CharKey(c));
  return keys;
}

const Key kEnd = ExtKey(scan::kEnd);
const Key kDown = ExtKey(scan::kDown);
const Key kDel = ExtKey(scan::kDel);
const Key kRight = ExtKey(scan::kRight);
// A Key takes the character code first and the scan code second. Ctrl with a letter gives the
// letter's place in the alphabet as the character: N is 14, T is 20, Y is 25.
const Key kBack = Key{8, scan::kBackspace};
const Key kEnter = Key{13, scan::kEnter};
const Key kCtrlN = Key{14, 49};
const Key kCtrlT = Key{20, 20};
const Key kCtrlY = Key{25, 21};
const Key kTab = Key{9, scan::kTab};

// One script and the state it must leave. Lines and columns count from 1, and a column may lie
// beyond the end of its line: End on "abcdef" followed by Down leaves the cursor at column 7 of
// "ab".
struct EditCase {
  const char* name;
  std::vector<std::string> stored;
  // Zero turns wrapping off, for cases where a line must stay whole whatever its length.
  int width;
  // The stored lines are padded to this size; when it equals their number the text is full and a
  // key that needs another line is refused.
  int maxLines;
  // The mode at the start only, since an Ins among the keys switches it.
  bool insert;
  std::vector<Key> keys;
  // In Dump's notation, so wrapping and paragraph ends are checked along with the characters.
  std::string after;
  int line, column;
  // The total over all the keys, not just the last one.
  int beeps;
};

// Joins key lists in the order they are to be pressed, so that a case can mix named keys with
// typed text.
std::vector<Key> Concat(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(EditText, KeysChangeTextByRules) {
  // Several cases differ from a neighbour in one detail. Five Dels leave "fghi" and a delimiter
  // above "jkl", which would fit in width 10: after a colon or underscore it stays below, after a
  // full stop it is pulled up with a blank put between. At the width on the last line of a full
  // text, insert mode refuses the "c" with one beep, while overwrite mode keeps it as the tenth
  // character and beeps twice.
  const std::vector<EditCase> cases = {
      {"typing past the width wraps the last word",
       {"aaaa bbbb"},
       10,
       5,
       true,
       Concat({{kEnd}, KeysOf("c")}),
       "aaaa |bbbbc#",
       2,
       6,
       0},
      {"a blank typed at the width ends the line",
       {"aaaa bbbb"},
       10,
       5,
       true,
       Concat({{kEnd}, KeysOf(" x")}),
       "aaaa bbbb |x#",
       2,
       2,
       0},
      {"a word longer than the width breaks at the width",
       {""},
       10,
       5,
       true,
       KeysOf("abcdefghijkl"),
       "abcdefghij|kl#",
       2,
       3,
       0},
      {"inserting at the start pushes words down the paragraph",
       {"aaa bbb ccc ddd"},
       10,
       5,
       true,
       KeysOf("xxx"),
       "xxxaaa |bbb ccc |ddd#",
       1,
       4,
       0},
      {"stored long lines wrap on entry",
       {"aaa bbb ccc ddd eee", "x"},
       10,
       5,
       true,
       {},
       "aaa bbb |ccc ddd |eee#|x#",
       1,
       1,
       0},
      {"deleting a word pulls words up from the soft lines",
       {"aaa bbb ccc ddd eee"},
       10,
       5,
       true,
       Concat({{kRight, kRight, kRight, kRight}, {kCtrlT}}),
       "aaa ccc |ddd eee#",
       1,
       5,
       0},
      {"a line ending in a colon takes no words",
       {"abcdefghi:jkl"},
       10,
       5,
       true,
       {kDel, kDel, kDel, kDel, kDel},
       "fghi:|jkl#",
       1,
       1,
       0},
      {"a line ending in an underscore takes no words",
       {"abcdefghi_jkl"},
       10,
       5,
       true,
       {kDel, kDel, kDel, kDel, kDel},
       "fghi_|jkl#",
       1,
       1,
       0},
      {"a line ending in a full stop takes words",
       {"abcdefghi.jkl"},
       10,
       5,
       true,
       {kDel, kDel, kDel, kDel, kDel},
       "fghi. jkl#",
       1,
       1,
       0},
      {"pulled words stop at the paragraph end",
       {"aaa bbb ccc", "ddd"},
       10,
       5,
       true,
       {kCtrlT},
       "bbb ccc#|ddd#",
       1,
       1,
       0},
      {"insert-mode Enter splits the line",
       {"abcdef"},
       10,
       5,
       true,
       Concat({{kRight, kRight, kRight}, {kEnter}}),
       "abc#|def#",
       2,
       1,
       0},
      {"overwrite-mode Enter only moves",
       {"abcdef", "x"},
       10,
       5,
       false,
       Concat({{kRight}, {kEnter}}),
       "abcdef#|x#",
       2,
       1,
       0},
      {"Enter on a full text beeps", {"a", "b", "c"}, 10, 3, true, {kEnter}, "a#|b#|c#", 1, 1, 1},
      {"Ctrl-N on a full text beeps", {"a", "b", "c"}, 10, 3, true, {kCtrlN}, "a#|b#|c#", 1, 1, 1},
      {"Ctrl-N inserts an empty line",
       {"a", "b"},
       10,
       3,
       true,
       {kDown, kCtrlN},
       "a#|#|b#",
       2,
       1,
       0},
      {"End on an empty line leaves one blank",
       {"a", "", "b"},
       10,
       5,
       true,
       {kDown, kEnd},
       "a#| #|b#",
       2,
       1,
       0},
      {"Del at the end of a line joins the next",
       {"abc", "def"},
       10,
       5,
       true,
       {kEnd, kDel},
       "abcdef#",
       1,
       4,
       0},
      {"Del at the end of the last line beeps",
       {"abc"},
       10,
       5,
       true,
       {kEnd, kDel},
       "abc#",
       1,
       4,
       1},
      {"deleting a line's only character removes it",
       {"abc", "x", "def"},
       10,
       5,
       true,
       {kDown, kDel},
       "abc#|def#",
       1,
       4,
       0},
      {"Backspace at column 1 joins with the line above",
       {"abc", "def"},
       10,
       5,
       true,
       {kDown, kBack},
       "abcdef#",
       1,
       4,
       0},
      {"Backspace at column 1 removes an empty line above",
       {"abc", "", "def"},
       10,
       5,
       true,
       {kDown, kDown, kBack},
       "abc#|def#",
       2,
       1,
       0},
      {"Backspace at the start of the text beeps", {"abc"}, 10, 5, true, {kBack}, "abc#", 1, 1, 1},
      // Backspace is Left then Del, beyond the end of a line too: Del there
      // joins the next line, removes an empty one, or beeps on the last.
      {"Backspace beyond the end of a line joins the next one",
       {"abcdef", "ab", "x"},
       10,
       5,
       true,
       {kEnd, kDown, kBack},
       "abcdef#|abx#",
       2,
       6,
       0},
      {"Backspace beyond the end of an empty line removes it",
       {"a", "", "b"},
       0,
       5,
       true,
       {kDown, kRight, kRight, kBack},
       "a#|b#",
       2,
       2,
       0},
      {"Backspace beyond the end of the last line beeps",
       {"abc"},
       0,
       5,
       true,
       {kEnd, kRight, kRight, kBack},
       "abc#",
       1,
       5,
       1},
      {"Ctrl-Home with line 1 on the first row leaves the cursor",
       {"abc", "de", "f"},
       10,
       5,
       true,
       {kDown, kEnd, ExtKey(scan::kCtrlHome)},
       "abc#|de#|f#",
       2,
       3,
       0},
      {"Ctrl-T deletes the word and its blank",
       {"one two three"},
       0,
       5,
       true,
       Concat({{kRight, kRight, kRight, kRight, kRight}, {kCtrlT}}),
       "one three#",
       1,
       5,
       0},
      {"Ctrl-T keeps a following delimiter",
       {"one two,three"},
       0,
       5,
       true,
       Concat({{kRight, kRight, kRight, kRight}, {kCtrlT}}),
       "one ,three#",
       1,
       5,
       0},
      {"Ctrl-Y deletes the cursor line",
       {"a", "b", "c"},
       10,
       5,
       true,
       {kDown, kCtrlY},
       "a#|c#",
       2,
       1,
       0},
      {"Ctrl-Y on the last line empties it",
       {"a", "bc"},
       10,
       5,
       true,
       {kDown, kCtrlY},
       "a#",
       1,
       2,
       0},
      {"Tab inserts blanks to the next stop", {"ab"}, 0, 5, true, {kTab}, "        ab#", 1, 9, 0},
      {"overwrite typing replaces characters",
       {"abc"},
       10,
       5,
       false,
       KeysOf("XY"),
       "XYc#",
       1,
       3,
       0},
      {"typing on the last line of a full text at the width is refused",
       {"x", "aaaa bbbb"},
       10,
       2,
       true,
       Concat({{kDown, kEnd}, KeysOf("c")}),
       "x#|aaaa bbbb#",
       2,
       10,
       1},
      {"breaking the last line cuts it to the width",
       {"x", "aaaa bbbb"},
       10,
       2,
       false,
       Concat({{kDown, kEnd}, KeysOf("c")}),
       "x#|aaaa bbbbc#",
       2,
       10,
       2},
      {"Left at column 1 goes to the end of the line above",
       {"abc", "de"},
       10,
       5,
       true,
       {kDown, ExtKey(scan::kLeft)},
       "abc#|de#",
       1,
       4,
       0},
      {"Right at the end of the text goes to the next line",
       {"ab", "c"},
       10,
       5,
       true,
       {kRight, kRight, kRight},
       "ab#|c#",
       2,
       1,
       0},
      {"Right past the last line beeps",
       {"ab"},
       10,
       5,
       true,
       {kRight, kRight, kRight},
       "ab#",
       1,
       3,
       1},
      {"Up on line 1 beeps", {"ab"}, 10, 5, true, {ExtKey(scan::kUp)}, "ab#", 1, 1, 1},
      {"Down below the last used line beeps", {"ab"}, 10, 5, true, {kDown}, "ab#", 1, 1, 1},
      {"Ctrl-Right jumps to the next word",
       {"one two  three"},
       0,
       5,
       true,
       {ExtKey(scan::kCtrlRight), ExtKey(scan::kCtrlRight)},
       "one two  three#",
       1,
       10,
       0},
      {"Ctrl-Right after the last word goes to the next line",
       {"one", "two"},
       0,
       5,
       true,
       {ExtKey(scan::kCtrlRight)},
       "one#|two#",
       2,
       1,
       0},
      {"Ctrl-Left goes to the start of the word before",
       {"one two"},
       0,
       5,
       true,
       {kEnd, ExtKey(scan::kCtrlLeft), ExtKey(scan::kCtrlLeft)},
       "one two#",
       1,
       1,
       0},
      {"Ctrl-Left at column 1 goes up past empty lines",
       {"one two", "", "x"},
       0,
       5,
       true,
       {kDown, kDown, ExtKey(scan::kCtrlLeft)},
       "one two#|#|x#",
       1,
       5,
       0},
      {"Home goes to column 1",
       {"abcdef"},
       0,
       5,
       true,
       {kEnd, ExtKey(scan::kHome)},
       "abcdef#",
       1,
       1,
       0},
      {"Ins switches to overwrite",
       {"abc"},
       10,
       5,
       true,
       Concat({{ExtKey(scan::kIns)}, KeysOf("X")}),
       "Xbc#",
       1,
       2,
       0},
      {"typing below the text continues it on the next line",
       {"abc"},
       10,
       5,
       false,
       Concat({{kEnter}, KeysOf("d")}),
       "abc#|d#",
       2,
       2,
       0},
  };
  for (const EditCase& c : cases) {
    std::vector<std::string> lines = c.stored;
    // The empty lines added here are room to grow and do not count as used: "a" and "b" padded to
    // three lines take one Ctrl-N, while three stored lines with maxLines 3 take none.
    lines.resize(static_cast<std::size_t>(c.maxLines));
    // The settings are width, tab stop, rows shown, columns shown and insert mode. With a tab stop
    // of 8, Tab at column 1 goes to column 9.
    EditText text(lines, {c.width, 8, 5, 20, c.insert});
    for (Key key : c.keys) text.HandleKey(key);
    EXPECT_EQ(Dump(text), c.after) << c.name;
    EXPECT_EQ(text.line(), c.line) << c.name;
    EXPECT_EQ(text.column(), c.column) << c.name;
    // Read once, after the whole script, so a beep from an early key fails the case just as one
    // from the last key does.
    EXPECT_EQ(text.TakeBeeps(), c.beeps) << c.name;
  }
}

// The first column shown comes back left as soon as the cursor allows:
// the column when the cursor is left of it, else column - T + 1 (at least 1).
TEST(EditText, FirstColumnFollowsCursor) {
  const Key kLeft = ExtKey(scan::kLeft);
  // With 50 characters, End goes to column 51, and 20 columns shown make the first one 51 - 20 + 1
  // = 32. Five Lefts give column 46 and first column 27. Home goes to the first column shown, not
  // straight to column 1: from there to 27, with the view moving to 27 - 20 + 1 = 8. In the last
  // case two Homes go to 32 and then 13, where 13 - 20 + 1 is below 1, so the first column is 1.
  const struct {
    std::vector<Key> keys;
    int column, firstColumn;
  } steps[] = {
      {{kEnd}, 51, 32},
      {{kEnd, kLeft, kLeft, kLeft, kLeft, kLeft}, 46, 27},
      {{kEnd, kLeft, kLeft, kLeft, kLeft, kLeft, ExtKey(scan::kHome)}, 27, 8},
      {{kEnd, ExtKey(scan::kHome), ExtKey(scan::kHome)}, 13, 1},
  };
  for (const auto& step : steps) {
    std::vector<std::string> lines = {std::string(50, 'x'), ""};
    // Width 0 keeps the 50 characters on one line, so the view has to scroll sideways over its 20
    // columns.
    EditText text(lines, {0, 8, 5, 20, true});
    for (Key key : step.keys) text.HandleKey(key);
    EXPECT_EQ(text.column(), step.column) << step.keys.size() << " keys";
    EXPECT_EQ(text.firstColumn(), step.firstColumn) << step.keys.size() << " keys";
  }
}

TEST(EditText, ShownLinesAreWrappedRows) {
  // This makes 200 characters. Fourteen words with their blanks fill 70 exactly, so the rows take
  // 70, 70 and 60 characters and the count is 3.
  std::string wordy;
  for (int i = 0; i < 40; ++i) wordy += "word ";
  // An empty line still takes one row, and 70 characters fit where 71 need a second. The sign of
  // the width makes no difference to the count for the same text. A result above most means the
  // line needs more rows than were asked for: 3 for a limit of 2, or 101 for 7001 characters,
  // which are 100 full rows and one character.
  const struct {
    std::string line;
    int width, most, count;
  } cases[] = {
      {"", -70, 100, 1},
      {std::string(70, 'x'), -70, 100, 1},
      {std::string(71, 'x'), -70, 100, 2},
      {wordy, -70, 100, 3},
      {wordy, 70, 100, 3},
      {wordy, 0, 100, 1},
      {wordy, -70, 2, 3},  // more than asked
      {std::string(7001, 'x'), -70, 100, 101},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownLineCount(c.line, c.width, c.most), c.count)
        << c.line.size() << " at " << c.width << " of " << c.most;
  }
}

TEST(EditText, HandBackLinesOrParagraphs) {
  std::vector<std::string> lines = {"aaaa bbbb cccc dddd", "x", ""};
  // Wrapping splits the first paragraph in two, so with "x" all three lines of the array are in
  // use.
  EditText text(lines, {10, 8, 5, 20, true});
  // As displayed, each wrapped line is an entry of its own and keeps the blank at the break.
  const auto displayed = text.HandBack(true);
  EXPECT_EQ(displayed, (std::vector<std::string>{"aaaa bbbb ", "cccc dddd", "x"}));
  // By paragraph, the soft lines are joined again and that blank becomes the space between the
  // words. The result still has three entries, the one freed by joining being empty.
  const auto paragraphs = text.HandBack(false);
  EXPECT_EQ(paragraphs, (std::vector<std::string>{"aaaa bbbb cccc dddd", "x", ""}));
  // Joining is done on what is handed back: the editor itself still counts three wrapped lines.
  EXPECT_EQ(text.lastUsed(), 3);
}

TEST(EditText, TypedParagraphReadsWhole) {
  std::vector<std::string> lines(10);
  EditText text(lines, {-20, 8, 5, 40, true});
  const std::string typed = "The draft starts at seven sharp: bring your lists.";
  // The 50 characters arrive one by one, so the paragraph is wrapped while it grows and not once
  // on entry. Ten lines are more than it needs, so no key should beep.
  for (char c : typed) text.HandleKey(CharKey(c));
  // Text leaves out the end mark that Line includes, so the limit of 20 applies to the characters
  // alone.
  for (int n = 1; n <= text.lastUsed(); ++n) EXPECT_LE(text.Text(n).size(), 20u) << n;
  // Reading the paragraph back whole shows that no wrap dropped or added a blank.
  EXPECT_EQ(text.HandBack(false)[0], typed);
  EXPECT_EQ(text.TakeBeeps(), 0);
}

TEST(EditText, PagingStaysInUsedLines) {
  std::vector<std::string> lines(30);
  // Only 12 of the 30 lines are used, so paging has empty lines ahead of it that it must not
  // enter.
  for (int i = 0; i < 12; ++i) lines[static_cast<std::size_t>(i)] = "line " + std::to_string(i + 1);
  EditText text(lines, {70, 8, 5, 71, true});
  text.HandleKey(ExtKey(scan::kPgDn));
  EXPECT_EQ(text.line(), 5);
  text.HandleKey(ExtKey(scan::kPgDn));
  EXPECT_EQ(text.line(), 10);
  EXPECT_EQ(text.topLine(), 6);
  text.HandleKey(ExtKey(scan::kPgDn));
  EXPECT_EQ(text.line(), 12);
  text.HandleKey(ExtKey(scan::kPgDn));
  EXPECT_EQ(text.TakeBeeps(), 1);
  text.HandleKey(ExtKey(scan::kCtrlHome));
  EXPECT_EQ(text.line(), 1);
  EXPECT_EQ(text.topLine(), 1);
  // Ctrl-End shows the last used line on the top row, not at the foot of the window.
  text.HandleKey(ExtKey(scan::kCtrlEnd));
  EXPECT_EQ(text.line(), 12);
  EXPECT_EQ(text.topLine(), 12);
}

}  // namespace
}  // namespace qrv

namespace qrv {
namespace {

// Copies the whole array, not just the used lines, and with the end marks, so that a change below
// the text or to a mark alone also shows in a comparison.
std::vector<std::string> StoredLines(const EditText& text) {
  std::vector<std::string> lines;
  for (int n = 1; n <= text.maxLines(); ++n) lines.push_back(text.Line(n));
  return lines;
}

// Whether the last key reported a change, against what it did to the lines
// (end marks included): the editor tells without comparing copies, so the
// cases are the ones where a change and its undoing meet in one key.
struct ChangeCase {
  const char* name;
  // Passed to the editor without padding, so its size is the limit on lines and the cases spell
  // out their empty lines.
  std::vector<std::string> stored;
  int width;
  bool insert;
  std::vector<Key> before;  // keys that set the scene
  Key key;
  // The flag expected from key alone; what the keys in before did does not count.
  bool changed;
};

TEST(EditText, KeyReportsIfTextChanged) {
  // The line "-:  -" already fills width 5 in a one-line array, so the "a" typed after it is cut
  // off again and nothing has changed. Enter at the end of "ab" reports no change either, because
  // the line below was empty already. End on an empty line does report one, since it stores a
  // blank there.
  const std::vector<ChangeCase> cases = {
      {"a cursor key", {"abc", "def"}, 10, true, {}, ExtKey(scan::kDown), false},
      {"typing", {"abc"}, 10, true, {}, CharKey('x'), true},
      {"typing over the same letter", {"abc"}, 10, false, {}, CharKey('a'), false},
      {"typing over another letter", {"abc"}, 10, false, {}, CharKey('x'), true},
      {"typing what the full array's cut takes away",
       {"-:  -"},
       5,
       false,
       {ExtKey(scan::kEnd)},
       CharKey('a'),
       false},
      {"Enter at the end over empty lines",
       {"ab", "", ""},
       10,
       true,
       {ExtKey(scan::kEnd)},
       EnterKey(),
       false},
      {"Enter in the middle", {"ab", "", ""}, 10, true, {ExtKey(scan::kRight)}, EnterKey(), true},
      {"Ctrl+N over empty lines", {"", "", ""}, 10, true, {}, Key{ascii::kCtrlN, 49}, false},
      {"Ctrl+N above text", {"ab", "", ""}, 10, true, {}, Key{ascii::kCtrlN, 49}, true},
      {"Del at the end of the text",
       {"ab"},
       10,
       true,
       {ExtKey(scan::kEnd)},
       ExtKey(scan::kDel),
       false},
      {"Ins", {"ab"}, 10, true, {}, ExtKey(scan::kIns), false},
      {"End on an empty line", {"", "ab"}, 10, true, {}, ExtKey(scan::kEnd), true},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditText text(c.stored, {c.width, 8, 17, 71, c.insert});
    for (Key k : c.before) text.HandleKey(k);
    // Taken after the opening keys, so the comparison below covers the one key under test.
    const auto lines = StoredLines(text);
    EXPECT_EQ(text.HandleKey(c.key).changed, c.changed);
    if (!c.changed) {
      EXPECT_EQ(StoredLines(text), lines);
    }
  }
}

// Long scripts of every key the editor knows over small arrays, where the
// re-flow keeps meeting the array's end: a key that leaves the lines
// different always reports a change. (The converse does not hold: the
// re-flow after a command may put back what the command changed.)
TEST(EditText, NoChangeGoesUnreported) {
  const Key keys[] = {CharKey('a'),
                      CharKey(' '),
                      CharKey('-'),
                      CharKey(':'),
                      EnterKey(),
                      BackspaceKey(),
                      TabKey(),
                      Key{ascii::kCtrlT, 20},
                      Key{ascii::kCtrlN, 49},
                      Key{ascii::kCtrlY, 21},
                      ExtKey(scan::kUp),
                      ExtKey(scan::kDown),
                      ExtKey(scan::kLeft),
                      ExtKey(scan::kRight),
                      ExtKey(scan::kCtrlLeft),
                      ExtKey(scan::kCtrlRight),
                      ExtKey(scan::kHome),
                      ExtKey(scan::kEnd),
                      ExtKey(scan::kCtrlHome),
                      ExtKey(scan::kCtrlEnd),
                      ExtKey(scan::kPgUp),
                      ExtKey(scan::kPgDn),
                      ExtKey(scan::kIns),
                      ExtKey(scan::kDel)};
  const int widths[] = {0, 5, 12, -12};
  // A fixed start makes each run repeatable: the run and key numbers in a failure message lead
  // back to the same script.
  std::uint32_t state = 12345;
  auto next = [&state] {
    // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on. The low
    // bits of such a generator repeat after short cycles, so the result comes from the upper ones
    // and lies between 0 and 32767.
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  for (int run = 0; run < 200; ++run) {
    // Widths repeat every four runs and array sizes every five, so 20 runs in a row cover each
    // pairing of the two.
    const int width = widths[run % 4];
    std::vector<std::string> stored(static_cast<std::size_t>(1 + run % 5));
    // Takes the first 0 to 7 characters of the pattern, so some lines start empty and those of 6
    // or 7 are already too long for width 5.
    for (auto& line : stored) line = std::string("ab -:_x").substr(0, next() % 8);
    // Adding 1 keeps the tab stop, rows and columns from being zero: they run over 1 to 8, 1 to 5
    // and 1 to 30.
    EditText text(stored, {width, 1 + run % 8, 1 + run % 5, 1 + run % 30, run % 2 == 0});
    for (int k = 0; k < 200; ++k) {
      const Key key = keys[next() % std::size(keys)];
      const auto lines = StoredLines(text);
      const bool changed = text.HandleKey(key).changed;
      if (!changed) {
        // The assertion ends the test at the first unreported change, as the keys after it would
        // start from a state already in doubt.
        ASSERT_EQ(StoredLines(text), lines) << "run " << run << " key " << k;
      }
    }
  }
}

}  // namespace
}  // namespace qrv
