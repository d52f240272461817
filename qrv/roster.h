#pragma once
// A fantasy team's roster as Team Maintenance changes it: the players in
// slot order, each as the 36 bytes of its slot, so that the bytes the
// editor does not own (the year-to-date points, QRV's int16, the unused
// pair) travel with the player. The roster is kept filled from slot 1: the
// first empty slot ends it, as every reader of the team file stops there.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/teamfile.h"
#include "data/transaction_log.h"

namespace qrv {

using SlotImage = std::array<char, PlayerSlot::kLength>;
using Roster = std::vector<SlotImage>;
inline constexpr int kRosterSlots = TeamRecord::kSlotCount;

// The fields of a slot a commissioner types.
struct SlotEntry {
  std::string name;        // 20
  std::string nflTeam;     // 4, a code of the league's NFL table
  char position = ' ';     // Q R W T K D C
  char status = ' ';       // S, blank, 1-9
  std::string playerCode;  // 4 digits or blank
};

// A player picked from a list instead of typed: what the pick fills in.
struct SlotPick {
  std::string name;
  std::string nflTeam;
  char position = ' ';
};
// The one place a pick enters a slot: name, NFL team and position.
void ApplyPick(SlotEntry& entry, const SlotPick& pick);

// The players of the team record in slot order; a player standing after an
// empty slot (a gap left by another program) closes up behind the others,
// so no one on the roster is lost.
Roster ReadRoster(const ConstTeamRecord& team);
// Slots 1 to the roster's size from the roster, the rest empty slots (as a
// new file has them); the header is kept.
void WriteRoster(const TeamRecord& team, const Roster& roster);

SlotEntry EntryOf(const SlotImage& slot);
// A slot as a new team file has it: texts blank, the int16 fields 0.
SlotImage EmptySlot();
// A slot holding the entry; the bytes the entry does not hold from `kept`
// (a new player's from an empty slot).
SlotImage SlotOf(const SlotEntry& entry, const SlotImage& kept = EmptySlot());

// What a change was refused for; nothing when it was made.
enum class RosterRefusal { Full, NoSuchSlot };
std::optional<RosterRefusal> AddPlayer(Roster& roster, const SlotEntry& entry);
std::optional<RosterRefusal> ChangePlayer(Roster& roster, int index, const SlotEntry& entry);
std::optional<RosterRefusal> DeletePlayer(Roster& roster, int index);
// Moves the player at `from` to slot place `to` (0-based), the players in
// between moving up or down one.
std::optional<RosterRefusal> MovePlayer(Roster& roster, int from, int to);
// The player at `index` of `from` goes, bytes and all, to the end of `to`,
// with a blank status: outside the new team's lineup.
std::optional<RosterRefusal> TradePlayer(Roster& from, int index, Roster& to);

// Position order Q, R, W, T, K, D, C, then by name; a letter outside the
// list after them. Players of equal position and name keep their order.
void SortRoster(Roster& roster);

// The first team other than `team` (1 to `teams.size()`) whose roster holds
// a player of that name (blanks around and capitals aside); 0 for none.
int TeamHoldingPlayer(const std::vector<Roster>& teams, int team, std::string_view name);

// Validation of typed slot fields, as the screen checks them.
bool IsPositionLetter(char c);
bool IsStatus(char c);
// A player code: blank, or digits without blanks inside; returned
// zero-padded to four, or nothing when refused.
std::optional<std::string> PlayerCodeOf(std::string_view typed);

// The log's words for a player: "Randy Moss, WR MIN".
std::string PlayerWords(const SlotImage& slot);
// The entries a change writes, each with the amount given (five characters)
// and paid "N".
TransactionRecord AddedEntry(int team, int week, const SlotImage& slot, std::string_view amount);
TransactionRecord DroppedEntry(int team, int week, const SlotImage& slot, std::string_view amount);
// A trade writes one entry for each side: "Traded ... to NAME" for the team
// that gives the player and "Got ... from NAME" for the team that takes him.
std::vector<TransactionRecord> TradeEntries(int fromTeam, std::string_view fromName, int toTeam,
                                            std::string_view toName, int week,
                                            const SlotImage& slot, std::string_view amount);

}  // namespace qrv
