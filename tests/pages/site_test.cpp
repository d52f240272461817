// The league pages as written: every league text escaped and converted,
// the figures of the reports, the owners' details only on request, the
// same bytes for the same league, and the folders refused.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/file_writes.h"
#include "site_fixture.h"
#include "support/as_nobody.h"

namespace qrv::test {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Reads in binary so the CR LF line ends of the files are compared as they are. The map sorts by
// file name, so two folders compare equal whatever order the directory iterator gives.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// Each kind of text that can go wrong on its way out: markup, ampersands, both quote characters
// and bytes above 0x7F. In code page 437, CD B9 are the double-line characters U+2550 and U+2563,
// and 82 is an e with an acute accent. The game puts team 2's name on the schedule too.
LeagueBuilder HostileLeague() {
  LeagueBuilder league;
  league.Teams(4)
      .LeagueName("<i>Lake & \"Side\"")
      .TeamName(1, "<script>x()</script>")
      .TeamName(2, "<b>&Co \"Q\" \xCD\xB9")
      .Player(1, "A&B <i>", "Q", "DAL", 'S', "0042", 12)
      .Player(2, "Caf\x82 O'Neil", "R", "NYG", '1')
      .Owner(1, "O'Neil & <Sons>", "555-0100")
      .Game(1, 1, 2)
      .CurrentWeek(2);
  return league;
}

// The loop takes in whatever HTML pages the publisher writes, so a new page is checked without
// being listed here, and it must show the escaped league name.
TEST(PagesEscape, HostileNamesAsText) {
  SiteFixture f(HostileLeague());
  ASSERT_EQ(f.Publish(), "");
  for (const auto& [name, bytes] : FolderFiles(f.dir.path() / "site")) {
    if (!name.ends_with(".html")) continue;
    // Left open after the name, this also finds a script tag with attributes; the pages may have
    // no script element at all.
    EXPECT_FALSE(Has(bytes, "<script")) << name;
    EXPECT_FALSE(Has(bytes, "<b>&Co")) << name;
    EXPECT_FALSE(Has(bytes, "<i>")) << name;
    EXPECT_TRUE(Has(bytes, "&lt;i&gt;Lake &amp; &quot;Side&quot;")) << name;
  }
  const std::string standings = f.Page("standings.html");
  EXPECT_TRUE(Has(standings, "&lt;script&gt;x()&lt;/script&gt;"));
  EXPECT_TRUE(Has(standings, "&lt;b&gt;&amp;Co &quot;Q&quot; \u2550\u2563"));
  const std::string rosters = f.Page("rosters.html");
  EXPECT_TRUE(Has(rosters, "A&amp;B &lt;i&gt;"));
  EXPECT_TRUE(Has(rosters, "Caf\u00e9 O&#39;Neil"));
  EXPECT_TRUE(Has(rosters, "O&#39;Neil &amp; &lt;Sons&gt;"));
  EXPECT_TRUE(Has(f.Page("schedule.html"), "&lt;b&gt;&amp;Co"));
}

// The raw text is checked once for the quoting itself, then the fields are read back through
// CsvRows, which must undo it exactly.
TEST(PagesEscape, CsvUtf8QuotedReadsBack) {
  SiteFixture f(HostileLeague());
  ASSERT_EQ(f.Publish(), "");
  const std::string raw = f.Page("standings.csv");
  EXPECT_TRUE(Has(raw, "\"<b>&Co \"\"Q\"\" \u2550\u2563\"")) << raw;
  const auto standings = f.Csv("standings.csv");
  // One header row and four teams.
  ASSERT_EQ(standings.size(), 5u);
  std::vector<std::string> names;
  // Column 2 holds the team name. The name is searched for in all rows, so the test does not
  // depend on where the team stands.
  for (std::size_t r = 1; r < standings.size(); ++r) names.push_back(standings[r][2]);
  EXPECT_NE(std::find(names.begin(), names.end(), "<b>&Co \"Q\" \u2550\u2563"), names.end());
  const auto rosters = f.Csv("rosters.csv");
  ASSERT_EQ(rosters.size(), 3u);
  EXPECT_EQ(rosters[0],
            (std::vector<std::string>{"team", "name", "slot", "player", "position", "nfl_team",
                                      "status", "ytd_points", "player_code"}));
  // The player's code keeps its leading zeros, so it is written as text and not as a number.
  // Status 'S' reads "starter", and '1' in the next row reads "reserve 1".
  EXPECT_EQ(rosters[1], (std::vector<std::string>{"1", "<script>x()</script>", "1", "A&B <i>", "Q",
                                                  "DAL", "starter", "12", "0042"}));
  EXPECT_EQ(rosters[2][3], "Caf\u00e9 O'Neil");
  EXPECT_EQ(rosters[2][6], "reserve 1");
  for (const auto& row : standings) EXPECT_EQ(row.size(), standings[0].size());
}

// Compares two folders first, which would show a time or folder name in the pages, then publishes
// over the first folder again.
TEST(PagesBytes, SameLeagueSameBytes) {
  SiteFixture f(HostileLeague());
  ASSERT_EQ(f.Publish(), "");
  ASSERT_EQ(f.Publish(false, "again"), "");
  const auto first = FolderFiles(f.dir.path() / "site");
  EXPECT_EQ(first, FolderFiles(f.dir.path() / "again"));
  // Published over itself, nothing changes either, and nothing is written
  // again: every file keeps its inode.
  const auto inodes = [&] {
    // A file replaced by renaming a new one over it gets another inode even when its bytes are
    // equal, which the comparison of contents could not show.
    std::map<std::string, ino_t> numbers;
    for (const auto& entry : fs::directory_iterator(f.dir.path() / "site")) {
      struct stat st {};
      // A file whose stat fails is left out of the map; the comparison of sizes below would then
      // fail.
      if (::stat(entry.path().c_str(), &st) == 0) numbers[entry.path().filename()] = st.st_ino;
    }
    return numbers;
  };
  const auto before = inodes();
  ASSERT_EQ(f.Publish(), "");
  EXPECT_EQ(first, FolderFiles(f.dir.path() / "site"));
  EXPECT_EQ(before, inodes());
  EXPECT_EQ(before.size(), first.size());
  // Equal folders could both lack a page, so the names are asked for as well. Files beyond these
  // are allowed.
  for (const char* name : {"index.html", "standings.html", "rosters.html", "schedule.html",
                           "top10.html", "transactions.html", "style.css", "standings.csv",
                           "rosters.csv", "schedule.csv", "transactions.csv"}) {
    EXPECT_TRUE(first.count(name)) << name;
  }
}

// The owner's name shows either way; address, phone and fax appear only when asked for. Address
// and fax are set in the owner's block of record 22 directly.
TEST(PagesOwners, AddressesOnlyOnRequest) {
  LeagueBuilder league;
  league.Teams(4).Owner(3, "Pat Owner", "555-0199").Record(22, [](TeamImage& image) {
    const OwnerBlock owner = OwnerRecord(image, 22).Owner(3);
    owner.Set(OwnerBlock::kAddress1, "12 Elm Street");
    owner.Set(OwnerBlock::kFax, "555-0198");
  });
  SiteFixture f(league);
  ASSERT_EQ(f.Publish(false), "");
  std::string rosters = f.Page("rosters.html");
  EXPECT_TRUE(Has(rosters, "Owner: Pat Owner"));
  // The CSV files are searched too, since a detail kept off the page could still slip out through
  // a column.
  for (const char* secret : {"12 Elm Street", "555-0199", "555-0198"}) {
    EXPECT_FALSE(Has(rosters, secret)) << secret;
    for (const char* csv : {"rosters.csv", "standings.csv", "transactions.csv"}) {
      EXPECT_FALSE(Has(f.Page(csv), secret)) << csv;
    }
  }
  // Published over the same folder, so the roster page written without the details must be
  // replaced.
  ASSERT_EQ(f.Publish(true), "");
  rosters = f.Page("rosters.html");
  for (const char* line : {"Address: 12 Elm Street", "Phone: 555-0199", "Fax: 555-0198"}) {
    EXPECT_TRUE(Has(rosters, line)) << line;
  }
}

TEST(PagesEmpty, NoTeamsNoWeekSaySo) {
  const struct {
    const char* name;
    int teams;
    const char* page;
    const char* says;
  } cases[] = {
      {"no teams", 0, "standings.html", "The league has no teams yet."},
      {"no teams", 0, "rosters.html", "The league has no teams yet."},
      {"no teams", 0, "transactions.html", "The league has no teams yet."},
      {"no week closed", 4, "standings.html", "No week has been closed yet."},
      {"no schedule", 4, "schedule.html", "The schedule has not been set up yet."},
      {"no players", 4, "top10.html", "No players on any roster yet."},
  };
  // A new league folder for each case, so no page of an earlier case can answer for this one. The
  // CSV keeps its header row without teams: 0 teams give 1 row, 4 teams give 5.
  for (const auto& c : cases) {
    LeagueBuilder league;
    league.Teams(c.teams);
    SiteFixture f(league);
    ASSERT_EQ(f.Publish(), "") << c.name;
    EXPECT_TRUE(Has(f.Page(c.page), c.says)) << c.name << " " << c.page;
    EXPECT_EQ(f.Csv("standings.csv").size(), static_cast<std::size_t>(c.teams) + 1) << c.name;
  }
}

// The home page names the current week until the last week of a schedule
// is closed.
TEST(PagesIndex, WeekOrSeasonOver) {
  // Both sides of the boundary: 20 is the last week that can be current, and 21 means that week 20
  // has been closed.
  const struct {
    int week;
    const char* says;
  } cases[] = {{1, "Current week: 1"}, {20, "Current week: 20"}, {21, "The season is over."}};
  for (const auto& c : cases) {
    SiteFixture f(LeagueBuilder().Teams(4).CurrentWeek(c.week));
    ASSERT_EQ(f.Publish(), "") << c.week;
    EXPECT_TRUE(Has(f.Page("index.html"), c.says)) << c.week;
  }
}

// Relative names such as "other" and paths built from f.dir.path() must mean the same place, so
// the test relies on the scratch folder being the working directory.
TEST(PagesFolder, RefusedWithReason) {
  SiteFixture f(LeagueBuilder().Teams(4));
  f.dir.WriteFile("NOTES.TXT", "a file\r\n");
  fs::create_directory("other");
  LeagueBuilder().Teams(6).WriteTo(f.dir.path() / "other");
  const struct {
    std::string folder;
    const char* reason;
  } cases[] = {
      {".", "not the league folder"},
      {f.dir.path().string(), "not the league folder"},
      {"NOTES.TXT", "NOTES.TXT is not a folder"},
      {"QRVTEAM.DAT", "QRVTEAM.DAT is not a folder"},
      {"other", "other holds a league (QRVTEAM.DAT)"},
      {"", "No folder given"},
  };
  // Only part of the reason is compared, so its wording around that part may change.
  for (const auto& c : cases) {
    EXPECT_TRUE(Has(f.Publish(false, c.folder), c.reason)) << c.folder;
  }
  // A refusal comes before anything is written: no page in either league folder, and the file
  // given as a folder keeps its bytes.
  EXPECT_FALSE(f.dir.Exists("index.html"));
  EXPECT_FALSE(f.dir.Exists("other/index.html"));
  EXPECT_EQ(f.dir.ReadFile("NOTES.TXT"), "a file\r\n");
}

// The missing league is found before the target folder is made, so a failed call leaves no empty
// "site" behind.
TEST(PagesFolder, NoLeagueHere) {
  ScratchDir dir;
  EXPECT_TRUE(Has(PublishLeague("site", {}), "No league in this folder"));
  EXPECT_FALSE(fs::exists("site"));
}

// Publishing as a user who may not write the folder: the reason names the file,
// and the pages already there stay as they were.
TEST(PagesFolder, ReadOnlyKeepsOldPages) {
  SiteFixture f(LeagueBuilder().Teams(4).TeamName(1, "Old Name"));
  ASSERT_EQ(f.Publish(), "");
  const auto before = FolderFiles(f.dir.path() / "site");
  // The league has to change here. Pages with equal bytes are not written again, so without the
  // new name the publisher could succeed without touching the folder.
  LeagueBuilder().Teams(4).TeamName(1, "New Name").WriteTo(f.dir.path());
  // The league folder is opened for reading and entering, so that the missing write permission on
  // "site" is what stops the other user. Root is not held back by these bits, hence the call
  // through AsNobody.
  ASSERT_EQ(::chmod(f.dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((f.dir.path() / "site").c_str(), 0555), 0);
  const std::string reason = AsNobody([] { return PublishLeague("site", {}); });
  ::chmod((f.dir.path() / "site").c_str(), 0755);
  // Any page, style sheet or CSV file may be the first to fail, so the test does not fix which one
  // is named.
  EXPECT_TRUE(Has(reason, ".html") || Has(reason, ".css") || Has(reason, ".csv")) << reason;
  EXPECT_EQ(FolderFiles(f.dir.path() / "site"), before);
}

// A log record as QRV writes it: team, week, description, amount, paid,
// second description, 128 bytes.
std::string LogRecord(int team, int week, std::string_view text, std::string_view amount, char paid,
                      std::string_view text2 = "") {
  // Pads with blanks and also cuts longer text, so a field keeps its width and those after it stay
  // in place.
  auto padded = [](std::string_view s, std::size_t width) {
    std::string out(s);
    out.resize(width, ' ');
    return out;
  };
  // Right-aligned in two columns: 3 becomes " 3" and 14 stays "14". A number above 99 would take a
  // third column and shift the rest of the record.
  auto number = [](int n) { return (n < 10 ? " " : "") + std::to_string(n); };
  // The widths add up to the record length: 2 + 2 + 50 + 5 + 1 + 50 + 18 = 128.
  return number(team) + number(week) + padded(text, 50) + padded(amount, 5) + paid +
         padded(text2, 50) + std::string(18, ' ');
}

// A league folder that may not be written (a copy received read-only) is
// published all the same.
TEST(PagesFolder, ReadOnlyLeague) {
  SiteFixture f(LeagueBuilder().Teams(4));
  // The header is a record of 128 bytes too, 5 digits and 123 blanks. Its number counts the header
  // itself, so 00002 stands for one entry.
  f.dir.WriteFile("QRVLOG.DAT",
                  "00002" + std::string(123, ' ') + LogRecord(2, 1, "Entry fee", "50.00", 'Y'));
  const fs::path site = f.dir.path() / "site";
  // Made before the league folder is closed to writing, since nobody could create it afterwards.
  // The mode is set with chmod because the umask does not apply there.
  fs::create_directory(site);
  ASSERT_EQ(::chmod(site.c_str(), 0777), 0);
  for (const char* name : {"QRVTEAM.DAT", "QRVLOG.DAT"}) {
    ASSERT_EQ(::chmod((f.dir.path() / name).c_str(), 0444), 0);
  }
  // Last of the permission changes that precede the call, as the steps above still create entries
  // in this folder.
  ASSERT_EQ(::chmod(f.dir.path().c_str(), 0555), 0);
  const std::string reason = AsNobody([] { return PublishLeague("site", {}); });
  ::chmod(f.dir.path().c_str(), 0755);
  EXPECT_EQ(reason, "");
  EXPECT_TRUE(Has(f.Page("transactions.html"), "Total paid: 50.00"));
}

// A disk that fails while the new files are made durable (the fourth of
// the six that the new name changes): the reason names a file, and not one
// page of the old site has been replaced.
TEST(PagesFolder, FailedSyncKeepsOldSite) {
  // Like the read-only case, but the failure comes midway, when some new files are already
  // written. The old site must survive whole, not as a mix of old and new pages.
  SiteFixture f(LeagueBuilder().Teams(4).TeamName(1, "Old Name"));
  ASSERT_EQ(f.Publish(), "");
  const auto before = FolderFiles(f.dir.path() / "site");
  LeagueBuilder().Teams(4).TeamName(1, "New Name").WriteTo(f.dir.path());
  std::string reason;
  {
    // Three syncs pass and the fourth fails with EIO. The inner block ends the fault, so the last
    // publish in this test meets a working disk.
    ScopedFileFault fault({FileFault::Step::kSync, 0, EIO, 3});
    reason = f.Publish();
  }
  EXPECT_TRUE(Has(reason, "site/")) << reason;
  // The whole folder is compared, so a temporary file left beside the pages would fail here as
  // well.
  EXPECT_EQ(FolderFiles(f.dir.path() / "site"), before);
  // The failed attempt must not block the next one: the same folder now takes the new name.
  ASSERT_EQ(f.Publish(), "");
  EXPECT_TRUE(Has(f.Page("standings.html"), "New Name"));
}

// Game takes the week, the home team and the visitor, while the CSV row puts the visitor first:
// Game(3, 7, 2) is read back as 2 at 7. With 13 regular weeks, week 14 is the first of the
// playoffs.
TEST(PagesSchedule, VisitorHomeByMarker) {
  LeagueBuilder league;
  league.Teams(8).Game(3, 7, 2).Game(3, 1, 8).Game(14, 3, 4).Options(
      [](const OptionsRecord& o) { o.Set(OptionsRecord::kRegularWeeks, 13); });
  SiteFixture f(league);
  ASSERT_EQ(f.Publish(), "");
  const auto rows = f.Csv("schedule.csv");
  ASSERT_EQ(rows.size(), 4u);
  // The game at Team 1 comes before the one at Team 7, although it was added after it.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"3", "regular", "8", "Team 8", "1", "Team 1"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"3", "regular", "2", "Team 2", "7", "Team 7"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"14", "playoff", "4", "Team 4", "3", "Team 3"}));
  EXPECT_TRUE(Has(f.Page("schedule.html"), "Week 14 (playoffs)"));
}

// Two running backs tie at 120 points, and BAKER is expected ahead of ADAMS, so ties are not
// settled by name or by the order of adding.
TEST(PagesTopTen, RankedAsTheReport) {
  LeagueBuilder league;
  league.Teams(2)
      .Player(1, "ADAMS", "R", "DAL", 'S', "", 120)
      .Player(2, "BAKER", "R", "NYG", 'S', "", 120);
  // Twelve quarterbacks from "QB B" with 10 points to "QB M" with 120, spread over both teams, so
  // the list must be drawn from the whole league and drop two.
  for (int i = 1; i <= 12; ++i) {
    league.Player(1 + i % 2, "QB " + std::string(1, static_cast<char>('A' + i)), "Q", "DAL", ' ',
                  "", 10 * i);
  }
  SiteFixture f(league);
  ASSERT_EQ(f.Publish(), "");
  const std::string page = f.Page("top10.html");
  EXPECT_LT(page.find("BAKER"), page.find("ADAMS"));
  EXPECT_LT(page.find("Top 10 Quarterbacks"), page.find("Top 10 Running Backs"));
  EXPECT_TRUE(Has(page, "QB M"));   // 120 points, first
  EXPECT_TRUE(Has(page, "QB D"));   // 30 points, tenth
  EXPECT_FALSE(Has(page, "QB C"));  // the two lowest are left out
  EXPECT_FALSE(Has(page, "QB B"));
}

TEST(PagesTransactions, TotalsAsReport) {
  SiteFixture f(LeagueBuilder().Teams(4));
  // The header counts itself and three entries, so the fourth entry lies past the end of the log
  // and may not reach the page or the totals.
  f.dir.WriteFile("QRVLOG.DAT", "00004" + std::string(123, ' ') +
                                    LogRecord(3, 5, "Waiver, \"B\" <x>", "10.00", 'N', "second") +
                                    LogRecord(3, 4, "Trade fee", "25.00", 'Y') +
                                    LogRecord(1, 4, "Entry fee", "50.00", 'Y') +
                                    LogRecord(3, 6, "Past the header", "99.00", 'Y'));
  ASSERT_EQ(f.Publish(), "");
  const std::string page = f.Page("transactions.html");
  // Team 3 has 25.00 paid and 10.00 unpaid; the 99.00 past the header is not added. Team 1 owes
  // nothing, which prints as ".00" without a leading zero.
  EXPECT_TRUE(Has(page, "Total paid: 25.00, unpaid: 10.00"));
  EXPECT_TRUE(Has(page, "Total paid: 50.00, unpaid: .00"));
  EXPECT_TRUE(Has(page, "Waiver, &quot;B&quot; &lt;x&gt;<br>second"));
  EXPECT_FALSE(Has(page, "Past the header"));
  const auto rows = f.Csv("transactions.csv");
  ASSERT_EQ(rows.size(), 4u);
  // The log holds team 3 first, and its week 5 before its week 4. The rows are expected by team,
  // then by week.
  EXPECT_EQ(rows[1][5], "Entry fee");
  EXPECT_EQ(rows[2],
            (std::vector<std::string>{"3", "Team 3", "4", "25.00", "yes", "Trade fee", ""}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"3", "Team 3", "5", "10.00", "no",
                                               "Waiver, \"B\" <x>", "second"}));
}

}  // namespace
}  // namespace qrv::test
