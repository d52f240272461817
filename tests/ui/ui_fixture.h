#pragma once
// A session over a headless console, in colour or monochrome, for the screen
// toolkit's tests.

#include <string>

#include "platform/headless_console.h"
#include "shell/program_rows.h"
#include "ui/ui_session.h"

namespace qrv::test {

struct Fixture {
  explicit Fixture(bool monochrome = false, ProgramKind program = ProgramKind::Utilities)
      : console(!monochrome), session(console) {
    UseProgram(session, program);
    session.monochromeFlag = std::string(monochrome ? "Y" : "N");
    session.palette = Palette::ForFlag(session.monochromeFlag);
  }
  ScreenBuffer& screen() { return console.Screen(); }
  std::string Row(int row) { return console.Screen().RowText(row); }
  std::uint8_t Attr(int row, int column) { return console.Screen().At(row, column).attr; }

  HeadlessConsole console;
  UiSession session;
};

// Row 25 as the user reads it, without the blanks at its end.
inline std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace qrv::test

#include "key_script.h"

namespace qrv::test {

// Queues a key script (see key_script.h) on the console.
inline void Script(HeadlessConsole& console, std::string_view script) {
  for (const Key& key : KeyScript(script)) console.Keys({key});
}

}  // namespace qrv::test
