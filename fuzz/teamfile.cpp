// QRVTEAM.DAT as any bytes (short, long, NUL-filled, from a broken copy).
// In memory: every field of every record view reads back what is written
// to it and leaves the rest of the record alone; the league settings keep
// the ranges the programs divide and index by. Through the file: records
// read as their bytes, the NFL table survives a save, and the week file
// built from the rosters reads back as the player table it gave.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/league_settings.h"
#include "data/teamfile.h"
#include "data/week_file.h"
#include "fuzz/field_checks.h"
#include "fuzz/fuzz_support.h"
#include "import/import_settings.h"

using namespace qrv;
using fuzz::CheckField;

namespace {

// Record n as the reader gives it: the file's bytes as they are, and what
// lies past the end of the file as the record's empty image.
TeamImage RecordOf(std::string_view file, int n) {
  // Records are numbered from 1, so record 1 starts at byte 0. Starting from the empty image means
  // a short last record needs no padding of its own: with 10 bytes of record 2 in the file, those
  // 10 lie over the image and the rest of it shows through.
  TeamImage image = EmptyTeamImage(n);
  const std::size_t start = static_cast<std::size_t>(n - 1) * kTeamRecordLength;
  // This test has to come before the subtraction below, which is unsigned and would wrap to a huge
  // length for a record past the end. A file that ends exactly where the record starts also gives
  // the plain empty image.
  if (start < file.size()) {
    const std::size_t length = std::min<std::size_t>(kTeamRecordLength, file.size() - start);
    std::copy_n(file.data() + start, length, image.begin());
  }
  return image;
}

void CheckTeam(const TeamImage& image) {
  const ConstTeamRecord team(image);
  const ConstBytes bytes(image);
  CheckField(bytes, TeamRecord::kTeamName);
  CheckField(bytes, TeamRecord::kDivision);
  for (const Int16Field f :
       {TeamRecord::kDivisionWins, TeamRecord::kDivisionLosses, TeamRecord::kWins,
        TeamRecord::kLosses, TeamRecord::kTies, TeamRecord::kHighPoints, TeamRecord::kPointsFor,
        TeamRecord::kPointsAgainst, TeamRecord::kDivisionTies}) {
    CheckField(bytes, f);
  }
  CheckField(bytes, TeamRecord::kReserved);

  // The totals go back byte for byte.
  TeamImage copy = image;
  // The totals come from a view of the image and go into a copy, so the write cannot change what
  // it is compared with.
  TeamRecord(copy).SetTotals(team.totals());
  QRV_CHECK(std::memcmp(copy.data(), image.data(), copy.size()) == 0);
  QRV_CHECK(TeamRecord(copy).totals() == team.totals());

  // The roster ends at the first empty slot, whatever follows: with slots 1, 2 and 4 filled the
  // size is 2. The count is tested before the slot is asked for, so no slot past the last one is
  // touched.
  int roster = 0;
  while (roster < TeamRecord::kSlotCount && !team.Slot(roster + 1).empty()) ++roster;
  QRV_CHECK(team.RosterSize() == roster);

  for (int k = 1; k <= TeamRecord::kSlotCount; ++k) {
    const ConstPlayerSlot slot = team.Slot(k);
    const ConstBytes s = slot.bytes();
    QRV_CHECK(s.size() == static_cast<std::size_t>(PlayerSlot::kLength));
    // A slot is a view into the record and not a copy of it. Slot 1 begins right behind the
    // header, slot 3 two slot lengths further on.
    QRV_CHECK(s.data() == image.data() + TeamRecord::kHeaderLength + PlayerSlot::kLength * (k - 1));
    CheckField(s, PlayerSlot::kSlotName);
    CheckField(s, PlayerSlot::kSlotNflTeam);
    CheckField(s, PlayerSlot::kSlotPosition);
    CheckField(s, PlayerSlot::kSlotStatus);
    CheckField(s, PlayerSlot::kMainSlotValue);
    CheckField(s, PlayerSlot::kYtdPoints);
    CheckField(s, PlayerSlot::kPlayerCode);
    CheckField(s, PlayerSlot::kUnused);
    QRV_CHECK(slot.slotName().size() == 20 && slot.playerCode().size() == 4);
    // Empty here means all 20 characters blank. The roster table read through the file is stricter
    // and stops at a name whose first character is blank, so the two can end at different slots.
    QRV_CHECK(slot.empty() == (slot.slotName() == std::string(20, ' ')));
  }
}

void CheckSchedule(const TeamImage& image, int record) {
  const ConstScheduleRecord schedule(image, record);
  // The first schedule record begins with week 1, the next one with week 1 + kWeeksPerRecord.
  // Weeks are counted through the season, not from the start of each record.
  const int first = 1 + ScheduleRecord::kWeeksPerRecord * (record - kFirstScheduleRecord);
  for (int week = first; week < first + ScheduleRecord::kWeeksPerRecord; ++week) {
    QRV_CHECK(ScheduleRecord::RecordFor(week) == record);
    bool unscheduled = true;
    for (int team = 1; team <= kMaxTeams; ++team) {
      const std::string entry = schedule.Entry(week, team);
      QRV_CHECK(entry.size() == 3);
      const int opponent = schedule.Opponent(week, team);
      // These bounds are what two characters can spell, from "-9" to "99". A broken file can
      // therefore name an opponent that is no team of the league, and callers must check the range
      // before they index by it.
      QRV_CHECK(opponent >= -9 && opponent <= 99);
      QRV_CHECK(schedule.IsBye(week, team) == (entry.substr(0, 2) == " B"));
      QRV_CHECK(schedule.OpponentIsHome(week, team) == (entry[2] == '*'));
      // Only the first two characters decide: a lone '*' in the third leaves the week unscheduled,
      // while a bye (" B") makes it scheduled.
      if (entry.substr(0, 2) != "  ") unscheduled = false;

      // Each entry gets a fresh copy, so changes to one team's entry cannot hide or cause a
      // difference at the next. The view named schedule still reads the untouched image.
      TeamImage copy = image;
      const ScheduleRecord writable(copy, record);
      writable.SetEntry(week, team, entry);
      QRV_CHECK(writable.Entry(week, team) == entry);
      // Entries lie week by week, and by team within a week. Team 3 in the record's second week is
      // at kWeekLength + 2 * kEntryLength.
      const int at = ScheduleRecord::kWeekLength * (week - first) +
                     ScheduleRecord::kEntryLength * (team - 1);
      fuzz::CheckOnlyFieldTouched(image, copy, at, at + ScheduleRecord::kEntryLength,
                                  fuzz::Inside::kNulToBlank);
      if (opponent >= 1 && opponent <= kMaxTeams) {
        const bool home = schedule.OpponentIsHome(week, team);
        // The home flag was read from the image, so both of its values come up as the input
        // varies. A bye never gets here, as long as its opponent reads as 0.
        writable.SetGame(week, team, opponent, home);
        QRV_CHECK(writable.Opponent(week, team) == opponent);
        QRV_CHECK(writable.OpponentIsHome(week, team) == home);
        QRV_CHECK(!writable.IsBye(week, team));
      }
      // This runs with or without a game set just before. The comparison after it is against the
      // original image and so covers all the writes to this entry together.
      writable.ClearEntry(week, team);
      QRV_CHECK(writable.Opponent(week, team) == 0 && !writable.IsBye(week, team));
      // Whatever was done to this entry, every other byte is as it was.
      fuzz::CheckOnlyFieldTouched(image, copy, at, at + ScheduleRecord::kEntryLength,
                                  fuzz::Inside::kRewritten);
    }
    QRV_CHECK(schedule.WeekIsUnscheduled(week) == unscheduled);
  }
}

void CheckOptions(const TeamImage& image) {
  using O = OptionsRecord;
  const ConstOptionsRecord options(image);
  const ConstBytes bytes(image);
  std::vector<NumberField> numbers = {O::kNumberOfTeams, O::kRegularWeeks};
  constexpr ScoringKind kKinds[] = {ScoringKind::Passing, ScoringKind::Receiving,
                                    ScoringKind::Rushing, ScoringKind::Kicking};
  // The order of kKinds matters: the first three kinds have performance levels, touchdown points
  // and two-point points, while kicking, the last, has only the distance fields. Touchdown and
  // two-point fields count from 1, hence k + 1.
  for (int k = 0; k < 4; ++k) {
    if (k < 3) {
      for (int l = 1; l <= O::kPerformanceLevels; ++l) {
        numbers.push_back(O::PerformancePoints(kKinds[k], l));
        numbers.push_back(O::PerformanceYards(kKinds[k], l));
      }
      numbers.push_back(O::TouchdownPoints(k + 1));
      numbers.push_back(O::TwoPointPoints(k + 1));
    }
    numbers.push_back(O::DistanceBasePoints(kKinds[k]));
    for (int l = 1; l <= O::kDistanceLevels; ++l) {
      numbers.push_back(O::DistanceFromYards(kKinds[k], l));
      numbers.push_back(O::DistanceToYards(kKinds[k], l));
      numbers.push_back(O::DistancePoints(kKinds[k], l));
    }
  }
  for (int i = 1; i <= 5; ++i) {
    numbers.push_back(O::BasicPoints(i));
    numbers.push_back(O::DefensePoints(i));
  }
  for (const NumberField f : numbers) {
    // A field must end inside the record before anything is written through it; a wrong offset for
    // a high level or kind stops here.
    QRV_CHECK(f.end() <= kTeamRecordLength);
    CheckField(bytes, f);
  }
  for (int d = 1; d <= 4; ++d) CheckField(bytes, O::DivisionName(d));
  for (int g = 1; g <= O::kPrinterCodeGroups; ++g) {
    CheckField(bytes, O::PrinterInitCode(g));
    CheckField(bytes, O::PrinterEightLpiCode(g));
  }
  CheckField(bytes, O::kLeagueName);
  CheckField(bytes, O::kDefaultAmount);
  CheckField(bytes, O::kSetupStamp);
  CheckField(bytes, O::kCurrentWeek);

  TeamImage copy = image;
  // The whole record is compared, so a week written back in another form, or past its own field,
  // would show.
  OptionsRecord(copy).SetCurrentWeek(options.currentWeek());
  QRV_CHECK(copy == image);

  const LeagueSettings settings = ReadLeagueSettings(options);
  QRV_CHECK(settings.numberOfTeams == options.numberOfTeams());
  QRV_CHECK(settings.currentWeek == options.currentWeek());
  const LineupCounts& c = settings.lineup;
  // Whatever the bytes are, each count must come out as a single digit's value and never negative.
  for (const int count : {c.quarterbacks, c.wideReceivers, c.runningBacks, c.tightEnds, c.kickers,
                          c.defenses, c.coaches, c.potpourri, c.reserves}) {
    QRV_CHECK(count >= 0 && count <= 9);
  }
  // The lineup check of the reports and the settings read one rule.
  QRV_CHECK(options.LineupCount('Q') == c.quarterbacks);
  QRV_CHECK(options.LineupCount('W') == c.wideReceivers);
  QRV_CHECK(options.LineupCount('R') == c.runningBacks);
  QRV_CHECK(options.LineupCount('T') == c.tightEnds);
  QRV_CHECK(options.LineupCount('K') == c.kickers);
  QRV_CHECK(options.LineupCount('D') == c.defenses);
  QRV_CHECK(options.LineupCount('C') == c.coaches);
  // A letter that is no lineup position counts as 0 and is not an error.
  QRV_CHECK(options.LineupCount('X') == 0);
  for (const std::string& name : settings.divisionNames) QRV_CHECK(name.size() == 15);
  QRV_CHECK(settings.leagueName.size() == 40);
  QRV_CHECK(settings.transactionAmount.size() == 5 && settings.printerDevice.size() == 4);

  // The import divides by the regular yards and picks tables by the
  // kicker's method: neither may come out of a record unusable.
  const ImportSettings import = ReadImportSettings(options);
  for (const int yards : import.regularYards) QRV_CHECK(yards != 0);
  // Any other character in the record must already have been turned into one of these two by
  // ReadImportSettings.
  QRV_CHECK(import.kickerScoring == '1' || import.kickerScoring == '3');
  // The identity options can be taken straight from the record or by way of the league settings.
  // Both ways must agree, or week files built by one and read by the other would differ in their
  // entries.
  const IdentityOptions a = IdentityOptions::From(options);
  const IdentityOptions b = IdentityOptions::From(settings);
  QRV_CHECK(a.importOption == b.importOption && a.teamQuarterback == b.teamQuarterback &&
            a.teamKicker == b.teamKicker);
}

void CheckOwners(const TeamImage& image, int record) {
  const ConstOwnerRecord owners(image, record);
  for (int i = 0; i < OwnerRecord::kOwnersPerRecord; ++i) {
    // Owners are numbered through all owner records: the first record starts with owner 1, the
    // second with owner 1 + kOwnersPerRecord.
    const int n = 1 + OwnerRecord::kOwnersPerRecord * (record - kFirstOwnerRecord) + i;
    QRV_CHECK(OwnerRecord::RecordFor(n) == record);
    const ConstBytes block = owners.Owner(n).bytes();
    QRV_CHECK(block.size() == static_cast<std::size_t>(OwnerBlock::kLength));
    for (const TextField f : {OwnerBlock::kOwnerName, OwnerBlock::kAddress1, OwnerBlock::kAddress2,
                              OwnerBlock::kAddress3, OwnerBlock::kPhone, OwnerBlock::kFax,
                              OwnerBlock::kComment}) {
      CheckField(block, f);
    }
  }
}

// The table as the header describes it, worked out from the images.
std::vector<NflTeam> ExpectedNflTable(std::string_view file) {
  std::vector<NflTeam> teams;
  for (int record = kFirstNflTableRecord; record <= kFirstNflTableRecord + 1; ++record) {
    if (record > kFirstNflTableRecord && teams.size() < 32) break;
    const TeamImage image = RecordOf(file, record);
    // The first record gives up to 32 teams and the second up to 8 more, so the table never has
    // more than 40.
    const int limit = record == kFirstNflTableRecord ? 32 : 8;
    for (int i = 1; i <= limit; ++i) {
      // The first blank code ends the whole table, not just its record: if code 5 of the first
      // record is blank, the result is four teams and the second record is not looked at. A blank
      // name does not end it.
      if (IsBlank(image, NflTableRecord::Code(i))) return teams;
      teams.push_back({Get(image, NflTableRecord::Code(i)), Get(image, NflTableRecord::Name(i))});
    }
  }
  return teams;
}

void CheckThroughFiles(std::string_view bytes) {
  const fuzz::ScratchFile teamPath(bytes);
  const fuzz::ScratchFile weekPath = fuzz::ScratchFile::Missing();
  {
    TeamFile file = OpenTeamFile(teamPath.path());
    for (int n = 1; n <= kTeamFileRecords; ++n) {
      // All records are compared with the input before anything is saved, because SaveNflTable
      // below writes to this same file.
      ReadTeamRecord(file, n);
      QRV_CHECK(file.record == n);
      QRV_CHECK(file.image == RecordOf(bytes, n));
    }

    const std::vector<NflTeam> table = LoadNflTable(file);
    QRV_CHECK(table == ExpectedNflTable(bytes));
    QRV_CHECK(table.size() <= static_cast<std::size_t>(NflTableRecord::kMaxEntries));
    SaveNflTable(file, table);
    QRV_CHECK(LoadNflTable(file) == table);

    // The file object holds one record image at a time, so the options record has to be read again
    // before a view is laid over it.
    ReadTeamRecord(file, kOptionsRecord);
    const IdentityOptions identity = IdentityOptions::From(ConstOptionsRecord(file.image));
    const RosterTable rosters = ReadRosterTable(file);
    std::set<std::string> slotNames;
    std::size_t slots = 0;
    for (int t = 1; t <= kMaxTeams; ++t) {
      const auto& roster = rosters[static_cast<std::size_t>(t - 1)];
      // The rosters are held to the original input and not to the file as it is now, which also
      // shows that saving the NFL table left the team records alone.
      const TeamImage image = RecordOf(bytes, t);
      const ConstTeamRecord team(image);
      QRV_CHECK(roster.size() <= static_cast<std::size_t>(TeamRecord::kSlotCount));
      for (std::size_t k = 0; k < roster.size(); ++k) {
        QRV_CHECK(roster[k].name == team.Slot(static_cast<int>(k) + 1).slotName());
        QRV_CHECK(!roster[k].name.empty() && roster[k].name[0] != ' ');
        // Only the first 16 characters are kept, since that is the part of the name compared with
        // the week file's identities below. The matcher looks for a player code in the four
        // characters after them.
        slotNames.insert(roster[k].name.substr(0, 16));
      }
      // The roster ends at the first name that begins with a blank.
      if (roster.size() < static_cast<std::size_t>(TeamRecord::kSlotCount)) {
        QRV_CHECK(team.Slot(static_cast<int>(roster.size()) + 1).slotName()[0] == ' ');
      }
      slots += roster.size();
    }

    WeekFile week = OpenWeekFile(weekPath.path());
    const PlayerTable players = BuildWeekFile(week, rosters, identity);
    // The build may leave roster slots out but must not make up players.
    QRV_CHECK(players.size() <= slots && players.size() <= kWeekRecordCount);
    QRV_CHECK(week.file.RecordCount() == kWeekRecordCount);
    const PlayerTable loaded = LoadPlayerTable(week);
    QRV_CHECK(loaded.size() == players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
      QRV_CHECK(loaded[i].identity == players[i].identity);
      QRV_CHECK(players[i].identity.size() == static_cast<std::size_t>(kIdentityLength));
      QRV_CHECK(slotNames.count(players[i].identity.substr(0, 16)) == 1);
      const char status = players[i].lineupStatus();
      QRV_CHECK(status == 's' || status == 'r' || status == ' ');
    }
    // Every record past the players is unused and says 0 points.
    for (int n = static_cast<int>(players.size()) + 1; n <= kWeekRecordCount; n += 37) {
      const WeekRecord record = ReadWeekRecord(week, n);
      QRV_CHECK(record.IsUnused() && record.points() == 0);
    }
    // Both files have to be closed before the check below, which would otherwise find them open.
    week.file.Close();
    file.file.Close();
  }
  fuzz::CheckNoFileLeftOpen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // There is no smallest size: an empty input is a file with no records, and each one then reads
  // as its empty image.
  const std::string_view bytes = fuzz::AsText(data, size);
  for (int n = 1; n <= kMaxTeams; ++n) CheckTeam(RecordOf(bytes, n));
  CheckSchedule(RecordOf(bytes, kFirstScheduleRecord), kFirstScheduleRecord);
  CheckSchedule(RecordOf(bytes, kFirstScheduleRecord + 1), kFirstScheduleRecord + 1);
  CheckOptions(RecordOf(bytes, kOptionsRecord));
  for (int r = kFirstOwnerRecord; r < kFirstOwnerRecord + 4; ++r) CheckOwners(RecordOf(bytes, r), r);
  // This comes last and works on scratch files only, so the bytes checked in memory above are
  // never changed by it.
  CheckThroughFiles(bytes);
  return 0;
}
