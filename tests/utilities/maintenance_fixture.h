#pragma once
// A maintenance screen of the utilities over a headless console, in a
// scratch league folder holding the team file a LeagueBuilder describes.
// The league is loaded as the menu loads it before each screen.

#include <string>
#include <string_view>

#include "platform/headless_console.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "ui/key_script.h"
#include "utilities/utility_program.h"

namespace qrv::test {

struct MaintenanceFixture {
  explicit MaintenanceFixture(const LeagueBuilder& league) : built(league) {
    league.WriteTo(dir.path());
    // One character: a literal assigned here trips g++ 12's false -Wrestrict.
    program.ui.monochromeFlag.assign(1, 'N');
    program.ui.palette = Palette::ForFlag("N");
    program.teamFile = OpenTeamFile();
    LoadLeague(program);
    LoadNflTable(program);
  }

  // Queues keys written as a key script ("5<Enter>", "<F10>").
  void Keys(std::string_view script) {
    for (const Key& key : test::KeyScript(script)) console.Keys({key});
  }

  // Runs a screen on the keys until it waits for one more (the screen is
  // then left where it stands), or to its end, which must use every key.
  template <typename Screen>
  void RunUntilWaiting(Screen screen, std::string_view keys) {
    Keys(keys);
    EXPECT_THROW(screen(program), ScriptExhausted) << keys;
  }
  template <typename Screen>
  void Run(Screen screen, std::string_view keys) {
    Keys(keys);
    screen(program);
    EXPECT_EQ(console.ScriptLeft(), 0u) << keys;
  }

  std::string Row(int row) const { return console.Screen().RowText(row); }
  std::string Text(int row, int column, int width) const {
    return console.Screen().Text(row, column, width);
  }
  // Row 25 as the user reads it, without the blanks at its end.
  std::string Message() const {
    std::string text = Row(25);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  bool CursorAt(int row, int column) const {
    return console.Screen().cursorRow == row && console.Screen().cursorColumn == column;
  }

  // Record n of QRVTEAM.DAT as the file holds it now.
  std::string FileRecord(int n) const {
    const std::string file = dir.ReadFile("QRVTEAM.DAT");
    const std::size_t from = static_cast<std::size_t>(n - 1) * kTeamRecordLength;
    return from < file.size() ? file.substr(from, kTeamRecordLength) : std::string();
  }
  // Record n as the builder wrote it.
  std::string BuiltRecord(int n) const {
    const TeamImage& image = built.Image(n);
    return std::string(image.begin(), image.end());
  }

  ScratchDir dir;
  LeagueBuilder built;
  HeadlessConsole console;
  UtilityProgram program{console};
};

// A league of `teams` teams with `weeks` regular-season weeks.
inline LeagueBuilder League(int teams, int weeks) {
  LeagueBuilder league;
  league.Teams(teams).Options(
      [weeks](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, weeks); });
  return league;
}

}  // namespace qrv::test
