// Transactions: choose a team (0 for all) and a week (0 for all), pick an
// entry from the list and change it below the list. The changes are held
// in memory; F10 writes the changed records into the log in one
// replacement.

#include "qrv/transactions_screen.h"

#include <array>

#include "data/league_change.h"
#include "platform/keys.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "qrv/league_teams.h"
#include "qrv/main_program.h"
#include "qrv/screen_parts.h"
#include "qrv/transaction_entries.h"
#include "ui/dos_shell.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/pick_box_screen.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"

namespace qrv {

namespace {

constexpr int kChoiceRow = 5;
constexpr int kHeadingRow = 7;
constexpr int kListTop = 8, kListBottom = 17, kListLeft = 3, kListRight = 70;
constexpr int kFormColumn = 14;
constexpr const char* kKeyLine =
    "     F1=Help            Enter=Change entry          F10=Save      Esc=Exit      ";

constexpr FieldSpec kTeamField{
    kChoiceRow, 11, 2, "9YYN", "Enter team number, blank for the team list, or 0 for ALL teams.",
    "TEAM"};

// The order ties three things together: these enumerators, kForm and the values in Edit. kVoid has
// no stored value; it starts as N each time an entry is opened.
enum FormField { kLine1, kLine2, kAmount, kPaid, kVoid, kFormFieldCount };
constexpr std::array<FieldSpec, kFormFieldCount> kForm = {{
    {18, kFormColumn, 50, "XNNN", "What happened, line 1 of the entry.", "DESCRIPTION"},
    {19, kFormColumn, 50, "XNNN", "A note on line 2, or blank.", "DESCRIPTION"},
    {20, kFormColumn, 5, "NYYY", "The amount, for example 10.00.", "AMOUNT"},
    {20, 32, 1, "AYNN", "Y when the amount is paid, N when not.", "PAID"},
    {20, 46, 1, "AYNN", "Y voids the entry: it then belongs to no team.", "VOID"},
}};

// Edit writes a changed record into both `entries`, which the list is drawn from, and `changed`,
// which Save sends to the log. Unsaved changes survive from one choice of team and week to the
// next.
struct TransactionsEditor {
  MainProgram& program;
  LeagueTeams& league;
  std::vector<LoggedEntry> entries;
  LogRecords changed;  // by record number

  UiSession& ui() { return program.ui; }
  std::optional<int> AskTeam();
  std::optional<int> AskWeek();
  void List(int team, int week);
  void Edit(LoggedEntry& entry);
  bool Save();
  bool Leave();
};

std::optional<int> TransactionsEditor::AskTeam() {
  // The qualifier is needed: inside the class, AskTeam alone would find this member function. The
  // callback gives the prompt a way to save pending changes; the result of Save is dropped.
  return qrv::AskTeam(ui(), league, kTeamField, true, [this] { Save(); });
}

std::optional<int> TransactionsEditor::AskWeek() {
  // A negative current week is offered as 0, which lists all weeks.
  std::string value = RightAligned(std::max(league.settings.currentWeek, 0), 2);
  for (;;) {
    const int key = AskField(
        ui(), {kChoiceRow, 27, 2, "9YYN", "Enter week number or 0 for ALL weeks.", "WEEK"}, value);
    if (key == exit_key::kEsc) return std::nullopt;
    if (key == exit_key::kEnter) return static_cast<int>(ReadWholeNumber(value));
  }
}

void TransactionsEditor::Edit(LoggedEntry& entry) {
  TransactionRecord& record = entry.record;
  // The fields are edited in these copies; the record is written only after the last confirmation,
  // so Esc at any field changes nothing.
  std::array<std::string, kFormFieldCount> values = {
      record.Get(TransactionRecord::kDescription1), record.Get(TransactionRecord::kDescription2),
      record.Get(TextField{TransactionRecord::kAmount.offset, 5}),
      std::string(1, record.paid() ? 'Y' : 'N'), "N"};
  for (int f = 0; f < kFormFieldCount; ++f) {
    ShowValue(ui(), kForm[static_cast<std::size_t>(f)].row,
              kForm[static_cast<std::size_t>(f)].column, values[static_cast<std::size_t>(f)]);
  }
  const auto check = [](int f) -> FieldCheck {
    if (f == kAmount) return CheckAmount;
    if (f == kPaid || f == kVoid) return OneOf("YN", Verdict::Error("Answer Y or N"));
    return {};
  };
  for (int f = 0;;) {
    const int key = AskField(ui(), kForm[static_cast<std::size_t>(f)],
                             values[static_cast<std::size_t>(f)], check(f));
    if (key == exit_key::kEsc) return;
    // Up matches neither test below, so the loop comes round and asks the previous field, or the
    // first one again.
    if (key == exit_key::kUp) f = f > 0 ? f - 1 : f;
    if (key == exit_key::kEnter && f + 1 < kFormFieldCount) {
      ++f;
      continue;
    }
    if (key == exit_key::kF10 || key == exit_key::kEnter) break;
  }
  // Refusing drops the whole edit, description and amount included, because nothing has been
  // written to the record yet.
  if (values[kVoid] == "Y" &&
      AskLetter(ui(), {25, 52, 1, "AYNY", "Void this entry? It will belong to no team.", "VOID"},
                "YN") != 'Y') {
    return;
  }
  record.Set(TransactionRecord::kDescription1, values[kLine1]);
  record.Set(TransactionRecord::kDescription2, values[kLine2]);
  record.Set(TextField{TransactionRecord::kAmount.offset, 5}, values[kAmount]);
  SetPaid(record, values[kPaid] == "Y");
  // Sets the team to 0, so ListedEntries leaves the entry out when the list is next built.
  if (values[kVoid] == "Y") VoidEntry(record);
  // Keyed by record number: a second edit of the same entry replaces the first, and the log gets
  // the latest version.
  changed[entry.number] = record;
}

void TransactionsEditor::List(int team, int week) {
  int selection = 1;
  for (;;) {
    // Built anew each round, because an edit may have altered a line or voided the entry. `listed`
    // holds positions in `entries`.
    const std::vector<int> listed = ListedEntries(entries, team, week);
    BlankCells(ui(), 18, 2, 78);
    BlankCells(ui(), 19, 2, 78);
    BlankCells(ui(), 20, 2, 78);
    // Also reached when the last listed entry has just been voided.
    if (listed.empty()) {
      ShowInfo(ui(), "No transactions to list for this team and week");
      return;
    }
    PrintLabel(ui(), 18, 4, "Line 1:");
    PrintLabel(ui(), 19, 4, "Line 2:");
    PrintLabel(ui(), 20, 4, "Amount:");
    PrintLabel(ui(), 20, 22, "Paid Y/N:");
    PrintLabel(ui(), 20, 36, "Void Y/N:");
    const PickColours colours =
        PickListColours(PickListModeOf(PickMode::NflTeamList), ui().monochromeFlag);
    PickBoxRequest request;
    request.saveArea = false;  // the list stays in view while an entry is changed
    request.top = kListTop;
    request.left = kListLeft;
    request.bottom = kListBottom;
    request.right = kListRight;
    // Voiding can shorten the list. With the bar on 5 of 5 and that entry voided, min(5, 4) puts
    // it on the new last line.
    request.selection = std::min(selection, static_cast<int>(listed.size()));
    request.frameStyle = 1;
    request.frameAttr = colours.frame;
    request.normalAttr = colours.normal;
    request.hotAttr = colours.hot;
    request.barAttr = colours.bar;
    request.exitKeys =
        ExitKeyText({EscKey(), ExtKey(scan::kAltX), FunctionKey(1), FunctionKey(10)});
    for (int i : listed)
      request.items.push_back(ListLine(entries[static_cast<std::size_t>(i)].record));
    request.hotPos.assign(request.items.size(), 0);
    ui().helpKey = "ENTRY LIST";
    PrintMessage(ui(), kPickListHint, ui().palette.labelColor);
    PICKBOX(ui(), request);
    ClearMessageLine(ui());
    // Kept outside the request, which is rebuilt each round, so the bar returns to its line after
    // help, the shell, a save or an edit.
    selection = request.selection;
    if (request.extKey == scan::kF1) {
      ui().prompt.clear();
      ShowHelp(ui());
      continue;
    }
    if (request.extKey == scan::kAltX) {
      DosShell(ui());
      continue;
    }
    if (request.extKey == scan::kF10) {
      Save();
      continue;
    }
    if (request.asciiKey == ascii::kEsc) return;
    if (selection < 1 || selection > static_cast<int>(listed.size())) continue;
    // The selection counts from 1 within `listed`, which in turn gives the position in `entries`:
    // with {0, 4, 7} listed, selection 2 edits entries[4].
    Edit(entries[static_cast<std::size_t>(listed[static_cast<std::size_t>(selection - 1)])]);
  }
}

bool TransactionsEditor::Save() {
  // Having nothing pending counts as success and shows no message.
  if (changed.empty()) return true;
  try {
    LeagueChange change;
    change.logRecords = changed;
    SaveLeagueChange(league.file, change);
  } catch (const RunError& e) {
    ShowError(ui(), FailureMessage("Not saved - ", e));
    return false;
  }
  // A failed save doesn't get here, so the changes stay pending for another try.
  changed.clear();
  ShowInfo(ui(), "Transactions have been saved");
  return true;
}

bool TransactionsEditor::Leave() { return changed.empty() || LeaveUnsaved(ui()); }

void DrawChoiceLabels(UiSession& ui) {
  ClearWorkArea(ui);
  PrintLabel(ui, kChoiceRow, 4, "Team #");
  PrintLabel(ui, kChoiceRow, 20, "Week #");
  PrintLabel(ui, kChoiceRow, 33, "(0 for ALL)");
  PrintLabel(ui, kHeadingRow, 5, "Tm Wk Description");
  PrintLabel(ui, kHeadingRow, 61, "Amount");
  PrintLabel(ui, kHeadingRow, 68, "P");
}

}  // namespace

void TransactionsScreen(MainProgram& program) {
  DrawQrvScreen(program.ui, "TRANSACTIONS", "Transactions", kKeyLine);
  LeagueOpening opening;
  std::vector<TransactionRecord> records;
  try {
    opening = OpenLeagueTeams();
    if (auto refusal = ReadOnlyRefusal(kTransactionLogName)) {
      // Replaces a successful opening too, so a log that can't be written stops the screen before
      // any editing.
      opening = {std::nullopt, std::move(*refusal)};
    }
    if (opening.league) records = ReadTransactionRecords(OpenTransactionLog());
  } catch (const RunError& e) {
    // Also discards a league that was already opened when reading the log's records throws;
    // otherwise the screen would go on with an empty list.
    opening = {std::nullopt, FailureMessage("The league could not be read - ", e)};
  }
  if (!opening.league) {
    ShowError(program.ui, opening.refusal);
    return;
  }
  TransactionsEditor editor{program, *opening.league, NumberEntries(records), {}};
  for (;;) {
    DrawChoiceLabels(program.ui);
    const std::optional<int> team = editor.AskTeam();
    if (!team) {
      if (editor.Leave()) return;
      continue;
    }
    const std::optional<int> week = editor.AskWeek();
    // Esc at the week goes back to the team prompt with pending changes kept; Leave is consulted
    // only at Esc there.
    if (!week) continue;
    editor.List(*team, *week);
  }
}

}  // namespace qrv
