#include "qrv/main_program.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "data/teamfile.h"
#include "import/statistics_check.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/numeric_text.h"
#include "platform/open_files.h"
#include "platform/record_file.h"
#include "platform/run_error.h"
#include "platform/sound.h"
#include "qrv/backups.h"
#include "qrv/close_week.h"
#include "qrv/league_folder.h"
#include "qrv/lineups.h"
#include "qrv/publish_pages.h"
#include "qrv/scores_by_hand.h"
#include "qrv/statistics_files.h"
#include "qrv/team_maintenance.h"
#include "qrv/this_week.h"
#include "qrv/transactions_screen.h"
#include "shell/program_rows.h"
#include "ui/dos_shell.h"
#include "ui/field_dialog.h"
#include "ui/field_input.h"
#include "ui/messages.h"
#include "ui/pick_box_screen.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"
#include "ui/ui_modules.h"

namespace qrv {

namespace {

enum class Choice {
  Utilities,
  Reports,
  Import,
  Backups,
  Teams,
  Lineups,
  Transactions,
  ScoresByHand,
  CloseWeek,
  Publish,
  Quit
};

struct MenuEntry {
  const char* text;
  int hot;  // the place of its hot letter in the text
  Choice choice;
};
// One item a line, so an item added touches one line.
// clang-format off
constexpr MenuEntry kMenu[] = {
    {" Utilities          ", 2, Choice::Utilities},
    {" Reports            ", 2, Choice::Reports},
    {" Import statistics  ", 2, Choice::Import},
    {" Backup week files  ", 2, Choice::Backups},
    {" Team Maintenance   ", 7, Choice::Teams},
    {" Lineups            ", 2, Choice::Lineups},
    {" Transactions       ", 2, Choice::Transactions},
    {" Scores by hand     ", 2, Choice::ScoresByHand},
    {" Close the week     ", 2, Choice::CloseWeek},
    {" Publish pages      ", 2, Choice::Publish},
    {" Quit               ", 2, Choice::Quit},
};
// clang-format on
// The box ends above the question row, where the menu hint is.
constexpr int kMenuTop = 7, kMenuLeft = 29, kMenuRight = 52;
constexpr int kQuestionRow = 20;  // over the menu hint, which is of no use meanwhile

constexpr const char* kKeyLine =
    "          Enter=Select              Alt+X=DOS Shell             Esc=Quit        ";
constexpr const char* kTypeAPath = " Type another path...";
constexpr const char* kGetThisWeek = " Get this week's statistics";

PickColours MenuColours(const MainProgram& program) {
  return PickListColours(PickListModeOf(PickMode::UtilityMenu), program.monochrome);
}

void ShowNote(MainProgram& program) {
  if (program.note.empty()) return;
  PrintMessage(program.ui, std::string_view(program.note).substr(0, kScreenColumns),
               program.ui.palette.labelColor);
}

// The banner: the league, or why there is none to be had here.
std::string LeagueBanner(const MainProgram& program) {
  if (FolderIsReadOnly()) {
    if (program.leagueName.empty()) {
      return "This folder is read-only - QRV and its programs cannot write here";
    }
    return program.leagueName + " - this folder is read-only";
  }
  if (program.leagueName.empty()) return kNoLeagueHere;
  return program.leagueName;
}

void ShowMenuScreen(MainProgram& program) {
  UiSession& ui = program.ui;
  ui.screenName = "MAIN MENU";  // help on the menu again after a screen
  DrawScreenFrame(ui);
  WriteTitle(ui, "Quorvin Main Menu");
  WriteKeyLine(ui, kKeyLine);
  PrintLabel(ui, 6, 2, Centred(LeagueBanner(program), 78));
  ShowValue(ui, 20, 2, Centred(kMenuHint, 78));
  ShowNote(program);
}

void ClearQuestion(MainProgram& program) {
  program.ui.Screen().Fill(kQuestionRow, 2, kQuestionRow, 79, {' ', kWorkAreaAttr});
}

struct Question {
  int column;  // of the label; the field follows it
  std::string_view label;
  int width;
  std::string_view initial;  // right-aligned in the field
  const char* mask;
  std::string prompt;
  const char* helpKey;
};

// Asks on the question row; the answer without its outer blanks, or nothing
// when Esc cancels.
std::optional<std::string> Ask(MainProgram& program, const Question& question) {
  for (;;) {
    ClearQuestion(program);
    PrintLabel(program.ui, kQuestionRow, question.column, question.label);
    FieldRequest request;
    request.row = kQuestionRow;
    request.column = question.column + static_cast<int>(question.label.size()) + 1;
    request.fieldText =
        std::string(static_cast<std::size_t>(question.width) - question.initial.size(), ' ');
    request.fieldText += question.initial;
    request.editMask = question.mask;
    request.prompt = question.prompt;
    request.helpKey = question.helpKey;
    const int key = InputField(program.ui, request);
    ClearQuestion(program);
    if (key == exit_key::kEsc) return std::nullopt;
    if (key == exit_key::kEnter || key == exit_key::kF10)
      return WithoutBlanksAround(request.fieldText);
  }
}

// Asks which menu item the program is to open; false when Esc cancels.
bool AskMenuItem(MainProgram& program, const SideProgramInfo& info, int& item) {
  const std::string label = std::string(info.name) + " menu item to open:";
  const Question question{20,
                          label,
                          info.lastItem >= 10 ? 2 : 1,
                          "0",
                          "9NYY",
                          "0 opens the menu of " + std::string(info.name) + ", 1 to " +
                              std::to_string(info.lastItem) + " one of its items; Esc cancels",
                          "MENU ITEM"};
  for (;;) {
    const auto answer = Ask(program, question);
    if (!answer) return false;
    const bool digits =
        !answer->empty() && answer->find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoi(*answer) <= info.lastItem) {
      item = std::stoi(*answer);
      return true;
    }
    ShowError(program.ui,
              "The menu item must be a number from 0 to " + std::to_string(info.lastItem));
  }
}

// Asks for any statistics file's path; empty when cancelled.
std::string AskStatisticsPath(MainProgram& program) {
  const Question question{
      3,
      "Statistics file:",
      59,
      "",
      "XNNN",
      "Type the path of the statistics file (from the league folder); Esc cancels",
      "IMPORT FILE"};
  for (;;) {
    const auto path = Ask(program, question);
    if (!path || path->empty()) return {};
    if (!FilePresent(*path)) {
      ShowError(program.ui, "Statistics file not found: " + path->substr(0, 50));
      continue;
    }
    // A device or a pipe never ends its lines or its text: the import
    // would wait on it, or read it into memory, for ever.
    std::error_code ec;
    const std::string resolved = ResolveFileName(*path);
    if (std::filesystem::is_regular_file(resolved, ec)) return resolved;
    ShowError(program.ui, "Not an ordinary file: " + path->substr(0, 50));
  }
}

// The shipped samples by the import option whose layout they are in.
struct SampleLayout {
  char importOption;
  const char* name;
};
constexpr SampleLayout kSampleLayouts[] = {{'B', "TARVEL.TXT"}, {'U', "USATODAY.TXT"}};
constexpr const char* kFitsLeague = " fits league";

// Whether the file is the shipped sample in the layout the league imports.
bool FitsLeague(const ListedFile& file, char importOption) {
  const std::filesystem::path path(file.path);
  std::error_code ec;
  if (!path.has_parent_path() ||
      !std::filesystem::equivalent(path.parent_path(), InstalledDataDirectory(), ec)) {
    return false;
  }
  const std::string name = path.filename().string();
  for (const SampleLayout& sample : kSampleLayouts) {
    if (sample.importOption == importOption && WildcardMatch(sample.name, name)) return true;
  }
  return false;
}

// The statistics file to import: one of those found, or a typed path; the
// file QRVSTATS gets for this week is offered in the list, chosen.
std::string ChooseStatisticsFile(MainProgram& program) {
  for (std::string offered;;) {
    const std::vector<ListedFile> files =
        FindStatisticsFiles(CurrentDirectory(), InstalledDataDirectory());
    std::vector<std::string> items;
    int selection = 0;
    for (const auto& file : files) {
      items.push_back(file.label);
      if (FitsLeague(file, program.importOption)) items.back() += kFitsLeague;
      if (selection == 0 && !offered.empty() &&
          std::filesystem::path(file.path).filename() == std::filesystem::path(offered).filename())
        selection = static_cast<int>(items.size());
    }
    items.push_back(kGetThisWeek);
    items.push_back(kTypeAPath);
    const PickPlace place{7, 18, 63, "IMPORT LIST", [&program] {
                            PrintMessage(program.ui, kPickListHint, program.ui.palette.labelColor);
                          }};
    // The last two have no letter of their own: they would steal them from
    // the file names.
    const int picked = PickFrom(program, items, place, std::max(selection, 1), 2);
    ClearMessageLine(program.ui);
    if (picked <= 0) return {};
    if (picked <= static_cast<int>(files.size())) {
      return files[static_cast<std::size_t>(picked - 1)].path;
    }
    if (picked == static_cast<int>(files.size()) + 2) return AskStatisticsPath(program);
    offered = GetThisWeeksStatistics(program);
  }
}

// An import that matches no rostered player replaces the week with every
// player at 0: asked first. A file or league that cannot be read is left
// to the import, which says why.
bool ImportWanted(MainProgram& program, const std::string& file) {
  try {
    TeamFile team;
    team.file = RecordFile::OpenForReading(ResolveFileName(kTeamFileName), kTeamRecordLength);
    if (NamesRosteredPlayer(file, team)) return true;
  } catch (const RunError&) {
    return true;
  }
  const std::string name = std::filesystem::path(file).filename().string().substr(0, 12);
  const std::string prompt = name + " names no rostered player - replace the week with 0s?";
  const FieldSpec question{
      25, static_cast<int>(prompt.size()) + 2, 1, "AYNY", prompt, "IMPORT NO MATCH"};
  return AskLetter(program.ui, question, "YN", "N") == 'Y';
}

void MakeBackups(MainProgram& program) {
  try {
    const BackupResult result = MakeWeekBackups();
    if (result.leagueFound) {
      ShowInfo(program.ui, BackupMessage(result));
    } else {
      ShowError(program.ui, BackupMessage(result));
    }
  } catch (const RunError& e) {
    ShowError(program.ui,
              "The backups could not be made - Basic error " + std::to_string(e.number()));
  }
}

void Act(MainProgram& program, Choice choice) {
  program.note.clear();
  ClearMessageLine(program.ui);
  // The menu's hint serves the import's list too; elsewhere its box is gone.
  if (choice != Choice::Import) ClearQuestion(program);
  switch (choice) {
    case Choice::Utilities:
    case Choice::Reports: {
      const SideProgram which =
          choice == Choice::Utilities ? SideProgram::Utilities : SideProgram::Reports;
      int item = 0;
      if (AskMenuItem(program, InfoOf(which), item)) StartSideProgram(program, which, item);
      break;
    }
    case Choice::Import: {
      const std::string file = ChooseStatisticsFile(program);
      if (!file.empty() && ImportWanted(program, file)) {
        StartSideProgram(program, SideProgram::Import, 0, file);
      }
      break;
    }
    case Choice::Backups:
      MakeBackups(program);
      break;
    case Choice::Teams:
      TeamMaintenance(program);
      break;
    case Choice::Lineups:
      EditLineups(program.ui);
      break;
    case Choice::Transactions:
      TransactionsScreen(program);
      break;
    case Choice::ScoresByHand:
      ScoresByHandScreen(program);
      break;
    case Choice::CloseWeek:
      CloseWeekScreen(program);
      break;
    case Choice::Publish:
      PublishPagesScreen(program);
      break;
    case Choice::Quit:
      break;
  }
}

}  // namespace

int PickFrom(MainProgram& program, const std::vector<std::string>& items, const PickPlace& place,
             int selection, std::size_t unlettered) {
  const PickColours colours = MenuColours(program);
  PickBoxRequest request;
  request.top = place.top;
  request.left = place.left;
  request.right = place.right;
  // A long list scrolls above the menu hint rather than cutting through it.
  request.bottom = std::min(place.top + static_cast<int>(items.size()) + 1, kQuestionRow - 1);
  request.selection = selection;
  request.frameStyle = 1;
  request.frameAttr = colours.frame;
  request.normalAttr = colours.normal;
  request.hotAttr = colours.hot;
  request.barAttr = colours.bar;
  request.exitKeys = ExitKeyText({EscKey(), ExtKey(scan::kAltX), FunctionKey(1)});
  request.items = items;
  request.hotPos = place.hotPositions;
  request.hotPos.resize(items.size(), 2);
  std::fill(request.hotPos.end() - static_cast<std::ptrdiff_t>(unlettered), request.hotPos.end(),
            0);
  for (;;) {
    if (place.showMessage) place.showMessage();
    PICKBOX(program.ui, request);
    if (request.extKey != scan::kF1) break;
    program.ui.helpKey = place.helpKey;
    program.ui.prompt.clear();
    ShowHelp(program.ui);
  }
  if (request.extKey == scan::kAltX) return -1;
  if (request.asciiKey == ascii::kEsc) return 0;
  return request.selection;
}

LeagueFound ReadLeague() {
  if (!FilePresent(kTeamFileName)) return {};
  try {
    // Read only: the menu only names the league, and a league it may not
    // write (a folder or a file that is read-only) is still named.
    TeamFile file;
    file.file = RecordFile::OpenForReading(kTeamFileName, kTeamRecordLength);
    ReadTeamRecord(file, kOptionsRecord);
    file.file.Close();
    return {WithoutBlanksAround(file.Options().leagueName()),
            file.Options().Get(OptionsRecord::kImportOption)};
  } catch (const RunError&) {
    return {};
  }
}

// The menu item that starts the program.
int MenuItemOf(SideProgram which) {
  const Choice choice = which == SideProgram::Utilities ? Choice::Utilities
                        : which == SideProgram::Reports ? Choice::Reports
                                                        : Choice::Import;
  for (std::size_t i = 0; i < std::size(kMenu); ++i) {
    if (kMenu[i].choice == choice) return static_cast<int>(i) + 1;
  }
  return 1;
}

Return TakeBackHandOff() {
  if (!FilePresent(kHandOffFileName)) return {};
  try {
    const HandOff handOff = ReadHandOff();
    const SideProgramInfo* info = InfoOfTag(handOff.mainValue1);
    return {ReturnNote(handOff), info ? MenuItemOf(info->which) : 1};
  } catch (const RunError& e) {
    try {
      DeleteFileIfExists(kHandOffFileName);
    } catch (const RunError&) {
    }
    return {"The hand-off file QRVCNTRL.DAT could not be read (Basic error " +
            std::to_string(e.number()) + ")"};
  }
}

void StartSideProgram(MainProgram& program, SideProgram which, int menuItem,
                      const std::string& importFile) {
  const SideProgramInfo& info = InfoOf(which);
  const std::vector<std::string> places =
      FindSideProgram(info.name, CurrentDirectory(), program.besideDir);
  if (places.empty()) {
    ShowError(program.ui, std::string(info.name) + " is not installed here or beside QRV");
    return;
  }
  HandOff handOff = MakeHandOff(which, menuItem, program.monochrome, program.leagueName);
  handOff.importFile = importFile;
  const HandOffLines lines =
      which == SideProgram::Import ? HandOffLines::kWithImportFile : HandOffLines::kLineOne;
  try {
    WriteHandOff(handOff, lines);
  } catch (const RunError& e) {
    ShowError(program.ui,
              "QRVCNTRL.DAT could not be written - Basic error " + std::to_string(e.number()));
    return;
  }
  CloseAllFiles();
  program.ui.console.PrepareExec();
  int err = 0;
  for (const std::string& place : places) err = program.exec(place, info.name);
  program.ui.console.Resume();
  // Nobody took the hand-off: it must not pass for a program's return later.
  try {
    DeleteFileIfExists(kHandOffFileName);
  } catch (const RunError&) {
  }
  ShowError(program.ui, std::string(info.name) + " could not be started: " + std::strerror(err));
}

void RunMainProgram(MainProgram& program) {
  UiSession& ui = program.ui;
  UseProgram(ui, ProgramKind::Main);
  ui.monochromeFlag = program.monochrome;
  ui.palette = Palette::ForFlag(program.monochrome);
  ui.screenName = "MAIN MENU";
  UIINIT(ui.console, ui.context);
  EnableSound(ui.console);

  const Return back = TakeBackHandOff();
  program.note = back.note;
  const auto readLeague = [&program] {
    const LeagueFound league = ReadLeague();
    program.leagueName = league.name;
    program.importOption = league.importOption;
  };
  readLeague();
  std::vector<std::string> items;
  PickPlace place{kMenuTop, kMenuLeft, kMenuRight, "SELECTION", [&program] { ShowNote(program); }};
  for (const auto& entry : kMenu) {
    items.emplace_back(entry.text);
    place.hotPositions.push_back(entry.hot);
  }
  int selection = back.selection;
  for (;;) {
    ShowMenuScreen(program);
    const int picked = PickFrom(program, items, place, selection);
    if (picked < 0) {
      DosShell(ui);
      continue;
    }
    if (picked == 0) return;
    selection = picked;
    const Choice choice = kMenu[picked - 1].choice;
    if (choice == Choice::Quit) return;
    Act(program, choice);
    readLeague();
  }
}

}  // namespace qrv
