#pragma once
// The program-wide state the screen toolkit works on: the console, the
// colours, the screen context, the help keys of the current screen and
// field, and the prompt that help puts back on the message line.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/screen_context.h"
#include "ui/palette.h"
#include "ui/program_texts.h"

namespace qrv {

struct UiSession {
  explicit UiSession(Console& c) : console(c) {}

  Console& console;
  ProgramTexts texts;  // the running program's (shell's UseProgram)
  Palette palette;
  ScreenContext context;
  std::string monochromeFlag;  // as the hand-off carries it ("Y" monochrome)

  std::string screenName;  // help section of the current screen
  std::string helpKey;     // help topic of the current field or list
  std::string prompt;      // the message-line prompt that help restores

  // F5 in a field: the commissioner's note files (set by the program that
  // offers them; empty where F5 does nothing).
  std::function<void(UiSession&)> notesHook;

  // The current colour: what the message line is cleared in and what plain
  // text is written in (bright white on black unless a routine changes it).
  std::uint8_t pen = 0x0F;

  // PICKBOX keeps the item in the top cell of its first column between
  // calls, for the whole run.
  int pickFirstShown = 0;

  // The help window and the shell, replaceable so that tests can stand in
  // for them; empty means the real ones (OLHELP, the user's shell). The help
  // stand-in returns an error text, empty when the topic was shown.
  std::function<std::string(UiSession&)> helpViewer;
  std::function<void(UiSession&)> shellRunner;

  ScreenBuffer& Screen() { return console.Screen(); }
};

}  // namespace qrv
