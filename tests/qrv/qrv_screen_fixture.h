#pragma once
// One of QRV's screens over a headless console, in a scratch league folder
// holding the team file a LeagueBuilder describes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/headless_console.h"
#include "qrv/main_program.h"
#include "shell/program_rows.h"
#include "support/as_nobody.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "ui/key_script.h"

namespace qrv::test {

struct QrvScreenFixture {
  explicit QrvScreenFixture(const LeagueBuilder& league) {
    league.WriteTo(dir.path());
    program.monochrome.assign(1, 'N');
    program.ui.monochromeFlag.assign(1, 'N');
    program.ui.palette = Palette::ForFlag("N");
    UseProgram(program.ui, ProgramKind::Main);
  }

  // Runs the screen on the keys; a script that runs out stops the run
  // where the screen waits for the next key. True when the screen ended.
  template <typename Screen>
  bool Run(Screen screen, std::string_view keys) {
    for (const Key& key : KeyScript(keys)) console.Keys({key});
    try {
      screen(program);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  std::string Row(int row) const {
    std::string text = console.Screen().RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::string Text(int row, int column, int width) const {
    return console.Screen().Text(row, column, width);
  }

  // Record n of QRVTEAM.DAT as the file holds it now, and slot k of team t.
  std::string FileRecord(int n) const {
    return dir.ReadFile("QRVTEAM.DAT").substr(static_cast<std::size_t>(n - 1) * 834, 834);
  }
  std::string FileSlot(int team, int k) const {
    return FileRecord(team).substr(static_cast<std::size_t>(42 + 36 * (k - 1)), 36);
  }
  // Log record n as the file holds it.
  std::string LogRecord(int n) const {
    return dir.ReadFile("QRVLOG.DAT").substr(static_cast<std::size_t>(n - 1) * 128, 128);
  }

  // Row 25 where the screen waits, run on the keys by the user nobody,
  // over a folder that user may read but not write.
  template <typename Screen>
  std::string MessageAsNobody(Screen screen, std::string_view keys) {
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add);
    return AsNobody([&] {
      Run(screen, keys);
      return Row(25);
    });
  }

  ScratchDir dir;
  HeadlessConsole console;
  MainProgram program{console};
};

// Text padded with blanks to a field's width.
inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A slot's 36 bytes as the layout has them, with the int16 fields 0.
inline std::string SlotBytes(std::string_view name, std::string_view nfl, char position,
                             char status, std::string_view code) {
  return Padded(std::string(name), 20) + Padded(std::string(nfl), 4) + position + status +
         std::string(4, '\0') + Padded(std::string(code), 4) + "  ";
}

}  // namespace qrv::test
