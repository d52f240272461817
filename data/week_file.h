#pragma once
// QRVWEEK.DAT, the current week's detail: 352 records of 80 bytes, one per
// distinct rostered player (16 teams x 22 slots at most). QRVWEEK.BKP, the
// previous week's copy, has the same format; QRVTEAM.BKP is a copy of the
// team file's 25 records.
//
// Numbers sit in 3-character fields as the last three characters of their
// decimal text, right-aligned: 7 -> "  7", -4 -> " -4", 1234 -> "234",
// -123 -> "123".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/league_settings.h"
#include "data/record_fields.h"
#include "data/teamfile.h"
#include "platform/record_file.h"
#include "platform/replace_file.h"

namespace qrv {

inline constexpr int kWeekRecordLength = 80;
inline constexpr int kWeekRecordCount = 352;
inline constexpr int kIdentityLength = 26;  // bytes 1-26: name, status, position, team
inline constexpr int kScoreDetailEntries = 10;
inline constexpr char kWeekFileName[] = "QRVWEEK.DAT";
inline constexpr char kWeekBackupName[] = "QRVWEEK.BKP";

// The week the weekly pages show: the current week's file, else, once the
// week has been closed (the close keeps it only as the backup), the
// previous week's backup, with the rosters of QRVTEAM.BKP when it is there.
struct ShownWeekFile {
  const char* fileName;
  int week;
  bool teamBackup;  // QRVTEAM.BKP holds the rosters of that week
};
std::optional<ShownWeekFile> WeekFileToShow(int currentWeek);

// The 3-character form of a week-file number.
std::string WeekNumberText(long value);

using WeekImage = std::array<char, kWeekRecordLength>;

// One record of the week file, holding its own bytes. Bytes 33-72 carry one
// of three overlays: Performance yards, Distance scoreDetail or the defence
// counts (position "D").
class WeekRecord : public FieldView {
 public:
  static constexpr TextField kPlayerName{0, 20};  // blank: unused record
  static constexpr CharField kLineupStatus{20};   // "s", "r" or blank
  static constexpr CharField kPosition{21};
  static constexpr TextField kNflTeam{22, 4};
  static constexpr TextField kIdentity{0, kIdentityLength};
  static constexpr NumberField kPoints{26, 3};
  static constexpr NumberField kMiscPoints{29, 3};
  // Performance overlay
  static constexpr NumberField kPassYards{32, 3};
  static constexpr NumberField kRecvYards{35, 3};
  static constexpr NumberField kRushYards{38, 3};
  // Defence overlay
  static constexpr NumberField kDefTouchdowns{32, 3};
  static constexpr NumberField kDefSafeties{35, 3};
  static constexpr NumberField kDefFumbles{38, 3};
  static constexpr NumberField kDefInterceptions{41, 3};
  static constexpr NumberField kDefSacks{44, 3};
  // Distance overlay: scoreDetail entry k (1-10), a type and a value. A
  // blank type marks a free entry.
  static constexpr CharField DetailType(int k) { return {32 + 4 * (k - 1)}; }
  static constexpr NumberField DetailValue(int k) { return {33 + 4 * (k - 1), 3}; }

  // An unused record: 80 blanks but points and miscPoints "  0".
  WeekRecord();
  explicit WeekRecord(const WeekImage& image);
  WeekRecord(const WeekRecord& other) : FieldView(image_), image_(other.image_) {}
  WeekRecord& operator=(const WeekRecord& other) {
    image_ = other.image_;
    return *this;
  }

  const WeekImage& image() const { return image_; }

  std::string playerName() const { return Get(kPlayerName); }
  char lineupStatus() const { return Get(kLineupStatus); }
  char position() const { return Get(kPosition); }
  std::string nflTeam() const { return Get(kNflTeam); }
  std::string identity() const { return Get(kIdentity); }
  int points() const { return static_cast<int>(Get(kPoints)); }
  bool IsUnused() const { return IsBlank(kPlayerName); }
  // The first free scoreDetail entry (1-10), or 0 when all are taken.
  int FirstFreeDetail() const;

 private:
  WeekImage image_;
};

struct WeekFile {
  RecordFile file;
};

// Opens a week file (or its backup) for random access, creating it when
// missing.
WeekFile OpenWeekFile(std::string_view name = kWeekFileName);

// A week file made anew beside the old one, which stays exactly as it is,
// for every reader and through any failure or kill, until Commit swaps the
// new one in whole; without Commit the new file goes. A week half imported
// would otherwise read as the week itself. Failures name the file.
class NewWeekFile {
 public:
  explicit NewWeekFile(std::string_view name = kWeekFileName);
  WeekFile& week() { return week_; }
  // FileReplacement::Sync and Commit.
  void Sync();
  void Commit();

 private:
  FileReplacement replacement_;
  WeekFile week_;
};
WeekRecord ReadWeekRecord(const WeekFile& file, int n);
void WriteWeekRecord(WeekFile& file, int n, const WeekRecord& record);
// Records 1 to records.size() in one write; a failure names the file.
void WriteWeekRecords(WeekFile& file, const std::vector<WeekRecord>& records);

// The roster place as the week file sees it.
struct RosterEntry {
  std::string name;        // 20
  char status = ' ';       // S, blank, 1-9
  char position = ' ';     // Q R W T K D C
  std::string nflTeam;     // 4
  std::string playerCode;  // 4
};
// Per fantasy team 1-16, its slots from slot 1 up to (not including) the
// first slot whose name begins with a blank.
using RosterTable = std::array<std::vector<RosterEntry>, kMaxTeams>;
// Reads team records 1 to 16 (whatever the league's number of teams).
RosterTable ReadRosterTable(TeamFile& teamFile);

// The league settings that decide whether two slots are one player.
struct IdentityOptions {
  char importOption = 'N';       // "U" USA Today, "B" Tarvel, else none
  bool teamQuarterback = false;  // one entry per NFL team for "Q"
  bool teamKicker = false;       // one entry per NFL team for "K"
  static IdentityOptions From(const LeagueSettings& settings);
  static IdentityOptions From(const ConstOptionsRecord& options);
};

// The players of the week records founded so far, by what tells one
// player from another: defence and coach, and quarterback or kicker under
// the team options, by position and NFL team; under USA Today a slot with a
// player code by the code, one without by the first 16 characters of the
// name; every other slot by its name. A slot is the player of the first
// record it agrees with, found by key rather than by a walk over them all.
class PlayerIdentities {
 public:
  explicit PlayerIdentities(const IdentityOptions& options) : options_(options) {}
  // The index of the first record whose founding slot is the slot's player.
  std::optional<std::size_t> Find(const RosterEntry& slot) const;
  // The slot founds record `index`.
  void Add(const RosterEntry& slot, std::size_t index);

 private:
  // The key a later slot is looked up by (a code or name key under USA
  // Today, as the slot has a code or not).
  std::string KeyOf(const RosterEntry& slot) const;

  IdentityOptions options_;
  std::unordered_map<std::string, std::size_t> first_;  // key -> record index
};

// One entry per week record: bytes 1-26 of record n at index n - 1.
struct PlayerEntry {
  std::string identity;  // 26 characters
  std::string playerName() const { return Part(0, 20); }
  char lineupStatus() const { return Part(20, 1)[0]; }
  char position() const { return Part(21, 1)[0]; }
  std::string nflTeam() const { return Part(22, 4); }

 private:
  // Blank-padded, so an entry cut short reads as blanks.
  std::string Part(std::size_t offset, std::size_t width) const {
    std::string part = offset < identity.size() ? identity.substr(offset, width) : std::string();
    part.resize(width, ' ');
    return part;
  }
};
using PlayerTable = std::vector<PlayerEntry>;

// The 352 records of a fresh week: every distinct rostered player, in
// roster order, in the next record with his identity and lineup status, the
// rest unused; `players` gets the player table.
std::vector<WeekRecord> FreshWeekRecords(const RosterTable& rosters, const IdentityOptions& options,
                                         PlayerTable& players);

// Rewrites the open week file as 352 unused records (cutting any beyond),
// then gives every distinct rostered player, in roster order, the next
// record with its identity and lineup status. Returns the player table.
// A failure names the file.
PlayerTable BuildWeekFile(WeekFile& file, const RosterTable& rosters,
                          const IdentityOptions& options);

// Reads records 1 to 352 up to the first unused one.
PlayerTable LoadPlayerTable(const WeekFile& file);

// The previous week put back from the backups.
enum class RestoreResult {
  kNoTeamBackup,  // QRVTEAM.BKP missing: nothing changed
  kTeamFileOnly,  // QRVWEEK.BKP missing: the week file left as it was
  kTeamAndWeekFile,
  kIncompleteBackup,  // a backup shorter than its records: nothing changed
};
// Puts QRVTEAM.BKP records 1-25 over the team file and, when QRVWEEK.BKP
// exists, its records 1-352 over QRVWEEK.DAT (what either file holds past
// those records stays); then deletes LASTWEEK.DAT. A backup cut short (a
// full disk, a broken copy) would put blank records over the league's
// options, NFL table and owners, so then nothing is copied at all.
//
// The week file, the team file and the removal of LASTWEEK.DAT are one
// step (data/league_step.h): a failure while the new files are made (reading
// a backup, a full disk, a failing fsync) leaves every file as it was, and
// a kill at any point leaves the league as it was or, at the next start of
// a program, restored. The team file is refused (RunError 53) before
// anything is swapped in when it is no longer the league's QRVTEAM.DAT.
//
// The error label names the backup being read or the file being written.
RestoreResult RestoreFromBackups(TeamFile& teamFile);

}  // namespace qrv
