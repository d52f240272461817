/*
 * Checks how the bytes a terminal sends become key and mouse events. One table pairs byte strings
 * with the expected events, both sides turned into text so that a failure prints legibly. The
 * table runs twice, each string once whole through DecodeAll and once byte by byte through Feed
 * and a closing Flush, and both runs must agree with it. Further tests cover what the table leaves
 * out: random noise, waiting input, shift states and sequences added at run time.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qrv {
namespace {

// Each event becomes one word with a space after it, which is why the mouse strings written by
// hand in the table end in a space. The shift state is not part of the text, so a wrong one goes
// unnoticed here; ModifiersSetShiftState compares it directly.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string s;
  for (const auto& e : events) {
    if (const auto* k = std::get_if<KeyInput>(&e)) {
      s += "key(" + std::to_string(k->key.ascii) + "," + std::to_string(k->key.scan) + ") ";
    } else {
      const auto& m = std::get<MouseInput>(e).state;
      // Row first, then column, the reverse of an SGR report: the bytes \x1b[<0;10;5M name column
      // 10, row 5 and appear as mouse(5,10,L).
      s += "mouse(" + std::to_string(m.row) + "," + std::to_string(m.column) +
           (m.left ? ",L" : "") + (m.right ? ",R" : "") + ") ";
    }
  }
  return s;
}

// Expected keys pass through Describe too, so the table need not know its format. The shift state
// of 0 is a filler that never reaches the text.
std::string Keys(std::initializer_list<Key> keys) {
  std::vector<InputEvent> events;
  for (const Key& k : keys) events.push_back(KeyInput{k, 0});
  return Describe(events);
}

// The first member only labels a failure. An empty expected string means that the bytes must
// produce no event at all.
struct Case {
  const char* what;
  std::string bytes;
  std::string expected;
};

// Byte strings as xterm (normal and application cursor mode), tmux, the
// Linux console and rxvt send them.
const std::vector<Case>& Cases() {
  // Some literals are split, as in "\x1b" "a", because a hex escape would swallow a following
  // digit or a letter from a to f. SGR button codes are sums: 0 is left, 2 right, 32 marks a move,
  // 64 and 65 the wheel up and down, with 4 added for Shift and 16 for Ctrl, so 68 is 64 + 4 and
  // 81 is 65 + 16. X10 reports add 32 to every value: \x2a is 42, hence column 10, and \x25 is 37,
  // hence row 5.
  static const std::vector<Case> cases = {
      {"F1 xterm", "\x1bOP", Keys({FunctionKey(1)})},
      {"F4 xterm", "\x1bOS", Keys({FunctionKey(4)})},
      {"F5", "\x1b[15~", Keys({FunctionKey(5)})},
      {"F6", "\x1b[17~", Keys({FunctionKey(6)})},
      {"F9", "\x1b[20~", Keys({FunctionKey(9)})},
      {"F10", "\x1b[21~", Keys({FunctionKey(10)})},
      {"F1 vt220 form", "\x1b[11~", Keys({FunctionKey(1)})},
      {"F1 Linux console", "\x1b[[A", Keys({FunctionKey(1)})},
      {"F5 Linux console", "\x1b[[E", Keys({FunctionKey(5)})},
      {"Shift+F1 xterm", "\x1b[1;2P", Keys({ExtKey(84)})},
      {"Ctrl+F5", "\x1b[15;5~", Keys({ExtKey(98)})},
      {"Alt+F10", "\x1b[21;3~", Keys({ExtKey(113)})},
      {"F11, F12", "\x1b[23~\x1b[24~", Keys({ExtKey(133), ExtKey(134)})},
      {"Up normal mode", "\x1b[A", Keys({ExtKey(scan::kUp)})},
      {"Up application mode", "\x1bOA", Keys({ExtKey(scan::kUp)})},
      {"Down, Right, Left", "\x1bOB\x1b[C\x1bOD",
       Keys({ExtKey(scan::kDown), ExtKey(scan::kRight), ExtKey(scan::kLeft)})},
      {"Home/End xterm", "\x1b[H\x1b[F", Keys({ExtKey(scan::kHome), ExtKey(scan::kEnd)})},
      {"Home/End application", "\x1bOH\x1bOF", Keys({ExtKey(scan::kHome), ExtKey(scan::kEnd)})},
      {"Home/End tmux", "\x1b[1~\x1b[4~", Keys({ExtKey(scan::kHome), ExtKey(scan::kEnd)})},
      {"Home/End rxvt", "\x1b[7~\x1b[8~", Keys({ExtKey(scan::kHome), ExtKey(scan::kEnd)})},
      {"Ins, Del", "\x1b[2~\x1b[3~", Keys({ExtKey(scan::kIns), ExtKey(scan::kDel)})},
      {"PgUp, PgDn", "\x1b[5~\x1b[6~", Keys({ExtKey(scan::kPgUp), ExtKey(scan::kPgDn)})},
      {"Ctrl+Left/Right", "\x1b[1;5D\x1b[1;5C",
       Keys({ExtKey(scan::kCtrlLeft), ExtKey(scan::kCtrlRight)})},
      {"Ctrl+Home/End", "\x1b[1;5H\x1b[1;5F",
       Keys({ExtKey(scan::kCtrlHome), ExtKey(scan::kCtrlEnd)})},
      {"Ctrl+PgUp/PgDn", "\x1b[5;5~\x1b[6;5~",
       Keys({ExtKey(scan::kCtrlPgUp), ExtKey(scan::kCtrlPgDn)})},
      {"Ctrl+arrows rxvt", "\x1bOd\x1bOc",
       Keys({ExtKey(scan::kCtrlLeft), ExtKey(scan::kCtrlRight)})},
      {"Ctrl+Home rxvt", "\x1b[7^", Keys({ExtKey(scan::kCtrlHome)})},
      {"Shift+Left is Left", "\x1b[1;2D", Keys({ExtKey(scan::kLeft)})},
      {"Shift+Tab", "\x1b[Z", Keys({ExtKey(scan::kShiftTab)})},
      {"Tab", "\t", Keys({TabKey()})},
      {"Backspace DEL", "\x7f", Keys({BackspaceKey()})},
      {"Backspace ^H", "\b", Keys({BackspaceKey()})},
      {"Enter", "\r", Keys({EnterKey()})},
      {"Enter as LF", "\n", Keys({EnterKey()})},
      {"keypad Enter", "\x1bOM", Keys({Key{13, scan::kKeypadEnter}})},
      {"keypad digit application", "\x1bOq", Keys({CharKey('1', 79)})},
      {"lone Esc", "\x1b", Keys({EscKey()})},
      {"Esc Esc", "\x1b\x1b", Keys({EscKey(), EscKey()})},
      {"Esc then Up", "\x1b\x1b[A", Keys({EscKey(), ExtKey(scan::kUp)})},
      {"Alt+x", "\x1bx", Keys({ExtKey(scan::kAltX)})},
      {"Alt+X", "\x1bX", Keys({ExtKey(scan::kAltX)})},
      {"Alt+a, Alt+q",
       "\x1b"
       "a\x1bq",
       Keys({ExtKey(30), ExtKey(16)})},
      {"Alt+1, Alt+2, Alt+0",
       "\x1b"
       "1\x1b"
       "2\x1b"
       "0",
       Keys({ExtKey(scan::kAlt1), ExtKey(121), ExtKey(129)})},
      {"Alt+[ alone", "\x1b[", Keys({ExtKey(26)})},
      {"Alt+O alone", "\x1bO", Keys({ExtKey(24)})},
      {"letters with scan codes", "aZ 5",
       Keys({CharKey('a', 30), CharKey('Z', 44), CharKey(' ', 57), CharKey('5', 6)})},
      {"Ctrl+A", "\x01", Keys({Key{1, 30}})},
      {"UTF-8 e acute to code page", "\xc3\xa9", Keys({Key{0x82, 0}})},
      {"UTF-8 light shade", "\xe2\x96\x91", Keys({Key{0xB0, 0}})},
      {"UTF-8 not in the code page",
       "\xe2\x82\xac"
       "a",
       Keys({CharKey('a', 30)})},
      {"broken UTF-8 dropped",
       "\xc3"
       "a",
       Keys({CharKey('a', 30)})},
      {"unknown CSI swallowed",
       "\x1b[?1;2c"
       "x",
       Keys({CharKey('x', 45)})},
      {"paste markers swallowed",
       "\x1b[200~"
       "b\x1b[201~",
       Keys({CharKey('b', 48)})},
      {"focus report swallowed", "\x1b[I\x1b[O", ""},
      {"cut CSI dropped", "\x1b[1;5", ""},
      {"overlong CSI dropped",
       "\x1b[" + std::string(60, '1') +
           "~"
           "y",
       Keys({CharKey('y', 21)})},
      {"SGR left press", "\x1b[<0;10;5M", "mouse(5,10,L) "},
      {"SGR left release", "\x1b[<0;10;5M\x1b[<0;10;5m", "mouse(5,10,L) mouse(5,10) "},
      {"SGR drag", "\x1b[<0;3;4M\x1b[<32;3;9M", "mouse(4,3,L) mouse(9,3,L) "},
      {"SGR right click", "\x1b[<2;7;8M\x1b[<2;7;8m", "mouse(8,7,R) mouse(8,7) "},
      {"SGR wheel up", "\x1b[<64;7;8M", Keys({ExtKey(scan::kWheelUp)})},
      {"SGR wheel down twice", "\x1b[<65;7;8M\x1b[<65;7;9M",
       Keys({ExtKey(scan::kWheelDown), ExtKey(scan::kWheelDown)})},
      {"SGR wheel with Shift, Ctrl", "\x1b[<68;7;8M\x1b[<81;7;8M",
       Keys({ExtKey(scan::kWheelUp), ExtKey(scan::kWheelDown)})},
      {"SGR wheel sideways ignored", "\x1b[<66;7;8M\x1b[<67;7;8M", ""},
      {"SGR wheel keeps the button", "\x1b[<0;3;4M\x1b[<65;3;4M\x1b[<0;3;4m",
       "mouse(4,3,L) " + Keys({ExtKey(scan::kWheelDown)}) + "mouse(4,3) "},
      {"X10 wheel up, down", "\x1b[M\x60\x2a\x25\x1b[M\x61\x2a\x25",
       Keys({ExtKey(scan::kWheelUp), ExtKey(scan::kWheelDown)})},
      {"SGR outside screen clamped", "\x1b[<0;200;90M", "mouse(25,80,L) "},
      {"X10 press and release", "\x1b[M\x20\x2a\x25\x1b[M\x23\x2a\x25",
       "mouse(5,10,L) mouse(5,10) "},
  };
  return cases;
}

TEST(KeyDecoder, DecodesTerminalBytes) {
  for (const Case& c : Cases()) {
    // A new decoder for each case, so that a button held or bytes waiting in one cannot affect the
    // next. Since the lone Esc case expects its key from this single call, DecodeAll must also
    // settle what would otherwise wait for more input.
    KeyDecoder decoder;
    EXPECT_EQ(Describe(decoder.DecodeAll(c.bytes)), c.expected) << c.what;
  }
}

// Bytes trickle in one read at a time over a slow line or a pty: a sequence
// split anywhere decodes as if it came whole.
TEST(KeyDecoder, SplitBytesDecodeTheSame) {
  for (const Case& c : Cases()) {
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    // The view points at a loop variable that lives for one turn, so Feed has to store any byte it
    // still needs.
    for (char byte : c.bytes) decoder.Feed(std::string_view(&byte, 1), events);
    // Settles strings that stop in mid-sequence: \x1b[ becomes Alt+[, while the cut \x1b[1;5 gives
    // nothing.
    decoder.Flush(events);
    EXPECT_EQ(Describe(events), c.expected) << c.what;
  }
}

// Line noise, a cat of a binary file, a terminal's odd replies: whatever
// arrives, the decoder neither fails nor keeps bytes past a flush, and a
// mouse report never leaves the screen.
TEST(KeyDecoder, GarbageDecodesSafely) {
  // The fixed seed makes a failure repeat on the next run with the same standard library.
  std::mt19937 random(11);
  // Esc and the bracket are listed three times each, so that random picks often begin a real
  // sequence instead of being mostly plain characters.
  const std::string alphabet = "\x1b\x1b\x1b[[[O<M;;0123456789~mA\xc3\xe2\x80\xff\x01a";
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  for (int chunk = 0; chunk < 3000; ++chunk) {
    std::string bytes;
    const int length = std::uniform_int_distribution<int>(1, 12)(random);
    for (int i = 0; i < length; ++i) {
      bytes += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    }
    decoder.Feed(bytes, events);
    // Flushing only at every seventh chunk lets unfinished sequences run on into later chunks;
    // straight after a flush nothing may be pending.
    if (chunk % 7 == 0) {
      decoder.Flush(events);
      ASSERT_FALSE(decoder.Pending());
    }
  }
  for (const auto& e : events) {
    if (const auto* m = std::get_if<MouseInput>(&e)) {
      // Random digits easily form positions beyond the screen. They must come out clamped, as in
      // the table, where column 200, row 90 becomes row 25, column 80.
      ASSERT_TRUE(ScreenBuffer::Inside(m->state.row, m->state.column));
    }
  }
  // Without this the loop above would also pass if the decoder dropped everything.
  EXPECT_FALSE(events.empty());
}

TEST(KeyDecoder, LoneEscWaitsUntilFlush) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  // An Esc byte may be the key or the start of a sequence, and the byte alone cannot tell. The
  // decoder holds it until more bytes come or the caller flushes, which settles it as the key.
  decoder.Feed("\x1b", events);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(events);
  EXPECT_EQ(Describe(events), Keys({EscKey()}));
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, ModifiersSetShiftState) {
  KeyDecoder decoder;
  // The xterm modifier is 1 plus a sum of 1 for Shift, 2 for Alt and 4 for Ctrl, so the 5 here
  // means Ctrl. Alt shows only as the Esc before the x, and Shift+Tab has a sequence of its own
  // with no modifier number.
  const auto events = decoder.DecodeAll("\x1b[1;5D\x1bx\x1b[Z");
  // Stops the test here if the count is wrong, as the lines below index all three events.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(std::get<KeyInput>(events[0]).shiftState, shift::kCtrl);
  EXPECT_EQ(std::get<KeyInput>(events[1]).shiftState, shift::kAlt);
  EXPECT_EQ(std::get<KeyInput>(events[2]).shiftState, shift::kLeftShift);
}

TEST(KeyDecoder, AddsTerminfoSequences) {
  KeyDecoder decoder;
  // Added sequences work alongside the built-in ones: the string decoded below ends in \x1b[A,
  // which must still give Up.
  decoder.AddSequence("\x1b[E", KeyInput{CharKey('5', 76), 0});
  decoder.AddSequence("\x1b[99;9z", KeyInput{FunctionKey(3), 0});
  EXPECT_EQ(Describe(decoder.DecodeAll("\x1b[E\x1b[99;9z\x1b[A")),
            Keys({CharKey('5', 76), FunctionKey(3), ExtKey(scan::kUp)}));
  // A prefix of an added sequence waits for the rest.
  std::vector<InputEvent> events;
  // Nothing may come out yet, neither an Esc nor the single characters, and the two bytes fed next
  // must complete the same key.
  decoder.Feed("\x1b[99;", events);
  EXPECT_TRUE(events.empty());
  decoder.Feed("9z", events);
  EXPECT_EQ(Describe(events), Keys({FunctionKey(3)}));
}

}  // namespace
}  // namespace qrv
