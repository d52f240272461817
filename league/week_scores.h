#pragma once
// A fantasy team's week: its starters' and reserves' points from the week
// file, totalled as the Weekly Detail report prints them and as the close
// of the week posts them (one rule, so the posted totals are the printed
// ones).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "data/week_file.h"

namespace qrv {

// The week record of a roster slot: the first player of the table that is
// the slot's NFL team entry (defence, coach, and team quarterback or
// kicker), its USA Today code or name, or its name. Without one, the
// record after the last player, unused.
int FindWeekRecord(const PlayerTable& players, const LeagueSettings& settings,
                   const ConstPlayerSlot& slot);

// Record n of the week file; one past its end reads as the import leaves
// an unused record: blank, with points and miscPoints "  0".
WeekRecord ReadWeekResult(const WeekFile& file, int n);

// The week a team's totals are taken from.
struct WeekSource {
  const LeagueSettings& settings;
  const PlayerTable& players;
  const WeekFile& file;
};

// The slot's record of the week.
WeekRecord SlotResult(const WeekSource& week, const ConstPlayerSlot& slot);

// Whether a player line of the Distance layout carries (and counts) the
// points: only a player's first line whose first ten characters are not
// all blank does.
bool ShowsDistancePoints(std::string_view line);

// A listed roster slot: its sort key (order character by position, a blank
// or the reserve number, the slot number in two characters) and its number.
struct SlotKey {
  std::string key;
  int slot = 0;
};
// The slots a team's week lists: every slot with a non-blank status,
// starters by position (Q R W T K D, then the rest) and slot number, then
// reserves by reserve number.
std::vector<SlotKey> SlotKeys(const ConstTeamRecord& team);

inline constexpr int kMaxReserveNumber = 9;

struct TeamWeek {
  int starters = 0;
  int reserves = 0;
  // The week points of reserve n at n - 1: the first slot of that number.
  std::array<int, kMaxReserveNumber> reserve{};
};

// Every slot with a non-blank status: a starter ("S") adds to the starter
// total, any other status to the reserve total. Under Distance scoring a
// starter whose line shows no points adds none.
TeamWeek TeamWeekOf(const WeekSource& week, const ConstTeamRecord& team);

}  // namespace qrv
