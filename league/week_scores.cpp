/*
 * Finds each roster slot's record in the week file and totals a team's points from them. A slot is
 * matched to a player of the table, the player's place gives the record number, and TeamWeekOf
 * adds the points by slot status. SlotKeys lists the same slots, those with a non-blank status, in
 * report order.
 */
#include "league/week_scores.h"

#include <string>

#include "platform/numeric_text.h"
#include "platform/text_services.h"

namespace qrv {

namespace {

constexpr char kDistance = '3';
constexpr std::size_t kPointsMark = 10;

bool SharesTeamEntry(const LeagueSettings& settings, char position) {
  return position == 'D' || position == 'C' ||
         (position == 'Q' && settings.teamQuarterback == 'Y') ||
         (position == 'K' && settings.teamKicker == 'Y');
}

bool Matches(const PlayerEntry& entry, const LeagueSettings& settings,
             const ConstPlayerSlot& slot) {
  const char position = slot.slotPosition();
  // Such a slot is found by position and NFL team, without its name; if that fails, the tests by
  // code and name still follow.
  if (SharesTeamEntry(settings, position) && entry.position() == position &&
      entry.nflTeam() == slot.slotNflTeam()) {
    return true;
  }
  const std::string name = slot.slotName();
  const std::string entryName = entry.playerName();
  if (settings.UsaToday()) {
    const std::string code = slot.playerCode();
    const bool noCode = code.find_first_not_of(' ') == std::string::npos;
    // A slot with a code must equal the four characters after the first 16 of the table's name;
    // one without compares just those first 16.
    if (noCode ? entryName.compare(0, 16, name, 0, 16) == 0 : entryName.substr(16, 4) == code) {
      return true;
    }
  }
  return entryName == name;
}

// The Distance layout's first line of a player starts with three blanks
// and his name.
bool DistanceLineShowsPoints(const ConstPlayerSlot& slot) {
  return ShowsDistancePoints("   " + slot.slotName());
}

// The order characters of the starters; any other position sorts after
// them, and reserves after all starters.
constexpr std::string_view kStarterOrder = "QRWTKD";
constexpr char kOtherStarter = '7';
constexpr char kReserve = '8';

char OrderOf(char position) {
  const std::size_t i = kStarterOrder.find(position);
  return i == std::string_view::npos ? kOtherStarter : static_cast<char>('1' + i);
}

// A starting W in slot 7 gets "3  7", reserve 2 in slot 12 gets "8212", so plain text order is the
// listing order.
std::string SlotKeyText(const ConstPlayerSlot& slot, int k) {
  const char status = slot.slotStatus();
  const bool starter = status == 'S';
  std::string key;
  key += starter ? OrderOf(slot.slotPosition()) : kReserve;
  key += starter ? ' ' : status;
  key += RightAligned(k, 2);
  return key;
}

}  // namespace

std::vector<SlotKey> SlotKeys(const ConstTeamRecord& team) {
  std::vector<std::string> keys;
  for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
    const ConstPlayerSlot slot = team.Slot(k);
    if (slot.slotStatus() != ' ') keys.push_back(SlotKeyText(slot, k));
  }
  SortStrings(keys);
  std::vector<SlotKey> list;
  for (std::string& key : keys) {
    // The slot number is read back from the key's end, as sorting moved the keys.
    const int slot = static_cast<int>(ReadWholeNumber(std::string_view(key).substr(2)));
    list.push_back({std::move(key), slot});
  }
  return list;
}

int FindWeekRecord(const PlayerTable& players, const LeagueSettings& settings,
                   const ConstPlayerSlot& slot) {
  std::size_t n = 0;
  while (n < players.size() && !Matches(players[n], settings, slot)) ++n;
  // Records count from 1; no match gives size + 1.
  return static_cast<int>(n) + 1;
}

WeekRecord ReadWeekResult(const WeekFile& file, int n) {
  WeekImage image{};
  // The bound is tested first, so the file is not read past its last record. A failed read gives
  // the same blank record.
  if (n > kWeekRecordCount || !file.file.Read(n, image)) return WeekRecord();
  return WeekRecord(image);
}

WeekRecord SlotResult(const WeekSource& week, const ConstPlayerSlot& slot) {
  return ReadWeekResult(week.file, FindWeekRecord(week.players, week.settings, slot));
}

bool ShowsDistancePoints(std::string_view line) {
  return line.substr(0, kPointsMark).find_first_not_of(' ') != std::string_view::npos;
}

TeamWeek TeamWeekOf(const WeekSource& week, const ConstTeamRecord& team) {
  TeamWeek total;
  std::array<bool, kMaxReserveNumber> numbered{};
  for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
    const ConstPlayerSlot slot = team.Slot(k);
    const char status = slot.slotStatus();
    if (status == ' ') continue;
    const int points = SlotResult(week, slot).points();
    if (status == 'S') {
      // The name follows three blanks, so its first seven characters decide whether the points
      // count.
      if (week.settings.scoringMethod != kDistance || DistanceLineShowsPoints(slot)) {
        total.starters += points;
      }
      continue;
    }
    total.reserves += points;
    if (status < '1' || status > '9') continue;
    const auto n = static_cast<std::size_t>(status - '1');
    // The flag, not the points, marks a number as taken: a first reserve 1 with 0 points keeps its
    // place, and a second one adds to the total only.
    if (!numbered[n]) total.reserve[n] = points;
    numbered[n] = true;
  }
  return total;
}

}  // namespace qrv
