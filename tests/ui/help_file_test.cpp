/*
 * Checks the shipped help text against the tables of help keys below, so that a missing, hidden or
 * oversized topic fails a test. Each screen and key goes through FindHelpTopic, the lookup under
 * test, and its result is compared with WrittenTopic, a plain second reading of the same text.
 * ExpectShownTopic joins the two and also checks the size. The first test takes each screen's own
 * keys, the second takes the global keys from every screen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "ui/olhelp.h"

namespace qrv {
namespace {

// Every screen name and field help key the three programs pass to help.
struct HelpKeys {
  const char* screen;
  std::vector<const char*> keys;
};
// Spelling counts, as in COFIRM ESCAPE: WrittenTopic compares whole names, so an entry has to
// equal the topic line in the help text letter for letter.
const std::vector<HelpKeys> kProgramHelpKeys = {
    {"UTILITY MENU", {"SELECTION"}},
    {"REPORTS MENU", {"SELECTION"}},
    {"LEAGUE OPTIONS", {"NAME",          "TEAMS",         "DIVISION",         "NUMBER DIVISIONS",
                        "DIVISION NAME", "SCORING",       "KICKER SCORING",   "TIE BREAKER",
                        "IMPORT OPTION", "STANDING SORT", "DUPLICATE OPTION", "RESERVE OPTION",
                        "SCORE ENTRY",   "REGULAR WEEKS", "RESERVE DETAIL",   "TRAN DEFAULT",
                        "FLEX",          "PLAYERS",       "TEAM QB-KICKER",   "TEAM SORT",
                        "SCORING CHANGE"}},
    {"SCORING MAINTENANCE",
     {"SCORING METHOD", "BASIC POINTS", "COMBINE YARDS", "PERF TD", "PERF POINTS", "PERF YARDS",
      "BASE POINTS", "FROM-TO YARDS", "POINTS", "2 POINT CONV", "DEFENSIVE POINTS",
      "SPECIAL TEAMS"}},
    {"SCHEDULE", {"SCHEDULE", "COFIRM ESCAPE"}},
    {"WIN/LOSS", {"TEAM", "WINS", "HIGH POINTS", "POINTS SCORED", "DIV"}},
    {"OWNER SETUP", {"TEAM", "NAME", "ADDRESS", "PHONE", "FAX", "COMMENT"}},
    {"NFL TABLE MAINTENANCE", {"NFL FUNCTION", "SAVE", "NFL TEAM", "NFL NAME", "CONFIRM DELETE"}},
    {"BYE WEEK", {"WEEK", "NFL TEAM"}},
    {"RESTORE WEEK", {"CONFIRM"}},
    {"CLEAR FILE", {"CONFIRM"}},
    {"PRINTER SETUP", {"DEVICE", "INIT CODES", "8LPI CODES"}},
    {"STANDINGS", {"EDIT COMMISH"}},
    {"TEAM ROSTER", {"LIST"}},
    {"TRAN REPORT", {"TEAM", "WEEK"}},
    {"MAIN MENU", {"SELECTION", "IMPORT LIST", "MENU ITEM", "IMPORT FILE", "IMPORT NO MATCH"}},
    {"TEAM MAINTENANCE",
     {"TEAM", "TEAM NAME", "FUNCTION", "SLOT", "PLAYER NAME", "NFL CODE", "POSITION", "STATUS",
      "PLAYER CODE", "CONFIRM DELETE", "ENTRY AMOUNT", "ENTRY NOTE", "SAVE"}},
    {"TRANSACTIONS",
     {"TEAM", "WEEK", "ENTRY LIST", "DESCRIPTION", "AMOUNT", "PAID", "VOID", "SAVE"}},
    {"CLOSE WEEK", {"CONFIRM CLOSE"}},
    {"SCORES BY HAND", {"HAND LIST", "HAND POINTS"}},
};
const std::vector<const char*> kGlobalKeys = {
    "NOTES",   "NOTES OUTPUT", "NOTESW", "NFL TABLE", "OWNER TABLE",
    "PRINTER", "FILE NAME",    "COPIES", "NEWINST",   "REPORT VIEWER"};

std::string ShippedHelpText() {
  // Binary mode keeps the bytes as stored, so a carriage return would stay in its line and count
  // in the name comparisons and the width check.
  std::ifstream in(InstalledDataDirectory() + "/QRV.HLP", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines written under the exact topic line of the exact section (the
// global part for an empty screen), read without the prefix rules, so a
// topic hidden behind an earlier one with a longer key shows up.
std::vector<std::string> WrittenTopic(const std::string& text, const std::string& screen,
                                      const std::string& key) {
  std::istringstream in(text);
  std::string line;
  // With an empty screen, reading starts inside the wanted part, which lasts until the first line
  // that starts with '*' and names a section.
  bool inSection = screen.empty();
  bool inTopic = false;
  std::vector<std::string> topic;
  while (std::getline(in, line)) {
    if (line.rfind('*', 0) == 0) {
      if (inTopic) break;
      inSection = line.substr(1) == screen;
      continue;
    }
    if (line.rfind('!', 0) == 0) {
      // The first match wins and ends at the next '!' or '*' line, so two topic lines in a row
      // give the first an empty topic.
      if (inTopic) break;
      inTopic = inSection && line.substr(1) == key;
      continue;
    }
    if (inTopic) topic.push_back(line);
  }
  return topic;
}

// screen is what the lookup is asked for; writtenIn is the section whose text it should return,
// empty for the global part.
void ExpectShownTopic(const std::string& text, const std::string& screen, const std::string& key,
                      const std::string& writtenIn) {
  std::istringstream in(text);
  const auto found = FindHelpTopic(in, screen, key);
  // A failure here leaves only this function, before found is dereferenced, and the caller's loop
  // goes on to the next key.
  ASSERT_TRUE(found.has_value()) << screen << " / " << key;
  EXPECT_FALSE(found->empty()) << screen << " / " << key;
  EXPECT_EQ(*found, WrittenTopic(text, writtenIn, key)) << screen << " / " << key;
  // The help window shows 13 lines of 61 columns without scrolling.
  EXPECT_LE(found->size(), 13u) << screen << " / " << key;
  for (const std::string& line : *found) EXPECT_LE(line.size(), 61u) << line;
}

TEST(HelpFile, EveryHelpKeyHasItsTopic) {
  const std::string text = ShippedHelpText();
  ASSERT_FALSE(text.empty());
  for (const HelpKeys& screen : kProgramHelpKeys) {
    for (const char* key : screen.keys) ExpectShownTopic(text, screen.screen, key, screen.screen);
  }
}

TEST(HelpFile, GlobalKeysOnEveryScreen) {
  const std::string text = ShippedHelpText();
  for (const char* key : kGlobalKeys) {
    // A screen's own topic that answers for a global key with different text fails here, because
    // the expected lines come from the global part.
    for (const HelpKeys& screen : kProgramHelpKeys) ExpectShownTopic(text, screen.screen, key, "");
  }
}

}  // namespace
}  // namespace qrv
