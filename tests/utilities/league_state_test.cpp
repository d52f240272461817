// The league state against the options record: what the loader takes and
// normalises, and exactly which bytes the League Options save writes.

#include <gtest/gtest.h>

#include <string>

#include "data/teamfile.h"
#include "platform/numeric_text.h"
#include "utilities/league_options.h"
#include "utilities/options_fields.h"
#include "utilities/utility_program.h"

namespace qrv {
namespace {

// 1-based byte places, as the layout table gives them.
void Put(TeamImage& image, int bytePlace, std::string_view text) {
  // Overwrites only the text's own length and adds no terminating NUL, so neighbouring bytes stay.
  // The caller must keep the text inside the image.
  text.copy(image.data() + bytePlace - 1, text.size());
}

// Both ends are included: places 76 to 77 give two bytes.
std::string Bytes(const TeamImage& image, int from, int to) {
  return std::string(image.data() + from - 1, static_cast<std::size_t>(to - from + 1));
}

// Places not set below stay blank. The fields are fixed-width, so blanks inside the strings
// matter: each division name takes 15 bytes, which puts the second one at place 19.
TeamImage WrittenLeague() {
  TeamImage image;
  image.fill(' ');
  Put(image, 1, "10Y");
  Put(image, 4, "East           West           ");
  Put(image, 64, "23");
  Put(image, 66, "14");
  Put(image, 68, "12213122");  // D C Q W R T K reserves
  // Direct indexing counts from 0, so these two bytes are places 76 and 77.
  image[75] = 107;             // current week 7 with the offset 100
  image[76] = 0;
  Put(image, 78, "The League");
  Put(image, 118, "Y");
  Put(image, 121, "2YY10.00");
  Put(image, 193, "  1 10  2 50");  // passing: regular, bonus 1
  Put(image, 265, "  2  1 10  3");  // distance passing: base, level 1 from/to/points
  Put(image, 637, "  6  7  8");
  Put(image, 646, "  4  6  6  3  1");
  Put(image, 661, "1YN");
  // One option per byte from place 678: divisions 3, standings sort 2, reserve option 2,
  // duplicates N, combined yards Y, kicker scoring 3, import U, special teams Y.
  Put(image, 678, "322NY3UY");
  Put(image, 701, "  4  3  2  1  1");
  Put(image, 716, "  2  2  3");
  return image;
}

// Some options are held both as stored text and as a converted number, so "10" and 10 are checked
// separately.
TEST(TakeOptions, ReadsEveryField) {
  LeagueState league;
  TakeOptions(league, WrittenLeague());
  EXPECT_EQ(league.numberOfTeams, "10");
  EXPECT_EQ(league.teams, 10);
  EXPECT_EQ(league.divisionsUsed, "Y");
  EXPECT_EQ(league.divisionNames[1], "West           ");
  EXPECT_EQ(league.scoringMethod, "2");
  EXPECT_EQ(league.tieBreaker, "3");
  EXPECT_EQ(league.weeks, 14);
  EXPECT_EQ(league.lineup[kDefenses], "1");
  EXPECT_EQ(league.lineup[kQuarterbacks], "2");
  EXPECT_EQ(league.lineupCount[kWideReceivers], 1);
  EXPECT_EQ(league.lineupCount[kRunningBacks], 3);
  EXPECT_EQ(league.lineupCount[kReserves], 2);
  // Potpourri is not among the eight lineup digits at 68 to 75; its count comes from place 661.
  EXPECT_EQ(league.lineupCount[kPotpourri], 1);
  EXPECT_EQ(league.currentWeek, 7);
  EXPECT_EQ(league.leagueName, "The League" + std::string(30, ' '));
  EXPECT_EQ(league.reserveDetail, "Y");
  EXPECT_EQ(league.scoreEntry, "2");
  EXPECT_EQ(league.transactionAmount, "10.00");
  EXPECT_EQ(league.teamQuarterback, "Y");
  EXPECT_EQ(league.numberOfDivisions, "3");
  EXPECT_EQ(league.standingsSort, "2");
  EXPECT_EQ(league.reserveOption, "2");
  EXPECT_EQ(league.duplicateOption, "N");
  EXPECT_EQ(league.combineYards, "Y");
  EXPECT_EQ(league.kickerScoring, "3");  // "3" at byte 683 stands
  EXPECT_EQ(league.importOption, "U");
  EXPECT_EQ(league.specialTeams, "Y");
  EXPECT_EQ(league.performance[0].points[1], "  2");
  EXPECT_EQ(league.performance[0].yards[1], " 50");
  EXPECT_EQ(league.performance[2].touchdown, "  8");
  EXPECT_EQ(league.distance[0].base, "  2");
  EXPECT_EQ(league.distance[0].levels[0].to, " 10");
  EXPECT_EQ(league.basicPoints[3], "  3");
  EXPECT_EQ(league.defensePoints[0], "  4");
  EXPECT_EQ(league.twoPointPoints[2], "  3");
}

TEST(TakeOptions, NewLeagueDefaults) {
  TeamImage image{};  // a record never written reads as NUL bytes
  // Only the scoring method and the reserve option are set, so the other values checked below show
  // how NUL bytes are replaced.
  Put(image, 64, "3");
  Put(image, 680, "7");
  LeagueState league;
  TakeOptions(league, image);
  EXPECT_EQ(league.teams, 0);
  EXPECT_EQ(league.scoreEntry, "1");
  EXPECT_EQ(league.reserveDetail, "N");
  EXPECT_EQ(league.flexOption, "N");
  EXPECT_EQ(league.sortRoster, "N");
  EXPECT_EQ(league.duplicateOption, "N");
  EXPECT_EQ(league.combineYards, "N");
  EXPECT_EQ(league.specialTeams, "N");
  EXPECT_EQ(league.standingsSort, "1");
  EXPECT_EQ(league.reserveOption, "1");  // "7" is above "3"
  EXPECT_EQ(league.kickerScoring, "3");  // follows the Distance method
  EXPECT_EQ(league.importOption, "N");
  EXPECT_EQ(league.transactionAmount, "00.00");
  EXPECT_EQ(league.defensePoints, (std::array<std::string, 5>{"  6", "  2", "  1", "  1", "  1"}));
  EXPECT_EQ(league.twoPointPoints, (std::array<std::string, 3>{"  1", "  2", "  2"}));
  // Touchdown points get no default number: their NUL bytes turn into three blanks.
  EXPECT_EQ(league.performance[0].touchdown, "   ");
}

TEST(TakeOptions, ClampsDamagedCounts) {
  struct Case {
    const char* teams;
    const char* weeks;
    int teamCount, weekCount;
  };
  // Teams are held to 0 to 16 and weeks to 0 to 20; blanks or text that is no number count as 0.
  for (const Case& c : {Case{"99", "99", 16, 20}, Case{"-5", "-1", 0, 0}, Case{"ab", "  ", 0, 0}}) {
    TeamImage image;
    image.fill(' ');
    Put(image, 1, c.teams);
    Put(image, 66, c.weeks);
    LeagueState league;
    TakeOptions(league, image);
    EXPECT_EQ(league.teams, c.teamCount) << c.teams;
    EXPECT_EQ(league.weeks, c.weekCount) << c.weeks;
    EXPECT_EQ(league.numberOfTeams, c.teams);  // shown as stored
  }
}

TEST(PutLeagueOptions, KeepsTheRest) {
  TeamImage image;
  // The options written below contain no '#', so this filler shows which bytes the save leaves
  // alone.
  image.fill('#');
  LeagueState league;
  // The league is read from another image, so its values can appear in this one only if the save
  // writes them.
  TakeOptions(league, WrittenLeague());
  league.leagueName = LeftAligned("Sunday Club", 40);
  league.transactionAmount = " 7.50";
  league.lineup[kPotpourri] = "2";
  PutLeagueOptions(league, "AB", image);

  const TeamImage before = [] {
    TeamImage i;
    i.fill('#');
    return i;
  }();
  // After 60 bytes of division names come scoring method 2, tie breaker 3, weeks 14 and the eight
  // lineup digits.
  EXPECT_EQ(Bytes(image, 1, 75),
            "10YEast           West           " + std::string(30, ' ') + "231412213122");
  EXPECT_EQ(Bytes(image, 76, 77), "##");  // the current week as it was
  EXPECT_EQ(Bytes(image, 78, 118), "Sunday Club" + std::string(29, ' ') + "Y");
  EXPECT_EQ(Bytes(image, 119, 120), "##");
  EXPECT_EQ(Bytes(image, 121, 128), "2YY 7.50");
  // The scoring tables lie in this range. The league holds their values too, yet this save must
  // not write them.
  EXPECT_EQ(Bytes(image, 129, 660), Bytes(before, 129, 660));
  EXPECT_EQ(Bytes(image, 661, 663), "2YN");
  EXPECT_EQ(Bytes(image, 664, 673), "##########");
  // The second argument fills four bytes: "AB" is padded with blanks, and the longer text below is
  // cut to four.
  EXPECT_EQ(Bytes(image, 674, 677), "AB  ");
  EXPECT_EQ(Bytes(image, 678, 684), "322NY3U");
  EXPECT_EQ(Bytes(image, 685, 834), Bytes(before, 685, 834));  // special teams too

  PutLeagueOptions(league, "LONGER", image);
  EXPECT_EQ(Bytes(image, 674, 677), "LONG");
}

}  // namespace
}  // namespace qrv
