/*
 * Checks the fixed-column lines that FormatLine builds and the helpers that make their fields:
 * names, positions and three-character scoring codes. The lines are compared with literal text and
 * also read back through the import's own functions, because the import finds each field by column
 * alone. Names go the same way round: what TarvelName and RosterName produce must agree with the
 * import's MatchName. A change to a width, a cut or the padding therefore has to suit both the
 * writer and the reader.
 */
#include "stats/tarvel_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "import/player_matching.h"
#include "import/statistics_line.h"
#include "platform/numeric_text.h"

namespace qrv::stats {
namespace {

// The yards end at column 41 and the codes start at 58, hence 16 blanks between them. Codes are
// joined by one blank and the line's trailing blanks are dropped, so "XT " ends it as "XT".
TEST(FormatLine, PlayerFieldsInColumns) {
  PlayerLine line;
  line.number = 1;
  line.name = "WHITFIELD,AARON";
  line.team = "NYJ";
  line.position = "QB";
  line.passing = 17;
  line.rushing = -3;
  line.receiving = 0;
  line.codes = {"T12", "XT "};
  // 1-4 number, 6-20 name, 24-26 team, 28-29 position, 31-33 / 35-37 /
  // 39-41 yards, nothing in 45 for a player, codes from 58.
  EXPECT_EQ(FormatLine(line), "   1 WHITFIELD,AARON   NYJ QB  17  -3   0" + Blanks(16) + "T12 XT");
}

TEST(FormatLine, KickerExtraPointsAt45) {
  PlayerLine line;
  line.number = 7;
  line.name = "BASSETT,TYLER  ";
  line.team = "BUFF";  // the import compares 3 characters
  line.position = "K";
  // A zero is printed, unlike the blank a quarterback's line has in column 45. From 46 to 57 there
  // remain 12 blanks before the codes.
  line.extraPoints = 0;
  line.codes = {"G38", "G51"};
  EXPECT_EQ(FormatLine(line),
            "   7 BASSETT,TYLER     BUF K    0   0   0   0" + Blanks(12) + "G38 G51");
}

TEST(FormatLine, DefenceCountsWhereRead) {
  // The three numbers go to columns 45, 50-51 and 53-54 in that order. "I  ", the joining blank
  // and "S  " give "I   S" once the end is trimmed.
  DefenceLine line{"NYJ", 1, 1, 2, {"I  ", "S  "}};
  EXPECT_EQ(FormatLine(line), "     DEFENSE NYJ       NYJ" + Blanks(18) + "1" + Blanks(4) + " 1" +
                                  " " + " 2" + Blanks(3) + "I   S");
  EXPECT_EQ(FormatLine(DefenceLine{"LARM", 0, 10, 0, {}}),
            "     DEFENSE LARM      LAR" + Blanks(18) + "0" + Blanks(4) + "10" + "  0");
}

// A number wider than its field would push the later columns along and the import would read the
// wrong ones, so it is held at what fits: 1234 becomes 999, -150 becomes -99 because the sign
// takes a column, and 12 extra points become 9.
TEST(FormatLine, WideNumbersHeldAtMax) {
  PlayerLine p;
  p.number = 12345;
  p.name = "A,B";
  p.team = "NE";
  p.position = "K";
  p.passing = 1234;
  p.rushing = -150;
  p.receiving = 1000;
  p.extraPoints = 12;
  EXPECT_EQ(FormatLine(p), "9999 A,B               NE  K  999 -99 999   9");
  EXPECT_EQ(FormatLine(DefenceLine{"NE", 11, 120, 100, {}}),
            "     DEFENSE NE        NE " + Blanks(18) + "9" + Blanks(4) + "99" + " 99");
}

// The import's own reader takes the fields back as they were given.
TEST(FormatLine, ImportReadsItBack) {
  PlayerLine p;
  p.number = 3;
  p.name = "SHARPE,KHALIL  ";
  p.team = "BUF";
  p.position = "WR";
  p.passing = 5;
  p.rushing = -12;
  p.receiving = 131;
  p.codes = {ScoringCode('P'), ScoringCode('X', "C"), ScoringCode('C', 7)};
  const std::string line = FormatLine(p);
  EXPECT_EQ(Columns(line, 6, 20), "SHARPE,KHALIL  ");
  EXPECT_EQ(Columns(line, 24, 26), "BUF");
  EXPECT_FALSE(IsKickerLine(line));
  EXPECT_FALSE(IsQuarterbackLine(line));
  EXPECT_FALSE(IsDefenceLine(line));
  EXPECT_EQ(FieldValue(line, 31, 33), 5);
  EXPECT_EQ(FieldValue(line, 35, 37), -12);
  EXPECT_EQ(FieldValue(line, 39, 41), 131);
  std::string_view codes = ScoringCodeText(line);
  const std::pair<char, std::string_view> expected[] = {{'P', "  "}, {'X', "C "}, {'C', "07"}};
  for (const auto& [letter, qualifier] : expected) {
    // Inside this namespace the plain name ScoringCode is the function that formats a code, so the
    // import's type needs its qualifier. Each call also moves codes past what it read, which is
    // why the loop must follow the order written.
    const qrv::ScoringCode code = NextScoringCode(codes);
    ASSERT_TRUE(code);
    EXPECT_EQ(code.code, letter);
    EXPECT_EQ(code.qualifier, qualifier);
  }
  EXPECT_FALSE(NextScoringCode(codes));

  // Three different numbers, so two swapped fields would show. The last code has lost its trailing
  // blanks and must still be counted.
  const std::string defence = FormatLine(DefenceLine{"NYJ", 2, 3, 11, {"K  ", "S  "}});
  EXPECT_TRUE(IsDefenceLine(defence));
  EXPECT_FALSE(IsKickerLine(defence));
  EXPECT_EQ(FieldValue(defence, 45, 45), 2);
  EXPECT_EQ(FieldValue(defence, 50, 51), 3);
  EXPECT_EQ(FieldValue(defence, 53, 54), 11);
  EXPECT_EQ(CountLetter(ScoringCodeText(defence), 'S'), 1);
  EXPECT_EQ(CountLetter(ScoringCodeText(defence), 'K'), 1);
}

TEST(ScoringCode, ThreeCharsTwoDigitLen) {
  EXPECT_EQ(ScoringCode('K'), "K  ");
  EXPECT_EQ(ScoringCode('X', "T"), "XT ");
  EXPECT_EQ(ScoringCode('R', 45), "R45");
  EXPECT_EQ(ScoringCode('T', 5), "T05");
  EXPECT_EQ(ScoringCode('G', 0), "G00");
  // Two digits are all a code has room for: 104 is held at 99, and a negative length at 00.
  EXPECT_EQ(ScoringCode('R', 104), "R99");
  EXPECT_EQ(ScoringCode('C', -2), "C00");
}

TEST(TarvelName, LastCommaFirstCapsOf15) {
  // Every result is exactly 15 characters, cut or padded: "ST. BROWN," takes 10, which leaves 5
  // for "AMON-". Jr. and III are dropped before the comma is set. One accented letter is two bytes
  // in UTF-8 but a single character here, so it must not cost two columns.
  const struct {
    const char* last;
    const char* first;
    const char* name;
  } cases[] = {
      {"Whitfield", "Aaron", "WHITFIELD,AARON"},
      {"Okafor", "Dez", "OKAFOR,DEZ     "},
      {"Stevenson-Whitaker", "Rhamondre", "STEVENSON-WHITA"},
      {"St. Brown", "Amon-Ra", "ST. BROWN,AMON-"},
      {"Ellery Jr.", "Marcus", "ELLERY,MARCUS  "},
      {"Walker III", "Kenneth", "WALKER,KENNETH "},
      {"Swift", "D'Andre", "SWIFT,D'ANDRE  "},
      {"Ibarra", "Tom\xc3\xa1s", "IBARRA,TOM\xa0S   "},  // á is 0xA0 in code page 437
      {"\xc3\x98stergaard", "Jon", "?STERGAARD,JON "},   // Ø is not in it
      {"Ng\xc3", "Bo", "NG?,BO         "},               // a broken UTF-8 sequence
      // Tabs and a CR of a CR LF line end around a CSV cell are not part of
      // the name.
      {"Okafor\t", "Dez\r", "OKAFOR,DEZ     "},
      {"\tEllery Jr.\r", " \tMarcus", "ELLERY,MARCUS  "},
  };
  for (const auto& c : cases) EXPECT_EQ(TarvelName(c.last, c.first), c.name) << c.last;
}

// A commissioner types a roster name either way; the import's match name
// of it is what the line must carry.
TEST(TarvelName, MatchesImportEitherWay) {
  // The typed names are already in code page 437, where á is one byte, while last and first are
  // UTF-8. Ellery is typed without Jr., which matches only because the suffix is dropped.
  const struct {
    const char* last;
    const char* first;
    const char* typed;
  } cases[] = {
      {"Whitfield", "Aaron", "Aaron Whitfield"},
      {"Whitfield", "Aaron", "WHITFIELD, AARON"},
      {"Whitfield", "Aaron", "Whitfield,Aaron"},
      {"Ellery Jr.", "Marcus", "Marcus Ellery"},
      {"Stevenson-Whitaker", "Rhamondre", "STEVENSON-WHITAKER,R"},
      {"St. Brown", "Amon-Ra", "ST. BROWN, AMON-RA"},
      {"Ibarra", "Tom\xc3\xa1s", "Tom\xa0s Ibarra"},
  };
  for (const auto& c : cases) EXPECT_EQ(TarvelName(c.last, c.first), MatchName(c.typed)) << c.typed;
}

// The player pool fills a slot with RosterName: the import's match name
// of it is the name QRVSTATS writes, whatever the name's shape.
TEST(RosterName, ImportMatchesTarvelName) {
  // The 19-letter and 21-letter last names lie on either side of the 20-character slot: the first
  // just leaves room for the comma, the second is itself cut. Either way the first 15 characters
  // must still match.
  const std::pair<const char*, const char*> cases[] = {
      {"Whitfield", "Aaron"},
      {"St. Brown", "Amon-Ra"},
      {"Ellery Jr.", "Marcus"},
      {"Van Der Berg", "Jo"},
      {"Swift", "D'Andre"},
      {"Ibarra", "Tom\xc3\xa1s"},
      {"Stevenson-Whitaker", "Rhamondre"},
      {"Abcdefghijklmnopqrs", "Tee"},
      {"Abcdefghijklmnopqrstu", "Long"},
      {"Ng", ""},
  };
  for (const auto& [last, first] : cases) {
    const std::string name = RosterName(last, first);
    EXPECT_EQ(name.size(), 20u) << last;
    EXPECT_EQ(MatchName(name), TarvelName(last, first)) << name;
  }
  EXPECT_EQ(RosterName("St. Brown", "Amon-Ra"), "ST. BROWN, AMON-RA  ");
  EXPECT_EQ(RosterName("Ellery Jr.", "Marcus"), "ELLERY, MARCUS      ");
}

TEST(SlotPosition, FiveMappedRestBlank) {
  const std::pair<const char*, char> cases[] = {
      {"QB", 'Q'}, {"RB", 'R'}, {"FB", 'R'}, {"HB", 'R'}, {"WR", 'W'}, {"TE", 'T'},
      {"K", 'K'},  {"P", ' '},  {"CB", ' '}, {"OL", ' '}, {"", ' '},
  };
  for (const auto& [roster, letter] : cases) EXPECT_EQ(SlotPosition(roster), letter) << roster;
}

// Blanks, tabs and a CR around the cell are ignored, FB and HB count as RB, and a longer position
// is cut to the two columns it has: OLB becomes OL.
TEST(LinePosition, FiveKeptRestCutToTwo) {
  const std::pair<const char*, const char*> cases[] = {
      {"QB", "QB"}, {"RB", "RB"}, {"FB", "RB"},     {"HB", "RB"},  {"WR", "WR"},
      {"TE", "TE"}, {"K", "K"},   {"CB", "CB"},     {"OLB", "OL"}, {"P", "P"},
      {" K ", "K"}, {"", ""},     {"\tWR\r", "WR"},
  };
  for (const auto& [roster, line] : cases) EXPECT_EQ(LinePosition(roster), line) << roster;
}

}  // namespace
}  // namespace qrv::stats
