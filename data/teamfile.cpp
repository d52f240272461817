/*
 * Gives typed access to the records of the team file and moves those records between the file and
 * memory. A record is read into the file's single image, changed there through a view and written
 * from it, so reading another record first discards the change. WriteTeamRecord keeps a copy in
 * unsaved; the copies reach the disk together, as a replacement of the whole file, once no
 * TeamFileSave is open. Reads look in unsaved first and so see what an open save has written.
 */
#include "data/teamfile.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/error_label.h"
#include "platform/file_step.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv {

namespace {
constexpr char kOpenLabel[] = "QRVTEAM";
constexpr char kRecordLabel[] = "VORTANE";

// Header and slots must fill the record exactly. These checks stop the build when a field is moved
// or resized so that a layout no longer ends where it should.
static_assert(TeamRecord::kHeaderLength + TeamRecord::kSlotCount * PlayerSlot::kLength ==
              kTeamRecordLength);
static_assert(OptionsRecord::kReserved725.end() == kTeamRecordLength);
static_assert(OptionsRecord::DistancePoints(ScoringKind::Kicking, 10).end() ==
              OptionsRecord::kTouchdownPointsOffset);
static_assert(OptionsRecord::PerformanceYards(ScoringKind::Rushing, 4).end() == 264);
static_assert(NflTableRecord::Name(NflTableRecord::kEntriesPerRecord).end() == 768);
static_assert(OwnerBlock::kComment.end() == OwnerBlock::kLength);

// The order must match the member list in TotalsMember, because totals() and SetTotals pair the
// two by index. Swapping entries in one list alone would still compile and would store, say, wins
// as losses.
constexpr Int16Field kTotalsFields[] = {
    TeamRecord::kDivisionWins, TeamRecord::kDivisionLosses, TeamRecord::kWins,
    TeamRecord::kLosses,       TeamRecord::kTies,           TeamRecord::kHighPoints,
    TeamRecord::kPointsFor,    TeamRecord::kPointsAgainst,  TeamRecord::kDivisionTies};

// Member i of the totals, in the order of kTotalsFields (const or not).
template <class Totals>
auto* TotalsMember(Totals& totals, int i) {
  // The type of the address follows the constness of totals, so the same list serves for filling a
  // TeamTotals and for reading a const one.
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
  // Slots count from 1: slot 1 begins right behind the header, at kHeaderLength.
  if (k < 1 || k > kSlotCount) throw std::out_of_range("player slot " + std::to_string(k));
  using SlotView = BasicPlayerSlot<Bytes>;
  return SlotView(this->Block(kHeaderLength + SlotView::kLength * (k - 1), SlotView::kLength));
}

template <RecordBytes Bytes>
int BasicTeamRecord<Bytes>::RosterSize() const {
  // Counts up to the first empty slot. A player behind a gap is not counted, so the roster has to
  // be kept without gaps.
  int k = 0;
  while (k < kSlotCount && !Slot(k + 1).empty()) ++k;
  return k;
}

template <RecordBytes Bytes>
BasicScheduleRecord<Bytes>::BasicScheduleRecord(Bytes bytes, int recordNumber)
    : BasicFieldView<Bytes>(bytes),
      firstWeek_(1 + kWeeksPerRecord * (recordNumber - kFirstScheduleRecord)) {
  // The first schedule record begins with week 1, the second with week 1 + kWeeksPerRecord;
  // another record number has no weeks and is refused.
  if (recordNumber != kFirstScheduleRecord && recordNumber != kFirstScheduleRecord + 1) {
    throw std::invalid_argument("schedule view of record " + std::to_string(recordNumber));
  }
}

template <RecordBytes Bytes>
TextField BasicScheduleRecord<Bytes>::EntryField(int week, int team) const {
  // The week is the season's week number and must belong to this record: a valid week of the other
  // schedule record throws too.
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
  // Only the first two characters are the number; the third is the home mark. A blank entry gives
  // 0.
  return static_cast<int>(this->Get(NumberField{entry.offset, 2}));
}

template <RecordBytes Bytes>
bool BasicScheduleRecord<Bytes>::IsBye(int week, int team) const {
  // A bye is a blank and "B" in the two characters that otherwise hold the opponent's number.
  return Entry(week, team).substr(0, 2) == " B";
}

template <RecordBytes Bytes>
bool BasicScheduleRecord<Bytes>::OpponentIsHome(int week, int team) const {
  return Entry(week, team)[2] == '*';
}

// Opponent 12 at home gives "12*", and opponent 6 away gives " 6 ". Only this team's side of the
// game is written; the opponent's entry needs its own call, with the home flag reversed.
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
    // The third character is not looked at, so a home mark alone does not make a week scheduled,
    // but a bye does.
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
  // The count is stored as one digit character and read as a number one character wide, so '2'
  // gives 2 and a blank gives 0. A position letter outside the list also gives 0.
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
  // Owner numbers run on through the four owner records: the second one begins with owner 1 +
  // kOwnersPerRecord.
  if (recordNumber < kFirstOwnerRecord || recordNumber >= kFirstOwnerRecord + 4) {
    throw std::invalid_argument("owner view of record " + std::to_string(recordNumber));
  }
}

template <RecordBytes Bytes>
BasicOwnerBlock<Bytes> BasicOwnerRecord<Bytes>::Owner(int n) const {
  // n is the owner's number in the league, not its place in this record, so an owner held by
  // another record throws.
  if (n < firstOwner_ || n >= firstOwner_ + kOwnersPerRecord) {
    throw std::out_of_range("owner " + std::to_string(n));
  }
  using BlockView = BasicOwnerBlock<Bytes>;
  return BlockView(this->Block(BlockView::kLength * (n - firstOwner_), BlockView::kLength));
}

// Both kinds of every view with members defined here.
template class BasicTeamRecord<MutableBytes>;
// The member templates are defined in this source file, so a use elsewhere links only against the
// kinds instantiated here. For const bytes the setters are left out, as their constraint is not
// met.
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
  // Built once, at the first call: index 0 is an empty team record, 1 the empty options record, 2
  // plain blanks for the other records.
  static const std::array<TeamImage, 3> kImages = [] {
    std::array<TeamImage, 3> images;
    for (TeamImage& image : images) Blank(image);
    const TeamRecord team(images[0]);
    // The totals are 2-byte integers, in which two blanks (0x20 0x20) would read as 8224, so
    // blanking alone does not make them empty.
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
  // Only the last record can be partly there. With records of 834 bytes, record 3 starts at 1668,
  // so a file of 2000 bytes holds 332 bytes of it.
  const std::int64_t start = static_cast<std::int64_t>(n - 1) * kTeamRecordLength;
  return static_cast<std::size_t>(
      std::clamp<std::int64_t>(records.Size() - start, 0, kTeamRecordLength));
}

// Reads record n into `image`, its part past the end of the file from its
// empty image: the reader gives NUL bytes there, which the layouts do not
// know as blanks and which a write would otherwise store.
void ReadWithEmptyTail(const RecordFile& records, int n, TeamImage& image) {
  if (records.Read(n, image)) return;
  const std::size_t present = BytesInFile(records, n);
  const TeamImage empty = EmptyTeamImage(n);
  // The bytes that came from the file stay; the empty image fills in from the same position
  // onwards, so each field keeps its place.
  std::copy(empty.begin() + static_cast<std::ptrdiff_t>(present), empty.end(),
            image.begin() + static_cast<std::ptrdiff_t>(present));
}

// Puts record n into the file's bytes. Writing past the end would leave
// the records in between as NUL bytes: they are created as their empty
// images, a short last record completed from its own.
void PlaceRecord(std::string& bytes, int n, const TeamImage& image) {
  const auto start = static_cast<std::size_t>(n - 1) * kTeamRecordLength;
  // Placing record 4 in 1000 bytes: record 2 has 166 bytes and gets the last 668 of its empty
  // image, which makes 1668; an empty record 3 then brings the size to 2502, where record 4
  // starts.
  if (bytes.size() < start) {
    const std::size_t whole = bytes.size() / kTeamRecordLength;
    if (const std::size_t present = bytes.size() % kTeamRecordLength; present != 0) {
      const TeamImage empty = EmptyTeamImage(static_cast<int>(whole + 1));
      bytes.append(empty.begin() + static_cast<std::ptrdiff_t>(present), empty.end());
    }
    for (std::size_t r = bytes.size() / kTeamRecordLength + 1; r < static_cast<std::size_t>(n);
         ++r) {
      const TeamImage empty = EmptyTeamImage(static_cast<int>(r));
      bytes.append(empty.begin(), empty.end());
    }
  }
  // The NUL bytes that resize adds do not last, since the copy below covers the whole record.
  if (bytes.size() < start + kTeamRecordLength) bytes.resize(start + kTeamRecordLength);
  std::copy(image.begin(), image.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
}

// The records kept for the file go in together: the file is copied with
// them beside the old one and swapped in, so no failure can leave a record
// torn or a set of records half written. QRVTEAM.DAT is 25 records of 834
// bytes; copying it whole costs far less than the fsync that any safe
// write needs anyway.
std::optional<FileReplacement> KeptRecordsFile(TeamFile& file) {
  std::map<int, TeamImage> records;
  records.swap(file.unsaved);  // saved now or not at all, never later
  if (records.empty()) return std::nullopt;
  return PrepareTeamRecords(file, records);
}

void SaveKeptRecords(TeamFile& file) {
  std::optional<FileReplacement> replacement = KeptRecordsFile(file);
  if (!replacement) return;
  ErrorLabelScope label(kRecordLabel);
  replacement->CommitOver(*file.file.handle());
}

}  // namespace

// Puts the records into a copy of the file's present bytes and writes that to the replacement; the
// team file itself stays as it is until the caller commits. Records waiting in file.unsaved are
// neither included nor cleared.
FileReplacement PrepareTeamRecords(TeamFile& file, const std::map<int, TeamImage>& records) {
  ErrorLabelScope label(kRecordLabel);
  std::string bytes = file.file.ReadAll();
  for (const auto& [n, image] : records) PlaceRecord(bytes, n, image);
  FileReplacement replacement(file.file.name());
  replacement.Write(bytes);
  return replacement;
}

void ReadTeamRecord(TeamFile& file, int n) {
  ErrorLabelScope label(kRecordLabel);
  // A kept record is newer than the one on disk. Reading past it would let a second change within
  // one save undo the first.
  if (const auto kept = file.unsaved.find(n); kept != file.unsaved.end()) {
    file.image = kept->second;
  } else {
    ReadWithEmptyTail(file.file, n, file.image);
  }
  file.record = n;
}

void WriteTeamRecord(TeamFile& file, int n) {
  // Refused at once, as a write in place would be, even inside a save.
  const auto refuse = [&file](int number, const std::string& why) {
    ErrorLabelScope label(kRecordLabel);
    throw RunError(number, file.file.name() + ": " + why);
  };
  if (!file.file.IsOpen()) refuse(error::kBadFileMode, "file not open");
  if (n < 1) refuse(error::kBadRecordNumber, "record " + std::to_string(n));
  // The number given decides where the image goes, even if it was read from another record. A
  // second write of the same record within a save replaces the first.
  file.unsaved[n] = file.image;
  file.record = n;
  if (file.openSaves == 0) SaveKeptRecords(file);
}

// Saves may nest: each one raises the count, and records go to disk only when the outermost
// commits.
TeamFileSave::TeamFileSave(TeamFile& file) : file_(file) { ++file_.openSaves; }

// A save left without a commit, as by an exception, drops the kept records if it is the outermost.
// An inner one leaves its records in unsaved, where they go with the outer save's commit.
// file.image is not put back in either case.
TeamFileSave::~TeamFileSave() {
  if (closed_) return;
  Close();
  if (file_.openSaves == 0) file_.unsaved.clear();
}

void TeamFileSave::Close() {
  closed_ = true;
  --file_.openSaves;
}

void TeamFileSave::Commit() {
  if (closed_) return;
  // Closing comes before the write: if the write throws, the destructor finds closed_ set and does
  // not lower the count a second time.
  Close();
  if (file_.openSaves == 0) SaveKeptRecords(file_);
}

// Ends the save like Commit, but hands the prepared replacement to step instead of committing it
// here. Step receives nothing when no record was kept or when an outer save is still open.
void TeamFileSave::CommitWith(FileStep& step) {
  if (closed_) return;
  Close();
  if (file_.openSaves != 0) return;
  if (std::optional<FileReplacement> replacement = KeptRecordsFile(file_)) {
    step.Replace(std::move(*replacement), file_.file.handle().get(), kRecordLabel);
  }
}

// The table ends at the first blank code, and the second record is read only when the first is
// full. The reads go through file.image, so a caller's unwritten changes there are lost.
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

// Both records are written even for a short table, so entries of a longer earlier one disappear.
// Teams beyond kMaxEntries are dropped.
void SaveNflTable(TeamFile& file, const std::vector<NflTeam>& teams) {
  // Holds both writes back until Commit, so the file cannot end up with one new half of the table
  // and one old.
  TeamFileSave save(file);
  const std::size_t count = std::min<std::size_t>(teams.size(), NflTableRecord::kMaxEntries);
  for (int record = 0; record < 2; ++record) {
    Blank(file.image);
    const NflTableRecord table = file.NflTable();
    for (int i = 1; i <= NflTableRecord::kEntriesPerRecord; ++i) {
      // The second record continues the list: record 1 with i 1 gives index 32, the 33rd team.
      const std::size_t index = static_cast<std::size_t>(record * 32 + i - 1);
      if (index >= count) break;
      table.Set(NflTableRecord::Code(i), teams[index].code);
      table.Set(NflTableRecord::Name(i), teams[index].name);
    }
    WriteTeamRecord(file, kFirstNflTableRecord + record);
  }
  save.Commit();
}

}  // namespace qrv
