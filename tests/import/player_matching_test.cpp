/*
 * Checks how a line of a services' statistics file finds its roster entry. Entry builds the
 * fixed-width identity text, AdjustPlayerTable rewrites it for the import option, and a
 * PlayerMatcher made over the adjusted table answers MatchLine with a 1-based record number, or 0
 * for no match. The same settings have to reach both the adjustment and the matcher, since the
 * option decides whether names or codes are compared. Hand-written cases pin the single rules;
 * random tables then compare the matcher with WalkTable, a plain search in table order. The last
 * test holds KeyIndex to the first record added for a key.
 */
#include "import/player_matching.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "import/statistics_line.h"
#include "line_and_options.h"
#include "platform/numeric_text.h"

namespace qrv {
namespace {

using test::Stat;
using test::StatLine;

// Bytes 1-26 of a week record: name (20), lineup status, position, team (4).
PlayerEntry Entry(std::string_view name, char position, std::string_view team,
                  std::string_view code = "") {
  // Indexes into the result, from 0: name 0-19, status 20, position 21, team 22-25. WalkTable
  // reads these same places, so a change of width here must be made there too.
  std::string identity = LeftAligned(name, 20);
  // The code lies over the last four bytes of the name, leaving 16 for the name itself: "Joe
  // Smith" with "0012" gives "Joe Smith       0012". An empty code leaves the name bytes as they
  // are, while four blanks overwrite them.
  if (!code.empty()) identity.replace(16, 4, LeftAligned(code, 4));
  identity += 's';
  identity += position;
  identity += LeftAligned(team, 4);
  return PlayerEntry{identity};
}

// Import option 'U' matches by player code; under the other options used here, 'B' and 'N', names
// are compared. The two flags let a whole team's quarterbacks or kickers count for one rostered
// entry.
ImportSettings Settings(char importOption, bool teamQuarterback = false, bool teamKicker = false) {
  ImportSettings s;
  s.league.importOption = importOption;
  s.teamQuarterback = teamQuarterback;
  s.teamKicker = teamKicker;
  return s;
}

// The result has exactly 15 characters, the width of the name in columns 6-20 of a line. Without a
// comma the last word moves to the front, so "Joe Bob Smith" becomes "SMITH,JOE BOB". Longer
// results are cut: "VANDERBIL," takes ten places and leaves five for "MAXIM". The literals with
// \xa4 are split because a following E would be read as another hex digit.
TEST(MatchName, RosterToTarvelForm) {
  const struct {
    std::string roster;
    std::string match;
  } cases[] = {
      {"SMITH, JOE", "SMITH,JOE      "},
      {"Joe Smith", "SMITH,JOE      "},
      {"Smith,Joe", "SMITH,JOE      "},
      {"Joe Bob Smith", "SMITH,JOE BOB  "},
      {"Joseph Smith", "SMITH,JOSEPH   "},
      {"Bears Defense", "DEFENSE,BEARS  "},
      {"Madonna", "MADONNA        "},
      {"Christopherson, Alex", "CHRISTOPHERSON,"},
      {"Maximilian Vanderbil", "VANDERBIL,MAXIM"},
      {"jos\x82 N\xa4"
       "ez",
       "N\xa4"
       "EZ,JOS\x82      "},  // only a-z change case
      {"Smith,", "SMITH,         "},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchName(c.roster), c.match) << c.roster;
}

// Each option changes a different part of the identity. 'B' rewrites the name and leaves the team,
// so LARD stays; 'U' leaves name and code but turns LARD into RAI and LARM into RAM; 'N' changes
// nothing, even for a defence of LARD.
TEST(AdjustPlayerTable, ServiceForms) {
  PlayerTable tarvel{Entry("Joe Smith", 'Q', "CHI"), Entry("Raiders Defense", 'D', "LARD")};
  AdjustPlayerTable(tarvel, Settings('B'));
  EXPECT_EQ(tarvel[0].identity, "SMITH,JOE           sQCHI ");
  EXPECT_EQ(tarvel[1].identity, "DEFENSE,RAIDERS     sDLARD");

  PlayerTable usa{Entry("Raiders Defense", 'D', "LARD"), Entry("Rams Defense", 'D', "LARM"),
                  Entry("Joe Smith", 'Q', "CHI", "0012")};
  AdjustPlayerTable(usa, Settings('U'));
  EXPECT_EQ(usa[0].identity, "Raiders Defense     sDRAI ");
  EXPECT_EQ(usa[1].identity, "Rams Defense        sDRAM ");
  EXPECT_EQ(usa[2].identity, "Joe Smith       0012sQCHI ");

  PlayerTable none{Entry("Joe Smith", 'D', "LARD")};
  AdjustPlayerTable(none, Settings('N'));
  EXPECT_EQ(none[0].identity, "Joe Smith           sDLARD");
}

// A Tarvel league's table after the adjustment.
PlayerTable TarvelTable() {
  // The order matters, as the expected results below are positions in this list. Records 1 and 5
  // are both Chicago quarterbacks, 1 and 6 share a name once adjusted, and 7 and 8 become the same
  // 15 characters, "LONGNAME-HYPHEN".
  PlayerTable t{Entry("Joe Smith", 'Q', "CHI"),          Entry("Bears Defense", 'D', "CHI"),
                Entry("Bob Coach", 'C', "CHI"),          Entry("Jim Kick", 'K', "CHI"),
                Entry("Ed Other", 'Q', "CHI"),           Entry("SMITH, JOE", 'W', "GB"),
                Entry("Al Longname-Hyphen", 'R', "DAL"), Entry("Al Longname-Hyphens", 'R', "NYG")};
  AdjustPlayerTable(t, Settings('B'));
  return t;
}

// The lowest record that fits wins, whichever rule it fits by. With team quarterbacks on, OTHER,ED
// gives 1 instead of his own 5, because record 1 is the first Chicago quarterback. A name match
// ignores the team, so SMITH,JOE of GB also gives 1, not 6.
TEST(MatchLine, TarvelByNameAndTeam) {
  const PlayerTable table = TarvelTable();
  const struct {
    std::string what;
    std::string line;
    bool teamQuarterback;
    bool teamKicker;
    int record;
  } cases[] = {
      {"name", StatLine(Stat{.name = "SMITH,JOE", .team = "CHI", .position = "QB"}), false, false,
       1},
      {"name, any team", StatLine(Stat{.name = "SMITH,JOE", .team = "GB ", .position = "WR"}),
       false, false, 1},
      {"defence", StatLine(Stat{.name = "DEFENSE", .team = "CHI"}), false, false, 2},
      {"defence of another team", StatLine(Stat{.name = "DEFENSE", .team = "GB "}), false, false,
       0},
      {"coach by name", StatLine(Stat{.name = "COACH,BOB", .team = "CHI"}), false, false, 0},
      {"quarterback alone", StatLine(Stat{.name = "OTHER,ED", .team = "CHI", .position = "QB"}),
       false, false, 5},
      {"team quarterback", StatLine(Stat{.name = "OTHER,ED", .team = "CHI", .position = "QB"}),
       true, false, 1},
      {"team quarterback, unknown name",
       StatLine(Stat{.name = "NOBODY,X", .team = "CHI", .position = "QB"}), true, false, 1},
      {"kicker alone", StatLine(Stat{.name = "NOBODY,X", .team = "CHI", .position = "K"}), false,
       false, 0},
      {"team kicker", StatLine(Stat{.name = "NOBODY,X", .team = "CHI", .position = "K"}), false,
       true, 4},
      {"names compare as written", StatLine(Stat{.name = "Smith,Joe", .team = "CHI"}), false, false,
       0},
      {"same first 15: lower record", StatLine(Stat{.name = "LONGNAME-HYPHEN", .team = "NYG"}),
       false, false, 7},
      {"name cut by the line end", "     SMITH,JOE", false, false, 0},
      {"team cut by the line end", StatLine({{6, "DEFENSE "}, {24, "CH"}}), false, false, 0},
  };
  // Lines made from a Stat are at least 57 characters long, since even an empty field at column 58
  // stretches the line. The last two cases are therefore built without it: a 14-character line
  // cannot hold the name through column 20, and a 25-character one lacks the third team letter.
  for (const auto& c : cases) {
    ImportSettings s = Settings('B', c.teamQuarterback, c.teamKicker);
    EXPECT_EQ(PlayerMatcher(table, s).MatchLine(c.line), c.record) << c.what;
  }
}

TEST(MatchLine, UsaTodayByCode) {
  // Under 'U' the name and team on the line play no part in a code match, as ANYONE of NYG shows.
  // Codes 0703 stand in records 4 and 5, but the coach is passed over. Entries without a code can
  // still be found as a team's defence, by the adjusted team: RAI matches record 2 and LAR does
  // not.
  PlayerTable table{Entry("Joe Smith", 'Q', "CHI", "0012"), Entry("Raiders Defense", 'D', "LARD"),
                    Entry("No Code", 'W', "GB", "    "), Entry("Sam Coach", 'C', "GB", "0703"),
                    Entry("Vic Seven", 'R', "GB", "0703")};
  AdjustPlayerTable(table, Settings('U'));
  const PlayerMatcher matcher(table, Settings('U'));
  // The line is taken by value because FillPlayerCode edits it in place. It has to run before the
  // match: blanks within a code become zeros, so "  12" is found as "0012" and " 7 3" as "0703".
  auto match = [&](std::string line) {
    FillPlayerCode(line);
    return matcher.MatchLine(line);
  };
  EXPECT_EQ(match(StatLine(Stat{.code = "0012", .name = "ANYONE", .team = "NYG"})), 1);
  EXPECT_EQ(match(StatLine(Stat{.code = "  12", .name = "J. SMITH"})), 1);
  EXPECT_EQ(match(StatLine(Stat{.code = " 7 3", .name = "V. SEVEN"})), 5);  // not the coach
  EXPECT_EQ(match(StatLine(Stat{.code = "    ", .name = "NO CODE", .team = "GB "})), 0);
  EXPECT_EQ(match(StatLine(Stat{.code = "    ", .name = "DEFENSE", .team = "RAI"})), 2);
  EXPECT_EQ(match(StatLine(Stat{.code = "    ", .name = "DEFENSE", .team = "LAR"})), 0);
  EXPECT_EQ(match("12"), 0);
}

TEST(MatchLine, UnusedEntryEndsTable) {
  // A blank first name byte marks an unused entry and ends the table. Record 3 must stay out of
  // reach both by its name and as the GB defence, although it would fit either.
  const PlayerTable table{Entry("Joe Smith", 'Q', "CHI"), Entry("", ' ', ""),
                          Entry("Al Later", 'D', "GB")};
  const PlayerMatcher matcher(table, Settings('N'));
  EXPECT_EQ(matcher.MatchLine(StatLine(Stat{.name = "Joe Smith", .team = "CHI"})), 1);
  EXPECT_EQ(matcher.MatchLine(StatLine(Stat{.name = "DEFENSE", .team = "GB "})), 0);
  EXPECT_EQ(matcher.MatchLine(StatLine(Stat{.name = "Al Later", .team = "GB "})), 0);
}

// The table walk as the rules state it, entry by entry from the first.
int WalkTable(const PlayerTable& table, std::string_view line, const ImportSettings& s) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string& e = table[i].identity;
    if (e[0] == ' ') return 0;
    // Coaches are skipped before both tests, so neither a name nor a code can reach one, and the
    // search goes on to later entries.
    if (e[21] == 'C') continue;
    // Three of the four team bytes are compared, so an unadjusted LARD reads as LAR here. Each
    // kind of team match needs the entry's position to agree as well; quarterbacks and kickers
    // also need their flag.
    const bool teamMatch = Columns(line, 24, 26) == std::string_view(e).substr(22, 3) &&
                           ((Columns(line, 6, 13) == "DEFENSE " && e[21] == 'D') ||
                            (Columns(line, 28, 29) == "QB" && e[21] == 'Q' && s.teamQuarterback) ||
                            (Columns(line, 28, 28) == "K" && e[21] == 'K' && s.teamKicker));
    // A blank code on the line is refused first, otherwise it would equal the blank bytes of an
    // entry that has no code.
    const bool individual = s.league.importOption == 'U'
                                ? Columns(line, 1, 4) != "    " &&
                                      Columns(line, 1, 4) == std::string_view(e).substr(16, 4)
                                : Columns(line, 6, 20) == std::string_view(e).substr(0, 15);
    if (teamMatch || individual) return static_cast<int>(i + 1);
  }
  return 0;
}

TEST(MatchLine, AgreesWithTableWalk) {
  std::mt19937 random(7);
  auto pick = [&](std::initializer_list<const char*> from) {
    return std::string(from.begin()[random() % from.size()]);
  };
  // The fixed seed lets a build repeat a failing run. The 60 entries come from small pools, so
  // duplicates of names, codes and teams are frequent and the lowest-record rule is tested in
  // nearly every round.
  for (int round = 0; round < 40; ++round) {
    const ImportSettings s =
        Settings(pick({"U", "B", "N"})[0], random() % 2 == 0, random() % 2 == 0);
    PlayerTable table;
    for (int i = 0; i < 60; ++i) {
      table.push_back(Entry(pick({"Joe Smith", "Al Bo", "Bears Defense", "Cy Dee", "SMITH, JOE"}),
                            pick({"Q", "K", "D", "C", "R"})[0], pick({"CHI", "GB", "LARD"}),
                            pick({"0012", "0703", "    "})));
    }
    AdjustPlayerTable(table, s);
    const PlayerMatcher matcher(table, s);
    for (int i = 0; i < 200; ++i) {
      std::string line = StatLine({{1, pick({"0012", "  12", "0703", "    ", "9999"})},
                                   {6, pick({"SMITH,JOE", "DEFENSE ", "Al Bo", "BO,AL", "Cy Dee"})},
                                   {24, pick({"CHI", "GB ", "RAI", "LAR"})},
                                   {28, pick({"QB", "K ", "RB", "WR"})}});
      // The full line has 29 characters; a length of 1 to 40 cuts it inside any field or adds
      // blanks after it. The cut comes before FillPlayerCode so that this too meets short lines.
      line.resize(random() % 40 + 1, ' ');
      FillPlayerCode(line);
      ASSERT_EQ(matcher.MatchLine(line), WalkTable(table, line, s)) << '"' << line << '"';
    }
  }
}

// The index compares every slot of a key's window without a branch, and may
// lay its keys out again once they are in: before and after, every key
// finds the first record given for it and any other key finds nothing.
TEST(KeyIndex, FirstRecordPerKey) {
  std::mt19937 random(8);
  for (int round = 0; round < 200; ++round) {
    const std::size_t count = random() % 400;
    KeyIndex index(count);
    std::map<std::string, int> first;
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) {
      // Names alike in their first characters and codes alike in their
      // last, as the services write them, of the lengths looked up and
      // of others.
      std::string key;
      switch (random() % 4) {
        case 0:
          key = LeftAligned("SMITH,J" + std::to_string(random() % 500), 15);
          break;
        case 1:
          key = RightAligned(std::to_string(random() % 9999), 4);
          break;
        case 2:
          // Runs of one character, 0 to 16 long, bring in the empty key, blank keys and keys of
          // NUL bytes, where length alone tells two keys apart.
          key = std::string(random() % 17, "AB\0 "[random() % 4]);
          break;
        default:
          // Repeats an earlier key under a higher record number. The map's emplace ignores the
          // second insertion, which is the behaviour expected of Add.
          key = keys.empty() ? "X" : keys[random() % keys.size()];
          break;
      }
      const int record = static_cast<int>(i) + 1;
      index.Add(key, record);
      first.emplace(key, record);
      keys.push_back(key);
    }
    for (const bool settled : {false, true}) {
      if (settled) index.Settle();
      for (const auto& [key, record] : first) {
        ASSERT_EQ(index.Find(key), record) << "round " << round << " \"" << key << '"';
      }
      // Some of these keys, such as the blank or empty one, may have been added by chance, so the
      // map decides whether 0 or a record is due. Records start at 1, which keeps 0 free for "not
      // found".
      for (const char* other : {"SMITH,JOE      ", "    ", "0000", "SMITH,J9999    ", ""}) {
        const auto found = first.find(other);
        ASSERT_EQ(index.Find(other), found == first.end() ? 0 : found->second) << other;
      }
    }
  }
}

}  // namespace
}  // namespace qrv
