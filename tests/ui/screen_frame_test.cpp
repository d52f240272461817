/*
 * Runs the frame, message, error and shell code over a headless console and compares what is left
 * on its screen. A Fixture ties a session to its console, so a call on the session can be checked
 * through rows, attributes, beeps and unused keys. A message waits for a key: with one queued it
 * ends and clears its row, with none the wait throws and the text stays up to be read. The shell
 * tests also touch state of the whole process, such as the current folder, environment and signal
 * handling, which has to be put back before other tests run.
 */
#include "ui/screen_frame.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scoped_environment.h"
#include "support/scratch_dir.h"
#include "ui/dos_shell.h"
#include "ui/messages.h"
#include "ui/runtime_error_handler.h"
#include "ui_fixture.h"

namespace qrv {
namespace {

using test::Fixture;
using test::Trimmed;

// A negative n would become a huge size and make std::string throw, so callers pass counts of zero
// or more.
std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

TEST(ScreenFrame, DoubleLineAndTitleBox) {
  Fixture f;
  // Every cell starts as a coloured x, so the blanks expected below prove that drawing the frame
  // clears the whole screen, row 25 included.
  f.screen().Fill(1, 1, 25, 80, {'x', 0x4F});
  DrawScreenFrame(f.session);
  EXPECT_EQ(f.Row(1), "\xC9" + Repeat('\xCD', 78) + "\xBB");
  EXPECT_EQ(f.Row(22), "\xCC" + Repeat('\xCD', 78) + "\xB9");
  EXPECT_EQ(f.Row(24), "\xC8" + Repeat('\xCD', 78) + "\xBC");
  EXPECT_EQ(f.Row(10), "\xBA" + Repeat(' ', 78) + "\xBA");
  EXPECT_EQ(f.Row(23), "\xBA" + Repeat(' ', 78) + "\xBA");
  EXPECT_EQ(f.Row(25), Repeat(' ', 80));
  // The title box spans columns 22 to 63: 1 border cell, 20 blanks, 42 box cells, 16 blanks and 1
  // border cell make 80. Inside its sides, row 3 has 40 cells for the title, columns 23 to 62.
  EXPECT_EQ(f.Row(2), "\xBA" + Repeat(' ', 20) + Repeat('\xDC', 42) + Repeat(' ', 16) + "\xBA");
  EXPECT_EQ(f.Row(3), "\xBA" + Repeat(' ', 20) + "\xDB" + Repeat(' ', 40) + "\xDB" +
                          Repeat(' ', 16) + "\xBA");
  EXPECT_EQ(f.Row(4), "\xBA" + Repeat(' ', 20) + Repeat('\xDF', 42) + Repeat(' ', 16) + "\xBA");
  EXPECT_EQ(f.Attr(1, 1), 0x09);    // light blue frame
  EXPECT_EQ(f.Attr(2, 22), 0x0E);   // yellow title box
  EXPECT_EQ(f.Attr(12, 40), 0x09);  // cleared in the frame colour
}

TEST(ScreenFrame, MonoFrameIsLightGrey) {
  Fixture f(true);
  DrawScreenFrame(f.session);
  EXPECT_EQ(f.Attr(1, 1), 0x07);
  // Monochrome changes the frame's attribute but not the title box's, which is the same 0x0E as in
  // colour.
  EXPECT_EQ(f.Attr(3, 22), 0x0E);
}

TEST(ScreenFrame, ReportsFrameHasKeyLine) {
  Fixture f(false, ProgramKind::Reports);
  DrawScreenFrame(f.session);
  EXPECT_EQ(f.Row(23),
            "\xBA               F1=Help                       Esc=Exit" + Repeat(' ', 25) + "\xBA");
  // Column 17 is the F of F1: one border cell and 15 blanks come before it.
  EXPECT_EQ(f.Attr(23, 17), 0x0F);
}

TEST(ScreenFrame, TitleKeyLineWorkArea) {
  Fixture f;
  DrawScreenFrame(f.session);
  // Exactly 40 characters, the inner width of the box, so this title is stored as given from
  // column 23 to 62.
  WriteTitle(f.session, "             Owner  Setup               ");
  EXPECT_EQ(f.screen().Text(3, 23, 40), "             Owner  Setup               ");
  EXPECT_EQ(f.Attr(3, 23), 0x4F);
  // A short title is centred with blanks on both sides, (40 - 6) / 2 = 17 each, which also wipe
  // out the longer title before it.
  WriteTitle(f.session, "League");
  EXPECT_EQ(f.screen().Text(3, 22, 42), "\xDB                 League                 \xDB");
  WriteKeyLine(f.session, "      F1=Help         F5=Notes");
  EXPECT_EQ(f.screen().Text(23, 1, 31), "\xBA      F1=Help         F5=Notes");
  EXPECT_EQ(f.Attr(23, 8), 0x0F);

  // The x cells show how far the clearing reaches: rows 5 to 21, columns 2 to 79. The side borders
  // and the rows above and below must keep theirs.
  f.screen().Fill(1, 1, 25, 80, {'x', 0x1E});
  ClearWorkArea(f.session);
  EXPECT_EQ(f.Row(5), "x" + Repeat(' ', 78) + "x");
  EXPECT_EQ(f.Row(21), "x" + Repeat(' ', 78) + "x");
  EXPECT_EQ(f.Row(4), Repeat('x', 80));
  EXPECT_EQ(f.Row(22), Repeat('x', 80));
  EXPECT_EQ(f.Attr(13, 2), 0x07);
}

TEST(Messages, InfoWaitsAndClearsRow25) {
  Fixture f;
  f.console.Type("x");
  // A full row of z makes leftovers visible if only the length of the message were cleared.
  f.screen().Write(25, 1, Repeat('z', 80), 0x07);
  ShowInfo(f.session, "Schedule has been updated");
  EXPECT_EQ(f.Row(25), Repeat(' ', 80));
  // The key that ends the wait is used up, so it can't act as input for whatever comes next.
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
  EXPECT_EQ(f.console.beeps(), 0);
}

// Shows a message with a console whose script is empty, so that the wait
// fails and leaves the message on the screen to look at.
template <typename Show>
std::string ShownText(Fixture& f, Show show) {
  EXPECT_THROW(show(), ScriptExhausted);
  return Trimmed(f.Row(25));
}

TEST(Messages, InfoErrorTextAndColour) {
  Fixture f;
  // The longest text that fits: 70 characters plus the ten of ".  [ENTER]" fill the 80 columns, so
  // nothing is cut off.
  EXPECT_EQ(ShownText(f, [&] { ShowInfo(f.session, std::string(70, 'i')); }),
            std::string(70, 'i') + ".  [ENTER]");
  EXPECT_EQ(f.Attr(25, 1), 0x0E);
  EXPECT_EQ(ShownText(f, [&] { ShowError(f.session, "Requested team number is not valid!"); }),
            "Requested team number is not valid!   [ENTER]");
  EXPECT_EQ(f.Attr(25, 1), 0x0C);
  // The count covers both messages: the info adds no beep and the error adds one.
  EXPECT_EQ(f.console.beeps(), 1);
}

TEST(Messages, ErrorToneKeepsLabelColour) {
  Fixture f;
  f.console.Keys({FunctionKey(3)});  // any key, extended ones too
  ShowError(f.session, "Entry is not valid - try again.");
  EXPECT_EQ(f.console.beeps(), 1);
  EXPECT_EQ(f.Row(25), Repeat(' ', 80));
  // The pen ends as 0x0E although the error itself is shown in 0x0C, so later output doesn't turn
  // red.
  EXPECT_EQ(f.session.pen, 0x0E);
  EXPECT_EQ(f.screen().cursorRow, 25);
  EXPECT_EQ(f.screen().cursorColumn, 1);
}

struct ErrorTextCase {
  ProgramKind program;
  int number;
  const char* label;
  const char* text;
};

TEST(RuntimeErrorText, WordingPerProgram) {
  // Blanks count in these comparisons: before [ENTER] there are two or three depending on the
  // program, and the Import wording for a label ends in a single blank with no [ENTER].
  const ErrorTextCase cases[] = {
      {ProgramKind::Utilities, 53, "VORTANE", "Basic error 53 in VORTANE   [ENTER]"},
      {ProgramKind::Utilities, 61, "", "Basic error 61 detected - program aborted.  [ENTER]"},
      {ProgramKind::Reports, 53, "QRVTEAM", "Basic error 53 in QRVTEAM  [ENTER]"},
      {ProgramKind::Reports, 7, "", "Basic error 7 detected - program aborted.  [ENTER]"},
      {ProgramKind::Import, 53, "QRVWEEK", "Basic error 53 in QRVWEEK "},
      {ProgramKind::Import, 62, "", "Basic error 62 detected - program aborted."},
      {ProgramKind::Main, 53, "QRVTEAM", "Basic error 53 in QRVTEAM   [ENTER]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RuntimeErrorText(TextsOf(c.program), c.number, c.label), c.text) << c.text;
  }
}

TEST(ErrorHandler, ErrorColourAndTone) {
  for (ProgramKind program : {ProgramKind::Utilities, ProgramKind::Import}) {
    // A new fixture for each program starts the beep count at zero again.
    Fixture f(false, program);
    const std::string shown = ShownText(f, [&] { RuntimeErrorHandler(f.session, 53, "VORTANE"); });
    // Import's text ends in one blank and gets the three blanks and [ENTER] that ShowError puts
    // after a text, hence four. The Utilities text already carries its own [ENTER] and must not
    // get a second.
    EXPECT_EQ(shown, program == ProgramKind::Import ? "Basic error 53 in VORTANE    [ENTER]"
                                                    : "Basic error 53 in VORTANE   [ENTER]");
    EXPECT_EQ(f.Attr(25, 1), 0x0C);
    EXPECT_EQ(f.console.beeps(), 1);
  }
}

TEST(DosShell, RestoresScreenAndDir) {
  Fixture f;
  DrawScreenFrame(f.session);
  WriteTitle(f.session, "Shell test");
  f.screen().cursorRow = 7;
  f.screen().cursorColumn = 12;
  // A copy, not a reference: the screen is overwritten below, and a reference would only compare
  // it with itself.
  const ScreenBuffer before = f.screen();
  const auto start = std::filesystem::current_path();
  std::string noticeShown;
  // Runs at the point where the shell would have control: it notes the notice on row 1, then
  // spoils the screen and the folder so that the restoring has something to undo.
  f.session.shellRunner = [&](UiSession& s) {
    noticeShown = s.Screen().RowText(1);
    s.Screen().Fill(1, 1, 25, 80, {'$', 0x07});  // what the shell left behind
    std::filesystem::current_path(std::filesystem::temp_directory_path());
  };
  DosShell(f.session);
  EXPECT_EQ(Trimmed(noticeShown), "Type 'EXIT' to return to QRV.");
  EXPECT_EQ(f.screen(), before);
  EXPECT_EQ(std::filesystem::current_path(), start);
  EXPECT_EQ(f.session.pen, 0x0F);
}

// A stand-in shell that interrupts and quits its parent, as a user's Ctrl+C
// and Ctrl+\\ reach the whole foreground group; the program must live on.
class StandInShell : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs running at the same time from sharing or
    // deleting each other's script.
    script_ = std::filesystem::temp_directory_path() /
              ("qrv_shell_" + std::to_string(::getpid()) + ".sh");
    // The unnamed stream closes at the end of this statement, so the script is complete and no
    // longer open for writing when it is run.
    std::ofstream(script_) << "#!/bin/sh\nkill -INT $PPID\nkill -QUIT $PPID\nexit 0\n";
    // A newly created file has no execute permission, and the script is started as a program.
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    const char* shell = std::getenv("SHELL");
    // Copied before setenv, which may invalidate the pointer from getenv; the test for null is
    // needed because a string can't be built from it.
    previousShell_ = shell != nullptr ? shell : "";
    ::setenv("SHELL", script_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("SHELL", previousShell_.c_str(), 1);
    std::filesystem::remove(script_);
  }
  std::filesystem::path script_;
  std::string previousShell_;
};

TEST_F(StandInShell, SurvivesIntAndQuit) {
  struct sigaction before {};
  // With no new action given, sigaction only reads the present one.
  sigaction(SIGINT, nullptr, &before);
  Fixture f;
  DrawScreenFrame(f.session);
  const ScreenBuffer screen = f.screen();
  // By default either signal would end the test program, so reaching the next line is itself part
  // of the check.
  DosShell(f.session);  // the real hand-over, with the stand-in as $SHELL
  EXPECT_EQ(f.console.suspends(), 1);
  EXPECT_EQ(f.screen(), screen);
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);  // the program's own handling is back
}

// "Type 'EXIT'" is what the notice says: bash and the POSIX shell leave on
// EXIT in any case, with its exit status, and still on exit; the user's
// own start-up file is read first.
TEST(ShellExit, AnyCaseLeaves) {
  test::ScratchDir home;
  // An interactive bash reads .bashrc from HOME and an interactive dash the file named by ENV, so
  // both learn the alias bye that the last case uses.
  home.WriteFile(".bashrc", "alias bye=exit\n");
  home.WriteFile("env.sh", "alias bye=exit\n");
  test::ScopedEnvironment homeFolder("HOME", home.path().string());
  test::ScopedEnvironment userEnv("ENV", (home.path() / "env.sh").string());
  // The closing "exit 1" is a backstop: if EXIT 7 were not understood, the shell would go on to it
  // and return 1 instead of 7. A bare Exit returns the status of the command before it, here 0
  // from true.
  const struct {
    const char* input;
    int status;
  } cases[] = {
      {"EXIT 7\nexit 1\n", 7}, {"eXiT 5\nexit 1\n", 5}, {"true\nExit\nexit 1\n", 0},
      {"exit 3\n", 3},         {"bye 4\nexit 1\n", 4},
  };
  for (const char* shell : {"/bin/bash", "/bin/dash"}) {
    if (::access(shell, X_OK) != 0) continue;
    for (const auto& c : cases) {
      // Each case has its own pipe, since a shell that leaves early may not have read the rest of
      // its input, which must not reach the next one.
      int pipeFds[2];
      ASSERT_EQ(::pipe(pipeFds), 0);
      const std::string input = c.input;
      // These few bytes fit in the pipe's buffer, so writing before there is a reader doesn't
      // block. The write end is closed next, so that the shell meets the end of its input instead
      // of waiting for more.
      ASSERT_EQ(::write(pipeFds[1], input.data(), input.size()),
                static_cast<ssize_t>(input.size()));
      ::close(pipeFds[1]);
      EXPECT_EQ(RunShell(shell, pipeFds[0]), c.status) << shell << ": " << c.input;
      ::close(pipeFds[0]);
    }
  }
}

}  // namespace
}  // namespace qrv
