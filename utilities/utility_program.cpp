#include "utilities/utility_program.h"

#include <algorithm>

#include "data/league_settings.h"
#include "platform/numeric_text.h"
#include "ui/messages.h"
#include "utilities/options_fields.h"
#include "utilities/scoring.h"

namespace qrv {

void ReadRecord(UtilityProgram& program, int recordNumber) {
  ReadTeamRecord(program.teamFile, recordNumber);
}

void WriteRecord(UtilityProgram& program, int recordNumber) {
  WriteTeamRecord(program.teamFile, recordNumber);
}

void ShowUtilityForm(UtilityProgram& program, UtilityForm form) {
  ShowForm(program.ui.Screen(), program.forms, StoredForm(form), 0, 0);
}

namespace {

std::string Text(ConstBytes image, int offset, int width) {
  return Get(image, TextField{offset, width});
}

bool IsYesNo(const std::string& value) { return value == "Y" || value == "N"; }

// The switches and choices a league may hold in any state (a record never
// written, or written by an older program) read as their defaults.
void NormaliseOptions(LeagueTexts& league) {
  if (league.scoreEntry != "2") SetChoice(league.scoreEntry, '1');
  for (std::string* yesNo : {&league.reserveDetail, &league.flexOption, &league.sortRoster,
                             &league.duplicateOption, &league.combineYards, &league.specialTeams}) {
    if (!IsYesNo(*yesNo)) SetChoice(*yesNo, 'N');
  }
  if (league.standingsSort != "1" && league.standingsSort != "2") {
    SetChoice(league.standingsSort, '1');
  }
  if (league.reserveOption < "1" || league.reserveOption > "3") {
    SetChoice(league.reserveOption, '1');
  }
  if (league.kickerScoring != "1" && league.kickerScoring != "3") {
    SetChoice(league.kickerScoring, league.scoringMethod == "3" ? '3' : '1');
  }
  if (league.importOption != "U" && league.importOption != "B") {
    SetChoice(league.importOption, 'N');
  }
  if (league.transactionAmount.find_first_not_of(' ') == std::string::npos) {
    league.transactionAmount = "00.00";
  }
}

void TakeScoringTables(LeagueTexts& league, const ConstOptionsRecord& options,
                       const LeagueSettings& settings) {
  for (ScoringTable table : {ScoringTable::Basic, ScoringTable::Performance, ScoringTable::Distance,
                             ScoringTable::TwoPoint, ScoringTable::Defense}) {
    ForEachScoringText(league, table, [&options](TextField field, std::string& text) {
      text = options.Get(field);
    });
  }
  // A table never filled in shows the values the import scores it with.
  if (!settings.defensePointsSet) league.defensePoints = {"  6", "  2", "  1", "  1", "  1"};
  if (!settings.twoPointPointsSet) league.twoPointPoints = {"  1", "  2", "  2"};
}

// The lineup counts in the order of LineupPosition.
constexpr int LineupCounts::*kLineupCounts[kLineupPositions] = {
    &LineupCounts::quarterbacks, &LineupCounts::wideReceivers, &LineupCounts::runningBacks,
    &LineupCounts::tightEnds,    &LineupCounts::kickers,       &LineupCounts::reserves,
    &LineupCounts::defenses,     &LineupCounts::coaches,       &LineupCounts::potpourri};

// The screens show and write back the texts as stored; the defaults
// stand in only for switches a league never set.
void TakeTexts(LeagueTexts& texts, const ConstOptionsRecord& options,
               const LeagueSettings& settings) {
  for (const OptionText& option : OptionTexts()) {
    for (int i = 0; i < option.count; ++i) option.access(texts, i) = options.Get(option.field(i));
  }
  TakeScoringTables(texts, options, settings);
  NormaliseOptions(texts);
}

// What the screens compute with is read as every program reads it, kept to
// what the file and the schedule have room for, so that a damaged record
// cannot send a screen past its tables.
void TakeNumbers(LeagueNumbers& numbers, const LeagueSettings& settings) {
  numbers.teams = std::clamp(settings.numberOfTeams, 0, kMaxTeams);
  numbers.weeks = std::clamp(settings.regularWeeks, 0, kMaxWeeks);
  for (int p = 0; p < kLineupPositions; ++p) {
    numbers.lineupCount[p] = settings.lineup.*kLineupCounts[p];
  }
  numbers.currentWeek = settings.currentWeek;
}

}  // namespace

void TakeOptions(LeagueState& league, ConstBytes image) {
  const ConstOptionsRecord options(image);
  const LeagueSettings settings = ReadLeagueSettings(options);
  TakeTexts(league, options, settings);
  TakeNumbers(league, settings);
}

void LoadLeague(UtilityProgram& program) {
  LeagueState& league = program.league;
  league.notSetUp = false;
  ReadRecord(program, kOptionsRecord);
  TakeOptions(league, program.record);

  if (league.teamList.empty() || league.refreshTeamList) {
    league.teamList.clear();
    for (int t = 1; t <= league.teams; ++t) {
      ReadRecord(program, t);
      league.teamList.push_back(TwoDigits(t) + " - " + program.teamFile.Team().teamName());
    }
  }
  for (int r = 0; r < 4; ++r) {
    ReadRecord(program, kFirstOwnerRecord + r);
    for (int i = 0; i < OwnerRecord::kOwnersPerRecord; ++i) {
      league.owners[r * 4 + i] = Text(program.record, OwnerBlock::kLength * i, OwnerBlock::kLength);
    }
  }
  league.refreshTeamList = false;

  if (league.teams == 0 && program.handOff.menuItem != 1) {
    ShowError(program.ui, "League options have not been set up!");
    league.notSetUp = true;
  }
}

void LoadNflTable(UtilityProgram& program) {
  program.league.nflList.clear();
  for (const NflTeam& team : LoadNflTable(program.teamFile)) {
    program.league.nflList.push_back(LeftAligned(team.code, 4) + " - " +
                                     LeftAligned(team.name, 20));
  }
}

}  // namespace qrv
