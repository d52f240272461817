// QRVWEEK.DAT as any bytes, and the previous week put back from backups of
// any length. Records read as their bytes and their fields survive being
// written back; the player table stops at the first unused record; and a
// backup cut short changes nothing at all, while a whole one is copied
// exactly.

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "data/last_week.h"
#include "data/teamfile.h"
#include "data/week_file.h"
#include "fuzz/field_checks.h"
#include "fuzz/fuzz_support.h"

using namespace qrv;
using fuzz::CheckField;

namespace {

WeekImage RecordOf(std::string_view file, int n) {
  WeekImage image{};
  const std::size_t start = static_cast<std::size_t>(n - 1) * kWeekRecordLength;
  if (start < file.size()) {
    const std::size_t length = std::min<std::size_t>(kWeekRecordLength, file.size() - start);
    std::memcpy(image.data(), file.data() + start, length);
  }
  return image;
}

void CheckRecord(const WeekImage& image) {
  const WeekRecord record(image);
  const ConstBytes bytes(image);
  for (const TextField f : {WeekRecord::kPlayerName, WeekRecord::kNflTeam, WeekRecord::kIdentity}) {
    CheckField(bytes, f);
  }
  CheckField(bytes, WeekRecord::kLineupStatus);
  CheckField(bytes, WeekRecord::kPosition);
  for (const NumberField f :
       {WeekRecord::kPoints, WeekRecord::kMiscPoints, WeekRecord::kPassYards,
        WeekRecord::kRecvYards, WeekRecord::kRushYards, WeekRecord::kDefInterceptions,
        WeekRecord::kDefSacks}) {
    CheckField(bytes, f);
  }
  int firstFree = 0;
  for (int k = kScoreDetailEntries; k >= 1; --k) {
    CheckField(bytes, WeekRecord::DetailType(k));
    CheckField(bytes, WeekRecord::DetailValue(k));
    const char type = image[static_cast<std::size_t>(WeekRecord::DetailType(k).offset)];
    if (type == ' ' || type == '\0') firstFree = k;
  }
  QRV_CHECK(record.FirstFreeDetail() == firstFree);
  QRV_CHECK(record.IsUnused() == (record.playerName() == std::string(20, ' ')));
  QRV_CHECK(record.identity() == record.playerName() + record.lineupStatus() + record.position() +
                                     record.nflTeam());

  // The player table's view of the same bytes.
  const PlayerEntry entry{record.identity()};
  QRV_CHECK(entry.playerName() == record.playerName());
  QRV_CHECK(entry.lineupStatus() == record.lineupStatus());
  QRV_CHECK(entry.position() == record.position());
  QRV_CHECK(entry.nflTeam() == record.nflTeam());
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                static_cast<std::streamsize>(bytes.size()));
}

void CheckWeekFile(std::string_view bytes) {
  const fuzz::ScratchFile path(bytes);
  {
    WeekFile file = OpenWeekFile(path.path());
    const PlayerTable players = LoadPlayerTable(file);
    QRV_CHECK(players.size() <= static_cast<std::size_t>(kWeekRecordCount));
    for (std::size_t i = 0; i < players.size(); ++i) {
      QRV_CHECK(players[i].identity == WeekRecord(RecordOf(bytes, static_cast<int>(i) + 1)).identity());
    }
    if (players.size() < static_cast<std::size_t>(kWeekRecordCount)) {
      QRV_CHECK(WeekRecord(RecordOf(bytes, static_cast<int>(players.size()) + 1)).IsUnused());
    }
    const int records = static_cast<int>(std::min<std::size_t>(kWeekRecordCount, players.size() + 2));
    for (int n = 1; n <= records; ++n) {
      const WeekRecord record = ReadWeekRecord(file, n);
      QRV_CHECK(record.image() == RecordOf(bytes, n));
      CheckRecord(record.image());
    }
    // A record written back whole leaves the file as it was, but for a short
    // last record, which is now whole.
    if (!players.empty()) {
      const int n = static_cast<int>(players.size());
      WriteWeekRecord(file, n, ReadWeekRecord(file, n));
    }
    file.file.Close();
  }
  const std::string after = ReadWhole(path.path());
  const std::size_t compared = std::min(after.size(), bytes.size());
  QRV_CHECK(after.size() >= bytes.size() && after.compare(0, compared, bytes) == 0);
  fuzz::CheckNoFileLeftOpen();
}

// The backups and the files they would replace, in the league folder (the
// private folder stands in for it).
void CheckRestore(FuzzedDataProvider& input) {
  const fuzz::InPrivateFolder folder;
  const std::string teamBytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 900));
  const std::string weekBytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 200));
  // A backup's length is the point: near the whole length, both sides.
  constexpr int kTeamWhole = kTeamFileRecords * kTeamRecordLength;
  constexpr int kWeekWhole = kWeekRecordCount * kWeekRecordLength;
  const int teamBackupLength = input.ConsumeBool() ? kTeamWhole + input.ConsumeIntegralInRange(-2, 2)
                                                   : input.ConsumeIntegralInRange(0, kTeamWhole);
  const int weekBackupLength = input.ConsumeBool() ? kWeekWhole + input.ConsumeIntegralInRange(-2, 2)
                                                   : input.ConsumeIntegralInRange(0, kWeekWhole);
  const bool teamBackup = input.ConsumeBool();
  const bool weekBackup = input.ConsumeBool();
  const bool lastWeek = input.ConsumeBool();
  const std::string pattern = input.ConsumeRemainingBytesAsString() + "x";
  auto backupBytes = [&](int length) {
    std::string bytes(static_cast<std::size_t>(length), ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = pattern[i % pattern.size()];
    return bytes;
  };

  for (const char* name : {kTeamFileName, kWeekFileName, kTeamBackupName, kWeekBackupName,
                           kLastWeekFileName}) {
    ::unlink(name);
  }
  WriteWhole(kTeamFileName, teamBytes);
  WriteWhole(kWeekFileName, weekBytes);
  const std::string teamBackupBytes = backupBytes(teamBackupLength);
  const std::string weekBackupBytes = backupBytes(weekBackupLength);
  if (teamBackup) WriteWhole(kTeamBackupName, teamBackupBytes);
  if (weekBackup) WriteWhole(kWeekBackupName, weekBackupBytes);
  if (lastWeek) WriteWhole(kLastWeekFileName, "Week 3\r\n");

  RestoreResult result;
  {
    TeamFile team = OpenTeamFile();
    result = RestoreFromBackups(team);
    team.file.Close();
  }
  fuzz::CheckNoFileLeftOpen();

  const bool teamWhole = teamBackupLength >= kTeamWhole;
  const bool weekWhole = weekBackupLength >= kWeekWhole;
  const std::string teamAfter = ReadWhole(kTeamFileName);
  const std::string weekAfter = ReadWhole(kWeekFileName);
  if (!teamBackup || !teamWhole || (weekBackup && !weekWhole)) {
    QRV_CHECK(result == (teamBackup ? RestoreResult::kIncompleteBackup : RestoreResult::kNoTeamBackup));
    QRV_CHECK(teamAfter == teamBytes && weekAfter == weekBytes);
    QRV_CHECK((::access(kLastWeekFileName, F_OK) == 0) == lastWeek);
    return;
  }
  QRV_CHECK(result == (weekBackup ? RestoreResult::kTeamAndWeekFile : RestoreResult::kTeamFileOnly));
  // The 25 records come over exactly; whatever the team file held past
  // them stays.
  QRV_CHECK(teamAfter.compare(0, kTeamWhole, teamBackupBytes, 0, kTeamWhole) == 0);
  if (teamBytes.size() > static_cast<std::size_t>(kTeamWhole)) {
    QRV_CHECK(teamAfter.substr(kTeamWhole) == teamBytes.substr(kTeamWhole));
  }
  if (weekBackup) {
    QRV_CHECK(weekAfter.compare(0, kWeekWhole, weekBackupBytes, 0, kWeekWhole) == 0);
  } else {
    QRV_CHECK(weekAfter == weekBytes);
  }
  QRV_CHECK(::access(kLastWeekFileName, F_OK) != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::AsText(data, size);
  // The first byte chooses: most inputs are a week file; some describe a
  // set of backups to restore from.
  if (!bytes.empty() && bytes[0] == 'R') {
    FuzzedDataProvider input(data + 1, size - 1);
    CheckRestore(input);
    return 0;
  }
  CheckWeekFile(bytes);
  return 0;
}
