#include "data/teamfile.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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

// Member i of the totals, in the order of kTotalsFields (const or not).
template <class Totals>
auto* TotalsMember(Totals& totals, int i) {
  decltype(&totals.wins) members[] = {
      &totals.divisionWins, &totals.divisionLosses, &totals.wins,
      &totals.losses,       &totals.ties,           &totals.highPoints,
      &totals.pointsFor,    &totals.pointsAgainst,  &totals.divisionTies};
  return members[i];
}
}  // namespace

template <RecordBytes Bytes>
TeamTotals BasicTeamRecord<Bytes>::totals() const {
  TeamTotals totals;
  for (int i = 0; i < 9; ++i) *TotalsMember(totals, i) = this->Get(kTotalsFields[i]);
  return totals;
}

template <RecordBytes Bytes>
void BasicTeamRecord<Bytes>::SetTotals(const TeamTotals& totals) const requires
    WritableBytes<Bytes> {
  for (int i = 0; i < 9; ++i) this->Set(kTotalsFields[i], *TotalsMember(totals, i));
}

template <RecordBytes Bytes>
BasicPlayerSlot<Bytes> BasicTeamRecord<Bytes>::Slot(int k) const {
  if (k < 1 || k > kSlotCount) throw std::out_of_range("player slot " + std::to_string(k));
  using SlotView = BasicPlayerSlot<Bytes>;
  return SlotView(this->Block(kHeaderLength + SlotView::kLength * (k - 1), SlotView::kLength));
}

template <RecordBytes Bytes>
int BasicTeamRecord<Bytes>::RosterSize() const {
  int k = 0;
  while (k < kSlotCount && !Slot(k + 1).empty()) ++k;
  return k;
}

template <RecordBytes Bytes>
BasicScheduleRecord<Bytes>::BasicScheduleRecord(Bytes bytes, int recordNumber)
    : BasicFieldView<Bytes>(bytes),
      firstWeek_(1 + kWeeksPerRecord * (recordNumber - kFirstScheduleRecord)) {
  if (recordNumber != kFirstScheduleRecord && recordNumber != kFirstScheduleRecord + 1) {
    throw std::invalid_argument("schedule view of record " + std::to_string(recordNumber));
  }
}

template <RecordBytes Bytes>
TextField BasicScheduleRecord<Bytes>::EntryField(int week, int team) const {
  if (week < firstWeek_ || week >= firstWeek_ + kWeeksPerRecord || team < 1 || team > kMaxTeams) {
    throw std::out_of_range("schedule week " + std::to_string(week) + " team " +
                            std::to_string(team));
  }
  return {kWeekLength * (week - firstWeek_) + kEntryLength * (team - 1), kEntryLength};
}

template <RecordBytes Bytes>
std::string BasicScheduleRecord<Bytes>::Entry(int week, int team) const {
  return this->Get(EntryField(week, team));
}

template <RecordBytes Bytes>
void BasicScheduleRecord<Bytes>::SetEntry(int week, int team, std::string_view entry) const requires
    WritableBytes<Bytes> {
  this->Set(EntryField(week, team), entry);
}

template <RecordBytes Bytes>
int BasicScheduleRecord<Bytes>::Opponent(int week, int team) const {
  const TextField entry = EntryField(week, team);
  return static_cast<int>(this->Get(NumberField{entry.offset, 2}));
}

template <RecordBytes Bytes>
bool BasicScheduleRecord<Bytes>::IsBye(int week, int team) const {
  return Entry(week, team).substr(0, 2) == " B";
}

template <RecordBytes Bytes>
bool BasicScheduleRecord<Bytes>::OpponentIsHome(int week, int team) const {
  return Entry(week, team)[2] == '*';
}

template <RecordBytes Bytes>
void BasicScheduleRecord<Bytes>::SetGame(int week, int team, int opponent,
                                         bool opponentIsHome) const requires WritableBytes<Bytes> {
  const TextField entry = EntryField(week, team);
  this->Set(NumberField{entry.offset, 2}, opponent);
  this->Set(CharField{entry.offset + 2}, opponentIsHome ? '*' : ' ');
}

template <RecordBytes Bytes>
void BasicScheduleRecord<Bytes>::ClearEntry(int week,
                                            int team) const requires WritableBytes<Bytes> {
  SetEntry(week, team, "   ");
}

template <RecordBytes Bytes>
bool BasicScheduleRecord<Bytes>::WeekIsUnscheduled(int week) const {
  for (int team = 1; team <= kMaxTeams; ++team) {
    if (!this->IsBlank(TextField{EntryField(week, team).offset, 2})) return false;
  }
  return true;
}

template <RecordBytes Bytes>
int BasicOptionsRecord<Bytes>::LineupCount(char position) const {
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
      return static_cast<int>(this->Get(NumberField{count.field.offset, 1}));
  }
  return 0;
}

template <RecordBytes Bytes>
BasicOwnerRecord<Bytes>::BasicOwnerRecord(Bytes bytes, int recordNumber)
    : BasicFieldView<Bytes>(bytes),
      firstOwner_(1 + kOwnersPerRecord * (recordNumber - kFirstOwnerRecord)) {
  if (recordNumber < kFirstOwnerRecord || recordNumber >= kFirstOwnerRecord + 4) {
    throw std::invalid_argument("owner view of record " + std::to_string(recordNumber));
  }
}

template <RecordBytes Bytes>
BasicOwnerBlock<Bytes> BasicOwnerRecord<Bytes>::Owner(int n) const {
  if (n < firstOwner_ || n >= firstOwner_ + kOwnersPerRecord) {
    throw std::out_of_range("owner " + std::to_string(n));
  }
  using BlockView = BasicOwnerBlock<Bytes>;
  return BlockView(this->Block(BlockView::kLength * (n - firstOwner_), BlockView::kLength));
}

// Both kinds of every view with members defined here.
template class BasicTeamRecord<MutableBytes>;
template class BasicTeamRecord<ConstBytes>;
template class BasicScheduleRecord<MutableBytes>;
template class BasicScheduleRecord<ConstBytes>;
template class BasicOptionsRecord<MutableBytes>;
template class BasicOptionsRecord<ConstBytes>;
template class BasicOwnerRecord<MutableBytes>;
template class BasicOwnerRecord<ConstBytes>;

TeamFile OpenTeamFile(std::string_view name) {
  ErrorLabelScope label(kOpenLabel);
  TeamFile file;
  file.file = RecordFile::Open(name, kTeamRecordLength);
  return file;
}

TeamImage EmptyTeamImage(int n) {
  static const std::array<TeamImage, 3> kImages = [] {
    std::array<TeamImage, 3> images;
    for (TeamImage& image : images) Blank(image);
    const TeamRecord team(images[0]);
    team.SetTotals({});
    for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
      team.Slot(k).Set(PlayerSlot::kMainSlotValue, 0);
      team.Slot(k).Set(PlayerSlot::kYtdPoints, 0);
    }
    OptionsRecord(images[1]).Set(OptionsRecord::kCurrentWeek, 0);
    return images;
  }();
  if (n >= 1 && n <= kMaxTeams) return kImages[0];
  if (n == kOptionsRecord) return kImages[1];
  return kImages[2];
}

namespace {

// How many bytes of record n the file holds (0 to the record length).
std::size_t BytesInFile(const RecordFile& records, int n) {
  const std::int64_t count = records.RecordCount();
  if (n > count) return 0;
  if (n < count) return kTeamRecordLength;
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(records.name(), failed);
  // Unable to tell, the record is taken as read: nothing is made up.
  if (failed) return kTeamRecordLength;
  const auto start = static_cast<std::uintmax_t>(n - 1) * kTeamRecordLength;
  return static_cast<std::size_t>(
      std::min<std::uintmax_t>(size > start ? size - start : 0, kTeamRecordLength));
}

// Reads record n into `image`, its part past the end of the file from its
// empty image: the reader gives NUL bytes there, which the layouts do not
// know as blanks and which a write would otherwise store.
void ReadWithEmptyTail(const RecordFile& records, int n, TeamImage& image) {
  if (records.Read(n, image)) return;
  const std::size_t present = BytesInFile(records, n);
  const TeamImage empty = EmptyTeamImage(n);
  std::copy(empty.begin() + static_cast<std::ptrdiff_t>(present), empty.end(),
            image.begin() + static_cast<std::ptrdiff_t>(present));
}

// Writing past the end would leave the records in between as NUL bytes.
void CreateRecordsBefore(RecordFile& records, int n) {
  const std::int64_t count = records.RecordCount();
  if (count >= n) return;
  if (count >= 1 && BytesInFile(records, static_cast<int>(count)) < kTeamRecordLength) {
    TeamImage last;
    ReadWithEmptyTail(records, static_cast<int>(count), last);
    records.Write(count, last);
  }
  for (std::int64_t r = count + 1; r < n; ++r) {
    records.Write(r, EmptyTeamImage(static_cast<int>(r)));
  }
}

}  // namespace

void ReadTeamRecord(TeamFile& file, int n) {
  ErrorLabelScope label(kRecordLabel);
  ReadWithEmptyTail(file.file, n, file.image);
  file.record = n;
}

void WriteTeamRecord(TeamFile& file, int n) {
  ErrorLabelScope label(kRecordLabel);
  CreateRecordsBefore(file.file, n);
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
