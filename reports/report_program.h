#pragma once
// The state every report shares: the program-wide state, the open team file with its one record
// image and the league settings as loaded before each report.

#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "platform/console.h"
#include "shell/program_state.h"

namespace qrv {

// The league settings with what the reports add to them: the printer
// defaults and the labels of the teams.
struct ReportSettings : LeagueSettings {
  // " 5" for week 5: the week in the number form.
  std::string weekText;
  // "01 - " and the 20-character team name, one per team of the league.
  std::vector<std::string> teamLabels;
};

struct ReportProgram : ProgramState {
  explicit ReportProgram(Console& console) : ProgramState(console, ProgramKind::Reports) {}

  // QRVTEAM.DAT (or QRVTEAM.BKP while the weekly detail reports the week
  // before), open for the whole run, with its one record image.
  TeamFile teamFile;
  ReportSettings settings;

  // The hand-off's value 4 of -1 asks the standings and the rosters for
  // output without printer codes and closing form feed.
  bool PlainOutput() const { return handOff.mainValue4 == -1; }
};

// Reads record n of the team file into the image.
void ReadRecord(ReportProgram& program, int n);

// Loads the options record and the team labels. An all-blank printer
// device reads as "LPT1", blank first six characters of the 8-lines-per-
// inch codes as " 27 48"; the file keeps them until the set-up is saved.
void LoadLeagueSettings(ReportProgram& program);

}  // namespace qrv
