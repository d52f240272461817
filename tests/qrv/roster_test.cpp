// The roster model without a screen: filling from slot 1 and closing up,
// moves, the full roster, sort order, duplicates, trades, and the log
// entries each change writes (against bytes laid out by hand).

#include "qrv/roster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/numeric_text.h"
#include "support/league_builder.h"

namespace qrv {
namespace {

using test::LeagueBuilder;

// The arguments are in the order tests vary them, not the order SlotEntry holds them. Status is
// blank and the code four blanks, as for a player outside the lineup with no code.
SlotEntry Entry(std::string name, char position = 'W', std::string nfl = "MIN") {
  return {std::move(name), std::move(nfl), position, ' ', "    "};
}

// AddPlayer's refusal is not looked at here, so a list of more than 22 names would come back short
// without a word.
Roster Of(const std::vector<std::string>& names) {
  Roster roster;
  for (const std::string& name : names) AddPlayer(roster, Entry(name));
  return roster;
}

// Slot names are padded to 20 bytes, so the blanks are taken off to compare with plain literals.
std::vector<std::string> Names(const Roster& roster) {
  std::vector<std::string> names;
  for (const SlotImage& slot : roster) names.push_back(WithoutTrailingBlanks(EntryOf(slot).name));
  return names;
}

// Slots count from 1 behind a 42-byte header, 36 bytes each: slot 3 starts at 42 + 72 = byte 114.
std::string SlotText(const TeamImage& image, int k) {
  return std::string(image.data() + 42 + 36 * (k - 1), 36);
}

// Slot 2 is left blank between two players. Reading skips the blank slot and writing fills from
// slot 1, so Third moves from slot 3 to slot 2.
TEST(Roster, GapClosesUpNoOneLost) {
  LeagueBuilder league;
  league.Teams(2)
      .Slot(1, 1, "First", "Q", "DAL")
      .Slot(1, 3, "Third", "R", "NYG")
      .Record(1, [](TeamImage& image) { image[42 + 36 * 2 + 28] = 7; });  // ytd points of Third
  TeamImage image = league.Image(1);
  const Roster roster = ReadRoster(ConstTeamRecord(image));
  EXPECT_EQ(Names(roster), (std::vector<std::string>{"First", "Third"}));
  WriteRoster(TeamRecord(image), roster);
  // Built afresh, because WriteRoster has changed the bytes in the image read from.
  const TeamImage original = league.Image(1);
  EXPECT_EQ(SlotText(image, 2), SlotText(original, 3));  // bytes and all, ytd points too
  // The slot he left must be blanked like an empty team's, or Third would stand on the roster
  // twice.
  EXPECT_EQ(SlotText(image, 3), SlotText(EmptyTeamImage(1), 3));
  EXPECT_EQ(std::string(image.data(), 42), std::string(original.data(), 42));  // header kept
}

TEST(Roster, ChangesAsTable) {
  struct Case {
    const char* what;
    std::function<std::optional<RosterRefusal>(Roster&)> change;
    std::vector<std::string> after;
    std::optional<RosterRefusal> refusal;
  };
  // Indexes count from 0, and an empty refusal means the change was made. A move takes the player
  // out and puts him in at the target index: 0 to 2 turns A B C into B C A. A refused change must
  // leave the roster as it was.
  const Case cases[] = {
      {"add at the end",
       [](Roster& r) { return AddPlayer(r, Entry("D")); },
       {"A", "B", "C", "D"},
       {}},
      {"delete closes up", [](Roster& r) { return DeletePlayer(r, 0); }, {"B", "C"}, {}},
      {"delete past the end",
       [](Roster& r) { return DeletePlayer(r, 3); },
       {"A", "B", "C"},
       RosterRefusal::NoSuchSlot},
      {"move down", [](Roster& r) { return MovePlayer(r, 0, 2); }, {"B", "C", "A"}, {}},
      {"move up", [](Roster& r) { return MovePlayer(r, 2, 0); }, {"C", "A", "B"}, {}},
      {"move nowhere",
       [](Roster& r) { return MovePlayer(r, 1, 5); },
       {"A", "B", "C"},
       RosterRefusal::NoSuchSlot},
      {"change keeps place",
       [](Roster& r) { return ChangePlayer(r, 1, Entry("Bee")); },
       {"A", "Bee", "C"},
       {}},
  };
  // Each case starts from a new A B C, so none depends on the one before it.
  for (const Case& c : cases) {
    Roster roster = Of({"A", "B", "C"});
    EXPECT_EQ(c.change(roster), c.refusal) << c.what;
    EXPECT_EQ(Names(roster), c.after) << c.what;
  }
}

TEST(Roster, TwentyThirdRefused) {
  Roster roster;
  for (int i = 0; i < 22; ++i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'P');  // "P" + a number trips g++ 12's false -Wrestrict
    ASSERT_EQ(AddPlayer(roster, Entry(name)), std::nullopt);
  }
  // The 22 slots are filled with P0 to P21, so one more player has no place.
  EXPECT_EQ(AddPlayer(roster, Entry("Extra")), RosterRefusal::Full);
  // A trade to a full roster is refused before anything moves. Were the player taken from the
  // giver first, he would end up on neither team.
  Roster giver = Of({"Extra"});
  EXPECT_EQ(TradePlayer(giver, 0, roster), RosterRefusal::Full);
  EXPECT_EQ(roster.size(), 22u);
  EXPECT_EQ(Names(giver), std::vector<std::string>{"Extra"});
}

// Positions sort as Q, R, W, T, K, D, C, with an unknown letter such as X last. Within a position
// the name decides: Al Back comes before Bo Back although he was added after him.
TEST(Roster, SortByPositionThenName) {
  Roster roster;
  for (const auto& [name, position] :
       std::vector<std::pair<std::string, char>>{{"Zed Coach", 'C'},
                                                 {"Kicker", 'K'},
                                                 {"Bo Back", 'R'},
                                                 {"Al Back", 'R'},
                                                 {"Odd", 'X'},
                                                 {"Vikings Defense", 'D'},
                                                 {"Tight", 'T'},
                                                 {"Wide", 'W'},
                                                 {"Quarter", 'Q'}}) {
    AddPlayer(roster, Entry(name, position));
  }
  SortRoster(roster);
  EXPECT_EQ(Names(roster),
            (std::vector<std::string>{"Quarter", "Al Back", "Bo Back", "Wide", "Tight", "Kicker",
                                      "Vikings Defense", "Zed Coach", "Odd"}));
}

TEST(Roster, DuplicateNamesOtherTeam) {
  const std::vector<Roster> teams = {Of({"Randy Moss"}), Of({"Cris Carter"}), Of({"randy moss "})};
  struct Case {
    int team;
    std::string name;
    int holder;
  };
  // Teams count from 1 and 0 means no other team holds him. The team asking is passed over, so
  // team 2 gets 0 for its own Cris Carter, while team 1 asking for Randy Moss gets 3. Case and
  // outer blanks do not matter, and an empty name matches no one.
  const Case cases[] = {{2, "Randy Moss", 1},  {1, "Randy Moss", 3},  {1, "  RANDY MOSS", 3},
                        {1, "Cris Carter", 2}, {2, "Cris Carter", 0}, {1, "", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TeamHoldingPlayer(teams, c.team, c.name), c.holder) << c.name;
}

TEST(Roster, TradeMovesWholeSlot) {
  Roster from = Of({"A", "B"});
  from[1][28] = 12;  // year-to-date points go with him
  from[1][25] = 'S';  // a starter here, outside the lineup there
  Roster to = Of({"C"});
  // Copied before the trade, since the slot is gone from the giver afterwards.
  SlotImage moving = from[1];
  EXPECT_EQ(TradePlayer(from, 1, to), std::nullopt);
  EXPECT_EQ(Names(from), std::vector<std::string>{"A"});
  // The status at byte 25 is the one byte a trade changes; the other 35 must arrive as they were.
  moving[25] = ' ';
  EXPECT_EQ(to.back(), moving);
}

// Letters count in upper case only. Status 0 is refused because the reserve numbers run from 1 to
// 9.
TEST(Roster, FieldChecks) {
  for (char c : std::string("QRWTKDC")) EXPECT_TRUE(IsPositionLetter(c)) << c;
  for (char c : std::string("qXS 0")) EXPECT_FALSE(IsPositionLetter(c)) << c;
  for (char c : std::string("S 19")) EXPECT_TRUE(IsStatus(c)) << c;
  for (char c : std::string("0sR")) EXPECT_FALSE(IsStatus(c)) << c;
  struct Case {
    const char* typed;
    std::optional<std::string> code;
  };
  // A code is filled with zeros on the left to four digits, so 42 becomes 0042, and nothing typed
  // gives four blanks. A blank between digits, a letter or a fifth digit gives no code at all.
  const Case cases[] = {{"42", "0042"},         {"  42", "0042"},      {"0042", "0042"},
                        {"", "    "},           {"4 2", std::nullopt}, {"12a", std::nullopt},
                        {"12345", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(PlayerCodeOf(c.typed), c.code) << c.typed;
}

TEST(Roster, PickFillsThreeFields) {
  SlotEntry entry = Entry("Old", 'Q', "DAL");
  entry.status = 'S';
  entry.playerCode = "0042";
  ApplyPick(entry, {"Vikings Defense", "MIN", 'D'});
  const SlotImage slot = SlotOf(entry);
  // The first 26 bytes are the name in 20, the NFL team in 4, the position and the status. The S
  // from before the pick is still there, as a pick sets only the first three.
  EXPECT_EQ(std::string(slot.data(), 26), "Vikings Defense     MIN DS");
}

std::string Bytes(const TransactionRecord& record) {
  return std::string(record.image().data(), record.image().size());
}

// Cuts as well as pads: a text longer than 50 would lose its end.
std::string Line(std::string text) {
  text.resize(50, ' ');
  return text;
}

TEST(Roster, LogEntriesAsLaidOut) {
  Roster roster;
  AddPlayer(roster, Entry("Randy Moss", 'W', "MIN"));
  const std::string tail = "10.00N" + std::string(50 + 18, ' ');
  EXPECT_EQ(Bytes(AddedEntry(3, 5, roster[0], "10.00")),
            " 3 5" + Line("Added Randy Moss, WR MIN") + tail);
  EXPECT_EQ(Bytes(DroppedEntry(12, 14, roster[0], "10.00")),
            "1214" + Line("Dropped Randy Moss, WR MIN") + tail);
  // One entry for each side, the giver's first. The team name comes in padded and must lose its
  // blanks in the text, and position W is written out as WR.
  const std::vector<TransactionRecord> trade =
      TradeEntries(1, "Purple People      ", 2, "Frozen Tundra", 5, roster[0], "10.00");
  ASSERT_EQ(trade.size(), 2u);
  EXPECT_EQ(Bytes(trade[0]), " 1 5" + Line("Traded Randy Moss, WR MIN to Frozen Tundra") + tail);
  EXPECT_EQ(Bytes(trade[1]), " 2 5" + Line("Got Randy Moss, WR MIN from Purple People") + tail);
}

}  // namespace
}  // namespace qrv
