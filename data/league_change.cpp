#include "data/league_change.h"

#include <algorithm>

#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv {

namespace {

// The journal: a mark, then each record as its kind ("T" team file, "L"
// log), its number in five digits and its bytes, then an end mark that
// tells a whole journal from a cut one.
constexpr std::string_view kMark = "QRVCHNG1\n";
constexpr std::string_view kEnd = "END\n";
constexpr std::size_t kNumberWidth = 5;

std::string Number(int n) {
  std::string digits = std::to_string(n);
  return std::string(kNumberWidth - std::min(kNumberWidth, digits.size()), '0') + digits;
}

template <std::size_t N>
void AppendRecord(std::string& bytes, char kind, int n, const std::array<char, N>& image) {
  bytes += kind;
  bytes += Number(n);
  bytes.append(image.data(), image.size());
}

// Reads one record of `length` bytes at `at`; false when the bytes end
// first or the number is not one.
bool TakeRecord(std::string_view bytes, std::size_t& at, std::size_t length, int& n,
                std::string_view& image) {
  if (bytes.size() - at < kNumberWidth + length) return false;
  const std::string_view digits = bytes.substr(at, kNumberWidth);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  n = std::stoi(std::string(digits));
  if (n < 1) return false;
  image = bytes.substr(at + kNumberWidth, length);
  at += kNumberWidth + length;
  return true;
}

// The new team file and log, written and synced beside the old ones.
struct PreparedChange {
  FileReplacement team;
  FileReplacement log;
};

PreparedChange Prepare(TeamFile& teamFile, const LeagueChange& change, std::string_view logName) {
  PreparedChange prepared;
  if (!change.teamRecords.empty()) {
    prepared.team = PrepareTeamRecords(teamFile, change.teamRecords);
    prepared.team.Sync();
  }
  if (!change.logRecords.empty()) {
    ErrorLabelScope label("QRVLOG");
    const std::string bytes = OpenTransactionLog(logName).file.ReadAll();
    prepared.log = FileReplacement(logName);
    prepared.log.Write(PlaceTransactions(bytes, change.logRecords));
    prepared.log.Sync();
  }
  return prepared;
}

void SwapIn(TeamFile& teamFile, PreparedChange& prepared) {
  if (prepared.team.IsOpen()) {
    ErrorLabelScope label("VORTANE");
    prepared.team.CommitOver(*teamFile.file.handle());
  }
  if (prepared.log.IsOpen()) {
    ErrorLabelScope label("QRVLOG");
    prepared.log.Commit();
  }
}

}  // namespace

std::string JournalBytes(const LeagueChange& change) {
  std::string bytes(kMark);
  for (const auto& [n, image] : change.teamRecords) AppendRecord(bytes, 'T', n, image);
  for (const auto& [n, record] : change.logRecords) AppendRecord(bytes, 'L', n, record.image());
  bytes += kEnd;
  return bytes;
}

std::optional<LeagueChange> ReadJournal(std::string_view bytes) {
  if (!bytes.starts_with(kMark)) return std::nullopt;
  LeagueChange change;
  std::size_t at = kMark.size();
  while (at < bytes.size()) {
    if (bytes.substr(at) == kEnd) return change;
    const char kind = bytes[at++];
    int n = 0;
    std::string_view image;
    if (kind == 'T' && TakeRecord(bytes, at, kTeamRecordLength, n, image)) {
      std::copy(image.begin(), image.end(), change.teamRecords[n].begin());
    } else if (kind == 'L' && TakeRecord(bytes, at, kTransactionRecordLength, n, image)) {
      std::copy(image.begin(), image.end(), change.logRecords[n].image().begin());
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void SaveLeagueChange(TeamFile& teamFile, const LeagueChange& change, std::string_view logName) {
  FinishLeagueChange(teamFile, logName);
  PreparedChange prepared = Prepare(teamFile, change, logName);
  {
    ErrorLabelScope label("QRVCHNG");
    ReplaceFileWith(kChangeJournalName, JournalBytes(change));
  }
  SwapIn(teamFile, prepared);
  ErrorLabelScope label("QRVCHNG");
  DeleteFile(kChangeJournalName);
}

bool FinishLeagueChange(TeamFile& teamFile, std::string_view logName) {
  if (!FilePresent(kChangeJournalName)) return false;
  ErrorLabelScope label("QRVCHNG");
  const std::string bytes = RecordFile::OpenForReading(kChangeJournalName, 1).ReadAll();
  const std::optional<LeagueChange> change = ReadJournal(bytes);
  if (!change) {
    throw RunError(error::kInputPastEnd,
                   std::string(kChangeJournalName) + ": not a whole journal of a change");
  }
  PreparedChange prepared = Prepare(teamFile, *change, logName);
  SwapIn(teamFile, prepared);
  DeleteFile(kChangeJournalName);
  return true;
}

}  // namespace qrv
