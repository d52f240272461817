#include "nflverse/roster_file.h"

#include <array>
#include <utility>

#include "nflverse/csv_table.h"
#include "nflverse/data_fields.h"

namespace qrv::stats {

namespace {

enum RosterColumn : std::size_t {
  kGsisId,
  kFirstName,
  kLastName,
  kPosition,
  kWeek,
  kTeam,
  kColumns
};
constexpr std::array<const char*, kColumns> kNames = {"gsis_id",  "first_name", "last_name",
                                                      "position", "week",       "team"};
// The season roster lists each player once; only the weekly one needs the
// week to choose between a player's rows; QRVSTATS takes the team from the
// plays.
constexpr std::array<bool, kColumns> kOptional = {false, false, false, false, true, true};

// Lower is better: the week itself, then the weeks before it from the
// nearest, then those after it, then a row without a week. A group never
// reaches into the next, however far its weeks lie.
std::pair<int, int> WeekRank(std::optional<int> rowWeek, int week) {
  if (!rowWeek) return {2, 0};
  if (*rowWeek <= week) return {0, week - *rowWeek};
  return {1, *rowWeek - week};
}

}  // namespace

Roster ReadRoster(const std::string& path, int week, bool needTeam) {
  std::array<bool, kColumns> optional = kOptional;
  optional[kTeam] = !needTeam;
  CsvTable<kColumns> table(path, kNames, "roster", optional);
  Roster roster;
  std::unordered_map<std::string, std::pair<int, int>> rank;
  while (table.Next()) {
    const std::string_view id = table.Field(kGsisId);
    if (IsMissing(id)) continue;  // staff and players never given an id
    const NumberField rowWeek = ReadNumberField(table.Field(kWeek));
    if (!rowWeek.valid)
      throw StatsError(path + " line " + std::to_string(table.Line()) + ": column week holds " +
                       Quoted(table.Field(kWeek)) + ", not a whole number");
    const std::pair<int, int> r = WeekRank(rowWeek.value, week);
    const std::string key(id);
    const auto known = rank.find(key);
    if (known != rank.end() && known->second <= r) continue;
    rank[key] = r;
    auto text = [&](std::size_t column) {
      return IsMissing(table.Field(column)) ? std::string() : std::string(table.Field(column));
    };
    roster[key] = {text(kFirstName), text(kLastName), text(kPosition), text(kTeam)};
  }
  return roster;
}

}  // namespace qrv::stats
