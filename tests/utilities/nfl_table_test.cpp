// NFL Table Maintenance through key scripts: the checks of the functions,
// the sorted table it writes to records 20 and 21, and the default table.

#include "utilities/nfl_table.h"

#include <gtest/gtest.h>

#include <string>

#include "maintenance_fixture.h"
#include "utilities/screens.h"

namespace qrv {
namespace {

using test::League;
using test::LeagueBuilder;
using test::MaintenanceFixture;

// One table entry as records 20 and 21 hold it: 4-byte code, 20-byte name.
std::string Entry(const std::string& code, const std::string& name) {
  // The code may have at most 4 characters and the name at most 20. The sizes are unsigned, so a
  // longer text would wrap the blank count to a huge number and the string constructor would
  // throw.
  return code + std::string(4 - code.size(), ' ') + name + std::string(20 - name.size(), ' ');
}
// Fills a record to its 834 bytes with blanks; the same length limit applies as in Entry.
std::string Padded(const std::string& bytes) {
  return bytes + std::string(834 - bytes.size(), ' ');
}

LeagueBuilder TwoTeams() {
  LeagueBuilder league = League(4, 14);
  league.NflTeam("DAL", "Dallas").NflTeam("NYG", "New York");
  return league;
}

TEST(NflScreen, SavesSortedByCode) {
  MaintenanceFixture f(TwoTeams());
  // ZZZ is added before AAA, so the order in the file comes from sorting and not from entry. The
  // script stops before the Enter that answers the message, which keeps the message and the
  // warning on the screen; the records are already written by then.
  f.RunUntilWaiting(EditNflTable,
                    "A<Enter>ZZZ<Enter>Last<Enter>A<Enter>AAA<Enter>First<Enter><F10>");
  EXPECT_EQ(f.Message(), "Team table has been updated.  [ENTER]");
  EXPECT_EQ(f.Text(15, 10, 62), "Warning - if you already have any players set up and you have ");
  EXPECT_EQ(f.FileRecord(20), Padded(Entry("AAA", "First") + Entry("DAL", "Dallas") +
                                     Entry("NYG", "New York") + Entry("ZZZ", "Last")));
  EXPECT_EQ(f.FileRecord(21), Padded(""));
}

TEST(NflScreen, CodesMustBeUnique) {
  MaintenanceFixture f(TwoTeams());
  f.RunUntilWaiting(EditNflTable, "A<Enter>NYG<Enter>");
  EXPECT_EQ(f.Message(), "Team code is already set up!!   [ENTER]");

  // Changing Dallas (first in the window) and keeping its code.
  MaintenanceFixture g(TwoTeams());
  // The Enters take function C, pick Dallas and keep its code. DAL must not count as a duplicate
  // of itself, or the new name could not be reached.
  g.Run(EditNflTable, "C<Enter><Enter><Enter>Dallas Cowboys<Enter><F10><Enter>");
  EXPECT_EQ(g.FileRecord(20), Padded(Entry("DAL", "Dallas Cowboys") + Entry("NYG", "New York")));
}

TEST(NflScreen, OnlyEnterChecksCode) {
  // F10 on a code already set up: no message, the code asked again as typed.
  MaintenanceFixture f(TwoTeams());
  f.RunUntilWaiting(EditNflTable, "A<Enter>NYG<F10>");
  EXPECT_EQ(f.Message(), "Enter new NFL team code.");
  EXPECT_EQ(f.console.beeps(), 0);
  EXPECT_EQ(f.Text(14, 28, 4), "NYG ");
  EXPECT_TRUE(f.CursorAt(14, 28));

  MaintenanceFixture g(TwoTeams());
  // The Enter after F10 runs the check that F10 skipped.
  g.RunUntilWaiting(EditNflTable, "A<Enter>NYG<F10><Enter>");
  EXPECT_EQ(g.Message(), "Team code is already set up!!   [ENTER]");

  // F10 then Enter on a new code goes on to the name; the table saved later.
  MaintenanceFixture h(TwoTeams());
  // The name needs the same F10 and Enter pair as the code. The third F10 saves and the last Enter
  // answers the message.
  h.Run(EditNflTable, "A<Enter>ZZZ<F10><Enter>Last<F10><Enter><F10><Enter>");
  EXPECT_EQ(h.FileRecord(20),
            Padded(Entry("DAL", "Dallas") + Entry("NYG", "New York") + Entry("ZZZ", "Last")));
}

TEST(NflScreen, PromptOffersLastFunction) {
  struct Case {
    const char* keys;
    const char* offered;
  };
  // C is offered at first, and afterwards the function last chosen, even if it was declined with N
  // or left with Esc.
  const Case cases[] = {
      {"", "C"},
      {"A<Enter>ZZZ<Enter>Last<Enter>", "A"},
      {"D<Enter><Enter>N<Enter>", "D"},
      {"A<Enter><Esc>", "A"},
  };
  for (const Case& c : cases) {
    MaintenanceFixture f(TwoTeams());
    f.RunUntilWaiting(EditNflTable, c.keys);
    EXPECT_EQ(f.Text(10, 46, 1), c.offered) << c.keys;
    EXPECT_TRUE(f.CursorAt(10, 46)) << c.keys;
  }
}

TEST(NflScreen, Entry33GoesToRecord21) {
  LeagueBuilder league = League(4, 14);
  std::string record20;
  for (int i = 1; i <= 32; ++i) {
    // Two-digit numbers keep the codes in sorted order, T01 to T32, so ZZZ becomes entry 33.
    const std::string code{'T', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
    league.NflTeam(code, "Team " + code);
    record20 += Entry(code, "Team " + code);
  }
  MaintenanceFixture f(league);
  f.Run(EditNflTable, "A<Enter>ZZZ<Enter>Last<Enter><F10><Enter>");
  // Record 20 ends after 32 entries, 32 * 24 = 768 bytes. The 66 bytes left would hold two more
  // entries but must stay blank.
  EXPECT_EQ(f.FileRecord(20), Padded(record20));
  EXPECT_EQ(f.FileRecord(21), Padded(Entry("ZZZ", "Last")));
}

TEST(NflScreen, DeleteKeepsOneTeam) {
  LeagueBuilder one = League(4, 14);
  one.NflTeam("DAL", "Dallas");
  MaintenanceFixture f(one);
  // The refusal comes right after the function is chosen, before a team is picked.
  f.RunUntilWaiting(EditNflTable, "D<Enter>");
  EXPECT_EQ(f.Message(), "Can't delete any more teams!   [ENTER]");

  MaintenanceFixture g(TwoTeams());
  // The second Enter picks the first team, DAL, and Y confirms. Nothing reaches the file until
  // F10.
  g.Run(EditNflTable, "D<Enter><Enter>Y<Enter><F10><Enter>");
  EXPECT_EQ(g.FileRecord(20), Padded(Entry("NYG", "New York")));
}

TEST(NflScreen, NoSaveWritesNothing) {
  MaintenanceFixture f(TwoTeams());
  f.Run(EditNflTable, "<F10>");  // no warning, no message to wait for
  EXPECT_EQ(f.FileRecord(20), f.BuiltRecord(20));
  EXPECT_EQ(f.Text(15, 10, 10), std::string(10, ' '));

  MaintenanceFixture g(TwoTeams());
  g.RunUntilWaiting(EditNflTable, "A<Enter>XX<Enter>Extra<Enter><Esc>");
  EXPECT_EQ(g.Message(), "Warning - any changes will not be saved! Ok?");
  MaintenanceFixture h(TwoTeams());
  // Y accepts the loss of the added team and leaves the screen without writing.
  h.Run(EditNflTable, "A<Enter>XX<Enter>Extra<Enter><Esc>Y<Enter>");
  EXPECT_EQ(h.FileRecord(20), h.BuiltRecord(20));
  EXPECT_EQ(h.program.league.nflList.size(), 2u);  // reloaded from the file
}

TEST(NflScreen, EmptyGetsDefaultTable) {
  MaintenanceFixture f(League(4, 14));
  // The default table is written even though the screen is left with Esc, and it does not count as
  // a change, since no warning asks for another key.
  f.Run(EditNflTable, "<Esc>");
  const std::string record = f.FileRecord(20);
  EXPECT_EQ(record.substr(0, 48),
            Entry("ARI", "Arizona Cardinals") + Entry("ATL", "Atlanta Falcons"));
  // Entries are 24 bytes long, so the tenth starts at offset 9 * 24 = 216.
  EXPECT_EQ(record.substr(9 * 24, 24), Entry("GB", "G.B. Packers"));
  EXPECT_EQ(record.substr(27 * 24, 24), Entry("WASH", "Washington Redskins"));
  // 28 entries take 28 * 24 = 672 bytes; the rest is blank.
  EXPECT_EQ(record.substr(672), std::string(834 - 672, ' '));
  EXPECT_EQ(f.FileRecord(21), Padded(""));
  EXPECT_EQ(f.program.league.nflList.size(), 28u);
}

}  // namespace
}  // namespace qrv
