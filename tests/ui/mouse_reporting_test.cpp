// The terminal reports the mouse only while a screen that scrolls or acts
// on it is showing (the viewer, help, the editor, pick lists: with the mouse
// switched off the wheel still scrolls them); on every other screen (fields,
// messages) the user keeps the terminal's own selection with the mouse.

#include <gtest/gtest.h>

#include <functional>

#include "platform/window_services.h"
#include "shell/notes.h"
#include "support/scratch_dir.h"
#include "terminal/pseudo_terminal.h"
#include "terminal/terminal_console.h"
#include "ui/fileview.h"
#include "ui/olhelp.h"
#include "ui/text_editor_screen.h"
#include "ui/ui_modules.h"
#include "ui_fixture.h"

namespace qrv {
namespace {

using test::Fixture;
using test::Script;

const std::vector<std::string> kEscOnly = {std::string(1, '\x1b')};

void View(Console& console, ScreenContext context, const std::string& name) {
  FileViewer viewer;
  FILEVIEW(console, viewer, context, name, kEscOnly);
}

void Edit(Console& console, ScreenContext context) {
  context.windowTop = 5;
  context.windowLeft = 4;
  context.windowBottom = 23;
  context.windowRight = 76;
  std::vector<std::string> lines(10);
  TEXTEDIT(console, context, "Edit", lines, kEscOnly);
}

ScreenContext WithoutMouse(ScreenContext context) {
  MouseSetState(context, false, false);
  return context;
}

TEST(MouseReporting, OnOnlyWhileUsed) {
  const struct {
    const char* name;
    const char* keys;
    std::function<void(UiSession&)> run;
    const char* reporting;  // at each key the screen read, '1' or '0'
  } cases[] = {
      {"the viewer", "<Down><PgDn><Esc>", [](UiSession& s) { View(s.console, s.context, "R.TXT"); },
       "111"},
      {"the viewer with the mouse off", "<Down><Esc>",
       [](UiSession& s) { View(s.console, WithoutMouse(s.context), "R.TXT"); }, "11"},
      {"the editor", "abc<Esc>", [](UiSession& s) { Edit(s.console, s.context); }, "1111"},
      {"the editor with the mouse off", "abc<Esc>",
       [](UiSession& s) { Edit(s.console, WithoutMouse(s.context)); }, "1111"},
      {"the notes: list, editor and name prompt", "<Enter>abc<F10>x<Esc>",
       [](UiSession& s) { NotesFunction(s); }, "1111100"},
      {"help", "<Down><Esc>",
       [](UiSession& s) {
         std::string message = "QRV";
         int errorFlag = 0;
         OLHELP(s.console, "N", "MAIN MENU", "MENU ITEM", message, s.context, errorFlag);
         EXPECT_EQ(errorFlag, 0) << message;
       },
       "11"},
  };
  for (const auto& c : cases) {
    test::ScratchDir dir;
    dir.WriteFile("R.TXT", "one\r\ntwo\r\n");
    Fixture f;
    ASSERT_TRUE(UIINIT(f.console, f.session.context));
    ASSERT_NE(f.session.context.mouseEnabled, 0);
    f.session.helpViewer = [](UiSession&) { return std::string(); };
    Script(f.console, c.keys);
    c.run(f.session);
    EXPECT_EQ(f.console.ScriptLeft(), 0u) << c.name;
    EXPECT_EQ(f.console.mouseReportingAtInput(), c.reporting) << c.name;
    EXPECT_FALSE(f.console.MouseReporting()) << c.name << ": still on afterwards";
  }
}

TEST(MouseReporting, ScopesNestAndForget) {
  HeadlessConsole console;
  console.MouseAt(3, 4, true);
  console.PeekKey();  // the press is taken in
  ASSERT_TRUE(console.Mouse().left);
  {
    const MouseReportingScope outer(console, true);
    EXPECT_TRUE(console.MouseReporting());
    EXPECT_FALSE(console.Mouse().left);  // its release would never be reported
    {
      const MouseReportingScope inner(console, false);
      EXPECT_FALSE(console.MouseReporting());
    }
    EXPECT_TRUE(console.MouseReporting());
  }
  EXPECT_FALSE(console.MouseReporting());
}

// On a real terminal: the program starts without mouse reporting, the
// viewer switches it on for as long as it shows and off when it ends, as
// the editor does with the mouse off (for the wheel), and a key read
// elsewhere (a message) sends neither.
TEST(MouseReporting, SequencesOnlyInView) {
  const std::string kOn = "\x1b[?1002h\x1b[?1006h";
  const std::string kOff = "\x1b[?1006l\x1b[?1002l";
  setenv("TERM", "xterm-256color", 1);
  unsetenv("QRV_SCREEN_HANDED_OVER");
  test::ScratchDir dir;
  dir.WriteFile("R.TXT", "one\r\ntwo\r\n");
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  std::string error;
  auto console = OpenTerminalConsoleOn(pty.slave(), pty.slave(), error);
  ASSERT_TRUE(console) << error;
  ASSERT_TRUE(console->MousePresent());
  ScreenContext context;
  ASSERT_TRUE(UIINIT(*console, context));
  console->WaitForInput(0);
  pty.WaitQuiet();
  const std::string started = pty.Take();
  EXPECT_EQ(started.find("\x1b[?1002h"), std::string::npos);

  pty.Type("\x1b");
  View(*console, context, "R.TXT");
  pty.WaitQuiet();
  const std::string viewed = pty.Take();
  const auto on = viewed.find(kOn);
  ASSERT_NE(on, std::string::npos);
  EXPECT_NE(viewed.find("one", on), std::string::npos);  // the file shows while it is on
  EXPECT_NE(viewed.find(kOff, on), std::string::npos);
  EXPECT_EQ(viewed.find(kOn, on + 1), std::string::npos);

  pty.Type("abc\x1b");
  Edit(*console, WithoutMouse(context));
  pty.WaitQuiet();
  const std::string edited = pty.Take();
  EXPECT_NE(edited.find(kOn), std::string::npos);
  EXPECT_NE(edited.find(kOff, edited.find(kOn)), std::string::npos);

  pty.Type("x");
  console->ReadKey();
  pty.WaitQuiet();
  EXPECT_EQ(pty.Take().find("\x1b[?1002"), std::string::npos);
}

}  // namespace
}  // namespace qrv
