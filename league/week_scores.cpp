#include "league/week_scores.h"

#include <string>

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
  if (SharesTeamEntry(settings, position) && entry.position() == position &&
      entry.nflTeam() == slot.slotNflTeam()) {
    return true;
  }
  const std::string name = slot.slotName();
  const std::string entryName = entry.playerName();
  if (settings.UsaToday()) {
    const std::string code = slot.playerCode();
    const bool noCode = code.find_first_not_of(' ') == std::string::npos;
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

}  // namespace

int FindWeekRecord(const PlayerTable& players, const LeagueSettings& settings,
                   const ConstPlayerSlot& slot) {
  std::size_t n = 0;
  while (n < players.size() && !Matches(players[n], settings, slot)) ++n;
  return static_cast<int>(n) + 1;
}

WeekRecord ReadWeekResult(const WeekFile& file, int n) {
  WeekImage image{};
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
      if (week.settings.scoringMethod != kDistance || DistanceLineShowsPoints(slot)) {
        total.starters += points;
      }
      continue;
    }
    total.reserves += points;
    if (status < '1' || status > '9') continue;
    const auto n = static_cast<std::size_t>(status - '1');
    if (!numbered[n]) total.reserve[n] = points;
    numbered[n] = true;
  }
  return total;
}

}  // namespace qrv
