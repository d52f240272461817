// The hand-off file to the byte and its reading rules.

#include "data/handoff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/run_error.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// Pins the hand-off text in both directions against literal lines. Example supplies the shared
// record: HandOffLine and WriteHandOff must turn it into the exact bytes, and ParseHandOff must
// turn those bytes back into an equal record. ReadHandOff adds the file around the parser,
// removing it after a good read and leaving it after a refused one. Neither file function takes a
// path, so tests that touch the disk create a ScratchDir first and keep it alive throughout.
HandOff Example() {
  HandOff h;
  h.screenSegment = -18432;
  h.menuItem = 3;
  h.monochrome = "N";
  h.bannerText = "T";
  h.setupStamp = "S";
  return h;
}

TEST(HandOffLine, ExamplesByteForByte) {
  struct Case {
    const char* name;
    std::function<void(HandOff&)> change;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"example", [](HandOff&) {}, " 0 -18432  0  0  3  0 N,T,S"},
      {"empty banner", [](HandOff& h) { h.bannerText.clear(); }, " 0 -18432  0  0  3  0 N,,S"},
      {"all texts empty",
       [](HandOff& h) {
         // The two commas stay when all three texts are empty, because they mark where one text
         // ends and the next begins.
         h.monochrome.clear();
         h.bannerText.clear();
         h.setupStamp.clear();
       },
       " 0 -18432  0  0  3  0 ,,"},
      {"extremes",
       [](HandOff& h) {
         // These are the ends of the signed 16-bit range. A number takes a sign place before it
         // and one blank after, so 32767 becomes " 32767 " and -32768 becomes "-32768 ".
         h.mainValue1 = 32767;
         h.mainValue6 = -32768;
       },
       " 32767 -18432  0  0  3 -32768 N,T,S"},
  };
  for (const auto& c : cases) {
    HandOff h = Example();
    c.change(h);
    EXPECT_EQ(HandOffLine(h), c.line) << c.name;
  }
}

TEST(HandOffFile, CrLfLineImportIfAsked) {
  ScratchDir dir;
  HandOff h = Example();
  h.importFile = "WEEK1.TXT";
  WriteHandOff(h);
  EXPECT_EQ(dir.ReadFile("QRVCNTRL.DAT"), " 0 -18432  0  0  3  0 N,T,S\r\n");
  // The second write replaces the file instead of adding to it, and the import name, set all
  // along, now comes out because it is asked for.
  WriteHandOff(h, HandOffLines::kWithImportFile);
  EXPECT_EQ(dir.ReadFile("QRVCNTRL.DAT"), " 0 -18432  0  0  3  0 N,T,S\r\nWEEK1.TXT\r\n");
}

TEST(HandOffParse, ReadsWhatQrvWrites) {
  EXPECT_EQ(ParseHandOff(" 0 -18432  0  0  3  0 N,T,S\r\n"), Example());
  EXPECT_EQ(ParseHandOff(" 0 -18432  0  0  3  0 N,T,S"), Example());  // no line end

  // One blank between numbers is enough and the first needs none before it, so reading does not
  // depend on the writer's spacing.
  const HandOff h = ParseHandOff("-1 5 6 -7 9 1 Y,  Banner text ,AB  \r\nC:/STATS/WK3.TXT\r\n",
                                 HandOffLines::kWithImportFile);
  EXPECT_EQ(h.mainValue1, -1);
  EXPECT_EQ(h.screenSegment, 5);
  EXPECT_EQ(h.mainValue4, -7);
  EXPECT_EQ(h.menuItem, 9);
  EXPECT_EQ(h.monochrome, "Y");
  EXPECT_TRUE(h.IsMonochrome());
  EXPECT_EQ(h.bannerText, "Banner text ");  // leading blanks skipped
  EXPECT_EQ(h.setupStamp, "AB  ");          // the last text takes the rest of the line
  EXPECT_EQ(h.importFile, "C:/STATS/WK3.TXT");

  const HandOff empty = ParseHandOff(" 0  0  0  0  0  0 ,,\r\n");
  EXPECT_EQ(empty.monochrome, "");
  EXPECT_EQ(empty.bannerText, "");
  EXPECT_EQ(empty.setupStamp, "");
}

TEST(HandOffParse, MalformedErrorNumbers) {
  struct Case {
    std::string text;
    HandOffLines lines;
    int number;
  };
  // A missing number, text or import line counts as input past the end: "N,T" has one comma, so
  // the third text is absent. An item that is there but is no whole number is a type mismatch, and
  // digits beyond 16 bits, such as 40000, are an overflow.
  const std::vector<Case> cases = {
      {"", HandOffLines::kLineOne, error::kInputPastEnd},
      {"\r\n", HandOffLines::kLineOne, error::kInputPastEnd},
      {" 0  0  0\r\n", HandOffLines::kLineOne, error::kInputPastEnd},
      {" 0  0  0  0  3  0 \r\n", HandOffLines::kLineOne, error::kInputPastEnd},
      {" 0  0  0  0  3  0 N,T\r\n", HandOffLines::kLineOne, error::kInputPastEnd},
      {" 0  x  0  0  3  0 N,T,S\r\n", HandOffLines::kLineOne, error::kTypeMismatch},
      {" 0  1x 0  0  3  0 N,T,S\r\n", HandOffLines::kLineOne, error::kTypeMismatch},
      {" 0  -  0  0  3  0 N,T,S\r\n", HandOffLines::kLineOne, error::kTypeMismatch},
      {" 0  40000  0  0  3  0 N,T,S\r\n", HandOffLines::kLineOne, error::kOverflow},
      {" 0  99999999999999999999  0  0  3  0 N,T,S", HandOffLines::kLineOne, error::kOverflow},
      {" 0  0  0  0  3  0 N,T,S\r\n", HandOffLines::kWithImportFile, error::kInputPastEnd},
  };
  for (const auto& c : cases) {
    try {
      ParseHandOff(c.text, c.lines);
      // This failure is not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted '" << c.text << "'";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), c.number) << "'" << c.text << "': " << e.what();
    }
  }
}

TEST(ReadHandOff, ReadsThenDeletesFile) {
  ScratchDir dir;
  dir.WriteFile("QRVCNTRL.DAT", " 0 -18432  0  0  3  0 N,T,S\r\nWEEK.TXT\r\n");
  EXPECT_EQ(ReadHandOff(HandOffLines::kWithImportFile).importFile, "WEEK.TXT");
  EXPECT_FALSE(dir.Exists("QRVCNTRL.DAT"));
}

TEST(ReadHandOff, MissingIsFileNotFound) {
  ScratchDir dir;
  try {
    ReadHandOff();
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kFileNotFound);
  }
}

// What a broken copy of the file can hold: each is refused with the error
// of its first bad item and left for the caller's error path, or read as
// the values it does hold and removed.
TEST(ReadHandOff, GarbageFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    int error;          // 0: read
    std::int16_t item;  // the menu item read, when read
  };
  // In the case without an import line, the first two commas end two texts and the third text
  // takes the other 69998, so line one is complete and the error comes from the absent second
  // line.
  const Case cases[] = {
      {"letters only", std::string(100000, 'x'), error::kTypeMismatch, 0},
      {"NUL bytes", std::string(5000, '\0'), error::kTypeMismatch, 0},
      {"line ends only", std::string("\xFF\xFE\r\r\n\n", 6), error::kTypeMismatch, 0},
      {"no import line", " 0  0  0  0  3  0 " + std::string(70000, ','), error::kInputPastEnd, 0},
      {"integer too big", " 0  0  0  0  40000  0 N,T,S\r\nA.TXT\r\n", error::kOverflow, 0},
      {"cut after items", " 0  0  0", error::kInputPastEnd, 0},
      {"whole", " 0  0  0  0  7  0 N,T,S\r\nA.TXT\r\n", 0, 7},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("QRVCNTRL.DAT", c.bytes);
    int error = 0;
    HandOff read;
    try {
      read = ReadHandOff(HandOffLines::kWithImportFile);
    } catch (const RunError& e) {
      error = e.number();
    }
    EXPECT_EQ(error, c.error);
    if (c.error == 0) {
      EXPECT_EQ(read.menuItem, c.item);
      EXPECT_EQ(read.importFile, "A.TXT");
    }
    // A refused file is still there at this point, and the next case's write replaces it.
    EXPECT_EQ(std::filesystem::exists("QRVCNTRL.DAT"), c.error != 0);
  }
}

}  // namespace
}  // namespace qrv
