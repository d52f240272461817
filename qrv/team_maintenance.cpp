// Team Maintenance: pick a team, then add, change, delete, move and trade
// its players from a function prompt, as NFL Table Maintenance does its
// teams. The roster is held in memory with the log entries its changes
// make; F10 saves the team record and the entries as one, a trade saves
// both teams and both sides' entries as one.

#include "qrv/team_maintenance.h"

#include <array>
#include <span>

#include "data/league_change.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "qrv/league_teams.h"
#include "qrv/main_program.h"
#include "qrv/screen_parts.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr int kTeamRow = 5;
constexpr int kTeamColumn = 12;
constexpr int kNameColumn = 29;
constexpr int kHeadingRow = 7;
constexpr int kFirstSlotRow = 8;
// Two columns of 11 rows give places for slots 1 to 22. SlotColumn indexes kSlotColumns by (k - 1)
// / 11 without a check, so k must stay in that range.
constexpr int kSlotsPerColumn = 11;
constexpr int kSlotColumns[] = {3, 42};
constexpr int kFunctionRow = 20;
constexpr int kFunctionColumn = 20;
constexpr int kQuestionRow = 21;
constexpr int kQuestionColumn = 20;

constexpr const char* kKeyLine =
    "  F1=Help  F2=NFL Teams  F3=Pool  F10=Save  Esc=Cancel/Exit                    ";
constexpr const char* kHeading = " # Player Name          NFL  P S Code";
constexpr const char* kFunctions = "A=Add C=Change D=Delete M=Move T=Trade N=Name";
// A new league's table is written when Utilities opens that screen.
constexpr const char* kNoNflTeams = "No NFL teams yet - Utilities, NFL Team Table Maintenance";
constexpr const char* kNoPlayers = "This team has no players yet - A adds one";

constexpr FieldSpec kTeamField{
    kTeamRow, kTeamColumn, 2, "9YYN", "Enter team number, or leave blank for the team list.",
    "TEAM"};
constexpr FieldSpec kTeamNameField{kTeamRow,   kNameColumn, 20, "XNNY", "Enter the team's name.",
                                   "TEAM NAME"};
constexpr FieldSpec kFunctionField{
    kFunctionRow,
    kFunctionColumn,
    1,
    "AYNN",
    "Choose a function; F3 adds from the pool, F10 saves, Esc leaves the team.",
    "FUNCTION"};

// The five fields of a slot, by their place on the slot's row.
enum SlotField { kName, kNfl, kPosition, kStatus, kCode, kSlotFieldCount };
struct SlotFieldSpec {
  int offset;  // from the slot's column
  int width;
  const char* mask;
  const char* prompt;
  const char* helpKey;
};
// The rows stand in SlotField's order, because SlotSpec indexes this table by the enumerator.
// Offsets count from the slot's column: in the left column the NFL code starts at 3 + 24 = 27 and
// the player code ends at 3 + 33 + 3 = 39, clear of the right column at 42.
constexpr std::array<SlotFieldSpec, kSlotFieldCount> kSlotFields = {{
    {3, 20, "XNNN", "Enter the player's name; F3 picks him from the player pool.", "PLAYER NAME"},
    {24, 4, "XYNN", "Enter the NFL team code; F2 lists the league's NFL teams.", "NFL CODE"},
    {29, 1, "AYNN", "Position: Q, R, W, T, K, D (defense) or C (coach).", "POSITION"},
    {31, 1, "XYNN", "Status: S starter, blank, or reserve number 1 to 9.", "STATUS"},
    {33, 4, "XNNN", "USA Today player code: up to 4 digits, or blank.", "PLAYER CODE"},
}};

// Slots run down the left column, then down the right: slot 11 gives 10 % 11 = 10, so row 18 in
// column 3, and slot 12 gives 11 % 11 = 0 and 11 / 11 = 1, so row 8 in column 42.
int SlotRow(int k) { return kFirstSlotRow + (k - 1) % kSlotsPerColumn; }
int SlotColumn(int k) { return kSlotColumns[(k - 1) / kSlotsPerColumn]; }

FieldSpec SlotSpec(int k, SlotField f) {
  const SlotFieldSpec& s = kSlotFields[static_cast<std::size_t>(f)];
  return {SlotRow(k), SlotColumn(k) + s.offset, s.width, s.mask, s.prompt, s.helpKey};
}

// Both this and EntryOfValues go by SlotField's order; a new field needs a place in the enum, in
// kSlotFields and in both conversions.
std::array<std::string, kSlotFieldCount> FieldValues(const SlotEntry& entry) {
  return {entry.name, entry.nflTeam, std::string(1, entry.position), std::string(1, entry.status),
          entry.playerCode};
}

SlotEntry EntryOfValues(const std::array<std::string, kSlotFieldCount>& values) {
  return {values[kName], values[kNfl], values[kPosition][0], values[kStatus][0], values[kCode]};
}

struct TeamEditor {
  MainProgram& program;
  LeagueTeams& league;
  int team;
  std::string name;
  Roster roster;
  std::vector<TransactionRecord> entries;  // not yet in the log
  bool changed = false;

  UiSession& ui() { return program.ui; }
  void ShowSlot(int k);
  void ShowRoster();
  Verdict CheckField(SlotField f, std::string& typed) const;
  bool EditSlot(int k, SlotEntry& entry, bool poolFirst = false);
  void PickFromPool(int k, std::array<std::string, kSlotFieldCount>& values);
  void WarnIfDuplicate(const std::string& player);
  std::optional<int> AskSlot(std::string_view label, int last, const char* helpKey);
  void AskDetails(std::span<TransactionRecord> records);
  bool HasPlayers();
  void Add(bool poolFirst = false);
  void Change();
  void Delete();
  void Move();
  void Trade();
  void Rename();
  TeamImage Record(int number, std::string_view teamName, Roster players) const;
  bool Save(LeagueChange change, std::string_view done);
  bool SaveTeam();
  bool Leave();
};

// Takes the slot number from 1 and reads roster[k - 1]. A slot past the roster's end is drawn from
// an empty entry, which wipes the row after a deletion or a cancelled add.
void TeamEditor::ShowSlot(int k) {
  const int row = SlotRow(k), column = SlotColumn(k);
  PrintLabel(ui(), row, column, RightAligned(k, 2));
  const auto i = static_cast<std::size_t>(k - 1);
  const SlotEntry entry = i < roster.size() ? EntryOf(roster[i]) : EntryOf(EmptySlot());
  const auto values = FieldValues(entry);
  for (int f = 0; f < kSlotFieldCount; ++f) {
    const FieldSpec spec = SlotSpec(k, static_cast<SlotField>(f));
    ShowValue(ui(), spec.row, spec.column,
              FieldText(values[static_cast<std::size_t>(f)], spec.width));
  }
}

void TeamEditor::ShowRoster() {
  ShowValue(ui(), kTeamRow, kNameColumn, FieldText(name, kTeamNameField.width));
  for (int k = 1; k <= kRosterSlots; ++k) ShowSlot(k);
}

// Serves as AskField's check while a field is typed, and again in EditSlot before the entry is
// taken. On acceptance it may rewrite `typed`: the NFL code loses its outer blanks and the player
// code becomes what PlayerCodeOf returns.
Verdict TeamEditor::CheckField(SlotField f, std::string& typed) const {
  switch (f) {
    case kName:
      return WithoutBlanksAround(typed).empty() ? Verdict::Error("Enter the player's name")
                                                : Verdict::Accept();
    case kNfl:
      // Comes before the code lookup, whose message would send the user to F2 for a list with
      // nothing in it.
      if (league.nflTable.empty()) return Verdict::Error(kNoNflTeams);
      if (!league.KnowsNflCode(typed)) {
        return Verdict::Error("Unknown NFL team code - F2 lists the league's NFL teams");
      }
      typed = WithoutBlanksAround(typed);
      return Verdict::Accept();
    case kPosition:
      return IsPositionLetter(typed.empty() ? ' ' : typed[0])
                 ? Verdict::Accept()
                 : Verdict::Error("Position must be Q, R, W, T, K, D or C");
    case kStatus:
      return IsStatus(typed.empty() ? ' ' : typed[0])
                 ? Verdict::Accept()
                 : Verdict::Error("Status must be S, blank, or a reserve number 1 to 9");
    case kCode:
      if (const auto code = PlayerCodeOf(typed)) {
        typed = *code;
        return Verdict::Accept();
      }
      return Verdict::Error("Player code must be up to 4 digits, without blanks inside");
    case kSlotFieldCount:
      break;
  }
  return Verdict::Accept();
}

// The player picked from the pool put into the name, NFL team and position
// of slot k's row.
void TeamEditor::PickFromPool(int k, std::array<std::string, kSlotFieldCount>& values) {
  if (!program.pickFromPool) {
    ShowError(ui(), "No player pool set");
    return;
  }
  // ApplyPick works on a SlotEntry, so the row's values are converted there and back. Without a
  // pick they stay as they were.
  if (const std::optional<SlotPick> pick = program.pickFromPool(program)) {
    SlotEntry picked = EntryOfValues(values);
    ApplyPick(picked, *pick);
    values = FieldValues(picked);
    for (int g = kName; g <= kPosition; ++g) {
      const FieldSpec s = SlotSpec(k, static_cast<SlotField>(g));
      ShowValue(ui(), s.row, s.column, FieldText(values[static_cast<std::size_t>(g)], s.width));
    }
  }
}

// The entry edited on slot k's row until F10, or Enter on its last field,
// takes it (every field checked); false after Esc. `poolFirst` opens the
// player pool before the first field.
bool TeamEditor::EditSlot(int k, SlotEntry& entry, bool poolFirst) {
  // Editing goes on in this copy, so Esc at any field leaves the caller's entry untouched.
  auto values = FieldValues(entry);
  if (poolFirst) PickFromPool(k, values);
  for (int f = 0;;) {
    const auto field = static_cast<SlotField>(f);
    const FieldSpec spec = SlotSpec(k, field);
    std::string& value = values[static_cast<std::size_t>(f)];
    const int key = AskField(
        ui(), spec, value, [this, field](std::string& typed) { return CheckField(field, typed); });
    if (key == exit_key::kEsc) return false;
    if (key == exit_key::FunctionKey(2) && field == kNfl && league.nflTable.empty()) {
      ShowError(ui(), kNoNflTeams);
      continue;
    }
    if (key == exit_key::FunctionKey(2) && field == kNfl) {
      const PickListResult pick = ShowPickList(ui(), PickMode::NflTeamList, league.NflLabels());
      // Selections count from 1, the table from 0; a number outside the table is dropped and the
      // field is asked again.
      if (!pick.Cancelled() && pick.selection >= 1 &&
          pick.selection <= static_cast<int>(league.nflTable.size())) {
        value = league.nflTable[static_cast<std::size_t>(pick.selection - 1)].code;
        ShowValue(ui(), spec.row, spec.column, FieldText(value, spec.width));
      }
      continue;
    }
    if (key == exit_key::FunctionKey(3) && field == kName) {
      PickFromPool(k, values);
      continue;
    }
    if (key == exit_key::kUp) {
      f = f > 0 ? f - 1 : f;
      continue;
    }
    if (key != exit_key::kEnter && key != exit_key::kF10) continue;
    // Enter moves on while f is 0 to 3 and, at 4, falls through to the final check; F10 gets there
    // from any field.
    if (key == exit_key::kEnter && f + 1 < kSlotFieldCount) {
      ++f;
      continue;
    }
    // Every field must pass before the entry is taken; the first that
    // does not says why and is asked again.
    int refused = -1;
    // F10 can arrive before the later fields have been visited, so all five are checked here. If a
    // new player has just a name, g = 0 passes; should the blank NFL code fail at g = 1, `refused`
    // becomes 1 and editing resumes on that field.
    for (int g = 0; g < kSlotFieldCount && refused < 0; ++g) {
      std::string typed = values[static_cast<std::size_t>(g)];
      const Verdict verdict = CheckField(static_cast<SlotField>(g), typed);
      if (verdict.accepted()) {
        values[static_cast<std::size_t>(g)] = typed;
      } else {
        ShowError(ui(), verdict.message);
        refused = g;
      }
    }
    if (refused < 0) {
      entry = EntryOfValues(values);
      return true;
    }
    f = refused;
  }
}

// Warns and no more: the callers go on with the player whatever the outcome. A holder of 0 means
// that no team was found.
void TeamEditor::WarnIfDuplicate(const std::string& player) {
  if (league.settings.suppressDuplicates == 'Y') return;
  const int holder = TeamHoldingPlayer(league.Rosters(), team, player);
  if (holder == 0) return;
  ShowError(ui(), "Warning - this player is also on team " + TwoDigits(holder) + " - " +
                      WithoutBlanksAround(league.TeamName(holder)));
}

// A slot number from 1 to `last` asked on the question row; nothing after
// Esc.
std::optional<int> TeamEditor::AskSlot(std::string_view label, int last, const char* helpKey) {
  BlankCells(ui(), kQuestionRow, 4, 40);
  PrintLabel(ui(), kQuestionRow, 4, label);
  // The spec only refers to this text, so the string must live as long as the loop that uses it.
  const std::string prompt = "Enter a slot number from 1 to " + std::to_string(last) + ".";
  const FieldSpec spec{kQuestionRow, kQuestionColumn, 2, "9YYY", prompt, helpKey};
  std::optional<int> slot;
  for (;;) {
    std::string value = "  ";
    const int key = AskField(ui(), spec, value);
    if (key == exit_key::kEsc) break;
    if (key != exit_key::kEnter) continue;
    const long number = ReadWholeNumber(value);
    // Callers pass the roster's size as `last`, so the result less 1 is a valid roster index. 0
    // and numbers above `last` sound the tone and are asked again with a blank field.
    if (number >= 1 && number <= last) {
      slot = static_cast<int>(number);
      break;
    }
    ErrorTone(ui());
  }
  BlankCells(ui(), kQuestionRow, 4, 40);
  return slot;
}

// The amount and the note of the change's log entries, asked on the
// question row; Esc keeps the default amount and no note.
void TeamEditor::AskDetails(std::span<TransactionRecord> records) {
  const FieldSpec fields[] = {
      {kQuestionRow, 12, 5, "NYYY", "The amount of this change for the log, for example 10.00.",
       "ENTRY AMOUNT"},
      {kQuestionRow, 25, 50, "XNNN", "A note for the log's second line, or blank.", "ENTRY NOTE"},
  };
  std::string values[] = {league.DefaultAmount(), std::string(50, ' ')};
  const FieldCheck checks[] = {CheckAmount, {}};
  BlankCells(ui(), kQuestionRow, 2, 78);
  PrintLabel(ui(), kQuestionRow, 4, "Amount");
  PrintLabel(ui(), kQuestionRow, 19, "Note");
  ShowValue(ui(), kQuestionRow, 12, values[0]);
  for (int f = 0;;) {
    const int key = AskField(ui(), fields[f], values[f], checks[f]);
    // The change itself is already made or goes ahead regardless: Esc here gives up the details,
    // not the change.
    if (key == exit_key::kEsc) {
      values[0] = league.DefaultAmount();
      values[1].clear();
      break;
    }
    if (key == exit_key::kUp) f = 0;
    if (key == exit_key::kEnter && f == 0)
      f = 1;
    else if (key == exit_key::kEnter || key == exit_key::kF10)
      break;
  }
  BlankCells(ui(), kQuestionRow, 2, 78);
  // Each record gets the same amount and note, so the two teams' entries of a trade agree.
  for (TransactionRecord& record : records) {
    record.Set(TextField{TransactionRecord::kAmount.offset, TransactionRecord::kAmount.width},
               values[0]);
    record.Set(TransactionRecord::kDescription2, values[1]);
  }
}

void TeamEditor::Add(bool poolFirst) {
  // The next free slot, one past the last player; with 22 players it is 23 and the add is refused.
  const int k = static_cast<int>(roster.size()) + 1;
  if (k > kRosterSlots) {
    ShowError(ui(), "The roster is full - 22 players at most");
    return;
  }
  SlotEntry entry = EntryOf(EmptySlot());
  if (!EditSlot(k, entry, poolFirst)) {
    ShowSlot(k);
    return;
  }
  WarnIfDuplicate(entry.name);
  AddPlayer(roster, entry);
  // AddPlayer must run first, since the entry is made from roster.back(), the player just added.
  // The entry starts with the default amount, which AskDetails then overwrites in place.
  entries.push_back(
      AddedEntry(team, league.settings.currentWeek, roster.back(), league.DefaultAmount()));
  changed = true;
  ShowSlot(k);
  AskDetails(std::span(&entries.back(), 1));
}

// Change, delete, move and trade work on a player of the team.
bool TeamEditor::HasPlayers() {
  if (!roster.empty()) return true;
  ShowError(ui(), kNoPlayers);
  return false;
}

void TeamEditor::Change() {
  if (!HasPlayers()) return;
  const std::optional<int> k = AskSlot("Change slot #", static_cast<int>(roster.size()), "SLOT");
  if (!k) return;
  const auto i = static_cast<std::size_t>(*k - 1);
  SlotEntry entry = EntryOf(roster[i]);
  // Names are compared without outer blanks, so editing just the status or code doesn't repeat the
  // duplicate warning.
  const std::string before = WithoutBlanksAround(entry.name);
  if (EditSlot(*k, entry)) {
    if (WithoutBlanksAround(entry.name) != before) WarnIfDuplicate(entry.name);
    ChangePlayer(roster, *k - 1, entry);
    changed = true;
  }
  // Redrawn on both paths: after Esc it replaces the typed text with the player still in the
  // roster.
  ShowSlot(*k);
}

void TeamEditor::Delete() {
  if (!HasPlayers()) return;
  const std::optional<int> k = AskSlot("Delete slot #", static_cast<int>(roster.size()), "SLOT");
  if (!k) return;
  const char answer = AskLetter(
      ui(), {25, 50, 1, "AYNY", "Are you sure you wish to delete this player?", "CONFIRM DELETE"},
      "YN");
  if (answer != 'Y') return;
  // Copied before the removal, because the log entry needs the player after he has left the
  // roster.
  const SlotImage dropped = roster[static_cast<std::size_t>(*k - 1)];
  DeletePlayer(roster, *k - 1);
  entries.push_back(
      DroppedEntry(team, league.settings.currentWeek, dropped, league.DefaultAmount()));
  changed = true;
  // The players after the deleted one can change slots, so redrawing one row isn't enough.
  ShowRoster();
  AskDetails(std::span(&entries.back(), 1));
}

void TeamEditor::Move() {
  const int size = static_cast<int>(roster.size());
  if (!HasPlayers()) return;
  if (size < 2) {
    ShowError(ui(), "Only one player - nothing to move");
    return;
  }
  const std::optional<int> from = AskSlot("Move slot #", size, "SLOT");
  if (!from) return;
  const std::optional<int> to = AskSlot("To slot #", size, "SLOT");
  if (!to) return;
  MovePlayer(roster, *from - 1, *to - 1);
  // A move makes no log entry. The flag is set even when both slot numbers are the same, so Leave
  // then goes through LeaveUnsaved.
  changed = true;
  ShowRoster();
}

TeamImage TeamEditor::Record(int number, std::string_view teamName, Roster players) const {
  // Starting from the stored record keeps whatever the name and roster writes don't touch. The
  // TeamRecord works on `image` itself, which is why the image can be returned after the sets.
  TeamImage image = league.teams[static_cast<std::size_t>(number - 1)];
  const TeamRecord record(image);
  record.Set(TeamRecord::kTeamName, teamName);
  if (league.settings.sortRoster == 'Y') SortRoster(players);
  WriteRoster(record, players);
  return image;
}

// Saves the change; on success the league in memory follows the file and
// `done` is shown. A refusal leaves everything as it stands on the screen.
bool TeamEditor::Save(LeagueChange change, std::string_view done) {
  try {
    // Moves, renames and slot changes alone leave this empty, and the log is then not opened.
    // Otherwise it is opened at each save, so the appended records follow its state at that time.
    if (!entries.empty()) {
      const TransactionLog log = OpenTransactionLog();
      change.logRecords = AppendedTransactions(log, entries);
    }
    SaveLeagueChange(league.file, change);
  } catch (const RunError& e) {
    ShowError(ui(), FailureMessage("Not saved - ", e));
    return false;
  }
  // Reached only when the save hasn't thrown, so memory doesn't get ahead of the file.
  for (const auto& [n, image] : change.teamRecords) {
    league.teams[static_cast<std::size_t>(n - 1)] = image;
  }
  // Read back rather than kept, since Record may have sorted the players and a trade removes one:
  // the slot numbers on the screen must match the saved order.
  roster = ReadRoster(ConstTeamRecord(league.teams[static_cast<std::size_t>(team - 1)]));
  entries.clear();
  changed = false;
  ShowRoster();
  ShowInfo(ui(), done);
  return true;
}

bool TeamEditor::SaveTeam() {
  LeagueChange change;
  change.teamRecords[team] = Record(team, name, roster);
  return Save(std::move(change), "Team has been saved");
}

void TeamEditor::Trade() {
  if (!HasPlayers()) return;
  const std::optional<int> k = AskSlot("Trade slot #", static_cast<int>(roster.size()), "SLOT");
  if (!k) return;
  PrintMessage(ui(), "Pick the team the player goes to, then [ENTER]; Esc cancels the trade",
               ui().palette.labelColor);
  const PickListResult pick = ShowPickList(ui(), PickMode::TeamList, league.TeamLabels());
  if (pick.Cancelled()) return;
  const int other = pick.selection;
  if (other < 1 || other > league.teamCount()) return;
  if (other == team) {
    ShowError(ui(), "The player is already on this team");
    return;
  }
  // The trade is tried on copies, so a full roster or a failed save leaves `roster` as it was.
  Roster mine = roster;
  Roster theirs = ReadRoster(ConstTeamRecord(league.teams[static_cast<std::size_t>(other - 1)]));
  const SlotImage player = mine[static_cast<std::size_t>(*k - 1)];
  if (TradePlayer(mine, *k - 1, theirs)) {
    ShowError(ui(), "Team " + TwoDigits(other) + " has a full roster - 22 players at most");
    return;
  }
  std::vector<TransactionRecord> sides =
      TradeEntries(team, name, other, league.TeamName(other), league.settings.currentWeek, player,
                   league.DefaultAmount());
  // Esc here doesn't stop the trade; it goes on with the default amount and no note.
  AskDetails(sides);
  // Earlier unsaved changes go out with the trade: `mine` was copied from the edited roster, the
  // name is the edited one, and their entries already stand ahead of these.
  entries.insert(entries.end(), sides.begin(), sides.end());
  LeagueChange change;
  change.teamRecords[team] = Record(team, name, mine);
  change.teamRecords[other] = Record(other, league.TeamName(other), theirs);
  if (!Save(std::move(change), "Trade saved with both teams")) {
    // Save clears `entries` only on success, so after a failure the trade's entries are still the
    // last ones. With 3 pending and 2 from the trade, 5 shrinks to 3, and a second try then won't
    // log them twice.
    entries.resize(entries.size() - sides.size());
  }
}

void TeamEditor::Rename() {
  std::string value = name;
  if (AcceptsValue(AskField(ui(), kTeamNameField, value)) && value != name) {
    name = value;
    changed = true;
  }
}

// Esc at the function prompt: true when the team may be left.
bool TeamEditor::Leave() { return !changed || LeaveUnsaved(ui()); }

void EditTeam(MainProgram& program, LeagueTeams& league, int team) {
  const ConstTeamRecord record(league.teams[static_cast<std::size_t>(team - 1)]);
  TeamEditor editor{program, league, team, record.teamName(), ReadRoster(record), {}, false};
  editor.ShowRoster();
  PrintLabel(program.ui, kFunctionRow, 4, "Enter Function:");
  PrintLabel(program.ui, kFunctionRow, 23, kFunctions);
  for (;;) {
    std::string function = " ";
    const int key = AskField(program.ui, kFunctionField, function);
    if (key == exit_key::kF10) {
      // A failed save stays in the loop with the changes still in memory.
      if (editor.SaveTeam()) break;
      continue;
    }
    if (key == exit_key::kEsc) {
      if (editor.Leave()) break;
      continue;
    }
    if (key == exit_key::FunctionKey(3)) {  // a player added from the pool
      editor.Add(true);
      continue;
    }
    if (key != exit_key::kEnter) continue;
    switch (function[0]) {
      case 'A':
        editor.Add();
        break;
      case 'C':
        editor.Change();
        break;
      case 'D':
        editor.Delete();
        break;
      case 'M':
        editor.Move();
        break;
      case 'T':
        editor.Trade();
        break;
      case 'N':
        editor.Rename();
        break;
      default:
        ErrorTone(program.ui);
    }
  }
  ClearWorkArea(program.ui);
}

void DrawTeamLabels(UiSession& ui) {
  PrintLabel(ui, kTeamRow, 4, "Team #");
  PrintLabel(ui, kTeamRow, 17, "Team Name");
  for (int column : kSlotColumns) PrintLabel(ui, kHeadingRow, column, kHeading);
}

}  // namespace

void TeamMaintenance(MainProgram& program) {
  DrawQrvScreen(program.ui, "TEAM MAINTENANCE", "Team Maintenance", kKeyLine);
  LeagueOpening opening;
  try {
    opening = OpenLeagueTeams();
  } catch (const RunError& e) {
    // A throw leaves opening.league empty, so both kinds of refusal end in the one test below.
    opening.refusal = FailureMessage("The league could not be read - ", e);
  }
  if (!opening.league) {
    ShowError(program.ui, opening.refusal);
    return;
  }
  // The same league serves each team chosen in this visit; Save updates it, so a team picked later
  // shows a trade made before, without the file being read again.
  LeagueTeams& league = *opening.league;
  for (;;) {
    ClearWorkArea(program.ui);
    DrawTeamLabels(program.ui);
    const std::optional<int> team = AskTeam(program.ui, league, kTeamField, false);
    if (!team) return;
    EditTeam(program, league, *team);
  }
}

}  // namespace qrv
