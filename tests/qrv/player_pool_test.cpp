// The NFL player pool as a slot takes it: the roster file read, positions
// and teams mapped, defences and coaches from the league's table, the
// search as the commissioner types, and the files it refuses.

#include "qrv/player_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nflverse/stats_error.h"
#include "platform/ascii_case.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

constexpr char kHeader[] =
    "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,"
    "last_name,birth_date,height,weight,college,gsis_id,espn_id,years_exp,headshot_url,week,"
    "game_type,football_name\n";

// The week is text, not a number, so that a test can pass "five". Its default is the week the
// tests ask LoadPlayerPool for.
std::string Row(std::string_view team, std::string_view position, std::string_view first,
                std::string_view last, std::string_view id, std::string_view week = "5") {
  // The names go into the row without quotes, so a comma or a quote in them would shift or break
  // the columns after them.
  const std::string full = std::string(first) + " " + std::string(last);
  // The college holds a comma inside quotes: a reader that split at every comma would take the
  // wrong fields for the id and the week, which stand after it.
  return "2025," + std::string(team) + "," + std::string(position) + "," + std::string(position) +
         ",1,ACT," + full + "," + std::string(first) + "," + std::string(last) +
         ",1996-05-06,77,237,\"Miami, Fla.\"," + std::string(id) + ",1,1,," + std::string(week) +
         ",REG," + std::string(first) + "\n";
}

// The league's table names the Bills BUFF (found by name) and lacks the
// Jets.
const std::vector<NflTeam> kTable = {{"BUFF", "Buffalo Bills"}, {"MIN ", "Minnesota Vikings"}};

// The part of a PoolPlayer that the roster test compares; the search key is left out.
struct Expected {
  std::string name;
  char position;
  std::string nflTeam;
};

// The pool's order is kept, so comparing the result checks the sorting by name as well.
std::vector<Expected> Entries(const PlayerPool& pool) {
  std::vector<Expected> entries;
  for (const PoolPlayer& p : pool.players) entries.push_back({p.name, p.position, p.nflTeam});
  return entries;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.name == b.name && a.position == b.position && a.nflTeam == b.nflTeam;
}
// GoogleTest finds this by argument lookup and prints a readable entry when a comparison fails, in
// place of raw bytes.
void PrintTo(const Expected& e, std::ostream* os) {
  *os << "{" << e.name << ", " << e.position << ", " << e.nflTeam << "}";
}

// Pool names are 20 characters wide: "ALDER, JOSH" has 11 and gets 9 blanks. A longer name would
// be cut at 20.
std::string Padded(std::string name) {
  name.resize(20, ' ');
  return name;
}

TEST(PlayerPool, RosterMappedForSlots) {
  ScratchDir dir;
  dir.WriteFile("roster.csv",
                std::string(kHeader) + Row("BUF", "QB", "Josh", "Alder", "00-1") +
                    Row("MIN", "FB", "Cole", "Ramsey Jr.", "00-2") +
                    Row("MIN", "TE", "Amon-Ra", "St. Brown", "00-3") +
                    Row("BUF", "P", "Sam", "Punter", "00-4") +  // no slot holds a punter
                    Row("NYJ", "WR", "Garrett", "Wilkes", "00-5") +
                    Row("BUF", "K", "Tyler", "Bassett", "00-6", "3") +
                    Row("MIN", "K", "Tyler", "Bassett", "00-6", "6") +  // week 3 is nearer 5
                    Row("MIN", "RB", "Staff", "Member", "NA"));
  // Five players and a coach and a defence for each of the two table teams make nine entries. The
  // punter and the row with the id NA give none. The two rows of id 00-6 give one entry, with the
  // team of week 3, not that of week 6, which comes after the week asked for.
  const PlayerPool pool = LoadPlayerPool("roster.csv", kTable, 5);
  const std::vector<Expected> expected = {
      {Padded("ALDER, JOSH"), 'Q', "BUFF"},  {Padded("BASSETT, TYLER"), 'K', "BUFF"},
      {Padded("Bills Coach"), 'C', "BUFF"},  {Padded("Bills Defense"), 'D', "BUFF"},
      {Padded("RAMSEY, COLE"), 'R', "MIN"},  {Padded("ST. BROWN, AMON-RA"), 'T', "MIN"},
      {Padded("Vikings Coach"), 'C', "MIN"}, {Padded("Vikings Defense"), 'D', "MIN"},
      {Padded("WILKES, GARRETT"), 'W', ""},
  };
  EXPECT_EQ(Entries(pool), expected);
  // NYJ is not in the table, so the entry's team is empty and the line shows the roster's own code
  // with a question mark.
  EXPECT_EQ(PoolLine(pool.players.back()), Padded("WILKES, GARRETT") + "  W  NYJ?");
  EXPECT_EQ(PoolLine(pool.players.front()), Padded("ALDER, JOSH") + "  Q  BUFF");
}

TEST(PlayerPool, TableDefencesCoaches) {
  // The last word of the team's name goes before Defense and Coach, and a row with a blank
  // abbreviation gives no entries. The defence comes first here; in a loaded pool the sorting by
  // name puts the coach first.
  const std::vector<PoolPlayer> entries = TableEntries({{"SF  ", "S.F. Niners"}, {"    ", "X"}});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, Padded("Niners Defense"));
  EXPECT_EQ(entries[0].position, 'D');
  EXPECT_EQ(entries[0].nflTeam, "SF");
  EXPECT_EQ(entries[1].name, Padded("Niners Coach"));
  EXPECT_EQ(entries[1].position, 'C');
}

struct BadRoster {
  const char* what;
  std::string text;
  const char* reason;  // a part of the message
};

TEST(PlayerPool, UnreadableGivesReason) {
  // The first two texts bring their own short header, while the others that have a header use
  // kHeader, so that only the row is at fault. For the binary bytes just the file's name is
  // required in the message.
  const std::vector<BadRoster> cases = {
      {"no team column", "gsis_id,first_name,last_name,position,week\n00-1,A,B,QB,5\n",
       "lacks the column team"},
      {"no name columns", "gsis_id,team,position\n00-1,BUF,QB\n",
       "lacks the columns first_name, last_name"},
      {"week not a number", std::string(kHeader) + Row("BUF", "QB", "A", "B", "00-1", "five"),
       "not a whole number"},
      {"quote never closed", std::string(kHeader) + "2025,BUF,QB,QB,1,ACT,\"A B,A,B\n",
       "a quoted field is not closed"},
      {"row cut short", std::string(kHeader) + "2025,BUF,QB\n", "too few fields"},
      {"empty file", "", "is empty"},
      {"binary garbage", std::string("\x1f\x8b\x08garbage", 10), "roster.csv"},
  };
  for (const BadRoster& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.WriteFile("roster.csv", c.text);
    try {
      LoadPlayerPool("roster.csv", kTable, 5);
      // Reached only when the load throws nothing.
      ADD_FAILURE() << "read";
    } catch (const stats::StatsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(PlayerPool, HugeGarbageLineRefused) {
  ScratchDir dir;
  dir.WriteFile("roster.csv", std::string(kHeader) + std::string(50 << 20, 'x'));
  try {
    LoadPlayerPool("roster.csv", kTable, 5);
    ADD_FAILURE() << "read";
  } catch (const stats::StatsError& e) {
    EXPECT_NE(std::string(e.what()).find("roster.csv line 2"), std::string::npos) << e.what();
  }
}

TEST(PlayerPool, MissingFileNamed) {
  ScratchDir dir;
  try {
    LoadPlayerPool("nowhere.csv", kTable, 5);
    ADD_FAILURE() << "read";
  } catch (const stats::StatsError& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere.csv"), std::string::npos) << e.what();
  }
}

// The names stay in the order given, unsorted, and the key is the upper-case name without padding.
PlayerPool NamedPool(const std::vector<std::string>& names) {
  PlayerPool pool;
  for (const std::string& name : names) {
    pool.players.push_back({Padded(name), 'W', "MIN", "MIN", AsciiUpper(name)});
  }
  return pool;
}

// The numbers found are indexes into pool.players, so this must be the pool that was searched.
// Keys are returned, which lets the expected lists go without padding.
std::vector<std::string> Names(const PlayerPool& pool, const std::vector<std::size_t>& found) {
  std::vector<std::string> names;
  for (const std::size_t i : found) names.push_back(pool.players[i].key);
  return names;
}

// Keys typed one after another (and taken back): each answer is the one a
// fresh search for the same query gives.
TEST(PlayerPool, SearchFollowsTyping) {
  // OBROWNE, B contains "brown" but not "brown,", because its E stands before the comma, so the
  // comma typed drops it.
  const PlayerPool pool = NamedPool({"BROWN, A", "ST. BROWN, AMON-RA", "OBROWNE, B", "SMITH, J"});
  struct Step {
    const char* query;
    std::vector<std::string> names;
  };
  const std::vector<Step> steps = {
      {"", {"BROWN, A", "ST. BROWN, AMON-RA", "OBROWNE, B", "SMITH, J"}},
      {"b", {"BROWN, A", "ST. BROWN, AMON-RA", "OBROWNE, B"}},
      {"brown", {"BROWN, A", "ST. BROWN, AMON-RA", "OBROWNE, B"}},
      {"brown,", {"BROWN, A", "ST. BROWN, AMON-RA"}},
      {"brown, am", {"ST. BROWN, AMON-RA"}},
      {"brown, amx", {}},
      {"brown, am", {"ST. BROWN, AMON-RA"}},  // backspace widens again
      {"s", {"ST. BROWN, AMON-RA", "SMITH, J"}},
      {"", {"BROWN, A", "ST. BROWN, AMON-RA", "OBROWNE, B", "SMITH, J"}},
  };
  // One search takes all the steps in turn, so anything it keeps from the query before is put to
  // the test. After "brown, amx" finds nothing, the shorter query must find its player again.
  PoolSearch search(pool);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.query);
    EXPECT_EQ(Names(pool, search.Find(step.query)), step.names);
    PoolSearch fresh(pool);
    EXPECT_EQ(Names(pool, fresh.Find(step.query)), step.names);
  }
}

TEST(PlayerPool, RosterPathKept) {
  ScratchDir dir;
  EXPECT_EQ(RememberedRosterPath(), "");
  RememberRosterPath("/data/roster_weekly_2025.csv");
  // The path is stored as one line ending in CR LF, and reading it back must drop that ending.
  // Before anything is stored the answer is an empty path.
  EXPECT_EQ(dir.ReadFile(kPoolPathFileName), "/data/roster_weekly_2025.csv\r\n");
  EXPECT_EQ(RememberedRosterPath(), "/data/roster_weekly_2025.csv");
}

}  // namespace
}  // namespace qrv
