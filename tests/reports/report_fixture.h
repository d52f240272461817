#pragma once
// A report over a headless console, in a scratch league folder holding the
// team file a LeagueBuilder describes, with the league settings loaded as
// the menu loads them before each report.
//
//   ReportFixture f(LeagueBuilder().Teams(4).Player(1, "Joe", "Q", "DAL"));
//   std::vector<std::string> lines = f.Lines([&](ReportOutput& out) { ... });
//   f.Run(WeeklyDetailReport, ReportFixture::ToFile("OUT.TXT"));
//   std::vector<std::string> written = f.FileLines("OUT.TXT");
//
// Lines are the bytes split at each CR LF; raw text (form feeds, printer
// codes) stays at the front of the line that follows it, and whatever
// follows the last CR LF (the closing form feed) is the last line.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_files.h"
#include "platform/headless_console.h"
#include "platform/numeric_text.h"
#include "reports/report_output.h"
#include "reports/report_program.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "ui/key_script.h"

namespace qrv::test {

struct ReportFixture {
  explicit ReportFixture(const LeagueBuilder& league) {
    league.WriteTo(dir.path());
    UseProgram(program.ui, ProgramKind::Reports);
    program.ui.monochromeFlag = std::string("N");
    program.ui.palette = Palette::ForFlag("N");
    program.teamFile = OpenTeamFile();
    LoadLeagueSettings(program);
  }

  // The keys of the output dialog for a file: "F", the name, one copy;
  // then the key the completion message waits for.
  static std::string ToFile(std::string_view name) {
    return "F<Enter>" + std::string(name) + "<Enter><Enter><Enter>";
  }

  // Queues keys written as a key script ("5<Enter>", "<F10>").
  void Keys(std::string_view script) {
    for (const Key& key : test::KeyScript(script)) console.Keys({key});
  }

  // Runs a report on the keys; it must use every one of them.
  template <typename Report>
  void Run(Report report, std::string_view keys) {
    Keys(keys);
    report(program);
    EXPECT_EQ(console.ScriptLeft(), 0u) << keys;
  }

  // An output into memory, as the output dialog would have opened it.
  ReportOutput MemoryOutput(std::string& bytes, char destination = kToFile, int copies = 1) {
    return ReportOutput(program.ui, OutputChoice{destination, "MEMORY", copies},
                        std::make_unique<MemoryDevice>(bytes));
  }

  // The lines a body writes into a fresh output.
  std::vector<std::string> Lines(const std::function<void(ReportOutput&)>& body) {
    std::string bytes;
    ReportOutput output = MemoryOutput(bytes);
    body(output);
    output.Close();
    return SplitLines(bytes);
  }

  std::vector<std::string> FileLines(std::string_view name) const {
    return SplitLines(dir.ReadFile(name));
  }

  static std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (;;) {
      const std::size_t end = bytes.find("\r\n");
      if (end == std::string_view::npos) break;
      lines.emplace_back(bytes.substr(0, end));
      bytes.remove_prefix(end + 2);
    }
    if (!bytes.empty()) lines.emplace_back(bytes);
    return lines;
  }

  std::string Row(int row) const { return console.Screen().RowText(row); }
  // Row 25 as the user reads it, without the blanks at its end.
  std::string Message() const {
    std::string text = Row(25);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::string Text(int row, int column, int width) const {
    return console.Screen().Text(row, column, width);
  }

  ScratchDir dir;
  HeadlessConsole console;
  ReportProgram program{console};
};

// Divisions used, with these names from division 1.
inline LeagueBuilder& WithDivisions(LeagueBuilder& league,
                                    std::initializer_list<std::string_view> names) {
  league.Divisions(static_cast<int>(names.size()));
  int d = 0;
  for (const std::string_view name : names) {
    const int division = ++d;
    league.Options(
        [&](const OptionsRecord& o) { o.Set(OptionsRecord::DivisionName(division), name); });
  }
  return league;
}

// Text with blanks: Blanks(3) + "x".
using qrv::Blanks;
// Text padded with blanks to a field's width ("Joe" in a 20-character name).
inline std::string Padded(std::string_view text, int width) {
  return std::string(text) + Blanks(width - static_cast<int>(text.size()));
}

}  // namespace qrv::test
