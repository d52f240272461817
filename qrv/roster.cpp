/*
 * Turns a team record's slots into a list of slot images, changes that list, and writes it back.
 * ReadRoster closes gaps and WriteRoster fills from slot 1, so a roster in between has no holes,
 * and its 0-based index i stands for slot i + 1. A change checks its indexes and the room first
 * and returns a refusal with the rosters untouched. The validation functions serve the typed
 * fields, and the entry makers word a change for the transaction log without writing it.
 */
#include "qrv/roster.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/numeric_text.h"

namespace qrv {

namespace {

// Serves twice: the place of a letter is its rank in SortRoster, and the letters are the set
// IsPositionLetter accepts.
constexpr std::string_view kPositionOrder = "QRWTKDC";
constexpr int kCodeWidth = 4;

SlotImage SlotBytes(const ConstPlayerSlot& slot) {
  SlotImage image;
  std::copy_n(slot.bytes().begin(), PlayerSlot::kLength, image.begin());
  return image;
}

ConstPlayerSlot View(const SlotImage& slot) { return ConstPlayerSlot(ConstBytes(slot)); }

std::string Folded(std::string_view name) { return AsciiUpper(WithoutBlanksAround(name)); }

// Takes the index as a signed int so that a negative one is refused before the callers cast it to
// size_t.
bool Inside(const Roster& roster, int index) {
  return index >= 0 && index < static_cast<int>(roster.size());
}

// The position as the log names it.
std::string PositionWords(char position) {
  switch (position) {
    case 'Q':
      return "QB";
    case 'R':
      return "RB";
    case 'W':
      return "WR";
    case 'T':
      return "TE";
    case 'K':
      return "K";
    case 'D':
      return "DEF";
    case 'C':
      return "COACH";
    default:
      return std::string(1, position);
  }
}

}  // namespace

void ApplyPick(SlotEntry& entry, const SlotPick& pick) {
  entry.name = pick.name;
  entry.nflTeam = pick.nflTeam;
  entry.position = pick.position;
}

Roster ReadRoster(const ConstTeamRecord& team) {
  Roster roster;
  for (int k = 1; k <= kRosterSlots; ++k) {
    const ConstPlayerSlot slot = team.Slot(k);
    // Skips an empty slot instead of stopping at it: with slots 1, 2 and 4 filled, the player of
    // slot 4 becomes index 2.
    if (!slot.empty()) roster.push_back(SlotBytes(slot));
  }
  return roster;
}

void WriteRoster(const TeamRecord& team, const Roster& roster) {
  for (int k = 1; k <= kRosterSlots; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    // With three players, slots 1 to 3 take roster[0] to roster[2] and the rest are overwritten
    // with empty slots. Without that, a player who was dropped or moved up would still stand in
    // his old slot and be read again.
    const SlotImage slot = i < roster.size() ? roster[i] : EmptySlot();
    std::copy(slot.begin(), slot.end(), team.Slot(k).bytes().begin());
  }
}

SlotImage EmptySlot() {
  const TeamImage empty = EmptyTeamImage(1);
  SlotImage slot;
  // Cut from a new team's image just behind the header, so an empty slot here has the same bytes
  // as one in a new file.
  std::copy_n(empty.begin() + TeamRecord::kHeaderLength, PlayerSlot::kLength, slot.begin());
  return slot;
}

SlotEntry EntryOf(const SlotImage& slot) {
  const ConstPlayerSlot view = View(slot);
  return {view.slotName(), view.slotNflTeam(), view.slotPosition(), view.slotStatus(),
          view.playerCode()};
}

SlotImage SlotOf(const SlotEntry& entry, const SlotImage& kept) {
  SlotImage slot = kept;
  // The view writes into the local copy: the five fields of the entry are replaced and the other
  // bytes stay as `kept` had them.
  const PlayerSlot view{MutableBytes(slot)};
  view.Set(PlayerSlot::kSlotName, entry.name);
  view.Set(PlayerSlot::kSlotNflTeam, entry.nflTeam);
  view.Set(PlayerSlot::kSlotPosition, entry.position);
  view.Set(PlayerSlot::kSlotStatus, entry.status);
  view.Set(PlayerSlot::kPlayerCode, entry.playerCode);
  return slot;
}

std::optional<RosterRefusal> AddPlayer(Roster& roster, const SlotEntry& entry) {
  if (static_cast<int>(roster.size()) >= kRosterSlots) return RosterRefusal::Full;
  roster.push_back(SlotOf(entry));
  return std::nullopt;
}

std::optional<RosterRefusal> ChangePlayer(Roster& roster, int index, const SlotEntry& entry) {
  if (!Inside(roster, index)) return RosterRefusal::NoSuchSlot;
  SlotImage& slot = roster[static_cast<std::size_t>(index)];
  // The old slot is passed as `kept`, or the points and other bytes the entry lacks would be reset
  // to those of an empty slot.
  slot = SlotOf(entry, slot);
  return std::nullopt;
}

std::optional<RosterRefusal> DeletePlayer(Roster& roster, int index) {
  if (!Inside(roster, index)) return RosterRefusal::NoSuchSlot;
  roster.erase(roster.begin() + index);
  return std::nullopt;
}

std::optional<RosterRefusal> MovePlayer(Roster& roster, int from, int to) {
  // `to` must be the place of a present player; one past the end is refused, since it would leave
  // a hole.
  if (!Inside(roster, from) || !Inside(roster, to)) return RosterRefusal::NoSuchSlot;
  const auto first = roster.begin();
  if (from < to) {
    // Moving 1 to 3 in A B C D E rotates B C D to C D B, giving A C D B E.
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    // Moving 3 to 1 in A B C D E rotates B C D to D B C, giving A D B C E. With `from` equal to
    // `to` the rotation changes nothing.
    std::rotate(first + to, first + from, first + from + 1);
  }
  return std::nullopt;
}

std::optional<RosterRefusal> TradePlayer(Roster& from, int index, Roster& to) {
  if (!Inside(from, index)) return RosterRefusal::NoSuchSlot;
  if (static_cast<int>(to.size()) >= kRosterSlots) return RosterRefusal::Full;
  // He joins the new team outside its lineup: as a starter or a numbered
  // reserve he would make its lineup illegal until someone noticed.
  SlotEntry entry = EntryOf(from[static_cast<std::size_t>(index)]);
  entry.status = ' ';
  // The copy is added before the erase, because after it `index` would name the next player or the
  // end.
  to.push_back(SlotOf(entry, from[static_cast<std::size_t>(index)]));
  from.erase(from.begin() + index);
  return std::nullopt;
}

void SortRoster(Roster& roster) {
  const auto rank = [](const SlotImage& slot) {
    return kPositionOrder.find(View(slot).slotPosition());  // npos: after the list
  };
  std::stable_sort(roster.begin(), roster.end(), [&](const SlotImage& a, const SlotImage& b) {
    // Letters outside the list share the rank npos, so they are sorted by name among themselves,
    // not by letter.
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return View(a).slotName() < View(b).slotName();
  });
}

int TeamHoldingPlayer(const std::vector<Roster>& teams, int team, std::string_view name) {
  const std::string wanted = Folded(name);
  // A blank name is no player; without this it would match a slot whose name is blank.
  if (wanted.empty()) return 0;
  for (int t = 1; t <= static_cast<int>(teams.size()); ++t) {
    // The team's own roster is passed over, so a player being changed there is not reported as a
    // duplicate of himself.
    if (t == team) continue;
    for (const SlotImage& slot : teams[static_cast<std::size_t>(t - 1)]) {
      if (Folded(View(slot).slotName()) == wanted) return t;
    }
  }
  return 0;
}

bool IsPositionLetter(char c) {
  return c != '\0' && kPositionOrder.find(c) != std::string_view::npos;
}

// '0' is not a status: the numbered reserves start at 1.
bool IsStatus(char c) { return c == 'S' || c == ' ' || (c >= '1' && c <= '9'); }

std::optional<std::string> PlayerCodeOf(std::string_view typed) {
  const std::string code = WithoutBlanksAround(typed);
  // Blank is a valid answer and gives four blanks, unlike a refusal, which gives nothing. "7"
  // becomes "0007", while "12345" and "1 2" are refused.
  if (code.empty()) return std::string(kCodeWidth, ' ');
  if (static_cast<int>(code.size()) > kCodeWidth ||
      code.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  // The size was checked against the width above, so the unsigned subtraction cannot wrap.
  return std::string(static_cast<std::size_t>(kCodeWidth) - code.size(), '0') + code;
}

std::string PlayerWords(const SlotImage& slot) {
  const ConstPlayerSlot view = View(slot);
  return WithoutBlanksAround(view.slotName()) + ", " + PositionWords(view.slotPosition()) + " " +
         WithoutBlanksAround(view.slotNflTeam());
}

TransactionRecord AddedEntry(int team, int week, const SlotImage& slot, std::string_view amount) {
  return MakeTransaction(team, week, "Added " + PlayerWords(slot), amount);
}

// Works from the slot's bytes, so a caller needs a copy of the slot taken before DeletePlayer
// erases it.
TransactionRecord DroppedEntry(int team, int week, const SlotImage& slot, std::string_view amount) {
  return MakeTransaction(team, week, "Dropped " + PlayerWords(slot), amount);
}

std::vector<TransactionRecord> TradeEntries(int fromTeam, std::string_view fromName, int toTeam,
                                            std::string_view toName, int week,
                                            const SlotImage& slot, std::string_view amount) {
  // Both sides' entries use the same words and amount; the giving team's entry comes first in the
  // result.
  const std::string player = PlayerWords(slot);
  return {
      MakeTransaction(fromTeam, week, "Traded " + player + " to " + WithoutBlanksAround(toName),
                      amount),
      MakeTransaction(toTeam, week, "Got " + player + " from " + WithoutBlanksAround(fromName),
                      amount),
  };
}

}  // namespace qrv
