// The pool's screen as a commissioner uses it from a slot: the roster
// file asked once, the list following what is typed, the pick handed back
// and the screen under it put back.

#include "qrv/pool_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "nflverse/release_files.h"
#include "support/league_builder.h"
#include "support/scoped_environment.h"
#include "support/scratch_dir.h"
#include "ui/screen_frame.h"
#include "ui/ui_fixture.h"

namespace qrv {
namespace {

using test::ScratchDir;

constexpr char kRoster[] =
    "season,team,position,depth_chart_position,jersey_number,status,full_name,first_name,"
    "last_name,birth_date,height,weight,college,gsis_id,espn_id,years_exp,headshot_url,week,"
    "game_type,football_name\n"
    "2025,MIN,TE,TE,14,ACT,Amon-Ra St. Brown,Amon-Ra,St. Brown,1999-10-24,72,202,USC,00-0036963,"
    "4374302,4,,5,REG,Amon-Ra\n"
    "2025,MIN,WR,WR,18,ACT,Justin Brown,Justin,Brown,1999-05-22,73,200,LSU,00-0036900,1,4,,5,REG,"
    "Justin\n"
    "2025,BUF,QB,QB,17,ACT,Josh Alder,Josh,Alder,1996-05-06,77,237,Wyoming,00-0034001,1,7,,5,REG,"
    "Josh\n";

class PoolScreen : public ::testing::Test, public test::Fixture {
 protected:
  PoolScreen() : Fixture(false, ProgramKind::Main) {
    session.helpViewer = [this](UiSession& s) {
      helpShown = s.screenName + "/" + s.helpKey;
      return std::string();
    };
    dir.WriteFile("roster_weekly_2025.csv", kRoster);
  }

  // The season's weekly roster as "Get this week's statistics" leaves it
  // in the cache (plain text: the reader tells gzip by its bytes).
  std::string CacheWeeklyRoster() {
    const std::string cached = stats::CachedCopyPath(
        stats::CacheFolderFromEnvironment(), stats::WeeklyRosterAsset(stats::CurrentNflSeason()));
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
    test::WriteBytes(cached, kRoster);
    return cached;
  }

  // Opens the pool over a screen of its caller, from the first key on.
  void Run(std::string_view keys) {
    DrawScreenFrame(session);
    WriteTitle(session, "Team Maintenance");
    ended = false;
    test::Script(console, keys);
    try {
      picked = ChoosePoolPlayer(session, cache, kTable, 5);
      ended = true;
    } catch (const ScriptExhausted&) {
    }
  }

  bool Shows(std::string_view text) {
    for (int row = 1; row <= 25; ++row)
      if (Row(row).find(text) != std::string::npos) return true;
    return false;
  }

  const std::vector<NflTeam> kTable = {{"BUFF", "Buffalo Bills"}, {"MIN ", "Minnesota Vikings"}};
  ScratchDir dir;
  test::ScopedEnvironment cacheHome{"XDG_CACHE_HOME", (dir.path() / "cache").string()};
  PoolCache cache;
  std::optional<PoolPlayer> picked;
  bool ended = false;
  std::string helpShown;
};

TEST_F(PoolScreen, PathAskedOncePicks) {
  Run("roster_weekly_2025.csv<Enter>st. b");
  EXPECT_FALSE(ended);
  EXPECT_TRUE(Shows("NFL Player Pool"));
  EXPECT_TRUE(Shows("ST. BROWN, AMON-RA    T  MIN"));
  EXPECT_FALSE(Shows("BROWN, JUSTIN"));
  EXPECT_TRUE(Shows("1 player"));
  EXPECT_EQ(dir.ReadFile("QRVPOOL.DAT"), "roster_weekly_2025.csv\r\n");

  // Opened again on the same screen: no question, the pool as read.
  Run("st. b<Enter>");
  ASSERT_TRUE(ended && picked);
  EXPECT_EQ(picked->name, "ST. BROWN, AMON-RA  ");
  EXPECT_EQ(picked->position, 'T');
  EXPECT_EQ(picked->nflTeam, "MIN");
  EXPECT_NE(Row(3).find("Team Maintenance"), std::string::npos);  // the screen under it is back

  cache = {};  // another visit: the path kept in the league folder
  Run("vikings d<Enter>");
  ASSERT_TRUE(ended && picked);
  EXPECT_EQ(picked->name, "Vikings Defense     ");
  EXPECT_EQ(picked->position, 'D');
  EXPECT_EQ(picked->nflTeam, "MIN");
}

// No roster file used yet, one fetched into the cache: the pool is read
// from it without a question (its path may be longer than the field); a
// roster file already used wins over the cache.
TEST_F(PoolScreen, ReadsCachedRoster) {
  const std::string cached = CacheWeeklyRoster();
  Run("alder<Enter>");
  ASSERT_TRUE(ended && picked) << Row(25);
  EXPECT_EQ(picked->name, "ALDER, JOSH         ");
  EXPECT_EQ(dir.ReadFile("QRVPOOL.DAT"), cached + "\r\n");

  cache = {};
  const std::string_view roster = kRoster;
  dir.WriteFile("ONLYTWO.CSV", roster.substr(0, roster.find("2025,BUF")));
  dir.WriteFile("QRVPOOL.DAT", "ONLYTWO.CSV\r\n");
  Run("alder");
  EXPECT_TRUE(Shows("Roster file:    ONLYTWO.CSV"));
  EXPECT_TRUE(Shows("0 players"));
}

TEST_F(PoolScreen, BackspaceWidens) {
  dir.WriteFile("QRVPOOL.DAT", "roster_weekly_2025.csv\r\n");
  Run("brownx");
  EXPECT_TRUE(Shows("(no name holds this)"));
  EXPECT_TRUE(Shows("0 players"));
  Run("brownx<Enter><BS>");  // Enter on no player picks nothing
  EXPECT_FALSE(ended);
  EXPECT_TRUE(Shows("BROWN, JUSTIN         W  MIN"));
  EXPECT_TRUE(Shows("ST. BROWN, AMON-RA    T  MIN"));
  EXPECT_FALSE(Shows("ALDER"));
  Run("brownx<Enter><BS><Down><Enter>");
  ASSERT_TRUE(ended && picked);
  EXPECT_EQ(picked->name, "ST. BROWN, AMON-RA  ");
}

TEST_F(PoolScreen, UnreadableThenTyped) {
  dir.WriteFile("QRVPOOL.DAT", "bad.csv\r\n");
  dir.WriteFile("bad.csv", "gsis_id,first_name\n1,A\n");
  Run("");
  EXPECT_NE(Row(25).find("bad.csv is not an nflverse roster file: it lacks the columns"),
            std::string::npos)
      << Row(25);
  Run("<Enter><Esc>");  // the path asked again; Esc leaves for typed entry
  EXPECT_TRUE(ended);
  EXPECT_FALSE(picked);
  EXPECT_FALSE(cache.pool);
  EXPECT_EQ(dir.ReadFile("QRVPOOL.DAT"), "bad.csv\r\n");
  EXPECT_NE(Row(3).find("Team Maintenance"), std::string::npos);
}

TEST_F(PoolScreen, F2ReadsAnotherRoster) {
  dir.WriteFile("QRVPOOL.DAT", "roster_weekly_2025.csv\r\n");
  dir.WriteFile("other.csv", std::string(kRoster, std::strchr(kRoster, '\n') + 1) +
                                 "2025,NYJ,K,K,5,ACT,Gregor Zell,Gregor,Zell,1994-01-01,72,190,"
                                 "Iowa,00-0031999,1,9,,5,REG,Gregor\n");
  Run("<F2>nowhere.csv<Enter>");  // a file that cannot be read: the pool read before stays
  EXPECT_NE(Row(25).find("nowhere.csv"), std::string::npos) << Row(25);
  Run("<F2>nowhere.csv<Enter><Enter><Esc>zell");
  EXPECT_TRUE(Shows("0 players"));
  Run("<F2>other.csv<Enter>zell<Enter>");
  ASSERT_TRUE(ended && picked);
  EXPECT_EQ(picked->name, "ZELL, GREGOR        ");
  EXPECT_EQ(picked->nflTeam, "");  // the league's table lacks the Jets
  EXPECT_EQ(dir.ReadFile("QRVPOOL.DAT"), "other.csv\r\n");
}

TEST_F(PoolScreen, HelpOnListAndPathField) {
  Run("<F1>");
  EXPECT_EQ(helpShown, "PLAYER POOL/ROSTER FILE");
  Run("roster_weekly_2025.csv<Enter><F1>");
  EXPECT_EQ(helpShown, "PLAYER POOL/POOL LIST");
  Run("<Esc>");
  EXPECT_TRUE(ended);
  EXPECT_FALSE(picked);
}

// Team Maintenance's F3: the league's own table maps the team, the league's
// week chooses the roster row; the team file is left as it was.
TEST(PoolPicker, TableAndWeekFromFile) {
  ScratchDir dir;
  test::LeagueBuilder()
      .Teams(4)
      .CurrentWeek(6)
      .NflTeam("BUFF", "Buffalo Bills")
      .NflTeam("VIKE", "Minnesota Vikings")
      .WriteTo(dir.path());
  const std::string before = dir.ReadFile("QRVTEAM.DAT");
  dir.WriteFile("QRVPOOL.DAT", "roster.csv\r\n");
  dir.WriteFile("roster.csv", std::string(kRoster) +
                                  "2025,BUF,TE,TE,14,ACT,Amon-Ra St. Brown,Amon-Ra,St. Brown,"
                                  "1999-10-24,72,202,USC,00-0036963,4374302,4,,6,REG,Amon-Ra\n");
  HeadlessConsole console;
  MainProgram program(console);
  program.monochrome = program.ui.monochromeFlag = "N";
  const auto pick = PoolPicker();
  test::Script(console, "amon<Enter>");
  const std::optional<SlotPick> picked = pick(program);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->name, "ST. BROWN, AMON-RA  ");
  EXPECT_EQ(picked->nflTeam, "BUFF");  // his week 6 row
  EXPECT_EQ(picked->position, 'T');
  std::filesystem::remove(dir.path() / "roster.csv");  // the pool read stays for the run
  test::Script(console, "vik<Enter>");
  const std::optional<SlotPick> defence = pick(program);
  ASSERT_TRUE(defence);
  EXPECT_EQ(defence->name, "Vikings Coach       ");
  EXPECT_EQ(defence->nflTeam, "VIKE");
  EXPECT_EQ(dir.ReadFile("QRVTEAM.DAT"), before);
}

}  // namespace
}  // namespace qrv
