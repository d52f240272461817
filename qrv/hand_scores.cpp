/*
 * Lets points be typed in by hand for rostered players. OpenHandWeek loads the settings, the
 * rosters and the whole week file into a HandWeek, making a fresh week file if there is none. The
 * list functions pick entries from that memory, HandPoints checks what was typed, and
 * SaveHandPoints puts the points back and rewrites the file. Entries refer to players by week
 * record number, so they belong to the HandWeek they were listed from.
 */
#include "qrv/hand_scores.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "league/week_scores.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "qrv/league_folder.h"

namespace qrv {

namespace {

constexpr std::int64_t kWeekFileBytes =
    static_cast<std::int64_t>(kWeekRecordCount) * kWeekRecordLength;

void MakeFreshWeekFile(TeamFile& teamFile, const LeagueSettings& settings) {
  NewWeekFile fresh;
  BuildWeekFile(fresh.week(), ReadRosterTable(teamFile), IdentityOptions::From(settings));
  fresh.Sync();
  fresh.Commit();
}

std::int64_t WeekFileSize() {
  std::error_code ec;
  const std::string name = ResolveFileName(kWeekFileName);
  // The -1 for anything but a regular file cannot match the expected size, so the caller's size
  // check covers this case too.
  if (!std::filesystem::is_regular_file(name, ec)) return -1;
  return static_cast<std::int64_t>(std::filesystem::file_size(name, ec));
}

// Adds each rostered slot that `wanted` takes, once per record.
template <typename Wanted>
HandList ListOf(const HandWeek& week, Wanted wanted) {
  HandList list;
  const WeekFile none;
  for (std::size_t t = 0; t < week.teams.size(); ++t) {
    const ConstTeamRecord team(week.teams[t]);
    for (int k = 1; k <= team.RosterSize(); ++k) {
      const ConstPlayerSlot slot = team.Slot(k);
      if (!wanted(static_cast<int>(t) + 1, slot)) continue;
      const int n = FindWeekRecord(week.players, week.settings, slot);
      // A number past the end of the player table means that the player was not found: with 300
      // players, 301 counts as missing. The count is by roster slot, so one absent player on two
      // rosters adds 2.
      if (n > static_cast<int>(week.players.size())) {
        ++list.missing;
        continue;
      }
      const bool listed = std::any_of(list.entries.begin(), list.entries.end(),
                                      [n](const HandEntry& e) { return e.record == n; });
      // A player on several rosters would otherwise be listed twice, and two entries could save
      // different points to one record. The first slot met supplies the name, position and team.
      if (listed) continue;
      const WeekRecord& record = week.records[static_cast<std::size_t>(n - 1)];
      list.entries.push_back(
          {n, slot.slotName(), slot.slotPosition(), slot.slotNflTeam(), record.points()});
    }
  }
  return list;
}

}  // namespace

std::optional<std::string> OpenHandWeek(HandWeek& week) {
  if (!FilePresent(kTeamFileName)) return kNoLeagueHere;
  TeamFile teamFile = OpenTeamFile(kTeamFileName);
  ReadTeamRecord(teamFile, kOptionsRecord);
  week.settings = ReadLeagueSettings(teamFile.Options());
  if (week.settings.numberOfTeams <= 0) {
    return "The league is not set up yet (Utilities, League Options)";
  }
  // Opening can thus create a file before any points are saved. It waits until the league is known
  // to be set up, and the new file passes the same size check as an old one.
  if (!FilePresent(kWeekFileName)) MakeFreshWeekFile(teamFile, week.settings);
  const std::int64_t size = WeekFileSize();
  if (size != kWeekFileBytes) {
    return "QRVWEEK.DAT is not a week file (" + std::to_string(size) + " bytes, not " +
           std::to_string(kWeekFileBytes) + ")";
  }
  // Clearing the lists lets the same HandWeek be opened again without doubling its teams or
  // records.
  week.teams.clear();
  for (int t = 1; t <= std::min(week.settings.numberOfTeams, kMaxTeams); ++t) {
    ReadTeamRecord(teamFile, t);
    week.teams.push_back(teamFile.image);
  }
  const WeekFile file{
      RecordFile::OpenForReading(ResolveFileName(kWeekFileName), kWeekRecordLength)};
  week.players = LoadPlayerTable(file);
  week.records.clear();
  // All records are kept, not just those of rostered players, because SaveHandPoints writes the
  // complete file from them.
  for (int n = 1; n <= kWeekRecordCount; ++n) week.records.push_back(ReadWeekRecord(file, n));
  return std::nullopt;
}

std::vector<std::string> RosteredNflTeams(const HandWeek& week) {
  std::vector<std::string> codes;
  for (const TeamImage& image : week.teams) {
    const ConstTeamRecord team(image);
    for (int k = 1; k <= team.RosterSize(); ++k) codes.push_back(team.Slot(k).slotNflTeam());
  }
  // unique drops only neighbours that are equal, so the codes must be sorted first.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

HandList NflTeamList(const HandWeek& week, const std::string& nflTeam) {
  // The comparison is exact, including case and blanks, so the code should be one that
  // RosteredNflTeams returned.
  return ListOf(week,
                [&](int, const ConstPlayerSlot& slot) { return slot.slotNflTeam() == nflTeam; });
}

HandList FantasyTeamList(const HandWeek& week, int team) {
  return ListOf(week, [team](int t, const ConstPlayerSlot&) { return t == team; });
}

std::optional<int> HandPoints(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  // A field left blank counts as 0 points and is not an error.
  if (first == std::string_view::npos) return 0;
  const std::string_view digits = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must fill the whole text between the outer blanks: " 12 " gives 12, while "1 2",
  // "12x" and "+5" are refused, as from_chars takes no plus sign.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < -99 || value > 999) return std::nullopt;
  return value;
}

void SaveHandPoints(HandWeek& week, const std::vector<HandEntry>& entries) {
  for (const HandEntry& entry : entries) {
    WeekRecord& record = week.records[static_cast<std::size_t>(entry.record - 1)];
    // The points change in memory before the file is written, so they stay in the HandWeek even if
    // the write fails.
    record.Set(WeekRecord::kPoints, entry.points);
  }
  NewWeekFile replacement;
  for (int n = 1; n <= kWeekRecordCount; ++n) {
    WriteWeekRecord(replacement.week(), n, week.records[static_cast<std::size_t>(n - 1)]);
  }
  // The new file is synced with all its records in it before Commit puts it in place.
  replacement.Sync();
  replacement.Commit();
}

}  // namespace qrv
