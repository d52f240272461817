/*
 * Checks how the shipped team list is read, how its teams are matched to codes (by default or
 * against a league's own list), and which roster row a given week picks. The mapping tests first
 * get a list from ReadTeamList or ParseTeamList and hand it to DefaultMapping or LeagueMapping.
 * They then look at the two halves of the result: codes found per data code, and teams left
 * unmapped. The roster tests write small CSV files into a scratch folder and read them back by
 * week.
 */
#include "nflverse/team_map.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "fixture.h"
#include "nflverse/roster_file.h"
#include "nflverse/stats_error.h"
#include "support/scratch_dir.h"

namespace qrv::stats {
namespace {

// Uniqueness is checked across the whole list, not within one team: a data code held by two teams
// would make a lookup by that code ambiguous.
TEST(TeamList, Shipped32TeamsDistinct) {
  const std::vector<NflverseTeam> teams = ReadTeamList(test::TeamList());
  ASSERT_EQ(teams.size(), 32u);
  std::set<std::string> dataCodes, importCodes;
  for (const NflverseTeam& team : teams) {
    for (const std::string& code : team.dataCodes)
      EXPECT_TRUE(dataCodes.insert(code).second) << code;
    // The import compares the first 3 characters of a code.
    EXPECT_TRUE(importCodes.insert(team.code.substr(0, 3)).second) << team.code;
  }
  // The codes the nflverse data uses for the current 32 teams.
  for (const char* code :
       {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET",
        "GB",  "HOU", "IND", "JAX", "KC",  "LA",  "LAC", "LV",  "MIA", "MIN", "NE",
        "NO",  "NYG", "NYJ", "PHI", "PIT", "SEA", "SF",  "TB",  "TEN", "WAS"})
    EXPECT_EQ(dataCodes.count(code), 1u) << code;
  // With no league given, a team's own code is used for each of its data codes, so the older code
  // OAK leads to LV and no team is left over.
  const TeamMapping mapping = DefaultMapping(teams);
  EXPECT_EQ(mapping.codeOf.at("LA"), "LAR");
  EXPECT_EQ(mapping.codeOf.at("OAK"), "LV");
  EXPECT_TRUE(mapping.unmapped.empty());
}

TEST(TeamList, LineHoldsCodesAndNames) {
  // The first line also carries outer spaces and a CRLF ending, neither of which may end up in a
  // field. The comment and the blank line yield no team.
  const std::vector<NflverseTeam> teams = ParseTeamList(
      "# comment\n\n  LV OAK | LV | Las Vegas Raiders | Oakland Raiders, Raiders  \r\nNE|NE|New "
      "England Patriots|\n",
      "teams.txt");
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(teams[0].dataCodes, (std::vector<std::string>{"LV", "OAK"}));
  EXPECT_EQ(teams[0].code, "LV");
  EXPECT_EQ(teams[0].name, "Las Vegas Raiders");
  EXPECT_EQ(teams[0].otherNames, (std::vector<std::string>{"Oakland Raiders", "Raiders"}));
  EXPECT_TRUE(teams[1].otherNames.empty());
  for (const char* bad : {"NE | NE | New England\n", "NE | NEWEN | New England |\n",
                          " | NE | New England |\n", "NE | NE |  |\n"}) {
    try {
      ParseTeamList(std::string("# teams\n") + bad, "teams.txt");
      ADD_FAILURE() << bad;
    } catch (const StatsError& e) {
      EXPECT_STREQ(e.what(), "teams.txt line 2: not \"data codes | code | name | other names\"");
    }
  }
}

TEST(LeagueMap, CodeNameLastWordEachOnce) {
  const std::vector<NflverseTeam> teams = ReadTeamList(test::TeamList());
  // LARD and LARM both begin with LAR, the Rams' own code, so the first three letters cannot tell
  // them apart; the last word of the name has to. XYZ fits no team, and nyg is in lower case.
  const std::vector<NflTeam> league = {
      {"BUFF", "Buffalo Bills"},     {"HOU ", "Houston Oilers"}, {"LARD", "L.A. Raiders"},
      {"LARM", "L.A. Rams"},         {"SD  ", "S.D. Chargers"},  {"WASH", "Washington Redskins"},
      {"SF  ", "S.F. Niners"},       {"TB  ", "T.B. Bucs"},      {"PITT", "Pittsburg Steelers"},
      {"XYZ ", "Nowhere Wanderers"}, {"nyg", "Giants"},
  };
  const TeamMapping mapping = LeagueMapping(teams, league);
  // League codes come back without their padding but otherwise as the league writes them: "HOU "
  // gives HOU, while nyg stays in lower case.
  const std::pair<const char*, const char*> expected[] = {
      {"BUF", "BUFF"}, {"HOU", "HOU"},  {"LV", "LARD"}, {"OAK", "LARD"}, {"LA", "LARM"},
      {"STL", "LARM"}, {"LAC", "SD"},   {"SD", "SD"},   {"WAS", "WASH"}, {"SF", "SF"},
      {"TB", "TB"},    {"PIT", "PITT"}, {"NYG", "nyg"},
  };
  for (const auto& [data, code] : expected) {
    ASSERT_EQ(mapping.codeOf.count(data), 1u) << data;
    EXPECT_EQ(mapping.codeOf.at(data), code) << data;
  }
  // The table above lists 13 of these codes; the other two are further data codes of the same ten
  // teams.
  EXPECT_EQ(mapping.codeOf.size(), 15u);  // the 10 teams found, with all their data codes
  // Houston's code took the Oilers' entry, so Tennessee has none.
  ASSERT_EQ(mapping.unmapped.size(), 32u - 10u);
  std::set<std::string> unmapped;
  for (const NflverseTeam* team : mapping.unmapped) unmapped.insert(team->dataCodes.front());
  EXPECT_EQ(unmapped.count("TEN"), 1u);
  EXPECT_EQ(unmapped.count("NYJ"), 1u);
}

// A code without letters must not count as equal to another one without letters. If both were
// reduced to empty text and then compared, "--" would take the ".." entry.
TEST(LeagueMap, NoLettersMatchNothing) {
  const std::vector<NflverseTeam> teams =
      ParseTeamList("XX1 | -- | Dashes | \nBB | BB | Bees |\n", "teams.txt");
  const std::vector<NflTeam> league = {{"..  ", "                    "}, {"BB  ", "Bees"}};
  const TeamMapping mapping = LeagueMapping(teams, league);
  EXPECT_EQ(mapping.codeOf.count("XX1"), 0u);
  EXPECT_EQ(mapping.codeOf.at("BB"), "BB");
  ASSERT_EQ(mapping.unmapped.size(), 1u);
  EXPECT_EQ(mapping.unmapped.front()->code, "--");
}

TEST(ReadRoster, WeekElseNearestBefore) {
  qrv::test::ScratchDir dir;
  dir.WriteFile("roster.csv",
                "season,team,position,full_name,first_name,last_name,gsis_id,week\n"
                "2025,NYJ,TE,Otto Pruitt,Otto,Pruitt,00-0032004,3\n"
                "2025,NYJ,FB,Otto Pruitt,Otto,Pruitt,00-0032004,4\n"
                "2025,NYJ,RB,Otto Pruitt,Otto,Pruitt,00-0032004,6\n"
                "2025,NYJ,LS,Cole Snap,Cole,Snap,,4\n"
                "2025,NYJ,WR,Gar Vance,Gar,Vance,00-0032003,5\n"
                "2025,NYJ,WR,Garrett Vance,Garrett,Vance,00-0032003,NA\n");
  // Uses at(), so an id missing from the roster throws instead of comparing an empty position.
  const auto position = [](const Roster& r, const char* id) { return r.at(id).position; };
  // Weeks 4 and 6 are equally near to 5, and the earlier one wins. Week 6 has a row of its own,
  // and week 2 has nothing before it, so the first later row, week 3, is used.
  EXPECT_EQ(position(ReadRoster("roster.csv", 5), "00-0032004"), "FB");
  EXPECT_EQ(position(ReadRoster("roster.csv", 6), "00-0032004"), "RB");
  EXPECT_EQ(position(ReadRoster("roster.csv", 2), "00-0032004"), "TE");
  const Roster roster = ReadRoster("roster.csv", 5);
  EXPECT_EQ(roster.size(), 2u);  // no player without an id
  // The row with week NA comes later in the file but does not replace the one dated week 5.
  EXPECT_EQ(roster.at("00-0032003").firstName, "Gar");
  // A season roster without a week column reads as well.
  dir.WriteFile("season.csv", "gsis_id,first_name,last_name,position\n00-1,Al,Bee,K\n");
  EXPECT_EQ(ReadRoster("season.csv", 9).at("00-1").lastName, "Bee");
}

TEST(ReadRoster, BeforeWinsHoweverFar) {
  qrv::test::ScratchDir dir;
  dir.WriteFile("far.csv",
                "gsis_id,first_name,last_name,position,week\n"
                "00-1,Al,Bee,K,NA\n"
                "00-1,Al,Bee,QB,1200\n"
                "00-1,Al,Bee,TE,-200\n"
                "00-1,Al,Bee,RB,2\n");
  // For week 1 the row of week -200 is 201 weeks back and week 2 is only one ahead, yet the
  // earlier row wins. Adding a fixed penalty to later weeks would fail here if the penalty were
  // too small.
  EXPECT_EQ(ReadRoster("far.csv", 1).at("00-1").position, "TE");
  EXPECT_EQ(ReadRoster("far.csv", 2).at("00-1").position, "RB");
  dir.WriteFile("after.csv",
                "gsis_id,first_name,last_name,position,week\n"
                "00-1,Al,Bee,K,NA\n"
                "00-1,Al,Bee,QB,1200\n");
  // A dated row, even 1199 weeks ahead, is preferred to one whose week is NA.
  EXPECT_EQ(ReadRoster("after.csv", 1).at("00-1").position, "QB");
}

}  // namespace
}  // namespace qrv::stats
