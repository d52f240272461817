// Every field of every record kind against the byte places of the layout
// tables, typed in here by hand as 1-based byte numbers: writing a field
// through its view must change exactly those bytes and no others.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "data/record_fields.h"
#include "data/teamfile.h"
#include "data/transaction_log.h"
#include "data/week_file.h"

namespace qrv {
namespace {

using AnyField = std::variant<TextField, CharField, NumberField, Int16Field>;

// One row of the table: a field, the length of the record that holds it and the bytes it should
// take. For a slot or an owner block the length is that of the block, since its fields count from
// the block's first byte.
struct LayoutCase {
  const char* name;
  int recordLength;
  AnyField field;
  int firstByte;  // 1-based, as the tables count
  int width;
};

// Writes a value that fills the whole field, into a record of NUL bytes.
std::string WriteFilling(const LayoutCase& c) {
  // NUL is the mark of an untouched byte, so each value below must leave a non-NUL byte in every
  // place of the field.
  std::string image(static_cast<std::size_t>(c.recordLength), '\0');
  MutableBytes bytes(image.data(), image.size());
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        // The branches are chosen at compile time, as each field type takes its own kind of value
        // and the calls for the others need not compile for it.
        if constexpr (std::is_same_v<F, TextField>) {
          Set(bytes, field, std::string(static_cast<std::size_t>(field.width), 'X'));
        } else if constexpr (std::is_same_v<F, CharField>) {
          Set(bytes, field, 'X');
        } else if constexpr (std::is_same_v<F, NumberField>) {
          // As many nines as the field is wide: width 5 gives 99999, the largest number that fits,
          // with no place left over.
          Set(bytes, field, std::stol(std::string(static_cast<std::size_t>(field.width), '9')));
        } else {
          // Both bytes are 0x09. A small value such as 1 has a zero high byte, which ChangedBytes
          // would take for untouched; equal bytes also make the byte order irrelevant.
          Set(bytes, field, 0x0909);
        }
      },
      c.field);
  return image;
}

// Gives 1-based places, as the tables count. It knows a changed byte only by its not being NUL,
// which is enough since WriteFilling starts from NULs alone.
std::set<int> ChangedBytes(const std::string& image) {
  std::set<int> changed;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (image[i] != '\0') changed.insert(static_cast<int>(i) + 1);
  }
  return changed;
}

// The width counts the first byte too: 22 with width 2 gives bytes 22 and 23.
std::set<int> Span(int firstByte, int width) {
  std::set<int> bytes;
  for (int b = firstByte; b < firstByte + width; ++b) bytes.insert(b);
  return bytes;
}

constexpr int kTeam = kTeamRecordLength;
using K = ScoringKind;
using O = OptionsRecord;
using W = WeekRecord;
using T = TransactionRecord;

// Many repeated fields are entered for the first and a later index, which pins their stride.
// Division names are 15 bytes, so the fourth starts at 4 + 3 * 15 = 49. A performance level takes
// 6 bytes and a kind has four, so receiving level 2 starts at 193 + 24 + 6 = 223. A distance block
// has 3 + 10 * 9 = 93 bytes, so kicking, the fourth, starts at 265 + 3 * 93 = 544. Some week
// fields share bytes, as passYards and detailType 1 do at 33; each row gets its own image, so they
// cannot clash.
const std::vector<LayoutCase> kLayouts = {
    // Team record header
    {"team name", kTeam, TeamRecord::kTeamName, 1, 20},
    {"division", kTeam, TeamRecord::kDivision, 21, 1},
    {"division wins", kTeam, TeamRecord::kDivisionWins, 22, 2},
    {"division losses", kTeam, TeamRecord::kDivisionLosses, 24, 2},
    {"wins", kTeam, TeamRecord::kWins, 26, 2},
    {"losses", kTeam, TeamRecord::kLosses, 28, 2},
    {"ties", kTeam, TeamRecord::kTies, 30, 2},
    {"high points", kTeam, TeamRecord::kHighPoints, 32, 2},
    {"points for", kTeam, TeamRecord::kPointsFor, 34, 2},
    {"points against", kTeam, TeamRecord::kPointsAgainst, 36, 2},
    {"division ties", kTeam, TeamRecord::kDivisionTies, 38, 2},
    // Player slot, relative to the slot
    {"slotName", 36, PlayerSlot::kSlotName, 1, 20},
    {"slotNflTeam", 36, PlayerSlot::kSlotNflTeam, 21, 4},
    {"slotPosition", 36, PlayerSlot::kSlotPosition, 25, 1},
    {"slotStatus", 36, PlayerSlot::kSlotStatus, 26, 1},
    {"slot value of QRV", 36, PlayerSlot::kMainSlotValue, 27, 2},
    {"ytdPoints", 36, PlayerSlot::kYtdPoints, 29, 2},
    {"playerCode", 36, PlayerSlot::kPlayerCode, 31, 4},
    // Options record, byte columns of its table
    {"number of teams", kTeam, O::kNumberOfTeams, 1, 2},
    {"divisions used", kTeam, O::kDivisionsUsed, 3, 1},
    {"division name 1", kTeam, O::DivisionName(1), 4, 15},
    {"division name 4", kTeam, O::DivisionName(4), 49, 15},
    {"scoring method", kTeam, O::kScoringMethod, 64, 1},
    {"tie-breaker", kTeam, O::kTieBreaker, 65, 1},
    {"regular weeks", kTeam, O::kRegularWeeks, 66, 2},
    {"lineup defenses", kTeam, O::kLineupDefenses, 68, 1},
    {"lineup coaches", kTeam, O::kLineupCoaches, 69, 1},
    {"lineup quarterbacks", kTeam, O::kLineupQuarterbacks, 70, 1},
    {"lineup receivers", kTeam, O::kLineupReceivers, 71, 1},
    {"lineup running backs", kTeam, O::kLineupRunningBacks, 72, 1},
    {"lineup tight ends", kTeam, O::kLineupTightEnds, 73, 1},
    {"lineup kickers", kTeam, O::kLineupKickers, 74, 1},
    {"lineup reserves", kTeam, O::kLineupReserves, 75, 1},
    {"current week", kTeam, O::kCurrentWeek, 76, 2},
    {"league name", kTeam, O::kLeagueName, 78, 40},
    {"print reserve detail", kTeam, O::kPrintReserveDetail, 118, 1},
    {"score entry", kTeam, O::kScoreEntry, 121, 1},
    {"flex option", kTeam, O::kFlexOption, 122, 1},
    {"sort roster", kTeam, O::kSortRoster, 123, 1},
    {"default amount", kTeam, O::kDefaultAmount, 124, 5},
    {"printer device", kTeam, O::kPrinterDevice, 129, 4},
    {"printer init group 1", kTeam, O::PrinterInitCode(1), 133, 3},
    {"printer init group 10", kTeam, O::PrinterInitCode(10), 160, 3},
    {"printer 8 lpi group 1", kTeam, O::PrinterEightLpiCode(1), 163, 3},
    {"printer 8 lpi group 10", kTeam, O::PrinterEightLpiCode(10), 190, 3},
    {"perf passing regular points", kTeam, O::PerformancePoints(K::Passing, 1), 193, 3},
    {"perf passing regular yards", kTeam, O::PerformanceYards(K::Passing, 1), 196, 3},
    {"perf receiving bonus 1 points", kTeam, O::PerformancePoints(K::Receiving, 2), 223, 3},
    {"perf rushing bonus 3 yards", kTeam, O::PerformanceYards(K::Rushing, 4), 262, 3},
    {"dist passing base", kTeam, O::DistanceBasePoints(K::Passing), 265, 3},
    {"dist passing level 1 from", kTeam, O::DistanceFromYards(K::Passing, 1), 268, 3},
    {"dist passing level 1 to", kTeam, O::DistanceToYards(K::Passing, 1), 271, 3},
    {"dist passing level 1 points", kTeam, O::DistancePoints(K::Passing, 1), 274, 3},
    {"dist receiving base", kTeam, O::DistanceBasePoints(K::Receiving), 358, 3},
    {"dist kicking base", kTeam, O::DistanceBasePoints(K::Kicking), 544, 3},
    {"dist kicking level 10 points", kTeam, O::DistancePoints(K::Kicking, 10), 634, 3},
    {"td points passing", kTeam, O::TouchdownPoints(1), 637, 3},
    {"td points rushing", kTeam, O::TouchdownPoints(3), 643, 3},
    {"basic passing td", kTeam, O::BasicPoints(1), 646, 3},
    {"basic extra point", kTeam, O::BasicPoints(5), 658, 3},
    {"lineup potpourri", kTeam, O::kLineupPotpourri, 661, 1},
    {"team quarterback", kTeam, O::kTeamQuarterback, 662, 1},
    {"team kicker", kTeam, O::kTeamKicker, 663, 1},
    {"setup stamp", kTeam, O::kSetupStamp, 674, 4},
    {"number of divisions", kTeam, O::kNumberOfDivisions, 678, 1},
    {"standings sort", kTeam, O::kStandingsSort, 679, 1},
    {"reserve points", kTeam, O::kReservePoints, 680, 1},
    {"suppress duplicates", kTeam, O::kSuppressDuplicates, 681, 1},
    {"combine yards", kTeam, O::kCombineYards, 682, 1},
    {"kicker scoring", kTeam, O::kKickerScoring, 683, 1},
    {"import option", kTeam, O::kImportOption, 684, 1},
    {"returns as defense", kTeam, O::kReturnsAsDefense, 685, 1},
    {"defense touchdown", kTeam, O::DefensePoints(1), 701, 3},
    {"defense sack", kTeam, O::DefensePoints(5), 713, 3},
    {"2-point passing", kTeam, O::TwoPointPoints(1), 716, 3},
    {"2-point receiving", kTeam, O::TwoPointPoints(3), 722, 3},
    // NFL table and owners
    {"nfl code 1", kTeam, NflTableRecord::Code(1), 1, 4},
    {"nfl name 1", kTeam, NflTableRecord::Name(1), 5, 20},
    {"nfl code 32", kTeam, NflTableRecord::Code(32), 745, 4},
    {"nfl name 32", kTeam, NflTableRecord::Name(32), 749, 20},
    {"owner name", 190, OwnerBlock::kOwnerName, 1, 30},
    {"owner address 1", 190, OwnerBlock::kAddress1, 31, 30},
    {"owner address 2", 190, OwnerBlock::kAddress2, 61, 30},
    {"owner address 3", 190, OwnerBlock::kAddress3, 91, 30},
    {"owner phone", 190, OwnerBlock::kPhone, 121, 20},
    {"owner fax", 190, OwnerBlock::kFax, 141, 20},
    {"owner comment", 190, OwnerBlock::kComment, 161, 30},
    // Week record
    {"playerName", 80, W::kPlayerName, 1, 20},
    {"lineupStatus", 80, W::kLineupStatus, 21, 1},
    {"position", 80, W::kPosition, 22, 1},
    {"nflTeam", 80, W::kNflTeam, 23, 4},
    {"points", 80, W::kPoints, 27, 3},
    {"miscPoints", 80, W::kMiscPoints, 30, 3},
    {"passYards", 80, W::kPassYards, 33, 3},
    {"recvYards", 80, W::kRecvYards, 36, 3},
    {"rushYards", 80, W::kRushYards, 39, 3},
    {"detailType 1", 80, W::DetailType(1), 33, 1},
    {"detailValue 1", 80, W::DetailValue(1), 34, 3},
    {"detailType 10", 80, W::DetailType(10), 69, 1},
    {"detailValue 10", 80, W::DetailValue(10), 70, 3},
    {"defTouchdowns", 80, W::kDefTouchdowns, 33, 3},
    {"defSafeties", 80, W::kDefSafeties, 36, 3},
    {"defFumbles", 80, W::kDefFumbles, 39, 3},
    {"defInterceptions", 80, W::kDefInterceptions, 42, 3},
    {"defSacks", 80, W::kDefSacks, 45, 3},
    // Transaction log
    {"log last record", 128, T::kLastRecord, 1, 5},
    {"log team", 128, T::kTeam, 1, 2},
    {"log week", 128, T::kWeek, 3, 2},
    {"log description 1", 128, T::kDescription1, 5, 50},
    {"log amount", 128, T::kAmount, 55, 5},
    {"log paid", 128, T::kPaid, 60, 1},
    {"log description 2", 128, T::kDescription2, 61, 50},
};

TEST(RecordLayout, EachFieldExactBytes) {
  for (const auto& c : kLayouts) {
    // Whole sets are compared, so a byte missed inside the field fails the row just as a byte hit
    // outside it does.
    EXPECT_EQ(ChangedBytes(WriteFilling(c)), Span(c.firstByte, c.width)) << c.name;
  }
}

TEST(RecordLayout, SlotsFollowHeader) {
  TeamImage image{};
  // The record is a view onto the image: writes through its slots land there, though the view
  // itself is const.
  const TeamRecord team(image);
  team.Slot(1).Set(PlayerSlot::kSlotName, "A");
  team.Slot(22).Set(PlayerSlot::kPlayerCode, "1234");
  EXPECT_EQ(image[42], 'A');                 // slot 1 at offset 42
  // The header takes 42 bytes and a slot 36, so slot 22 starts at 42 + 756 = 798. Its code begins
  // 30 bytes in, at 828, and the fourth character is at 831.
  EXPECT_EQ(image[42 + 36 * 21 + 30], '1');  // slot 22's code
  EXPECT_EQ(image[831], '4');
}

TEST(RecordLayout, FourOwnersIn190Blocks) {
  struct Case {
    int owner;
    int record;
    int offset;
  };
  // A record holds four owners, starting with record 22: the record is 22 + (owner - 1) / 4 and
  // the offset (owner - 1) % 4 * 190. Owner 16 gives 22 + 3 = 25 and 3 * 190 = 570. Owners 4 and 5
  // stand on the two sides of a record change.
  for (const Case c : {Case{1, 22, 0}, Case{4, 22, 570}, Case{5, 23, 0}, Case{16, 25, 570}}) {
    // A fresh image for each case, or an 'O' left by an earlier one could pass for this one's:
    // owners 1 and 5 share offset 0.
    TeamImage image{};
    EXPECT_EQ(OwnerRecord::RecordFor(c.owner), c.record);
    OwnerRecord(image, c.record).Owner(c.owner).Set(OwnerBlock::kOwnerName, "O");
    EXPECT_EQ(image[static_cast<std::size_t>(c.offset)], 'O') << c.owner;
  }
}

TEST(RecordLayout, ScheduleByWeekTeam) {
  struct Case {
    int week;
    int team;
    int record;
    int offset;
  };
  // Record 17 holds weeks 1-10 and record 18 weeks 11-20. A week is 16 teams of 3 bytes, 48 in
  // all, so week 10, team 2 is at 9 * 48 + 3 = 435, and week 20, team 16 at 9 * 48 + 15 * 3 = 477.
  // Weeks 10 and 11 test the change of record.
  for (const Case c : {Case{1, 1, 17, 0}, Case{1, 16, 17, 45}, Case{10, 2, 17, 435},
                       Case{11, 1, 18, 0}, Case{20, 16, 18, 477}}) {
    TeamImage image{};
    EXPECT_EQ(ScheduleRecord::RecordFor(c.week), c.record);
    // Opponent 12 takes the first two bytes of the game and the flag writes the "*" in the third.
    // A number of two digits makes all three bytes show.
    ScheduleRecord(image, c.record).SetGame(c.week, c.team, 12, true);
    EXPECT_EQ(std::string(image.data() + c.offset, 3), "12*") << c.week << "/" << c.team;
  }
}

}  // namespace
}  // namespace qrv
