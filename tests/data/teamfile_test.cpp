// The team file as a file: empty and short files, whole-record writes that
// keep the bytes other programs own, the error labels, the NFL table rule.

#include "data/teamfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error_label.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;

// Record numbers count from 1, so record n starts at offset 834 * (n - 1); record 19 starts at
// 15012. A file that ends inside the record gives a shorter string, which the comparisons then
// report.
std::string Record(const std::string& file, int n) {
  return file.substr(static_cast<std::size_t>(834 * (n - 1)), 834);
}

// Reads of an absent file must give a usable empty league, and they must not write: the file is
// still 0 bytes long once it is closed.
TEST(TeamFile, MissingIsLeagueNotSetUp) {
  ScratchDir dir;
  TeamFile file = OpenTeamFile();
  ReadTeamRecord(file, kOptionsRecord);
  EXPECT_EQ(file.Options().numberOfTeams(), 0);
  EXPECT_FALSE(file.Options().IsSetUp());
  ReadTeamRecord(file, 1);
  EXPECT_TRUE(file.Team().Slot(1).empty());
  // Text fields come back at full width, so an empty name is 20 blanks and not an empty string.
  EXPECT_EQ(file.Team().teamName(), std::string(20, ' '));
  EXPECT_EQ(file.Team().totals(), TeamTotals{});
  file.file.Close();
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "QRVTEAM.DAT"), 0u);
}

TEST(TeamFile, ShortFileReadsEmpty) {
  ScratchDir dir;
  // One whole record and 100 bytes of the second.
  std::string bytes(834, ' ');
  bytes.replace(0, 6, "Eagles");
  // The 100 bytes end before slot 3. Slots start at offset 42 and are 36 bytes long, so slot 3
  // starts at 42 + 2 * 36 = 114.
  bytes += std::string(100, 'x');
  dir.WriteFile("QRVTEAM.DAT", bytes);
  TeamFile file = OpenTeamFile();
  ReadTeamRecord(file, 1);
  EXPECT_EQ(file.Team().teamName(), "Eagles              ");
  ReadTeamRecord(file, 2);
  EXPECT_EQ(file.Team().Slot(1).slotName(), std::string(20, 'x'));  // bytes 43-62
  EXPECT_EQ(file.Team().Slot(3).slotName(), std::string(20, ' '));  // beyond byte 100
  EXPECT_EQ(file.Team().Slot(3).ytdPoints(), 0);
  // Record 16 lies wholly past the end. Its totals must still be zero, which plain blanks would
  // not give: two blanks read as an int16 are 0x2020, or 8224.
  ReadTeamRecord(file, 16);
  EXPECT_EQ(file.Team().totals(), TeamTotals{});
  ReadTeamRecord(file, 25);
  EXPECT_EQ(file.Owners().Owner(16).Get(OwnerBlock::kOwnerName), std::string(30, ' '));
}

// The empty image of a record kind written by hand from the layout: all
// blanks but the int16 fields, which are NUL byte pairs.
std::string HandWrittenEmptyImage(int n) {
  std::string image(834, ' ');
  // Replaces two characters with two NULs, so the image keeps its length of 834.
  auto zero = [&image](int offset) { image.replace(static_cast<std::size_t>(offset), 2, 2, '\0'); };
  if (n >= 1 && n <= 16) {
    for (int offset = 21; offset < 39; offset += 2) zero(offset);  // the nine totals
    // The 22 slots fill the record exactly: 42 + 22 * 36 = 834. For slot 1 the two numbers lie at
    // offsets 68 and 70.
    for (int k = 0; k < 22; ++k) {
      zero(42 + 36 * k + 26);  // QRV's slot value
      zero(42 + 36 * k + 28);  // year-to-date points
    }
  }
  if (n == 19) zero(75);  // current week
  return image;
}

// Built from the iterators, so NUL bytes are copied like others and do not end the string.
std::string ImageText(const TeamImage& image) { return std::string(image.begin(), image.end()); }

TEST(TeamFile, UnwrittenIsEmptyImage) {
  ScratchDir dir;
  TeamFile file = OpenTeamFile();
  // Team records are taken at both ends and in the middle of 1 to 16. Record 19 has a single
  // number, and the others listed are all blanks.
  for (int n : {1, 9, 16, 17, 18, 19, 20, 21, 22, 25, 26}) {
    SCOPED_TRACE("record " + std::to_string(n));
    EXPECT_EQ(ImageText(EmptyTeamImage(n)), HandWrittenEmptyImage(n));
    // The file supplies no bytes here, so a read that only copied what it found would leave this
    // filler in the image.
    file.image.fill('\x55');  // whatever a screen left in the image
    ReadTeamRecord(file, n);
    EXPECT_EQ(ImageText(file.image), HandWrittenEmptyImage(n));
  }
}

TEST(TeamFile, ShortRecordFromEmptyImage) {
  struct Case {
    int record;
    int present;  // bytes of the record the file holds
  };
  // Some lengths cut a number in half. With 30 bytes, the total at offsets 29 and 30 has its low
  // byte from the file and its high byte from the empty image; with 76 bytes the same happens to
  // the current week at 75 and 76.
  const Case cases[] = {{1, 30}, {1, 100}, {1, 833}, {19, 76}, {19, 500}, {20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("record " + std::to_string(c.record) + ", " + std::to_string(c.present) +
                 " bytes");
    ScratchDir dir;
    const std::string whole(static_cast<std::size_t>(834 * (c.record - 1)), 'w');
    const std::string part(static_cast<std::size_t>(c.present), 'x');
    dir.WriteFile("QRVTEAM.DAT", whole + part);
    TeamFile file = OpenTeamFile();
    ReadTeamRecord(file, c.record);
    std::string expected = HandWrittenEmptyImage(c.record);
    // What the file holds wins byte for byte, and the empty image supplies only the rest.
    expected.replace(0, part.size(), part);
    EXPECT_EQ(ImageText(file.image), expected);
  }
}

TEST(TeamFile, WritePastEndFillsGap) {
  ScratchDir dir;
  // A file of one whole record and 50 bytes of the second.
  dir.WriteFile("QRVTEAM.DAT", std::string(834, 'a') + std::string(50, 'b'));
  TeamFile file = OpenTeamFile();
  file.image.fill('o');
  // Writing record 19 to a file that ends in record 2 must also fill the rest of record 2 and
  // records 3 to 18, or later reads would find bytes there that are no valid record.
  WriteTeamRecord(file, 19);
  file.file.Close();

  const std::string after = dir.ReadFile("QRVTEAM.DAT");
  ASSERT_EQ(after.size(), 834u * 19);
  EXPECT_EQ(Record(after, 1), std::string(834, 'a'));
  // The torn record keeps its 50 bytes and gets the empty image from offset 50 on, so the filling
  // starts in mid-record and not at the next boundary.
  EXPECT_EQ(Record(after, 2), std::string(50, 'b') + HandWrittenEmptyImage(2).substr(50));
  for (int n = 3; n <= 18; ++n) EXPECT_EQ(Record(after, n), HandWrittenEmptyImage(n)) << n;
  EXPECT_EQ(Record(after, 19), std::string(834, 'o'));
}

TEST(TeamFile, NulBytesLeftAsTheyAre) {
  ScratchDir dir;
  // Two records of NUL bytes, as a program that pads with NULs leaves them.
  dir.WriteFile("QRVTEAM.DAT", std::string(834 * 2, '\0'));
  TeamFile file = OpenTeamFile();
  ReadTeamRecord(file, 2);
  // The read does not turn NULs into blanks in the image. Only the field accessor does so, and a
  // later write can therefore put the same bytes back.
  EXPECT_EQ(ImageText(file.image), std::string(834, '\0'));
  EXPECT_EQ(file.Team().teamName(), std::string(20, ' '));  // and they read as blanks
  file.Team().Set(TeamRecord::kTeamName, "Bears");
  WriteTeamRecord(file, 2);
  file.file.Close();
  const std::string after = dir.ReadFile("QRVTEAM.DAT");
  EXPECT_EQ(Record(after, 1), std::string(834, '\0'));
  // Setting the name pads it with blanks to its 20 bytes; the other 814 bytes of the record stay
  // NUL.
  EXPECT_EQ(Record(after, 2), LeftAligned("Bears", 20) + std::string(814, '\0'));
}

TEST(TeamFile, HandMadeHeaderTotals) {
  ScratchDir dir;
  std::string record(834, ' ');
  // division wins 3, division losses 1, wins 7, losses 2, ties 1,
  // high points 4, points for 812, points against -5, division ties 2
  const std::string totals(
      "\x03\x00\x01\x00\x07\x00\x02\x00\x01\x00\x04\x00\x2C\x03\xFB\xFF\x02\x00", 18);
  // The numbers are little-endian and signed: 2C 03 is 44 + 3 * 256 = 812, and FB FF is -5. The
  // length 18 is given because the literal contains NULs, which would otherwise end it after its
  // first byte.
  record.replace(21, 18, totals);
  dir.WriteFile("QRVTEAM.DAT", record);
  TeamFile file = OpenTeamFile();
  ReadTeamRecord(file, 1);
  EXPECT_EQ(file.Team().totals(), (TeamTotals{3, 1, 7, 2, 1, 4, 812, -5, 2}));
}

TEST(TeamFile, RewriteKeepsOtherBytes) {
  ScratchDir dir;
  LeagueBuilder()
      .Teams(8)
      .Player(1, "Joe Thrower", "Q", "DAL", 'S', "0042")
      .Record(1,
              [](TeamImage& image) {
                // Marks bytes that no field setter below touches, so that a write which rebuilt
                // the record from its fields alone would show up as a difference.
                for (int i = 39; i < 42; ++i) image[i] = static_cast<char>(0xB0 + i);  // QRV's
                image[42 + 26] = '\x7F';  // slot 1 value of QRV
                image[42 + 34] = '\x01';  // slot 1 unused bytes
                image[42 + 35] = '\x02';
              })
      .Record(kOptionsRecord,
              [](TeamImage& image) {
                for (int i : {118, 119, 663, 672, 685, 699, 724, 833}) {
                  image[static_cast<std::size_t>(i)] = static_cast<char>(i & 0x7F);
                }
              })
      .WriteTo(dir.path());
  const std::string before = dir.ReadFile("QRVTEAM.DAT");

  TeamFile file = OpenTeamFile();
  // The read has to come before the changes. The write puts out all 834 bytes of the image, so the
  // bytes to be kept must already be in it.
  ReadTeamRecord(file, 1);
  file.Team().Set(TeamRecord::kTeamName, "Renamed");
  file.Team().SetTotals({1, 2, 3, 4, 5, 6, 7, 8, 9});
  file.Team().Slot(1).Set(PlayerSlot::kYtdPoints, 99);
  WriteTeamRecord(file, 1);
  ReadTeamRecord(file, kOptionsRecord);
  file.Options().Set(OptionsRecord::kLeagueName, "Changed League");
  file.Options().SetCurrentWeek(9);
  WriteTeamRecord(file, kOptionsRecord);
  file.file.Close();

  const std::string after = dir.ReadFile("QRVTEAM.DAT");
  // Equal sizes are required first, since the loop below indexes both strings with the same i.
  ASSERT_EQ(after.size(), before.size());
  std::vector<int> changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) changed.push_back(static_cast<int>(i));
  }
  // Only bytes of the fields written: team name, the totals, slot 1's
  // ytdPoints, the league name and the current week.
  for (int i : changed) {
    const bool teamName = i < 20;
    const bool totals = i >= 21 && i < 39;
    const bool ytd = i == 42 + 28 || i == 42 + 29;
    // The offset within record 19, whose first byte is at 834 * 18. It is negative for bytes of
    // record 1, so the two options checks cannot match there by accident.
    const int o = i - 834 * 18;
    const bool leagueName = o >= 77 && o < 117;
    const bool week = o == 75 || o == 76;
    EXPECT_TRUE(teamName || totals || ytd || leagueName || week) << "byte " << i << " changed";
  }
  EXPECT_EQ(Record(after, 1).substr(39, 3), Record(before, 1).substr(39, 3));
}

TEST(TeamFile, CurrentWeekHasOffset) {
  ScratchDir dir;
  LeagueBuilder().Teams(4).CurrentWeek(3).WriteTo(dir.path());
  const std::string options = Record(dir.ReadFile("QRVTEAM.DAT"), kOptionsRecord);
  // The casts matter where char is signed: a byte of 0x80 or more would otherwise widen to a
  // negative number and spoil the sum.
  const int stored =
      static_cast<unsigned char>(options[75]) | (static_cast<unsigned char>(options[76]) << 8);
  EXPECT_EQ(stored, 3 + kCurrentWeekOffset);
  TeamFile file = OpenTeamFile();
  ReadTeamRecord(file, kOptionsRecord);
  // The accessor takes the offset off again, so callers work with plain week numbers and only the
  // stored bytes carry it.
  EXPECT_EQ(file.Options().currentWeek(), 3);
}

TEST(TeamFile, ErrorLabelOnlyDuringOps) {
  ScratchDir dir;
  TeamFile file = OpenTeamFile();
  EXPECT_EQ(ErrorLabel(), "");
  ReadTeamRecord(file, 1);
  EXPECT_EQ(ErrorLabel(), "");

  // Closing the file under the TeamFile is the way to make the next read fail.
  file.file.Close();
  try {
    ReadTeamRecord(file, 1);
    FAIL() << "read of a closed file";
  } catch (const RunError&) {
    // The label stays set after the throw, so whoever catches the error can still see which
    // operation failed. A failed read and a failed open leave different labels.
    EXPECT_EQ(ErrorLabel(), "VORTANE");
  }
  // The label outlives the exception and has to be cleared by hand, or the next check could pass
  // on the old value.
  SetErrorLabel("");
  try {
    OpenTeamFile("no-such-folder/QRVTEAM.DAT");
    FAIL() << "open in a missing folder";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kFileNotFound);
    EXPECT_EQ(ErrorLabel(), "QRVTEAM");
  }
  SetErrorLabel("");
}

TEST(TeamFile, RecordZeroIsBadNumber) {
  ScratchDir dir;
  TeamFile file = OpenTeamFile();
  try {
    // Record 0 would start 834 bytes before the file, so it must be refused with an error number
    // and not read as an empty record.
    ReadTeamRecord(file, 0);
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kBadRecordNumber);
  }
  SetErrorLabel("");
}

TEST(Options, LineupCountsByLetter) {
  TeamImage image;
  Blank(image);
  const std::string counts = "1234567";  // bytes 68-74: D C Q W R T K
  // Offset 67 is byte 68 counted from 1.
  std::copy(counts.begin(), counts.end(), image.begin() + 67);
  const OptionsRecord options(image);
  std::string seen;
  // Each letter finds its own digit, D the 1 and K the 7. X is no lineup position and must count
  // 0.
  for (char position : std::string("DCQWRTKX")) {
    seen += std::to_string(options.LineupCount(position));
  }
  EXPECT_EQ(seen, "12345670");
}

TEST(Schedule, EntriesFromHandMadeBytes) {
  TeamImage image;
  Blank(image);
  // week 12, teams 1-3 in record 18: team 1 plays at 7, team 2 has a bye,
  // team 3 is at home against 12.
  const std::string week12 = " 7* B 12 ";
  // An entry is three characters, a two-digit opponent and a mark, so 16 teams take 48 bytes. Week
  // 11 comes first in this record and week 12 starts at offset 48.
  std::copy(week12.begin(), week12.end(), image.begin() + 48);
  const ScheduleRecord schedule(image, 18);
  EXPECT_EQ(schedule.Opponent(12, 1), 7);
  // The star says that the opponent is at home, so the team whose entry it is plays away.
  EXPECT_TRUE(schedule.OpponentIsHome(12, 1));
  EXPECT_TRUE(schedule.IsBye(12, 2));
  EXPECT_EQ(schedule.Opponent(12, 2), 0);
  EXPECT_EQ(schedule.Opponent(12, 3), 12);
  EXPECT_FALSE(schedule.OpponentIsHome(12, 3));
  EXPECT_FALSE(schedule.WeekIsUnscheduled(12));
  EXPECT_TRUE(schedule.WeekIsUnscheduled(11));
  // Week 5 is not held in record 18, and asking for it throws rather than giving bytes of another
  // week.
  EXPECT_THROW(schedule.Entry(5, 1), std::out_of_range);
}

// Builds entries T01, T02 and so on with names padded to 20, which makes 24 bytes each in the
// file. The code has room for two digits, so count must stay below 100.
std::vector<NflTeam> Table(int count) {
  std::vector<NflTeam> teams;
  for (int i = 1; i <= count; ++i) {
    const char tens = static_cast<char>('0' + i / 10), units = static_cast<char>('0' + i % 10);
    std::string name = "Team ";
    name += std::to_string(i);
    teams.push_back({{'T', tens, units, ' '}, LeftAligned(name, 20)});
  }
  return teams;
}

TEST(NflTable, ThirtyTwoFillOnlyRecord20) {
  ScratchDir dir;
  TeamFile file = OpenTeamFile();
  SaveNflTable(file, Table(32));
  file.file.Close();
  const std::string bytes = dir.ReadFile("QRVTEAM.DAT");
  const std::string r20 = Record(bytes, 20);
  // Entry 32 starts at 31 * 24 = 744 and ends at 768, leaving 66 bytes that are too few for
  // another table row to be put there.
  EXPECT_EQ(r20.substr(744, 24), "T32 Team 32             ");
  EXPECT_EQ(r20.substr(768), std::string(66, ' '));
  EXPECT_EQ(Record(bytes, 21), std::string(834, ' '));
  // Opened again so that the table is loaded from the file and not from an image left by the save.
  file = OpenTeamFile();
  EXPECT_EQ(LoadNflTable(file), Table(32));
}

TEST(NflTable, ThirtyThirdStartsRecord21) {
  ScratchDir dir;
  TeamFile file = OpenTeamFile();
  SaveNflTable(file, Table(33));
  file.file.Close();
  // The 33rd entry starts at offset 0 of record 21; entries do not run across the record boundary.
  EXPECT_EQ(Record(dir.ReadFile("QRVTEAM.DAT"), 21).substr(0, 24), "T33 Team 33             ");
  file = OpenTeamFile();
  EXPECT_EQ(LoadNflTable(file), Table(33));
}

TEST(NflTable, Record21ReadOnlyAfterFull) {
  ScratchDir dir;
  LeagueBuilder builder;
  builder.Record(21, [](TeamImage& image) {
    const std::string stray = "XXX Stray entry         ";
    std::copy(stray.begin(), stray.end(), image.begin());
  });
  // With 31 entries the last place in record 20 is blank. The table ends there, so the stray entry
  // in record 21 must not be added as a 32nd.
  for (int i = 1; i <= 31; ++i) builder.NflTeam(Table(31)[i - 1].code, Table(31)[i - 1].name);
  builder.WriteTo(dir.path());
  TeamFile file = OpenTeamFile();
  EXPECT_EQ(LoadNflTable(file).size(), 31u);
}

}  // namespace
}  // namespace qrv
