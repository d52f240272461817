// The week detail file: its number form, the records a build writes, the
// player identity and lineup status rules, the player table, the restore.

#include "data/week_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "support/week_file_builder.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;

// Numbers have three characters, and a longer one loses its leading characters without an error:
// 1234 becomes 234, and -123 becomes 123 without its sign. -99 is the lowest value that keeps its
// sign.
TEST(WeekNumber, LastThreeRightAligned) {
  struct Case {
    long value;
    const char* text;
  };
  for (const Case c : {Case{7, "  7"}, Case{0, "  0"}, Case{-4, " -4"}, Case{-99, "-99"},
                       Case{999, "999"}, Case{1234, "234"}, Case{1000, "000"}, Case{-123, "123"}}) {
    EXPECT_EQ(WeekNumberText(c.value), c.text) << c.value;
  }
}

// Record numbers count from 1 and records are 80 bytes long, so record 352 starts at 80 * 351 =
// 28080.
std::string WeekBytes(const ScratchDir& dir, int n) {
  return dir.ReadFile("QRVWEEK.DAT").substr(static_cast<std::size_t>(80 * (n - 1)), 80);
}

// Goes the whole way from a league to the week file: writes the team file, reads the options and
// rosters back from it, and builds the week records. The returned table can then be compared with
// the bytes on disk.
PlayerTable Build(const LeagueBuilder& league) {
  league.WriteFile("QRVTEAM.DAT");
  TeamFile team = OpenTeamFile();
  ReadTeamRecord(team, kOptionsRecord);
  // Options() looks at the record last read into the image, so the identity options are taken
  // right after the read of the options record, before the rosters are read.
  const IdentityOptions options = IdentityOptions::From(team.Options());
  const RosterTable rosters = ReadRosterTable(team);
  WeekFile week = OpenWeekFile();
  PlayerTable players = BuildWeekFile(week, rosters, options);
  // Closed before returning, because the callers check the size and bytes of the file on disk.
  week.file.Close();
  return players;
}

TEST(BuildWeek, All352RecordsByteForByte) {
  ScratchDir dir;
  const PlayerTable players = Build(LeagueBuilder()
                                        .Teams(4)
                                        .Player(1, "Joe Thrower", "Q", "DAL", 'S')
                                        .Player(1, "Dallas Defense", "D", "DAL", '2'));
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "QRVWEEK.DAT"), 352u * 80u);
  // The first 26 bytes are the identity: name 20, lineup status, position and NFL team 4. Two
  // numbers of three characters follow, which makes 32, and 48 blanks fill the record to 80.
  EXPECT_EQ(WeekBytes(dir, 1), "Joe Thrower         sQDAL   0  0" + std::string(48, ' '));
  // A defence has five more numbers set to zero after the first two: 26 + 7 * 3 = 47, and 33
  // blanks complete the record. Reserve digit 2 has become status r.
  EXPECT_EQ(WeekBytes(dir, 2),
            "Dallas Defense      rDDAL   0  0  0  0  0  0  0" + std::string(33, ' '));
  // An unused record is not all blank; its two numbers are zero. Records 3 to 352 exist even
  // though the league has only two players.
  EXPECT_EQ(WeekBytes(dir, 3), std::string(26, ' ') + "  0  0" + std::string(48, ' '));
  EXPECT_EQ(WeekBytes(dir, 352), WeekBytes(dir, 3));
  EXPECT_EQ(players[1].identity, "Dallas Defense      rDDAL ");
}

TEST(BuildWeek, UsaTodayCodeAt17To20) {
  ScratchDir dir;
  Build(LeagueBuilder().Teams(4).ImportOption('U').Player(1, "Barry Longname Runner", "R", "DET",
                                                          'S', "0815"));
  // The 21-character name is cut to 16 so that the code can take bytes 17 to 20 of the name field.
  // The code is thus part of the identity.
  EXPECT_EQ(WeekBytes(dir, 1).substr(0, 26), "Barry Longname R0815sRDET ");
}

TEST(BuildWeek, ReplacesLongerOldFile) {
  ScratchDir dir;
  dir.WriteFile("QRVWEEK.DAT", std::string(400 * 80, 'z'));
  Build(LeagueBuilder().Teams(4).Player(1, "Only One", "K", "MIA", 'S'));
  // The old file had 400 records. Writing over it without cutting it would leave 48 old ones
  // behind the new 352.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "QRVWEEK.DAT"), 352u * 80u);
  EXPECT_EQ(WeekBytes(dir, 2), std::string(26, ' ') + "  0  0" + std::string(48, ' '));
}

// The lineup status is fixed at S because identity does not depend on it. Four blanks as the code
// mean that the slot has none.
RosterEntry Slot(std::string name, char position, std::string team, std::string code = "    ") {
  return {std::move(name), 'S', position, std::move(team), std::move(code)};
}

TEST(PlayerId, TeamSlotsElseNameOrCode) {
  const IdentityOptions none{'N', false, false};
  const IdentityOptions tarvel{'B', false, false};
  const IdentityOptions usa{'U', false, false};
  const IdentityOptions teamQbAndK{'N', true, true};
  struct Case {
    const char* name;
    RosterEntry earlier;
    RosterEntry later;
    IdentityOptions options;
    bool same;
  };
  // Coaches and defences, and quarterbacks and kickers when the league uses them as teams, match
  // on position and NFL team alone. The others match on name, or under USA Today on the code. The
  // two ways never mix, so a defence is not found by its name.
  const std::vector<Case> cases = {
      {"shared defence", Slot("Cowboys", 'D', "DAL "), Slot("Dallas D", 'D', "DAL "), none, true},
      {"defences of two teams", Slot("D", 'D', "DAL "), Slot("D", 'D', "NYG "), none, false},
      {"shared coach", Slot("Coach A", 'C', "GB  "), Slot("Coach B", 'C', "GB  "), none, true},
      {"coach and defence of one team", Slot("X", 'C', "GB  "), Slot("X", 'D', "GB  "), none,
       false},
      {"team quarterback", Slot("QB One", 'Q', "SF  "), Slot("QB Two", 'Q', "SF  "), teamQbAndK,
       true},
      {"quarterbacks without the option", Slot("QB One", 'Q', "SF  "), Slot("QB Two", 'Q', "SF  "),
       none, false},
      {"team kicker", Slot("K One", 'K', "SF  "), Slot("K Two", 'K', "SF  "), teamQbAndK, true},
      {"same name, other NFL team", Slot("John Smith", 'R', "DAL "),
       Slot("John Smith", 'W', "MIA "), none, true},
      {"same name under Tarvel", Slot("John Smith", 'R', "DAL "), Slot("John Smith", 'R', "MIA "),
       tarvel, true},
      {"names differ", Slot("John Smith", 'R', "DAL "), Slot("John Smyth", 'R', "DAL "), none,
       false},
      {"defence never matches by name", Slot("Same Name", 'D', "DAL "),
       Slot("Same Name", 'R', "DAL "), none, false},
      {"team quarterback never matches by name", Slot("Same Name", 'Q', "DAL "),
       Slot("Same Name", 'Q', "NYG "), teamQbAndK, false},
      {"USA Today, other codes", Slot("John Smith", 'R', "DAL ", "0001"),
       Slot("John Smith", 'R', "DAL ", "0002"), usa, false},
      {"USA Today, same code", Slot("J. Smith", 'R', "DAL ", "0001"),
       Slot("John Smith", 'R', "DAL ", "0001"), usa, true},
      {"USA Today, later code blank: 16 characters", Slot("Christopher Longa", 'R', "DAL ", "0007"),
       Slot("Christopher LongXYZW", 'R', "DAL "), usa, true},
      {"USA Today, later code blank, names differ early", Slot("Christopher Long", 'R', "DAL "),
       Slot("Christophe  Long", 'R', "DAL "), usa, false},
      {"USA Today, earlier code blank", Slot("John Smith", 'R', "DAL "),
       Slot("John Smith", 'R', "DAL ", "0003"), usa, false},
  };
  for (const auto& c : cases) {
    // Each case starts with an empty set, so an entry added by an earlier case cannot match. The
    // index 7 is arbitrary but not 0, which shows that Find gives back the number that was added.
    PlayerIdentities identities(c.options);
    identities.Add(c.earlier, 7);
    // The lookup is not symmetrical under USA Today. A later slot without a code falls back to the
    // first 16 characters of the name, so Christopher Longa and Christopher LongXYZW are one
    // player; a later slot with a code does not match an earlier one without.
    EXPECT_EQ(identities.Find(c.later), c.same ? std::optional<std::size_t>(7) : std::nullopt)
        << c.name;
  }
}

// Under USA Today two records may share a name: a slot without a code is
// the player of the first of them, one with a code the player of its code.
TEST(PlayerId, FirstRecordOfTheName) {
  PlayerIdentities identities({'U', false, false});
  identities.Add(Slot("John Smith", 'R', "DAL ", "0001"), 0);
  // The same name with a different code is not found, which is why the second player gets a record
  // of its own.
  ASSERT_EQ(identities.Find(Slot("John Smith", 'W', "MIA ", "0002")), std::nullopt);
  identities.Add(Slot("John Smith", 'W', "MIA ", "0002"), 1);
  // Position and NFL team agree with the second record, yet the first is found: without a code
  // only the name counts, and the earliest one wins.
  EXPECT_EQ(identities.Find(Slot("John Smith", 'W', "MIA ")), std::optional<std::size_t>(0));
  // The name differs from both records here, so only the code can have led to index 1.
  EXPECT_EQ(identities.Find(Slot("J Smith", 'W', "MIA ", "0002")), std::optional<std::size_t>(1));
}

TEST(BuildWeek, SharedKeepFirstIdentity) {
  ScratchDir dir;
  const PlayerTable players = Build(LeagueBuilder()
                                        .Teams(6)
                                        .TeamQuarterback(true)
                                        .Player(1, "First Quarterback", "Q", "SF", '1')
                                        .Player(2, "Giants Defense", "D", "NYG", 'S')
                                        .Player(3, "Second Quarterback", "Q", "SF", 'S')
                                        .Player(4, "Big Blue D", "D", "NYG", ' ')
                                        .Player(5, "Same Name", "R", "DAL", ' ')
                                        .Player(6, "Same Name", "W", "MIA", '3'));
  // Six slots give three records, in the order in which each player is first met. Later slots of
  // the same player add no record and do not change the name, position or NFL team.
  ASSERT_EQ(players.size(), 3u);
  // Name and position come from team 1, but the status is s because team 3 starts the same
  // quarterback. The status is the only part that a later slot can raise.
  EXPECT_EQ(players[0].identity, "First Quarterback   sQSF  ");
  // The bench slot on team 4 does not lower the s that team 2 has set.
  EXPECT_EQ(players[1].identity, "Giants Defense      sDNYG ");
  EXPECT_EQ(players[2].identity, "Same Name           rRDAL ");
}

TEST(BuildWeek, LineupStatusPriority) {
  struct Case {
    const char* name;
    char onTeam2;
    char onTeam5;
    char status;
  };
  // A starter on one roster outranks a reserve on another, whichever comes first, and a reserve
  // outranks the bench. Digits 1 to 9 mean reserve; 0 and other letters change nothing, and only a
  // capital S means starter.
  for (const Case c :
       {Case{"starter and reserve", 'S', '4', 's'}, Case{"reserve and starter", '4', 'S', 's'},
        Case{"reserve on both", '1', '9', 'r'}, Case{"bench on both", ' ', ' ', ' '},
        Case{"reserve 0 is bench", '0', ' ', ' '}, Case{"other letters leave it", 'X', '2', 'r'},
        Case{"lower-case s is no starter", 's', ' ', ' '}}) {
    ScratchDir dir;
    const PlayerTable players = Build(LeagueBuilder()
                                          .Teams(6)
                                          .Player(2, "Player", "R", "DAL", c.onTeam2)
                                          .Player(5, "Player", "R", "DAL", c.onTeam5));
    ASSERT_EQ(players.size(), 1u) << c.name;
    EXPECT_EQ(players[0].lineupStatus(), c.status) << c.name;
  }
}

TEST(BuildWeek, BlankNameEndsRoster) {
  ScratchDir dir;
  // Team 1 leaves slot 3 empty, so slot 4 is not read. Team 2 starts with a name whose first
  // character is blank, which ends its roster at once.
  const PlayerTable players = Build(LeagueBuilder()
                                        .Teams(4)
                                        .Slot(1, 1, "One", "R", "DAL")
                                        .Slot(1, 2, "Two", "R", "DAL")
                                        .Slot(1, 4, "Four", "R", "DAL")
                                        .Slot(2, 1, " Leading blank", "R", "DAL")
                                        .Slot(2, 2, "Hidden", "R", "DAL")
                                        .Slot(3, 1, "Three", "W", "NYG"));
  // The end of one roster does not end the reading: One and Two come from team 1 and Three from
  // team 3.
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[2].playerName(), "Three               ");
}

TEST(BuildWeek, SixteenRostersFillAll) {
  ScratchDir dir;
  LeagueBuilder league;
  league.Teams(16);
  for (int t = 1; t <= 16; ++t) {
    for (int k = 1; k <= 22; ++k) {
      std::string name(1, 'P');
      name += std::to_string(t) + "-" + std::to_string(k);
      // The names all differ, so no two slots are merged and 16 * 22 = 352 records are needed,
      // just as many as the file has.
      league.Player(t, name, "R", "DAL");
    }
  }
  const PlayerTable players = Build(league);
  ASSERT_EQ(players.size(), 352u);
  EXPECT_EQ(players[351].playerName(), "P16-22              ");
  WeekFile week = OpenWeekFile();
  // With no unused record to stop at, the load must end at the last record by itself.
  EXPECT_EQ(LoadPlayerTable(week).size(), 352u);
}

TEST(LoadPlayerTable, StopsAtFirstUnused) {
  ScratchDir dir;
  LeagueBuilder league;
  league.Teams(4);
  // Players 1 to 20 go to team 1 and 21 to 40 to team 2, which keeps both rosters within their 22
  // slots.
  for (int i = 1; i <= 40; ++i)
    league.Player(1 + (i - 1) / 20, "Player " + std::to_string(i), "W", "CHI");
  Build(league);
  WeekFile week = OpenWeekFile();
  const PlayerTable players = LoadPlayerTable(week);
  // The file has 352 records, but the load ends at record 41, the first unused one.
  ASSERT_EQ(players.size(), 40u);
  EXPECT_EQ(players[39].identity, "Player 40           sWCHI ");
}

TEST(LoadPlayerTable, UpToFirstBlankName) {
  ScratchDir dir;
  std::string bytes = "Alpha               sQDAL   7  0" + std::string(48, ' ');
  bytes += std::string(80, '\0');  // a record of NUL bytes is unused
  bytes += "Gamma               rRNYG   1  0" + std::string(48, ' ');
  bytes += "Delta";  // a torn last record
  dir.WriteFile("QRVWEEK.DAT", bytes);
  WeekFile week = OpenWeekFile();
  const PlayerTable players = LoadPlayerTable(week);
  // Gamma in record 3 is left out, because the table ends at the first unused record and does not
  // skip over it.
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(ReadWeekRecord(week, 1).points(), 7);
  // Reading one record directly does not depend on that stop. The five bytes of the torn record 4
  // are kept, and the rest of the name reads as blanks.
  EXPECT_EQ(ReadWeekRecord(week, 4).playerName(), "Delta               ");
  // A record past the end of the file reads as unused and raises no error.
  EXPECT_TRUE(ReadWeekRecord(week, 300).IsUnused());
}

TEST(WeekFileBuilder, RecordsReadBack) {
  ScratchDir dir;
  test::WeekFileBuilder()
      .Player("Kicker", 's', "K", "MIA", 1234)
      .Detail('2', 45)
      .Detail('1', 3)
      .Player("Defense", 'r', "D", "MIA", -4)
      .With(WeekRecord::kDefSacks, 3)
      .WriteTo(dir.path());
  const std::string bytes = dir.ReadFile("QRVWEEK.DAT");
  ASSERT_EQ(bytes.size(), 352u * 80u);
  // 1234 points are stored as 234. The details follow from offset 32 in the order they were added,
  // a type letter and a three-character value each: 2 with 45, then 1 with 3.
  EXPECT_EQ(bytes.substr(0, 80), "Kicker              sKMIA 234  02 451  3" + std::string(40, ' '));
  // The sacks are the fifth defence number, at offset 32 + 4 * 3 = 44. The four before it were not
  // set and stay blank in a record made by this builder.
  EXPECT_EQ(bytes.substr(80, 47),
            "Defense             rDMIA  -4  0" + std::string(12, ' ') + "  3");
  WeekFile week = OpenWeekFile();
  EXPECT_EQ(LoadPlayerTable(week).size(), 2u);
}

TEST(WeekRecord, FreeDetailsFromFirst) {
  WeekRecord record;
  EXPECT_EQ(record.FirstFreeDetail(), 1);
  record.Set(WeekRecord::DetailType(1), '2');
  // Detail 1 takes the four bytes from offset 32, the type first and then the value.
  record.Set(WeekRecord::DetailValue(1), 45);
  EXPECT_EQ(record.FirstFreeDetail(), 2);
  EXPECT_EQ(std::string(record.image().data() + 32, 4), "2 45");
  // Only the types are set here, so it is the type that marks a detail as taken. With all ten
  // taken the answer is 0, which callers must not use as a detail number.
  for (int k = 2; k <= 10; ++k) record.Set(WeekRecord::DetailType(k), '1');
  EXPECT_EQ(record.FirstFreeDetail(), 0);
}

TEST(Restore, CopiesBothDropsLastWeek) {
  ScratchDir dir;
  LeagueBuilder().Teams(4).TeamName(1, "Now").WriteTo(dir.path());
  LeagueBuilder().Teams(4).TeamName(1, "Before").WriteFile("QRVTEAM.BKP");
  dir.WriteFile("QRVWEEK.BKP", std::string(352 * 80, 'b'));
  dir.WriteFile("QRVWEEK.DAT", std::string(352 * 80, 'n'));
  dir.WriteFile("LASTWEEK.DAT", "line\r\n");
  TeamFile team = OpenTeamFile();
  // The team file is already open when the backup is copied over it, and the same TeamFile serves
  // the read that follows.
  EXPECT_EQ(RestoreFromBackups(team), RestoreResult::kTeamAndWeekFile);
  // The record has to be read again, since the image is filled only by a read.
  ReadTeamRecord(team, 1);
  EXPECT_EQ(team.Team().teamName(), "Before              ");
  EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT"), std::string(352 * 80, 'b'));
  EXPECT_FALSE(dir.Exists("LASTWEEK.DAT"));
}

TEST(Restore, NoTeamBackupNoChange) {
  ScratchDir dir;
  LeagueBuilder().Teams(4).TeamName(1, "Now").WriteTo(dir.path());
  dir.WriteFile("QRVWEEK.BKP", std::string(80, 'b'));
  dir.WriteFile("LASTWEEK.DAT", "line\r\n");
  TeamFile team = OpenTeamFile();
  // The team backup decides: without it the week backup is not used either, and the last-week file
  // stays.
  EXPECT_EQ(RestoreFromBackups(team), RestoreResult::kNoTeamBackup);
  EXPECT_FALSE(dir.Exists("QRVWEEK.DAT"));
  EXPECT_TRUE(dir.Exists("LASTWEEK.DAT"));
}

TEST(Restore, NoWeekBackupTeamOnly) {
  ScratchDir dir;
  LeagueBuilder().Teams(4).TeamName(1, "Now").WriteTo(dir.path());
  LeagueBuilder().Teams(4).TeamName(1, "Before").WriteFile("qrvteam.bkp");  // any case
  dir.WriteFile("QRVWEEK.DAT", "keep");
  dir.WriteFile("LASTWEEK.DAT", "line\r\n");
  TeamFile team = OpenTeamFile();
  EXPECT_EQ(RestoreFromBackups(team), RestoreResult::kTeamFileOnly);
  // With no week backup the present week file is left as it was, although the last-week file is
  // still removed.
  EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT"), "keep");
  EXPECT_FALSE(dir.Exists("LASTWEEK.DAT"));
  ReadTeamRecord(team, 1);
  EXPECT_EQ(team.Team().teamName(), "Before              ");
}

TEST(Restore, ShortBackupRestoresNone) {
  struct Case {
    const char* what;
    int teamBackupBytes;  // -1: the whole backup
    int weekBackupBytes;
  };
  // The lengths lie inside a record and one byte short of the end. 1000 bytes are record 1 and 166
  // bytes of record 2, and a whole team backup has 25 * 834 = 20850 bytes.
  for (const Case& c : {Case{"team backup cut in record 2", 1000, 352 * 80},
                        Case{"team backup one byte short", 25 * 834 - 1, 352 * 80},
                        Case{"week backup cut in record 352", -1, 352 * 80 - 1}}) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    LeagueBuilder().Teams(4).TeamName(1, "Now").WriteTo(dir.path());
    LeagueBuilder().Teams(4).TeamName(1, "Before").WriteFile("QRVTEAM.BKP");
    // The builder has written the whole backup above; a count of 0 or more cuts it to that many
    // bytes, while -1 leaves it alone.
    if (c.teamBackupBytes >= 0) {
      dir.WriteFile(
          "QRVTEAM.BKP",
          dir.ReadFile("QRVTEAM.BKP").substr(0, static_cast<std::size_t>(c.teamBackupBytes)));
    }
    dir.WriteFile("QRVWEEK.BKP", std::string(static_cast<std::size_t>(c.weekBackupBytes), 'b'));
    dir.WriteFile("QRVWEEK.DAT", "keep");
    dir.WriteFile("LASTWEEK.DAT", "line\r\n");
    const std::string teamBefore = dir.ReadFile("QRVTEAM.DAT");
    TeamFile team = OpenTeamFile();
    // In the last case the team backup is whole and only the week backup is short, yet nothing may
    // be restored. Both lengths must therefore be checked before the first byte is copied.
    EXPECT_EQ(RestoreFromBackups(team), RestoreResult::kIncompleteBackup);
    // Closed first, so that the comparison below sees what is finally on disk.
    team.file.Close();
    EXPECT_EQ(dir.ReadFile("QRVTEAM.DAT"), teamBefore);
    EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT"), "keep");
    EXPECT_TRUE(dir.Exists("LASTWEEK.DAT"));
  }
}

}  // namespace
}  // namespace qrv
