/*
 * Tests the lookup of a help topic by screen and key, the choice of the help file, and the window
 * that shows the topic. The lookup tests read from a stream or a TextReader, while the window
 * tests go through OLHELP with a help file in the scratch folder. OLHELP puts the topic in a
 * scratch file named QRVHELP for the viewer, so several tests also check what is left of that
 * name.
 */
#include "ui/olhelp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "platform/files.h"
#include "platform/headless_console.h"
#include "platform/text_file.h"
#include "support/scratch_dir.h"
#include "ui/ui_modules.h"

namespace qrv {
namespace {

// A "*" line starts a screen's section and a "!" line a topic; topics before the first "*" are
// global. The text ends without a line end so that the last topic has to stop at the end of the
// file.
constexpr const char* kHelpText =
    "!NOTES\n"
    "Global notes help.\n"
    "*UTILITY MENU\n"
    "never shown\n"
    "!SELECTION\n"
    "Pick a utility.\n"
    "*SCHEDULE MAINT\n"
    "!TEAMS\n"
    "Teams topic.\n"
    "!TEAM\n"
    "Team topic.\n"
    "*WIN/LOSS\n"
    "!WEEK\n"
    "Week line 1\n"
    "Week line 2";

// An empty topic means that the lookup must find nothing.
struct LookupCase {
  const char* screen;
  const char* key;
  std::optional<std::vector<std::string>> topic;
};

// The name asked for may be shorter than the line in the file but not longer. "TEAM" therefore
// finds "!TEAMS", which comes before the exact "!TEAM", while "TEAM " with its space matches
// neither.
TEST(FindTopic, FirstPrefixMatchWins) {
  using Lines = std::vector<std::string>;
  const std::vector<LookupCase> cases = {
      {"WIN/LOSS", "NOTES", Lines{"Global notes help."}},  // global key, any screen
      {"UTILITY MENU", "SELECTION", Lines{"Pick a utility."}},
      {"SCHEDULE", "TEAM", Lines{"Teams topic."}},  // prefixes on both lines
      {"SCHEDULE", "TEAM ", std::nullopt},
      {"WIN/LOSS", "WEEK", Lines{"Week line 1", "Week line 2"}},  // ends at the end of file
      {"WIN/LOSS", "SELECTION", std::nullopt},  // another section's topic is not used
      {"OWNER SETUP", "SELECTION", std::nullopt},
      {"UTILITY MENU", "PRINTER", std::nullopt},  // global key missing from the global part
  };
  for (const LookupCase& c : cases) {
    std::istringstream in(kHelpText);
    EXPECT_EQ(FindHelpTopic(in, c.screen, c.key), c.topic) << c.screen << " / " << c.key;
  }
}

// A file that opens with a section has no global part, so "NOTES" is not found even though that
// very section contains it. The CR before each LF is not part of the names or the text.
TEST(FindTopic, NoGlobalsIfSectionFirst) {
  std::istringstream in("*UTILITY MENU\r\n!NOTES\r\nnot global\r\n");
  EXPECT_EQ(FindHelpTopic(in, "UTILITY MENU", "NOTES"), std::nullopt);
  std::istringstream again("*UTILITY MENU\r\n!SELECTION\r\nPick.\r\n");
  EXPECT_EQ(FindHelpTopic(again, "UTILITY MENU", "SELECTION"), (std::vector<std::string>{"Pick."}));
}

// An overlong line gives one cut line and its remainder is skipped. The stream and the TextReader
// must agree on this, also for a last line without an end.
TEST(FindTopic, LinesCutLikeTextFiles) {
  const std::size_t longest = TextReader::kLongestLine;
  const std::string help = "*SCHEDULE\r\n!WEEK\r\n" + std::string(longest + 70000, 'w') +
                           "\r\nnext line\r\n" + std::string(3 * longest, 'z');
  const std::vector<std::string> topic = {std::string(longest, 'w'), "next line",
                                          std::string(longest, 'z')};
  std::istringstream in(help);
  EXPECT_EQ(FindHelpTopic(in, "SCHEDULE", "WEEK"), topic);

  test::ScratchDir dir;
  dir.WriteFile("QRV.HLP", help);
  TextReader reader = TextReader::Open("QRV.HLP");
  EXPECT_EQ(FindHelpTopic(reader, "SCHEDULE", "WEEK"), topic);
}

// Opening a pipe for reading could wait for a writer without end, so a name that is not an
// ordinary file must be passed over. QRV then falls back on the installed data folder; for DRAFT
// the result is an empty path.
TEST(HelpPath, PipeOrFolderPassedOver) {
  test::ScratchDir dir;
  ASSERT_EQ(::mkfifo("QRV.HLP", 0600), 0);
  std::filesystem::create_directory("QRVDRAFT.HLP");
  EXPECT_EQ(HelpFilePath("QRV"), InstalledDataDirectory() + "/QRV.HLP");
  EXPECT_EQ(HelpFilePath("DRAFT"), std::filesystem::path());
}

class Olhelp : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UIINIT(console, context)); }
  int Help(const std::string& screen, const std::string& key, std::string product = "QRV") {
    // The message goes in as the product name and may come back as an error text, so it is set
    // again for each call.
    message = std::move(product);
    // Neither result uses -1, so a call that left the flag alone would be noticed.
    int flag = -1;
    OLHELP(console, "N", screen, key, message, context, flag);
    return flag;
  }

  test::ScratchDir dir;
  HeadlessConsole console;
  ScreenContext context;
  std::string message;
};

// The first run ends by Esc and shows what is cleaned up: the scratch file and rows 1 to 24, but
// not the prompt on row 25. The second runs out of keys, so the window is still there to be
// checked.
TEST_F(Olhelp, WindowFitsTopicCleansUp) {
  dir.WriteFile("QRV.HLP", kHelpText);
  const ScreenBuffer before = console.Screen();
  console.Keys({EscKey()});
  EXPECT_EQ(Help("UTILITY MENU", "SELECTION"), 0);
  EXPECT_FALSE(dir.Exists("QRVHELP"));
  EXPECT_EQ(console.Screen().RowText(25).substr(0, 25), "Press [Esc] to exit help.");
  EXPECT_EQ(console.Screen().At(25, 1).attr, 0x0E);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(console.Screen().RowText(row), before.RowText(row)) << row;
  }

  // While shown: a one-line topic takes rows 6 to 8.
  EXPECT_THROW(Help("UTILITY MENU", "SELECTION"), ScriptExhausted);
  const ScreenBuffer& shown = console.Screen();
  // 218 and 217 are the upper left and lower right corners of a single-line box in code page 437.
  EXPECT_EQ(shown.At(6, 8).ch, 218);
  EXPECT_EQ(shown.At(6, 8).attr, 0xB9);
  EXPECT_EQ(shown.At(8, 72).ch, 217);
  EXPECT_EQ(shown.Text(7, 10, 15), "Pick a utility.");
  EXPECT_EQ(shown.At(7, 10).attr, 0xB0);
  EXPECT_EQ(shown.At(9, 8).ch, ' ');
}

// The window's colours follow the flag, the title " QRVHELP " (centred on
// the top border) in the highlight colour rather than the program's own
// window title colour.
TEST_F(Olhelp, ColoursFollowTheFlag) {
  dir.WriteFile("QRV.HLP", kHelpText);
  // Only "N" gives the colours; an empty flag acts like "Y".
  const struct {
    const char* flag;
    std::uint8_t frame, text, title;
  } cases[] = {{"N", 0xB9, 0xB0, 0xE9}, {"Y", 0x07, 0x07, 0x0F}, {"", 0x07, 0x07, 0x0F}};
  for (const auto& c : cases) {
    message = "QRV";
    int flag = -1;
    EXPECT_THROW(OLHELP(console, c.flag, "UTILITY MENU", "SELECTION", message, context, flag),
                 ScriptExhausted);
    const ScreenBuffer& shown = console.Screen();
    EXPECT_EQ(shown.At(6, 8).attr, c.frame) << c.flag;
    EXPECT_EQ(shown.At(7, 10).attr, c.text) << c.flag;
    EXPECT_EQ(shown.Text(6, 34, 9), " QRVHELP ") << c.flag;
    for (int column = 34; column < 43; ++column) {
      EXPECT_EQ(shown.At(6, column).attr, c.title) << c.flag << " column " << column;
    }
  }
}

TEST_F(Olhelp, LongTopicStopsAtRow20) {
  std::string help = "*LEAGUE OPTIONS\n!NAME\n";
  for (int i = 1; i <= 25; ++i) help += "Help line " + std::to_string(i) + "\n";
  dir.WriteFile("QRV.HLP", help);
  EXPECT_THROW(Help("LEAGUE OPTIONS", "NAME"), ScriptExhausted);
  EXPECT_EQ(console.Screen().At(20, 8).ch, 192);
  EXPECT_EQ(console.Screen().Text(19, 10, 12), "Help line 13");
  console.Keys({ExtKey(scan::kPgDn)});
  EXPECT_THROW(Help("LEAGUE OPTIONS", "NAME"), ScriptExhausted);
  EXPECT_EQ(console.Screen().Text(7, 10, 12), "Help line 13");
  EXPECT_EQ(console.Screen().Text(19, 10, 12), "Help line 25");
}

TEST_F(Olhelp, ViewerFailureErrorCode) {
  dir.WriteFile("QRV.HLP", kHelpText);
  std::filesystem::create_directory("QRVHELP");  // the scratch file cannot be written
  EXPECT_EQ(Help("UTILITY MENU", "SELECTION"), 1);
  EXPECT_EQ(message, "Error trying to display file.  261");
  // The cleanup after the failure must not remove a folder that has the scratch file's name.
  EXPECT_TRUE(std::filesystem::is_directory("QRVHELP"));
}

TEST_F(Olhelp, FailuresGiveMessages) {
  EXPECT_EQ(Help("UTILITY MENU", "SELECTION", "XYZ"), 1);
  EXPECT_EQ(message, "Help file not found!");

  dir.WriteFile("QRV.HLP", kHelpText);
  // An empty key, an unknown screen and a topic missing from a known section give the same
  // message, and no scratch file is left.
  for (const auto& [screen, key] : std::vector<std::pair<std::string, std::string>>{
           {"UTILITY MENU", ""}, {"NO SUCH SCREEN", "SELECTION"}, {"UTILITY MENU", "NAME"}}) {
    EXPECT_EQ(Help(screen, key), 1);
    EXPECT_EQ(message, "No help available for this field.") << screen << " / " << key;
    EXPECT_FALSE(dir.Exists("QRVHELP"));
  }
}

}  // namespace
}  // namespace qrv
