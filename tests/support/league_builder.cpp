/*
 * Builds a league's team file in memory, record by record, and writes it out for a test to use.
 * The constructor leaves a blank league with zeroed numbers and default options; the chained calls
 * then change single fields in place through the record classes, and nothing reaches the disk
 * before WriteFile or WriteTo. Later calls overwrite earlier ones, so Teams, which resets names
 * and divisions, belongs before TeamName and Division.
 */
#include "support/league_builder.h"

#include <fstream>
#include <stdexcept>

namespace qrv::test {

namespace {
// Position fields hold one character, so "QB" is stored as 'Q' and an empty text as a blank.
char First(std::string_view text) { return text.empty() ? ' ' : text[0]; }
}  // namespace

LeagueBuilder::LeagueBuilder() {
  // Blanking comes first because it covers whole records; the zeros and options set below would be
  // lost if it ran later.
  for (auto& record : records_) Blank(record);
  for (int t = 1; t <= kMaxTeams; ++t) {
    const TeamRecord team(Mutable(t));
    team.SetTotals({});
    // Slots count from 1. The numeric fields are set to 0 here because blanking has left them
    // without a number.
    for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
      team.Slot(k).Set(PlayerSlot::kMainSlotValue, 0);
      team.Slot(k).Set(PlayerSlot::kYtdPoints, 0);
    }
  }
  const OptionsRecord options(Mutable(kOptionsRecord));
  options.Set(OptionsRecord::kDivisionsUsed, 'N');
  options.Set(OptionsRecord::kScoringMethod, '1');
  options.Set(OptionsRecord::kKickerScoring, '1');
  options.Set(OptionsRecord::kImportOption, 'N');
  options.Set(OptionsRecord::kTeamQuarterback, 'N');
  options.Set(OptionsRecord::kTeamKicker, 'N');
  options.SetCurrentWeek(1);
}

LeagueBuilder& LeagueBuilder::Teams(int count) {
  OptionsRecord(Mutable(kOptionsRecord)).Set(OptionsRecord::kNumberOfTeams, count);
  // The count is stored as given, but names and divisions stop at kMaxTeams, so the loop cannot
  // run into the records behind the teams.
  for (int t = 1; t <= count && t <= kMaxTeams; ++t) {
    TeamName(t, "Team " + std::to_string(t));
    Division(t, '0');
  }
  return *this;
}

LeagueBuilder& LeagueBuilder::TeamName(int team, std::string_view name) {
  TeamRecord(Mutable(team)).Set(TeamRecord::kTeamName, name);
  return *this;
}

LeagueBuilder& LeagueBuilder::Division(int team, char division) {
  TeamRecord(Mutable(team)).Set(TeamRecord::kDivision, division);
  return *this;
}

LeagueBuilder& LeagueBuilder::Totals(int team, const TeamTotals& totals) {
  TeamRecord(Mutable(team)).SetTotals(totals);
  return *this;
}

// Fills the team's next slot in call order. Code and points are written too, which Slot does not
// do.
LeagueBuilder& LeagueBuilder::Player(int team, std::string_view name, std::string_view position,
                                     std::string_view nflTeam, char status,
                                     std::string_view playerCode, int ytdPoints) {
  // at() checks the team number: 0 turns into a huge index after the cast and throws
  // std::out_of_range instead of touching other memory.
  int& next = nextSlot_.at(static_cast<std::size_t>(team - 1));
  if (next >= TeamRecord::kSlotCount) throw std::out_of_range("roster full");
  // `next` is a reference, so the increment is remembered for the following call. It comes before
  // use because slots count from 1: a counter of 0 fills slot 1.
  const PlayerSlot slot = TeamRecord(Mutable(team)).Slot(++next);
  slot.Set(PlayerSlot::kSlotName, name);
  slot.Set(PlayerSlot::kSlotNflTeam, nflTeam);
  slot.Set(PlayerSlot::kSlotPosition, First(position));
  slot.Set(PlayerSlot::kSlotStatus, status);
  slot.Set(PlayerSlot::kPlayerCode, playerCode);
  slot.Set(PlayerSlot::kYtdPoints, ytdPoints);
  return *this;
}

// Writes a slot chosen by the caller and leaves the counter of Player alone, so a later Player
// call can land on the same slot and overwrite it.
LeagueBuilder& LeagueBuilder::Slot(int team, int k, std::string_view name,
                                   std::string_view position, std::string_view nflTeam,
                                   char status) {
  const PlayerSlot slot = TeamRecord(Mutable(team)).Slot(k);
  slot.Set(PlayerSlot::kSlotName, name);
  slot.Set(PlayerSlot::kSlotNflTeam, nflTeam);
  slot.Set(PlayerSlot::kSlotPosition, First(position));
  slot.Set(PlayerSlot::kSlotStatus, status);
  return *this;
}

// The callback edits the options record in place. The one-field setters below go through here, so
// a test can set any other option the same way.
LeagueBuilder& LeagueBuilder::Options(const std::function<void(const OptionsRecord&)>& change) {
  change(OptionsRecord(Mutable(kOptionsRecord)));
  return *this;
}

LeagueBuilder& LeagueBuilder::ScoringMethod(char method) {
  return Options([&](const OptionsRecord& o) { o.Set(OptionsRecord::kScoringMethod, method); });
}

LeagueBuilder& LeagueBuilder::ImportOption(char option) {
  return Options([&](const OptionsRecord& o) { o.Set(OptionsRecord::kImportOption, option); });
}

LeagueBuilder& LeagueBuilder::TeamQuarterback(bool on) {
  return Options(
      [&](const OptionsRecord& o) { o.Set(OptionsRecord::kTeamQuarterback, on ? 'Y' : 'N'); });
}

LeagueBuilder& LeagueBuilder::TeamKicker(bool on) {
  return Options(
      [&](const OptionsRecord& o) { o.Set(OptionsRecord::kTeamKicker, on ? 'Y' : 'N'); });
}

LeagueBuilder& LeagueBuilder::CurrentWeek(int week) {
  return Options([&](const OptionsRecord& o) { o.SetCurrentWeek(week); });
}

LeagueBuilder& LeagueBuilder::LeagueName(std::string_view name) {
  return Options([&](const OptionsRecord& o) { o.Set(OptionsRecord::kLeagueName, name); });
}

LeagueBuilder& LeagueBuilder::Divisions(int count) {
  return Options([&](const OptionsRecord& o) {
    o.Set(OptionsRecord::kDivisionsUsed, 'Y');
    // The number is stored as one digit: 4 becomes '4'. Counts above 9 would give a character that
    // is not a digit.
    o.Set(OptionsRecord::kNumberOfDivisions, static_cast<char>('0' + count));
  });
}

// Picks the record that holds the week. The record number is also passed to ScheduleRecord, so
// both arguments must come from the same RecordFor call.
ScheduleRecord LeagueBuilder::ScheduleFor(int week) {
  const int record = ScheduleRecord::RecordFor(week);
  return ScheduleRecord(Mutable(record), record);
}

LeagueBuilder& LeagueBuilder::Game(int week, int home, int away) {
  const ScheduleRecord schedule = ScheduleFor(week);
  // A game is stored twice, once for each team, and both entries must agree. Game(3, 1, 2) enters
  // opponent 2 for team 1 with false and opponent 1 for team 2 with true, the flag that marks the
  // away side.
  schedule.SetGame(week, home, away, false);
  schedule.SetGame(week, away, home, true);
  return *this;
}

LeagueBuilder& LeagueBuilder::Bye(int week, int team) {
  ScheduleFor(week).SetEntry(week, team, " B ");
  return *this;
}

LeagueBuilder& LeagueBuilder::NflTeam(std::string_view code, std::string_view name) {
  // The new entry is added first, so i counts from 1 and includes it.
  nflTeams_.push_back({std::string(code), std::string(name)});
  const std::size_t i = nflTeams_.size();
  if (i > NflTableRecord::kMaxEntries) throw std::out_of_range("NFL table full");
  // Each record takes 32 entries. The 32nd team gives 31 / 32 = 0 and entry 32 of the first table
  // record; the 33rd gives 32 / 32 = 1 and entry 1 of the next one.
  const int record = kFirstNflTableRecord + static_cast<int>((i - 1) / 32);
  const int entry = static_cast<int>((i - 1) % 32) + 1;
  const NflTableRecord table(Mutable(record));
  table.Set(NflTableRecord::Code(entry), code);
  table.Set(NflTableRecord::Name(entry), name);
  return *this;
}

LeagueBuilder& LeagueBuilder::Owner(int team, std::string_view name, std::string_view phone) {
  // As with the schedule, the record is worked out from the team number and then passed along, so
  // that Owner(team) can find the team's block within it.
  const int record = OwnerRecord::RecordFor(team);
  const OwnerBlock owner = OwnerRecord(Mutable(record), record).Owner(team);
  owner.Set(OwnerBlock::kOwnerName, name);
  owner.Set(OwnerBlock::kPhone, phone);
  return *this;
}

// Gives direct access to the bytes of a record, for contents that the other calls cannot produce.
// Nothing checks the result.
LeagueBuilder& LeagueBuilder::Record(int n, const std::function<void(TeamImage&)>& change) {
  change(Mutable(n));
  return *this;
}

void LeagueBuilder::WriteFile(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Records follow each other in order with no separator, each exactly kTeamRecordLength bytes, so
  // a record's position in the file depends only on its number. Binary mode keeps line-end bytes
  // unchanged.
  for (const auto& record : records_) out.write(record.data(), kTeamRecordLength);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void LeagueBuilder::WriteTo(const std::filesystem::path& folder) const {
  WriteFile(folder / kTeamFileName);
}

}  // namespace qrv::test
