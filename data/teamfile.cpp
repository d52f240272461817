#include "data/teamfile.h"

#include <stdexcept>

#include "platform/error_label.h"

namespace qrv {

namespace {
constexpr char kOpenLabel[] = "QRVTEAM";
constexpr char kRecordLabel[] = "VORTANE";

static_assert(TeamRecord::kHeaderLength + TeamRecord::kSlotCount * PlayerSlot::kLength ==
              kTeamRecordLength);
static_assert(OptionsRecord::kReserved725.end() == kTeamRecordLength);
static_assert(OptionsRecord::DistancePoints(ScoringKind::Kicking, 10).end() ==
              OptionsRecord::kTouchdownPointsOffset);
static_assert(OptionsRecord::PerformanceYards(ScoringKind::Rushing, 4).end() == 264);
static_assert(NflTableRecord::Name(NflTableRecord::kEntriesPerRecord).end() == 768);
static_assert(OwnerBlock::kComment.end() == OwnerBlock::kLength);

constexpr Int16Field kTotalsFields[] = {
    TeamRecord::kDivisionWins, TeamRecord::kDivisionLosses, TeamRecord::kWins,
    TeamRecord::kLosses,       TeamRecord::kTies,           TeamRecord::kHighPoints,
    TeamRecord::kPointsFor,    TeamRecord::kPointsAgainst,  TeamRecord::kDivisionTies};

int* TotalsMember(TeamTotals& totals, int i) {
  int* members[] = {&totals.divisionWins, &totals.divisionLosses, &totals.wins,
                    &totals.losses,       &totals.ties,           &totals.highPoints,
                    &totals.pointsFor,    &totals.pointsAgainst,  &totals.divisionTies};
  return members[i];
}
}  // namespace

TeamTotals TeamRecord::totals() const {
  TeamTotals totals;
  for (int i = 0; i < 9; ++i) *TotalsMember(totals, i) = Get(kTotalsFields[i]);
  return totals;
}

void TeamRecord::SetTotals(const TeamTotals& totals) const {
  TeamTotals copy = totals;
  for (int i = 0; i < 9; ++i) Set(kTotalsFields[i], *TotalsMember(copy, i));
}

PlayerSlot TeamRecord::Slot(int k) const {
  if (k < 1 || k > kSlotCount) throw std::out_of_range("player slot " + std::to_string(k));
  return PlayerSlot(Block(kHeaderLength + PlayerSlot::kLength * (k - 1), PlayerSlot::kLength));
}

int TeamRecord::RosterSize() const {
  int k = 0;
  while (k < kSlotCount && !Slot(k + 1).empty()) ++k;
  return k;
}

ScheduleRecord::ScheduleRecord(MutableBytes bytes, int recordNumber)
    : FieldView(bytes), firstWeek_(1 + kWeeksPerRecord * (recordNumber - kFirstScheduleRecord)) {
  if (recordNumber != kFirstScheduleRecord && recordNumber != kFirstScheduleRecord + 1) {
    throw std::invalid_argument("schedule view of record " + std::to_string(recordNumber));
  }
}

TextField ScheduleRecord::EntryField(int week, int team) const {
  if (week < firstWeek_ || week >= firstWeek_ + kWeeksPerRecord || team < 1 || team > kMaxTeams) {
    throw std::out_of_range("schedule week " + std::to_string(week) + " team " +
                            std::to_string(team));
  }
  return {kWeekLength * (week - firstWeek_) + kEntryLength * (team - 1), kEntryLength};
}

std::string ScheduleRecord::Entry(int week, int team) const { return Get(EntryField(week, team)); }

void ScheduleRecord::SetEntry(int week, int team, std::string_view entry) const {
  Set(EntryField(week, team), entry);
}

int ScheduleRecord::Opponent(int week, int team) const {
  const TextField entry = EntryField(week, team);
  return static_cast<int>(Get(NumberField{entry.offset, 2}));
}

bool ScheduleRecord::IsBye(int week, int team) const {
  return Entry(week, team).substr(0, 2) == " B";
}

bool ScheduleRecord::OpponentIsHome(int week, int team) const {
  return Entry(week, team)[2] == '*';
}

void ScheduleRecord::SetGame(int week, int team, int opponent, bool opponentIsHome) const {
  const TextField entry = EntryField(week, team);
  Set(NumberField{entry.offset, 2}, opponent);
  Set(CharField{entry.offset + 2}, opponentIsHome ? '*' : ' ');
}

void ScheduleRecord::ClearEntry(int week, int team) const { SetEntry(week, team, "   "); }

bool ScheduleRecord::WeekIsUnscheduled(int week) const {
  for (int team = 1; team <= kMaxTeams; ++team) {
    if (!IsBlank(TextField{EntryField(week, team).offset, 2})) return false;
  }
  return true;
}

int OptionsRecord::LineupCount(char position) const {
  struct Count {
    char position;
    CharField field;
  };
  static constexpr Count kCounts[] = {{'D', kLineupDefenses},     {'C', kLineupCoaches},
                                      {'Q', kLineupQuarterbacks}, {'W', kLineupReceivers},
                                      {'R', kLineupRunningBacks}, {'T', kLineupTightEnds},
                                      {'K', kLineupKickers}};
  for (const Count& count : kCounts) {
    if (count.position == position)
      return static_cast<int>(Get(NumberField{count.field.offset, 1}));
  }
  return 0;
}

OwnerRecord::OwnerRecord(MutableBytes bytes, int recordNumber)
    : FieldView(bytes), firstOwner_(1 + kOwnersPerRecord * (recordNumber - kFirstOwnerRecord)) {
  if (recordNumber < kFirstOwnerRecord || recordNumber >= kFirstOwnerRecord + 4) {
    throw std::invalid_argument("owner view of record " + std::to_string(recordNumber));
  }
}

OwnerBlock OwnerRecord::Owner(int n) const {
  if (n < firstOwner_ || n >= firstOwner_ + kOwnersPerRecord) {
    throw std::out_of_range("owner " + std::to_string(n));
  }
  return OwnerBlock(Block(OwnerBlock::kLength * (n - firstOwner_), OwnerBlock::kLength));
}

TeamFile OpenTeamFile(std::string_view name) {
  ErrorLabelScope label(kOpenLabel);
  TeamFile file;
  file.file = RecordFile::Open(name, kTeamRecordLength);
  return file;
}

void ReadTeamRecord(TeamFile& file, int n) {
  ErrorLabelScope label(kRecordLabel);
  file.file.Read(n, file.image);
  file.record = n;
}

void WriteTeamRecord(TeamFile& file, int n) {
  ErrorLabelScope label(kRecordLabel);
  file.file.Write(n, file.image);
  file.record = n;
}

std::vector<NflTeam> LoadNflTable(TeamFile& file) {
  std::vector<NflTeam> teams;
  auto readRecord = [&](int record, int limit) {
    ReadTeamRecord(file, record);
    const NflTableRecord table = file.NflTable();
    for (int i = 1; i <= limit; ++i) {
      if (table.IsBlank(NflTableRecord::Code(i))) return;
      teams.push_back({table.Get(NflTableRecord::Code(i)), table.Get(NflTableRecord::Name(i))});
    }
  };
  readRecord(kFirstNflTableRecord, NflTableRecord::kEntriesPerRecord);
  if (teams.size() == NflTableRecord::kEntriesPerRecord) {
    readRecord(kFirstNflTableRecord + 1,
               NflTableRecord::kMaxEntries - NflTableRecord::kEntriesPerRecord);
  }
  return teams;
}

void SaveNflTable(TeamFile& file, const std::vector<NflTeam>& teams) {
  const std::size_t count = std::min<std::size_t>(teams.size(), NflTableRecord::kMaxEntries);
  for (int record = 0; record < 2; ++record) {
    Blank(file.image);
    const NflTableRecord table = file.NflTable();
    for (int i = 1; i <= NflTableRecord::kEntriesPerRecord; ++i) {
      const std::size_t index = static_cast<std::size_t>(record * 32 + i - 1);
      if (index >= count) break;
      table.Set(NflTableRecord::Code(i), teams[index].code);
      table.Set(NflTableRecord::Name(i), teams[index].name);
    }
    WriteTeamRecord(file, kFirstNflTableRecord + record);
  }
}

}  // namespace qrv
