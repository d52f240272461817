#pragma once
// The state every screen of the utilities shares: the program-wide state,
// the open team file with its one record image, and the
// league as loaded from the options record, the team records, the NFL
// table and the owner records.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/teamfile.h"
#include "platform/console.h"
#include "shell/program_state.h"
#include "ui/pick_list_modes.h"
#include "utilities/utility_forms.h"

namespace qrv {

inline constexpr int kMaxNflTeams = 40;
inline constexpr int kMaxWeeks = 20;
inline constexpr int kOwnerBlockWidth = 190;

// The lineup counts in the order the League Options screen lists them.
enum LineupPosition : int {
  kQuarterbacks,
  kWideReceivers,
  kRunningBacks,
  kTightEnds,
  kKickers,
  kReserves,
  kDefenses,
  kCoaches,
  kPotpourri,
  kLineupPositions
};

// The scoring tables as the Scoring Maintenance screens edit them: the
// 3-character texts of the options record, shown and written back as they
// stand (the numbers themselves are in LeagueSettings).
//
// Performance scoring of one kind (passing, receiving, rushing): the points
// per touchdown and four levels (regular, bonus 1 to 3) of points per yards.
struct PerformanceTexts {
  std::string touchdown = "   ";
  std::array<std::string, 4> points{"   ", "   ", "   ", "   "};
  std::array<std::string, 4> yards{"   ", "   ", "   ", "   "};
};

struct DistanceLevelTexts {
  std::string from = "   ";
  std::string to = "   ";
  std::string points = "   ";
};

// Distance scoring of one kind (passing, receiving, rushing, kicking).
struct DistanceTexts {
  std::string base = "   ";
  std::array<DistanceLevelTexts, 10> levels;
};

// The options record as the screens show and write it back: every text
// keeps the width of its field, as stored ("ab" teams stay "ab"). Loaded
// and saved through the rows of OptionTexts (options_fields.h).
struct LeagueTexts {
  // Options record, bytes 1 to 128.
  std::string numberOfTeams = "  ";  // 2
  std::string divisionsUsed = " ";
  std::array<std::string, 4> divisionNames;  // 15 each
  std::string scoringMethod = " ";
  std::string tieBreaker = " ";
  std::string regularWeeks = "  ";                   // 2
  std::array<std::string, kLineupPositions> lineup;  // 1 each
  std::string leagueName;                            // 40
  std::string reserveDetail = "N";
  std::string scoreEntry = "1";
  std::string flexOption = "N";
  std::string sortRoster = "N";
  std::string transactionAmount = "00.00";  // 5
  // Options record, bytes 661 to 685.
  std::string teamQuarterback = " ";
  std::string teamKicker = " ";
  std::string numberOfDivisions = " ";
  std::string standingsSort = "1";
  std::string reserveOption = "1";
  std::string duplicateOption = "N";
  std::string combineYards = "N";
  std::string kickerScoring = "1";
  std::string importOption = "N";
  std::string specialTeams = "N";

  // Scoring tables, every value a 3-character numeric text.
  std::array<std::string, 5> basicPoints;  // passing, receiving, rushing TD, field goal, PAT
  std::array<PerformanceTexts, 3> performance;
  std::array<DistanceTexts, 4> distance;
  std::array<std::string, 5> defensePoints;   // TD, safety, fumble, interception, sack
  std::array<std::string, 3> twoPointPoints;  // passing, rushing, receiving
};

// The numbers the screens compute with, taken from the record as every
// program reads it (LeagueSettings) and kept within the tables they index.
struct LeagueNumbers {
  int teams = 0;
  int weeks = 0;
  int currentWeek = 0;
  std::array<int, kLineupPositions> lineupCount{};
};

// What the pick lists and the Owner screen show, built from the team and
// owner records.
struct LeagueLists {
  // "01 - " and the 20-character team name, one per team of the league.
  std::vector<std::string> teamList;
  // The 4-character code, " - " and the 20-character name.
  std::vector<std::string> nflList;
  // The owner of team n at index n - 1, 190 characters as the owner
  // records lay it out.
  std::array<std::string, kMaxTeams> owners;
};

// The league as the screens work on it.
struct LeagueState : LeagueTexts, LeagueNumbers, LeagueLists {
  bool refreshTeamList = false;  // rebuild the team list at the next load
  bool notSetUp = false;
};

struct UtilityProgram : ProgramState {
  explicit UtilityProgram(Console& console) : ProgramState(console, ProgramKind::Utilities) {}

  // QRVTEAM.DAT, open for the whole run, with its one record image.
  TeamFile teamFile;
  TeamImage& record = teamFile.image;
  LeagueState league;
};

// Reads record n of the team file into the image / writes the image as
// record n (ReadTeamRecord / WriteTeamRecord on the program's team file).
void ReadRecord(UtilityProgram& program, int recordNumber);
void WriteRecord(UtilityProgram& program, int recordNumber);

// Shows one of the program's stored forms at its default place.
void ShowUtilityForm(UtilityProgram& program, UtilityForm form);

// Takes the options record, the team names and the owners into the league
// state; on a league without options (and unless League Options was asked
// for) shows "League options have not been set up!" and sets notSetUp.
void LoadLeague(UtilityProgram& program);
// Reads records 20 and 21 into the NFL team list.
void LoadNflTable(UtilityProgram& program);

// The outcome of a pick-list window: asciiKey 27 means cancelled.
using PickChoice = PickListResult;

// The program's lists: the utility menu, the NFL team table, the league's
// fantasy teams.
enum class UtilityList { UtilityMenu, NflTeamList, TeamList };
// Offers the list (F1 help and Alt+X shell handled inside) and hands back
// how it closed. The menu opens on menuItem and stores the selection back
// there; the two team windows open on item 1. A list without items is
// closed at once, as if cancelled.
PickChoice ShowPickList(UtilityProgram& program, UtilityList list);

// The window of the league's fantasy teams ("01 - name") and the window of
// the NFL team table ("ARI  - Arizona Cardinals"); both open on item 1.
PickChoice PickTeam(UtilityProgram& program);
PickChoice PickNflTeam(UtilityProgram& program);

}  // namespace qrv
