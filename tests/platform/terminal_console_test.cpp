#include "terminal/terminal_console.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "ansi_screen.h"
#include "terminal/pseudo_terminal.h"
#include "terminal/terminfo.h"

namespace qrv {
namespace {

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

termios ModesOf(int fd) {
  termios t{};
  tcgetattr(fd, &t);
  return t;
}

// waitpid that gives up (killing the child) instead of hanging the run.
int WaitForChild(pid_t child, int options = 0) {
  int status = 0;
  for (int waited = 0; waited < 10000; waited += 5) {
    if (waitpid(child, &status, options | WNOHANG) == child) return status;
    usleep(5000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  ADD_FAILURE() << "the child did not finish in time";
  return status;
}

// The terminal's type and the user's locale as each test says, whatever the
// run's environment; the environment and the locale are put back after it.
class TerminalEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    locale_ = std::setlocale(LC_CTYPE, nullptr);
    SetVariable("TERM", "xterm-256color");
    SetVariable("LANG", "C.UTF-8");
    SetVariable("LC_ALL", nullptr);
    SetVariable("LC_CTYPE", nullptr);
    SetVariable("NO_COLOR", nullptr);
    SetVariable("QRV_SCREEN_HANDED_OVER", nullptr);  // left by a test that prepared an exec
  }
  void TearDown() override {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Put(it->first, it->second);
    std::setlocale(LC_CTYPE, locale_.c_str());
  }

  void SetVariable(const char* name, const char* value) {
    const char* was = std::getenv(name);
    saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
    Put(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

 private:
  static void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::string locale_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class TermConsole : public TerminalEnvironment {
 protected:
  void SetUp() override {
    TerminalEnvironment::SetUp();
    ASSERT_TRUE(pty.ok());
    before = ModesOf(pty.slave());
  }

  std::unique_ptr<TerminalConsole> Open() {
    std::string error;
    auto console = OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
    EXPECT_TRUE(console) << error;
    return console;
  }

  // In a forked child: a console, or the child ends with status 2.
  std::unique_ptr<TerminalConsole> OpenInChild() {
    std::string error;
    auto console = OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
    if (!console) _exit(2);
    return console;
  }

  PseudoTerminal pty;
  termios before{};
};

TEST_F(TermConsole, DrawsThenGivesBack) {
  {
    auto console = Open();
    ASSERT_TRUE(console);
    EXPECT_FALSE(SameModes(ModesOf(pty.slave()), before));  // raw while it runs
    EXPECT_TRUE(console->HasColors());
    EXPECT_TRUE(console->MousePresent());
    console->Screen().Write(1, 1, "\xC9\xCD Quorvin \xCD\xBB", 0x1F);
    console->Screen().cursorRow = 1;
    console->Screen().cursorColumn = 4;
    console->WaitForInput(0);
    pty.WaitQuiet();
    test::AnsiScreen terminal;
    terminal.Feed(pty.Output());
    EXPECT_EQ(terminal.At(1, 1).ch, 0xC9);
    EXPECT_EQ(terminal.At(1, 4).ch, 'Q');
    EXPECT_EQ(terminal.At(1, 4).pen.bg, 4);  // DOS blue is ANSI 4
    EXPECT_EQ(terminal.At(1, 4).pen.fg, 15);
    EXPECT_EQ(terminal.row(), 1);
    EXPECT_EQ(terminal.column(), 4);
    EXPECT_TRUE(terminal.unknown().empty()) << terminal.unknown()[0];
    pty.Take();
  }
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), before));
  pty.WaitQuiet();
  const std::string reset = pty.Output();
  EXPECT_NE(reset.find("\x1b[?1006l"), std::string::npos);  // mouse reporting off
  EXPECT_NE(reset.find("\x1b[?1049l"), std::string::npos);  // main screen back
  EXPECT_NE(reset.find("\x1b[?25h"), std::string::npos);    // cursor shown
}

TEST_F(TermConsole, ReadsKeysAndMouse) {
  auto console = Open();
  ASSERT_TRUE(console);
  pty.Type(
      "\x1b[1;5D"
      "a\x1bx");
  EXPECT_EQ(console->ReadKey().key, ExtKey(scan::kCtrlLeft));
  EXPECT_EQ(console->ReadKey().key, CharKey('a', 30));
  EXPECT_EQ(console->ReadKey().key, ExtKey(scan::kAltX));
  pty.Type("\x1b");  // Esc alone is the Esc key, after a short wait
  EXPECT_EQ(console->ReadKey().key, EscKey());
  pty.Type("\x1b[<0;12;7M");
  ASSERT_TRUE(console->WaitForInput(1000));
  EXPECT_FALSE(console->PeekKey().has_value());
  EXPECT_EQ(console->Mouse(), (MouseState{true, false, 7, 12}));
  EXPECT_FALSE(console->WaitForInput(20));
}

TEST_F(TermConsole, KeyPollShowsScreen) {
  auto console = Open();
  ASSERT_TRUE(console);
  console->WaitForInput(0);
  pty.WaitQuiet();
  pty.Take();
  console->Screen().Write(10, 10, "\xB2", 0x31);  // a scroll-bar thumb moved
  EXPECT_FALSE(console->PeekKey().has_value());
  pty.WaitQuiet();
  EXPECT_NE(pty.Take().find("\xE2\x96\x93"), std::string::npos);
}

TEST_F(TermConsole, SmallWindowHoldsInput) {
  auto console = Open();
  ASSERT_TRUE(console);
  console->Screen().Write(3, 3, "Menu", 0x07);
  console->WaitForInput(0);
  pty.Resize(20, 60);
  raise(SIGWINCH);
  EXPECT_FALSE(console->WaitForInput(50));
  EXPECT_TRUE(console->TooSmall());
  pty.WaitQuiet();
  EXPECT_NE(pty.Take().find("needs 80 x 25"), std::string::npos);
  pty.Type("q");
  EXPECT_FALSE(console->WaitForInput(50));  // held back
  pty.Resize(30, 100);
  raise(SIGWINCH);
  EXPECT_FALSE(console->WaitForInput(50));
  EXPECT_FALSE(console->TooSmall());
  pty.WaitQuiet();
  test::AnsiScreen terminal(30, 100);
  terminal.Feed(pty.Take());
  EXPECT_EQ(terminal.At(3, 3).ch, 'M');  // drawn again at the top left
  pty.Type("k");
  EXPECT_EQ(console->ReadKey().key, CharKey('k', 37));
}

TEST_F(TermConsole, SuspendExecRestore) {
  auto console = Open();
  ASSERT_TRUE(console);
  console->Suspend();
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), before));
  console->Resume();
  EXPECT_FALSE(SameModes(ModesOf(pty.slave()), before));
  pty.WaitQuiet();
  pty.Take();
  console->PrepareExec();
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), before));
  pty.WaitQuiet();
  // Within the chain the alternate screen stays, so the shell never shows.
  EXPECT_EQ(pty.Take().find("\x1b[?1049l"), std::string::npos);
}

// The next program of the chain finds the alternate screen on and takes it
// over without switching again; only leaving the chain switches back.
TEST_F(TermConsole, NextInChainTakesOver) {
  const pid_t child = pty.Fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto first = OpenInChild();
    first->PrepareExec();
    const char* flag = std::getenv("QRV_SCREEN_HANDED_OVER");
    if (flag == nullptr || std::string(flag) != "1") _exit(3);
    [[maybe_unused]] auto n = write(pty.slave(), "<exec>", 6);
    // What exec would start: a fresh console in the same process image.
    auto next = OpenInChild();
    if (std::getenv("QRV_SCREEN_HANDED_OVER") != nullptr) _exit(4);
    next->WaitForInput(0);
    n = write(pty.slave(), "<quit>", 6);
    next.reset();
    _exit(0);  // the first console went with the replaced program image
  }
  int status = WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  pty.WaitQuiet();
  const std::string out = pty.Output();
  const auto exec = out.find("<exec>"), quit = out.find("<quit>");
  ASSERT_NE(exec, std::string::npos);
  ASSERT_NE(quit, std::string::npos);
  EXPECT_NE(out.substr(0, exec).find("\x1b[?1049h"), std::string::npos);
  const std::string between = out.substr(exec, quit - exec);
  EXPECT_EQ(between.find("\x1b[?1049h"), std::string::npos);
  EXPECT_EQ(between.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(out.substr(quit).find("\x1b[?1049l"), std::string::npos);
}

// A signal that ends the program still gives the terminal back.
TEST_F(TermConsole, FatalSignalRestores) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGABRT}) {
    const pid_t child = pty.Fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto console = OpenInChild();
      console->WaitForInput(0);
      raise(signal);
      _exit(3);
    }
    const int status = WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(SameModes(ModesOf(pty.slave()), before)) << signal;
    pty.WaitQuiet();
    EXPECT_NE(pty.Take().find("\x1b[?1049l"), std::string::npos) << signal;
  }
}

// exit() from deep inside a routine, with the console never closed.
TEST_F(TermConsole, ExitUnclosedRestores) {
  const pid_t child = pty.Fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto console = OpenInChild();
    console->WaitForInput(0);
    std::exit(0);
  }
  const int status = WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), before));
  pty.WaitQuiet();
  EXPECT_NE(pty.Take().find("\x1b[?1049l"), std::string::npos);
}

TEST_F(TermConsole, StopGivesTerminalBack) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = pty.Fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto console = OpenInChild();
    [[maybe_unused]] auto n = write(ready[1], "r", 1);
    for (;;) console->WaitForInput(100);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  pty.WaitQuiet();
  pty.Take();
  kill(child, SIGTSTP);
  int status = WaitForChild(child, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), before));
  pty.WaitQuiet();
  EXPECT_NE(pty.Take().find("\x1b[?1049l"), std::string::npos);
  kill(child, SIGCONT);
  pty.WaitQuiet(60);
  EXPECT_FALSE(SameModes(ModesOf(pty.slave()), before));
  EXPECT_NE(pty.Take().find("\x1b[?1049h"), std::string::npos);
  kill(child, SIGTERM);
  WaitForChild(child);
  EXPECT_TRUE(SameModes(ModesOf(pty.slave()), before));
  close(ready[0]);
  close(ready[1]);
}

class TermOpen : public TerminalEnvironment {};

TEST_F(TermOpen, RefusesNonTerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  EXPECT_FALSE(OpenTerminalConsoleOn(fds[0], fds[1], error));
  EXPECT_NE(error.find("terminal"), std::string::npos);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(TermOpen, RefusesNoCursorMotion) {
  PseudoTerminal pty;
  setenv("TERM", "dumb", 1);
  std::string error;
  EXPECT_FALSE(OpenTerminalConsoleOn(pty.slave(), pty.slave(), error));
  EXPECT_NE(error.find("cursor"), std::string::npos);
  setenv("TERM", "no-such-terminal-type", 1);
  EXPECT_FALSE(OpenTerminalConsoleOn(pty.slave(), pty.slave(), error));
  EXPECT_NE(error.find("no-such-terminal-type"), std::string::npos);
}

TEST_F(TermOpen, ColourFromTermAndNoColor) {
  struct Case {
    const char* term;
    const char* noColor;
    bool colors;
  } cases[] = {
      {"xterm-256color", nullptr, true}, {"xterm-256color", "1", false},
      {"xterm-256color", "", true},  // an empty NO_COLOR does not count
      {"xterm", nullptr, true},      // 8 colours
      {"vt100", nullptr, false},
  };
  for (const Case& c : cases) {
    PseudoTerminal pty;
    setenv("TERM", c.term, 1);
    if (c.noColor) {
      setenv("NO_COLOR", c.noColor, 1);
    } else {
      unsetenv("NO_COLOR");
    }
    std::string error;
    auto console = OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
    unsetenv("NO_COLOR");
    ASSERT_TRUE(console) << c.term << ": " << error;
    EXPECT_EQ(console->HasColors(), c.colors)
        << c.term << " NO_COLOR=" << (c.noColor ? c.noColor : "-");
  }
}

std::string RowText(const test::AnsiScreen& terminal, int row, int width) {
  std::string text;
  for (int column = 1; column <= width; ++column)
    text += static_cast<char>(terminal.At(row, column).ch);
  return text;
}

bool AllSevenBit(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A frame, text with an accent, the scroll bars' arrows, shades and blocks,
// and every code of the page below them.
void DrawSample(ScreenBuffer& screen) {
  screen.Write(1, 1, "\xC9\xCD Quorvin \xCD\xBB", 0x1F);
  screen.Write(2, 1, "\xBA Caf\x82 \x18\x19\x1B\x1A \xB0\xB2\xDB \xBA", 0x07);
  screen.Write(3, 1, "\xC8\xCD\xCD\xCD\xBC", 0x07);
  for (int code = 0; code < 256; ++code) {
    screen.PutChar(5 + code / 64, 1 + code % 64, static_cast<std::uint8_t>(code));
  }
  screen.cursorRow = 2;
  screen.cursorColumn = 3;
}

// What a user of that terminal sees of the sample: frames in single lines,
// the rest in ASCII.
void ExpectSampleShown(const test::AnsiScreen& terminal) {
  EXPECT_TRUE(terminal.unknown().empty()) << terminal.unknown()[0];
  EXPECT_EQ(RowText(terminal, 1, 13), "\xDA\xC4 Quorvin \xC4\xBF");
  EXPECT_EQ(RowText(terminal, 2, 17), "\xB3 Cafe ^v<> \xB1## \xB3");
  EXPECT_EQ(RowText(terminal, 3, 5), "\xC0\xC4\xC4\xC4\xD9");
  EXPECT_EQ(RowText(terminal, 5, 16), " oo*\x04**\xFA#o#o+dd*");  // with a diamond and a dot
  EXPECT_EQ(terminal.At(8, 10).ch, 0xDA);                         // code 201, a double corner
  EXPECT_EQ(terminal.At(7, 3).ch, 'e');                           // code 130, e acute
  EXPECT_EQ(terminal.row(), 2);
  EXPECT_EQ(terminal.column(), 3);
}

// The user's locale is not UTF-8: no byte above 127 goes out, frames are
// drawn with the terminal's own line-drawing set, switched on and off with
// the strings of its description, and the terminal is left in its normal
// set, at a hand-over to the next program too.
class TermLocale : public TerminalEnvironment {};

TEST_F(TermLocale, NonUtf8UsesLineSet) {
  const struct {
    const char* term;
    const char* variable;
    const char* locale;
    std::string enter, leave, enable;
  } cases[] = {
      {"vt100", "LANG", "C", "\x0e", "\x0f", "\x1b(B\x1b)0"},
      {"xterm", "LANG", "C", "\x1b(0", "\x1b(B", ""},
      {"xterm-256color", "LC_ALL", "POSIX", "\x1b(0", "\x1b(B", ""},          // over LANG=C.UTF-8
      {"vt100", "LANG", "xx_XX.ISO-8859-1", "\x0e", "\x0f", "\x1b(B\x1b)0"},  // not installed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.variable + "=" + c.locale);
    SetVariable("TERM", c.term);
    SetVariable(c.variable, c.locale);
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    std::string error;
    ASSERT_TRUE(terminfo::Load(pty.slave(), error)) << error;
    EXPECT_EQ(terminfo::String("smacs"), c.enter);
    EXPECT_EQ(terminfo::String("rmacs"), c.leave);
    EXPECT_EQ(terminfo::String("enacs"), c.enable);
    terminfo::Unload();

    std::string drawn, handedOver, redrawn;
    {
      auto console = OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
      ASSERT_TRUE(console) << error;
      DrawSample(console->Screen());
      console->WaitForInput(0);
      pty.WaitQuiet();
      drawn = pty.Take();
      console->PrepareExec();
      pty.WaitQuiet();
      handedOver = pty.Take();
      console->Resume();  // as after a failed exec: everything drawn again
      console->WaitForInput(0);
      pty.WaitQuiet();
      redrawn = pty.Take();
    }
    pty.WaitQuiet();
    const std::string left = pty.Take();

    EXPECT_TRUE(AllSevenBit(drawn + handedOver + redrawn + left));
    EXPECT_NE(drawn.find(c.enter + "lq" + c.leave + " Quorvin " + c.enter + "qk"),
              std::string::npos);
    EXPECT_EQ(drawn.find("Caf\x82"), std::string::npos);
    if (!c.enable.empty()) {
      EXPECT_LT(drawn.find(c.enable), drawn.find(c.enter));
      EXPECT_LT(redrawn.find(c.enable), redrawn.find(c.enter));
    }
    test::AnsiScreen terminal;
    terminal.Feed(drawn);
    ExpectSampleShown(terminal);
    EXPECT_NE(handedOver.find(c.leave), std::string::npos);
    test::AnsiScreen again;
    again.Feed(redrawn);
    ExpectSampleShown(again);
    EXPECT_NE(left.find(c.leave), std::string::npos);
  }
}

// A UTF-8 locale, installed or only named, keeps the Unicode glyphs, on a
// terminal with a line-drawing set too.
TEST_F(TermLocale, Utf8SendsUnicode) {
  for (const char* locale : {"C.UTF-8", "xx_XX.utf8"}) {
    SCOPED_TRACE(locale);
    SetVariable("TERM", "vt100");
    SetVariable("LANG", locale);
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    std::string error;
    auto console = OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
    ASSERT_TRUE(console) << error;
    DrawSample(console->Screen());
    console->WaitForInput(0);
    pty.WaitQuiet();
    console.reset();
    pty.WaitQuiet();
    const std::string out = pty.Take();
    EXPECT_NE(out.find("\xE2\x95\x94\xE2\x95\x90 Quorvin \xE2\x95\x90\xE2\x95\x97"),
              std::string::npos);
    EXPECT_NE(out.find("Caf\xC3\xA9 \xE2\x86\x91\xE2\x86\x93"), std::string::npos);
    EXPECT_EQ(out.find('\x0e'), std::string::npos);
    EXPECT_EQ(out.find("\x1b)0"), std::string::npos);
    test::AnsiScreen terminal;
    terminal.Feed(out);
    EXPECT_EQ(terminal.At(1, 1).ch, 0xC9);
    EXPECT_EQ(terminal.At(2, 6).ch, 0x82);
  }
}

}  // namespace
}  // namespace qrv
