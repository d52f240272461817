/*
 * Turns fantasy rosters into week records and moves those records between memory, the week file
 * and its backup. ReadRosterTable gathers the slots, FreshWeekRecords merges them through
 * PlayerIdentities into one record per player, and BuildWeekFile writes the result. Used records
 * are packed from record 1 with no gaps, which LoadPlayerTable relies on when it stops at the
 * first unused one. RestoreFromBackups works on raw bytes instead and hands its file changes to
 * one league step.
 */
#include "data/week_file.h"

#include <algorithm>
#include <optional>

#include "data/last_week.h"
#include "data/league_step.h"
#include "platform/error_label.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/numeric_text.h"

namespace qrv {

namespace {
// Entry 10's value starts at offset 33 + 4 * 9 = 69 and is 3 wide, so it ends at 72; a changed
// overlay offset stops the build here.
static_assert(WeekRecord::DetailValue(kScoreDetailEntries).end() == 72);
static_assert(WeekRecord::kDefSacks.end() == 47);

bool BeginsBlank(const std::string& name) { return name.empty() || name[0] == ' '; }

bool IsTeamEntry(const RosterEntry& slot, const IdentityOptions& options) {
  switch (slot.position) {
    case 'D':
    case 'C':
      return true;
    case 'Q':
      return options.teamQuarterback;
    case 'K':
      return options.teamKicker;
    default:
      return false;
  }
}

// Called once for each slot a player fills, so the result must not depend on roster order: 's'
// wins over 'r'. Status '3' then 'S' gives 'r' then 's'; 'S' then '3' stays 's'.
void ApplyStatus(WeekRecord& record, char status) {
  if (status == 'S') {
    record.Set(WeekRecord::kLineupStatus, 's');
  } else if (ReadNumericText(std::string_view(&status, 1)) != 0 && record.lineupStatus() != 's') {
    record.Set(WeekRecord::kLineupStatus, 'r');
  }
}
}  // namespace

// The current file wins even when backups exist, and its teamBackup flag is then false whether or
// not QRVTEAM.BKP is there.
std::optional<ShownWeekFile> WeekFileToShow(int currentWeek) {
  if (FilePresent(kWeekFileName)) return ShownWeekFile{kWeekFileName, currentWeek, false};
  if (FilePresent(kWeekBackupName)) {
    return ShownWeekFile{kWeekBackupName, currentWeek - 1, FilePresent(kTeamBackupName)};
  }
  return std::nullopt;
}

std::string WeekNumberText(long value) { return RightAligned(value, 3); }

WeekRecord::WeekRecord() : FieldView(image_) {
  Blank(image_);
  // These must follow Blank, which would wipe the zeros.
  Set(kPoints, 0);
  Set(kMiscPoints, 0);
}

// The view is bound to this object's own image_, not to the parameter, so Get and Set work on the
// copy and not on the caller's array.
WeekRecord::WeekRecord(const WeekImage& image) : FieldView(image_), image_(image) {}

// Entries count from 1, which leaves 0 free to mean full. The answer only makes sense for a record
// using the Distance overlay, since the other overlays share these bytes.
int WeekRecord::FirstFreeDetail() const {
  for (int k = 1; k <= kScoreDetailEntries; ++k) {
    if (Get(DetailType(k)) == ' ') return k;
  }
  return 0;
}

WeekFile OpenWeekFile(std::string_view name) {
  return WeekFile{RecordFile::Open(name, kWeekRecordLength)};
}

NewWeekFile::NewWeekFile(std::string_view name) {
  ErrorLabelScope label(name);
  replacement_ = FileReplacement(name);
  // The record file is laid over the replacement's handle, so whatever is written through week()
  // lands in the new file and not in the old one.
  week_.file = RecordFile::Over(replacement_.handle(), replacement_.target(), kWeekRecordLength);
}

void NewWeekFile::Sync() {
  ErrorLabelScope label(week_.file.name());
  replacement_.Sync();
}

void NewWeekFile::Commit() {
  ErrorLabelScope label(week_.file.name());
  replacement_.Commit();
}

WeekRecord ReadWeekRecord(const WeekFile& file, int n) {
  WeekImage image{};
  file.file.Read(n, image);
  return WeekRecord(image);
}

void WriteWeekRecord(WeekFile& file, int n, const WeekRecord& record) {
  file.file.Write(n, record.image());
}

void WriteWeekRecords(WeekFile& file, const std::vector<WeekRecord>& records) {
  ErrorLabelScope label(file.file.name());
  std::string bytes;
  bytes.reserve(records.size() * kWeekRecordLength);
  for (const WeekRecord& record : records) bytes.append(record.image().data(), kWeekRecordLength);
  file.file.WriteRecords(1, bytes);
}

RosterTable ReadRosterTable(TeamFile& teamFile) {
  RosterTable rosters;
  for (int t = 1; t <= kMaxTeams; ++t) {
    ReadTeamRecord(teamFile, t);
    // Team() takes no number: it gives the record just read, so the read has to come first.
    const TeamRecord team = teamFile.Team();
    for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
      const PlayerSlot slot = team.Slot(k);
      RosterEntry entry{slot.slotName(), slot.slotStatus(), slot.slotPosition(), slot.slotNflTeam(),
                        slot.playerCode()};
      // A gap ends the team's roster; filled slots after it are left out.
      if (BeginsBlank(entry.name)) break;
      rosters[t - 1].push_back(std::move(entry));
    }
  }
  return rosters;
}

IdentityOptions IdentityOptions::From(const LeagueSettings& settings) {
  return {settings.importOption, settings.teamQuarterback == 'Y', settings.teamKicker == 'Y'};
}

IdentityOptions IdentityOptions::From(const ConstOptionsRecord& options) {
  return From(ReadLeagueSettings(options));
}

namespace {
// Keys of the three kinds never meet: each starts with its own letter.
std::string TeamKey(const RosterEntry& slot) {
  // The position is part of the key, so a defence and a coach of one NFL team stay apart: 'D' with
  // "GB" gives "TDGB  ".
  return std::string{'T', slot.position} + LeftAligned(slot.nflTeam, 4);
}
std::string NameKey(const RosterEntry& slot, int width) {
  return 'N' + LeftAligned(slot.name, width);
}
std::string CodeKey(const RosterEntry& slot) { return 'C' + LeftAligned(slot.playerCode, 4); }
}  // namespace

// Must choose keys by the same rules as Add, or a founded record would not be found again. Under
// 'U' a name counts only to 16 characters, because bytes 17-20 of the record's name field then
// hold the player code.
std::string PlayerIdentities::KeyOf(const RosterEntry& slot) const {
  if (IsTeamEntry(slot, options_)) return TeamKey(slot);
  if (options_.importOption != 'U') return NameKey(slot, 20);
  const std::string code = CodeKey(slot);
  return code == "C    " ? NameKey(slot, 16) : code;
}

std::optional<std::size_t> PlayerIdentities::Find(const RosterEntry& slot) const {
  const auto found = first_.find(KeyOf(slot));
  if (found == first_.end()) return std::nullopt;
  return found->second;
}

void PlayerIdentities::Add(const RosterEntry& slot, std::size_t index) {
  // emplace keeps an earlier record's key: the first record is the one.
  if (IsTeamEntry(slot, options_)) {
    first_.emplace(TeamKey(slot), index);
  } else if (options_.importOption != 'U') {
    first_.emplace(NameKey(slot, 20), index);
  } else {
    // A later slot without a code finds it by name, one with a code by code.
    first_.emplace(NameKey(slot, 16), index);
    // Without a code this adds "C    ", a key KeyOf never returns, so it matches no slot.
    first_.emplace(CodeKey(slot), index);
  }
}

std::vector<WeekRecord> FreshWeekRecords(const RosterTable& rosters, const IdentityOptions& options,
                                         PlayerTable& players) {
  std::vector<WeekRecord> records(kWeekRecordCount);
  PlayerIdentities identities(options);
  // Both the number of records in use and the index of the next one to hand out.
  std::size_t founded = 0;
  for (const auto& roster : rosters) {
    for (const auto& slot : roster) {
      if (BeginsBlank(slot.name)) break;  // the first empty slot ends the roster
      std::optional<std::size_t> n = identities.Find(slot);
      if (!n) {
        if (founded == records.size()) break;  // 16 x 22 slots cannot exceed it
        n = founded++;
        identities.Add(slot, *n);
        WeekRecord& record = records[*n];
        record.Set(WeekRecord::kPlayerName, slot.name);
        // Has to come after the name, whose characters 17-20 it overwrites.
        if (options.importOption == 'U') record.Set(TextField{16, 4}, slot.playerCode);
        record.Set(WeekRecord::kPosition, slot.position);
        record.Set(WeekRecord::kNflTeam, slot.nflTeam);
        // Only a defence gets zeros, as these bytes are shared with the other overlays. The
        // fumbles field "  0" puts its '0' at offset 40, which is also DetailType(3), so in a
        // Distance record entry 3 would look taken.
        if (slot.position == 'D') {
          for (NumberField count :
               {WeekRecord::kDefTouchdowns, WeekRecord::kDefSafeties, WeekRecord::kDefFumbles,
                WeekRecord::kDefInterceptions, WeekRecord::kDefSacks}) {
            record.Set(count, 0);
          }
        }
      }
      // Runs for repeated slots too, so a later team's status can still raise a record founded
      // earlier.
      ApplyStatus(records[*n], slot.status);
    }
  }
  // The table is filled only after all rosters are merged, because identity() includes the lineup
  // status, which a later slot may change.
  players.clear();
  for (std::size_t n = 0; n < founded; ++n) players.push_back({records[n].identity()});
  return records;
}

PlayerTable BuildWeekFile(WeekFile& file, const RosterTable& rosters,
                          const IdentityOptions& options) {
  ErrorLabelScope label(file.file.name());
  PlayerTable players;
  WriteWeekRecords(file, FreshWeekRecords(rosters, options, players));
  // The write covers records 1 to 352 only; a longer old file would otherwise keep its tail.
  file.file.Truncate(kWeekRecordCount);
  return players;
}

PlayerTable LoadPlayerTable(const WeekFile& file) {
  PlayerTable players;
  for (int n = 1; n <= kWeekRecordCount; ++n) {
    const WeekRecord record = ReadWeekRecord(file, n);
    if (record.IsUnused()) break;
    players.push_back({record.identity()});
  }
  return players;
}

namespace {

// The first `count` records of a backup, or nothing when it holds fewer.
std::optional<std::string> BackupRecords(const char* name, int recordLength, int count) {
  ErrorLabelScope label(name);
  const RecordFile backup = RecordFile::OpenForReading(name, recordLength);
  std::string bytes = backup.ReadAll();
  const auto whole = static_cast<std::size_t>(recordLength) * static_cast<std::size_t>(count);
  // For the week backup, whole is 80 * 352 = 28160 bytes: one byte fewer gives nothing, and
  // anything beyond is cut off.
  if (bytes.size() < whole) return std::nullopt;
  bytes.resize(whole);
  return bytes;
}

// `records` in place of the first records of `bytes`, the rest kept.
std::string Over(std::string bytes, const std::string& records) {
  // Growing first gives the copy room, also when the current file is missing and bytes is empty.
  // With 30000 bytes held and 28160 restored, the last 1840 stay.
  if (bytes.size() < records.size()) bytes.resize(records.size());
  std::copy(records.begin(), records.end(), bytes.begin());
  return bytes;
}

}  // namespace

RestoreResult RestoreFromBackups(TeamFile& teamFile) {
  if (!FilePresent(kTeamBackupName)) return RestoreResult::kNoTeamBackup;
  const bool weekBackup = FilePresent(kWeekBackupName);
  const std::optional<std::string> teamRecords =
      BackupRecords(kTeamBackupName, kTeamRecordLength, kTeamFileRecords);
  std::optional<std::string> weekRecords;
  if (weekBackup) weekRecords = BackupRecords(kWeekBackupName, kWeekRecordLength, kWeekRecordCount);
  // Both backups are read and measured before the step begins, so a short one returns with no file
  // touched. weekBackup tells a short week backup from an absent one, which is allowed.
  if (!teamRecords || (weekBackup && !weekRecords)) return RestoreResult::kIncompleteBackup;

  FileStep step = LeagueStep();
  if (weekRecords) {
    ErrorLabelScope label(kWeekFileName);
    std::string current;
    if (FilePresent(kWeekFileName)) {
      current = RecordFile::OpenForReading(kWeekFileName, kWeekRecordLength).ReadAll();
    }
    FileReplacement week(kWeekFileName);
    week.Write(Over(std::move(current), *weekRecords));
    week.Sync();
    step.Replace(std::move(week));
  }
  ErrorLabelScope label(kTeamFileName);
  FileReplacement team(teamFile.file.name());
  team.Write(Over(teamFile.file.ReadAll(), *teamRecords));
  step.Replace(std::move(team), teamFile.file.handle().get());
  step.Remove(kLastWeekFileName);
  step.Commit();
  // Comes after Commit, so an exception on the way leaves the unsaved entries in place.
  teamFile.unsaved.clear();
  return weekRecords ? RestoreResult::kTeamAndWeekFile : RestoreResult::kTeamFileOnly;
}

}  // namespace qrv
