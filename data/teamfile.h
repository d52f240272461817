#pragma once
// QRVTEAM.DAT, the league's master file: 834-byte records numbered from 1.
//
//   records  1-16  fantasy teams with their rosters   TeamRecord
//   records 17-18  schedule, weeks 1-10 and 11-20     ScheduleRecord
//   record  19     league options and scoring rules   OptionsRecord
//   records 20-21  NFL team table, entries 1-32/33-40 NflTableRecord
//   records 22-25  owners, four per record            OwnerRecord
//
// A program keeps the file open with one record image; it reads a record
// into the image, changes fields through one of the views below and writes
// the image back whole, so bytes it does not own survive unchanged. Each
// view comes in two kinds: over the writable image (TeamRecord, ...) and,
// for a reader holding a const image, read-only (ConstTeamRecord, ...); a
// writable view converts to its read-only kind.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_fields.h"
#include "platform/record_file.h"
#include "platform/replace_file.h"

namespace qrv {

class FileStep;  // platform/file_step.h

inline constexpr int kTeamRecordLength = 834;
using TeamImage = std::array<char, kTeamRecordLength>;

inline constexpr char kTeamFileName[] = "QRVTEAM.DAT";
inline constexpr char kTeamBackupName[] = "QRVTEAM.BKP";

inline constexpr int kMaxTeams = 16;
inline constexpr int kFirstScheduleRecord = 17;
inline constexpr int kOptionsRecord = 19;
inline constexpr int kFirstNflTableRecord = 20;
inline constexpr int kFirstOwnerRecord = 22;
inline constexpr int kTeamFileRecords = 25;

// The current week is stored as the week number plus this offset, in every
// program that reads or writes the field.
inline constexpr int kCurrentWeekOffset = 100;

// The nine int16 fields of a team header as the program holds them.
struct TeamTotals {
  int divisionWins = 0;
  int divisionLosses = 0;
  int wins = 0;
  int losses = 0;
  int ties = 0;
  int highPoints = 0;  // weeks with the league's highest score
  int pointsFor = 0;
  int pointsAgainst = 0;
  int divisionTies = 0;
  friend bool operator==(const TeamTotals&, const TeamTotals&) = default;
};

// One roster place: 36 bytes at 42 + 36 x (k - 1) of a team record.
template <RecordBytes Bytes>
class BasicPlayerSlot : public BasicFieldView<Bytes> {
 public:
  static constexpr int kLength = 36;
  static constexpr TextField kSlotName{0, 20};  // all blanks: empty slot
  static constexpr TextField kSlotNflTeam{20, 4};
  static constexpr CharField kSlotPosition{24};    // Q R W T K D C
  static constexpr CharField kSlotStatus{25};      // S starter, blank, 1-9 reserve
  static constexpr Int16Field kMainSlotValue{26};  // QRV's; zeroed by Clear File
  static constexpr Int16Field kYtdPoints{28};
  static constexpr TextField kPlayerCode{30, 4};  // USA Today player code
  static constexpr BytesField kUnused{34, 2};

  using BasicFieldView<Bytes>::BasicFieldView;
  template <ReadsAs<Bytes> From>
  BasicPlayerSlot(const BasicPlayerSlot<From>& view) : BasicFieldView<Bytes>(view.bytes()) {}

  std::string slotName() const { return this->Get(kSlotName); }
  std::string slotNflTeam() const { return this->Get(kSlotNflTeam); }
  char slotPosition() const { return this->Get(kSlotPosition); }
  char slotStatus() const { return this->Get(kSlotStatus); }
  int ytdPoints() const { return this->Get(kYtdPoints); }
  std::string playerCode() const { return this->Get(kPlayerCode); }
  bool empty() const { return this->IsBlank(kSlotName); }
};
using PlayerSlot = BasicPlayerSlot<MutableBytes>;
using ConstPlayerSlot = BasicPlayerSlot<ConstBytes>;

// Records 1 to 16: a 42-byte header and 22 player slots.
template <RecordBytes Bytes>
class BasicTeamRecord : public BasicFieldView<Bytes> {
 public:
  static constexpr int kHeaderLength = 42;
  static constexpr int kSlotCount = 22;
  static constexpr TextField kTeamName{0, 20};
  static constexpr CharField kDivision{20};  // "1"-"4"; "0" under 8 teams
  static constexpr Int16Field kDivisionWins{21};
  static constexpr Int16Field kDivisionLosses{23};
  static constexpr Int16Field kWins{25};
  static constexpr Int16Field kLosses{27};
  static constexpr Int16Field kTies{29};
  static constexpr Int16Field kHighPoints{31};
  static constexpr Int16Field kPointsFor{33};
  static constexpr Int16Field kPointsAgainst{35};
  static constexpr Int16Field kDivisionTies{37};
  static constexpr BytesField kReserved{39, 3};  // QRV's

  using BasicFieldView<Bytes>::BasicFieldView;
  template <ReadsAs<Bytes> From>
  BasicTeamRecord(const BasicTeamRecord<From>& view) : BasicFieldView<Bytes>(view.bytes()) {}

  std::string teamName() const { return this->Get(kTeamName); }
  char division() const { return this->Get(kDivision); }
  TeamTotals totals() const;
  void SetTotals(const TeamTotals& totals) const requires WritableBytes<Bytes>;

  // Slot k, 1 to 22.
  BasicPlayerSlot<Bytes> Slot(int k) const;
  // The slots from 1 up to the first empty one.
  int RosterSize() const;
};
using TeamRecord = BasicTeamRecord<MutableBytes>;
using ConstTeamRecord = BasicTeamRecord<ConstBytes>;

// Records 17 and 18: ten week blocks of 48 bytes, 3 bytes per team:
//   0  2  opponent, right-aligned; "  " none; " B" bye
//   2  1  "*" when the opponent is the home team (this team plays away)
template <RecordBytes Bytes>
class BasicScheduleRecord : public BasicFieldView<Bytes> {
 public:
  static constexpr int kWeekLength = 48;
  static constexpr int kEntryLength = 3;
  static constexpr int kWeeksPerRecord = 10;
  static constexpr int kMaxWeeks = 20;

  // The schedule record that holds week w (17 for 1-10, 18 for 11-20).
  static constexpr int RecordFor(int week) {
    return kFirstScheduleRecord + (week - 1) / kWeeksPerRecord;
  }
  // A view of record 17 or 18, addressed by the season's week numbers.
  BasicScheduleRecord(Bytes bytes, int recordNumber);
  template <ReadsAs<Bytes> From>
  BasicScheduleRecord(const BasicScheduleRecord<From>& view)
      : BasicFieldView<Bytes>(view.bytes()), firstWeek_(view.firstWeek_) {}

  // The 3 characters of team t (1-16) in week w; w must lie in this record.
  std::string Entry(int week, int team) const;
  void SetEntry(int week, int team, std::string_view entry) const requires WritableBytes<Bytes>;
  // The opponent's team number; 0 for none or a bye.
  int Opponent(int week, int team) const;
  bool IsBye(int week, int team) const;
  bool OpponentIsHome(int week, int team) const;
  void SetGame(int week, int team, int opponent,
               bool opponentIsHome) const requires WritableBytes<Bytes>;
  void ClearEntry(int week, int team) const requires WritableBytes<Bytes>;
  // All opponent fields of the week blank: not scheduled.
  bool WeekIsUnscheduled(int week) const;

 private:
  template <RecordBytes>
  friend class BasicScheduleRecord;
  TextField EntryField(int week, int team) const;
  int firstWeek_;
};
using ScheduleRecord = BasicScheduleRecord<MutableBytes>;
using ConstScheduleRecord = BasicScheduleRecord<ConstBytes>;

// The kinds of the Performance table (passing, receiving, rushing) and of
// the Distance table (the same and kicking), in table order.
enum class ScoringKind { Passing = 1, Receiving = 2, Rushing = 3, Kicking = 4 };

// Record 19. The comments give the 1-based byte places other screens quote.
template <RecordBytes Bytes>
class BasicOptionsRecord : public BasicFieldView<Bytes> {
 public:
  static constexpr NumberField kNumberOfTeams{0, 2};    // 1-2; 0: not set up
  static constexpr CharField kDivisionsUsed{2};         // 3
  static constexpr int kDivisionNameWidth = 15;         // 4-63, four names
  static constexpr CharField kScoringMethod{63};        // 64: 1 Basic 2 Perf 3 Dist
  static constexpr CharField kTieBreaker{64};           // 65
  static constexpr NumberField kRegularWeeks{65, 2};    // 66-67
  static constexpr CharField kLineupDefenses{67};       // 68
  static constexpr CharField kLineupCoaches{68};        // 69
  static constexpr CharField kLineupQuarterbacks{69};   // 70
  static constexpr CharField kLineupReceivers{70};      // 71
  static constexpr CharField kLineupRunningBacks{71};   // 72
  static constexpr CharField kLineupTightEnds{72};      // 73
  static constexpr CharField kLineupKickers{73};        // 74
  static constexpr CharField kLineupReserves{74};       // 75
  static constexpr Int16Field kCurrentWeek{75};         // 76-77, week + offset
  static constexpr TextField kLeagueName{77, 40};       // 78-117
  static constexpr CharField kPrintReserveDetail{117};  // 118
  static constexpr BytesField kReserved119{118, 2};     // 119-120
  static constexpr CharField kScoreEntry{120};          // 121
  static constexpr CharField kFlexOption{121};          // 122
  static constexpr CharField kSortRoster{122};          // 123
  static constexpr TextField kDefaultAmount{123, 5};    // 124-128, "10.00"
  static constexpr TextField kPrinterDevice{128, 4};    // 129-132
  static constexpr int kPrinterCodeGroups = 10;         // 133-162, 163-192
  // 193-264 Performance table, 265-636 Distance table: see LevelTable.
  static constexpr int kTouchdownPointsOffset = 636;    // 637-645
  static constexpr int kBasicPointsOffset = 645;        // 646-660
  static constexpr CharField kLineupPotpourri{660};     // 661
  static constexpr CharField kTeamQuarterback{661};     // 662
  static constexpr CharField kTeamKicker{662};          // 663
  static constexpr BytesField kReserved664{663, 10};    // 664-673
  static constexpr TextField kSetupStamp{673, 4};       // 674-677
  static constexpr CharField kNumberOfDivisions{677};   // 678
  static constexpr CharField kStandingsSort{678};       // 679
  static constexpr CharField kReservePoints{679};       // 680
  static constexpr CharField kSuppressDuplicates{680};  // 681
  static constexpr CharField kCombineYards{681};        // 682
  static constexpr CharField kKickerScoring{682};       // 683: 1 Basic, 3 Distance
  static constexpr CharField kImportOption{683};        // 684: N, B Tarvel, U USA Today
  static constexpr CharField kReturnsAsDefense{684};    // 685
  static constexpr BytesField kReserved686{685, 15};    // 686-700
  static constexpr int kDefensePointsOffset = 700;      // 701-715
  static constexpr int kTwoPointOffset = 715;           // 716-724
  static constexpr BytesField kReserved725{724, 110};   // 725-834

  // Division name d (1-4).
  static constexpr TextField DivisionName(int d) { return {3 + 15 * (d - 1), 15}; }
  // Printer code group g (1-10): a number 0-255 right-aligned in three
  // characters, three blanks for none. Kept as text: blank is not 0.
  static constexpr TextField PrinterInitCode(int g) { return {132 + 3 * (g - 1), 3}; }
  static constexpr TextField PrinterEightLpiCode(int g) { return {162 + 3 * (g - 1), 3}; }
  // The two level tables: per kind a block of kindWidth bytes, its levels
  // after a head of headWidth, each level a run of 3-character numbers.
  struct LevelTable {
    int offset;
    int kindWidth;
    int headWidth;
    int levelWidth;
  };
  static constexpr LevelTable kPerformanceTable{192, 24, 0, 6};  // 193-264
  static constexpr LevelTable kDistanceTable{264, 93, 3, 9};     // 265-636
  static constexpr NumberField LevelNumber(LevelTable t, ScoringKind kind, int level, int n) {
    return {t.offset + t.kindWidth * (static_cast<int>(kind) - 1) + t.headWidth +
                t.levelWidth * (level - 1) + 3 * n,
            3};
  }
  // Number i (1-based) of a run of 3-character numbers.
  static constexpr NumberField RunNumber(int offset, int i) { return {offset + 3 * (i - 1), 3}; }

  // Performance table: kind Passing/Receiving/Rushing, level 1 regular,
  // 2-4 bonus 1-3; points, then yards.
  static constexpr NumberField PerformancePoints(ScoringKind kind, int level) {
    return LevelNumber(kPerformanceTable, kind, level, 0);
  }
  static constexpr NumberField PerformanceYards(ScoringKind kind, int level) {
    return LevelNumber(kPerformanceTable, kind, level, 1);
  }
  // Distance table: per kind a base and ten levels of from, to, points.
  // The base is the head, the number just before level 1's first.
  static constexpr NumberField DistanceBasePoints(ScoringKind kind) {
    return LevelNumber(kDistanceTable, kind, 1, -1);
  }
  static constexpr NumberField DistanceFromYards(ScoringKind kind, int level) {
    return LevelNumber(kDistanceTable, kind, level, 0);
  }
  static constexpr NumberField DistanceToYards(ScoringKind kind, int level) {
    return LevelNumber(kDistanceTable, kind, level, 1);
  }
  static constexpr NumberField DistancePoints(ScoringKind kind, int level) {
    return LevelNumber(kDistanceTable, kind, level, 2);
  }
  // Performance touchdown points: 1 passing, 2 receiving, 3 rushing.
  static constexpr NumberField TouchdownPoints(int i) {
    return RunNumber(kTouchdownPointsOffset, i);
  }
  // Basic points: 1 passing TD, 2 receiving TD, 3 rushing TD, 4 field goal,
  // 5 extra point.
  static constexpr NumberField BasicPoints(int i) { return RunNumber(kBasicPointsOffset, i); }
  // Defensive points: 1 touchdown, 2 safety, 3 fumble recovery,
  // 4 interception, 5 sack.
  static constexpr NumberField DefensePoints(int i) { return RunNumber(kDefensePointsOffset, i); }
  // 2-point conversions: 1 passing, 2 rushing, 3 receiving.
  static constexpr NumberField TwoPointPoints(int i) { return RunNumber(kTwoPointOffset, i); }

  static constexpr int kDistanceLevels = 10;
  static constexpr int kPerformanceLevels = 4;

  using BasicFieldView<Bytes>::BasicFieldView;
  template <ReadsAs<Bytes> From>
  BasicOptionsRecord(const BasicOptionsRecord<From>& view) : BasicFieldView<Bytes>(view.bytes()) {}

  int numberOfTeams() const { return static_cast<int>(this->Get(kNumberOfTeams)); }
  bool IsSetUp() const { return numberOfTeams() != 0; }
  std::string leagueName() const { return this->Get(kLeagueName); }
  std::string divisionName(int d) const { return this->Get(DivisionName(d)); }
  int currentWeek() const { return this->Get(kCurrentWeek) - kCurrentWeekOffset; }
  void SetCurrentWeek(int week) const requires WritableBytes<Bytes> {
    this->Set(kCurrentWeek, week + kCurrentWeekOffset);
  }
  // The lineup count of a position letter (Q R W T K D C); 0 for another
  // letter. Reserves and potpourri have their own fields.
  int LineupCount(char position) const;
};
using OptionsRecord = BasicOptionsRecord<MutableBytes>;
using ConstOptionsRecord = BasicOptionsRecord<ConstBytes>;

// Records 20 and 21: 24-byte entries, a 4-byte code and a 20-byte name.
template <RecordBytes Bytes>
class BasicNflTableRecord : public BasicFieldView<Bytes> {
 public:
  static constexpr int kEntryLength = 24;
  static constexpr int kEntriesPerRecord = 32;
  static constexpr int kMaxEntries = 40;
  static constexpr TextField Code(int i) { return {kEntryLength * (i - 1), 4}; }
  static constexpr TextField Name(int i) { return {kEntryLength * (i - 1) + 4, 20}; }

  using BasicFieldView<Bytes>::BasicFieldView;
  template <ReadsAs<Bytes> From>
  BasicNflTableRecord(const BasicNflTableRecord<From>& view)
      : BasicFieldView<Bytes>(view.bytes()) {}
};
using NflTableRecord = BasicNflTableRecord<MutableBytes>;
using ConstNflTableRecord = BasicNflTableRecord<ConstBytes>;

// Records 22 to 25: owner n at offset 190 x ((n - 1) mod 4) of record
// 22 + (n - 1) div 4; bytes 760-833 of each record blank.
template <RecordBytes Bytes>
class BasicOwnerBlock : public BasicFieldView<Bytes> {
 public:
  static constexpr int kLength = 190;
  static constexpr TextField kOwnerName{0, 30};
  static constexpr TextField kAddress1{30, 30};
  static constexpr TextField kAddress2{60, 30};
  static constexpr TextField kAddress3{90, 30};
  static constexpr TextField kPhone{120, 20};
  static constexpr TextField kFax{140, 20};
  static constexpr TextField kComment{160, 30};

  using BasicFieldView<Bytes>::BasicFieldView;
  template <ReadsAs<Bytes> From>
  BasicOwnerBlock(const BasicOwnerBlock<From>& view) : BasicFieldView<Bytes>(view.bytes()) {}
};
using OwnerBlock = BasicOwnerBlock<MutableBytes>;
using ConstOwnerBlock = BasicOwnerBlock<ConstBytes>;

template <RecordBytes Bytes>
class BasicOwnerRecord : public BasicFieldView<Bytes> {
 public:
  static constexpr int kOwnersPerRecord = 4;
  static constexpr int RecordFor(int owner) { return kFirstOwnerRecord + (owner - 1) / 4; }

  // A view of one of records 22-25, addressed by owner numbers 1-16.
  BasicOwnerRecord(Bytes bytes, int recordNumber);
  template <ReadsAs<Bytes> From>
  BasicOwnerRecord(const BasicOwnerRecord<From>& view)
      : BasicFieldView<Bytes>(view.bytes()), firstOwner_(view.firstOwner_) {}
  // Owner n; n must belong to this record.
  BasicOwnerBlock<Bytes> Owner(int n) const;

 private:
  template <RecordBytes>
  friend class BasicOwnerRecord;
  int firstOwner_;
};
using OwnerRecord = BasicOwnerRecord<MutableBytes>;
using ConstOwnerRecord = BasicOwnerRecord<ConstBytes>;

// The open team file with its one record image.
struct TeamFile {
  RecordFile file;
  TeamImage image{};
  int record = 0;  // the record last read or written
  // Records written while a TeamFileSave is open, not yet in the file.
  std::map<int, TeamImage> unsaved;
  int openSaves = 0;

  TeamRecord Team() { return TeamRecord(image); }
  ScheduleRecord Schedule() { return ScheduleRecord(image, record); }
  OptionsRecord Options() { return OptionsRecord(image); }
  NflTableRecord NflTable() { return NflTableRecord(image); }
  OwnerRecord Owners() { return OwnerRecord(image, record); }
};

// The image of record n before anything was written to it, by the kind
// of the record: every text, numeric text and reserved byte blank, every
// int16 field 0 (a team's nine totals and its slots' two integers, the
// options record's current week). Numbers past the record map are blank.
TeamImage EmptyTeamImage(int n);

// Opens the team file (creating it empty when missing) under the error
// label "QRVTEAM". The backup QRVTEAM.BKP opens the same way.
TeamFile OpenTeamFile(std::string_view name = kTeamFileName);
// Reads record n into the image under the error label "VORTANE". What of
// the record lies past the end of the file reads as EmptyTeamImage(n);
// what the file holds is taken as it is, NUL bytes included.
void ReadTeamRecord(TeamFile& file, int n);
// Writes the image as record n under the error label "VORTANE". Records
// the file does not reach yet, up to n, are created as their empty images
// first (a short last record completed from its own). The file is written
// anew beside the old one and swapped in (platform/replace_file.h), so a
// failure leaves it exactly as it was; a file that is no longer the one
// of its name (deleted or replaced while the program held it) is refused
// with RunError 53 and nothing is written. Inside a TeamFileSave the
// record waits for the save's Commit instead.
void WriteTeamRecord(TeamFile& file, int n);

// The team file anew with `records` placed at their numbers, written beside
// the old one (as WriteTeamRecord writes) but not yet swapped in: work that
// replaces the team file together with another file readies both before it
// renames either, then swaps this one in with CommitOver(*file.file.handle()).
FileReplacement PrepareTeamRecords(TeamFile& file, const std::map<int, TeamImage>& records);

// Several records saved as one: while a save is open on the file,
// WriteTeamRecord keeps each record it is given (ReadTeamRecord reads it
// back) and Commit puts them all into the file in one replacement, as
// WriteTeamRecord puts one. Leaving without Commit (a failure on the way)
// drops them and the file stays as it was. Saves nest: an inner save's
// records land with the outermost save's Commit.
class TeamFileSave {
 public:
  explicit TeamFileSave(TeamFile& file);
  ~TeamFileSave();
  TeamFileSave(const TeamFileSave&) = delete;
  TeamFileSave& operator=(const TeamFileSave&) = delete;
  void Commit();
  // Commit for records that must land together with other files: the team
  // file with them goes into `step` (over the handle the program holds) and
  // lands with the step's Commit, or not at all. A save inside another
  // gives its records to the outer one, as Commit does.
  void CommitWith(FileStep& step);

 private:
  void Close();
  TeamFile& file_;
  bool closed_ = false;
};

// One entry of the NFL team table.
struct NflTeam {
  std::string code;  // 4 characters, left-aligned
  std::string name;  // 20 characters
  friend bool operator==(const NflTeam&, const NflTeam&) = default;
};
// Reads the table from records 20 and 21: record 20 until a blank code or 32
// entries, record 21 only after 32 entries, up to 40 in all.
std::vector<NflTeam> LoadNflTable(TeamFile& file);
// Writes records 20 and 21 from the entries given (at most 40), the unused
// space blank; record 21 all blank for 32 entries or fewer. The entries are
// written in the order given (the table keeps them sorted by code).
void SaveNflTable(TeamFile& file, const std::vector<NflTeam>& teams);

}  // namespace qrv
