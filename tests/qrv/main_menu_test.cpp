// QRV's menu as a commissioner drives it: keys in, the screen, the hand-off
// file and the program started out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "data/league_change.h"
#include "nflverse/release_files.h"
#include "platform/file_writes.h"
#include "platform/headless_console.h"
#include "qrv/main_program.h"
#include "qrv/this_week.h"
#include "support/as_nobody.h"
#include "support/folder_snapshot.h"
#include "support/killed_at.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"
#include "support/tarvel_week.h"
#include "ui/key_script.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;

struct Started {
  std::string path;
  std::string name;
  std::string handOff;  // QRVCNTRL.DAT as the program would have found it
};

// QRV over a headless console in a scratch league folder. The programs are
// "installed" beside QRV as empty executable files; starting one records
// what it would have been given and fails as if it had vanished.
class MainMenu : public ::testing::Test {
 protected:
  MainMenu() : program(console) {
    program.monochrome = "N";
    program.besideDir = (dir.path() / "bin").string() + "/";
    std::filesystem::create_directory(dir.path() / "bin");
    program.exec = [this](const std::string& path, const std::string& name) {
      ++tries;
      started = Started{path, name, dir.Exists("QRVCNTRL.DAT") ? dir.ReadFile("QRVCNTRL.DAT") : ""};
      return ENOENT;
    };
  }

  void Install(const char* name) {
    const auto path = dir.path() / "bin" / name;
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fclose(f);
    ::chmod(path.c_str(), 0755);
  }

  // Runs QRV from its start on the keys; a key script that runs out (QRV
  // waiting for the next key) stops the run where the test looks at the
  // screen.
  void Run(std::string_view keys) {
    for (const Key& key : test::KeyScript(keys)) console.Keys({key});
    try {
      RunMainProgram(program);
      ended = true;
    } catch (const ScriptExhausted&) {
    }
  }

  std::string Row(int row) {
    std::string text = console.Screen().RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  ScratchDir dir;
  HeadlessConsole console;
  MainProgram program;
  std::optional<Started> started;
  bool ended = false;
  int tries = 0;
};

TEST_F(MainMenu, ShowsLeagueEscOrQuitExits) {
  LeagueBuilder().Teams(4).LeagueName("Lakeside League").WriteTo(dir.path());
  Run("<Esc>");
  EXPECT_TRUE(ended);
  EXPECT_NE(Row(3).find("Quorvin Main Menu"), std::string::npos);
  EXPECT_NE(Row(6).find("Lakeside League"), std::string::npos);
  EXPECT_NE(Row(23).find("Esc=Quit"), std::string::npos);

  ended = false;
  Run("q<Enter>");
  EXPECT_TRUE(ended);
}

TEST_F(MainMenu, NoLeagueFullMenuNoFiles) {
  Install("QRVUTL");
  Run("<Esc>");
  EXPECT_NE(Row(6).find("No league in this folder yet"), std::string::npos);
  EXPECT_FALSE(dir.Exists("QRVTEAM.DAT"));

  Run("u<Enter>1<Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->handOff, " 1 -18432  0  0  1  0 N,,QV10\r\n");
}

TEST_F(MainMenu, UtilitiesGetItemAndBanner) {
  LeagueBuilder().Teams(4).LeagueName("Smith, Jones League").WriteTo(dir.path());
  Install("QRVUTL");
  program.monochrome = "Y";
  Run("u<Enter>7<Enter>");

  ASSERT_TRUE(started);
  EXPECT_EQ(started->path, program.besideDir + "QRVUTL");
  EXPECT_EQ(started->name, "QRVUTL");
  EXPECT_EQ(started->handOff, " 1 -18432  0  0  7  0 Y,Smith  Jones League,QV10\r\n");
  // It did not start: QRV says so, and no stale hand-off is left behind.
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(Row(25), "QRVUTL could not be started: No such file or directory   [ENTER]");
  EXPECT_FALSE(dir.Exists("QRVCNTRL.DAT"));
}

TEST_F(MainMenu, FallsBackToInstalled) {
  Install("QRVUTL");
  dir.WriteFile("QRVUTL", "");
  ::chmod((dir.path() / "QRVUTL").c_str(), 0755);
  Run("u<Enter>0<Enter>");
  EXPECT_EQ(tries, 2);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->path, program.besideDir + "QRVUTL");
  EXPECT_EQ(started->handOff, " 1 -18432  0  0  0  0 N,,QV10\r\n");
}

TEST_F(MainMenu, ReportItemsAtMost10) {
  Install("QRVRPT");
  Run("r<Enter>11<Enter>");
  EXPECT_FALSE(started);
  EXPECT_EQ(Row(25), "The menu item must be a number from 0 to 10   [ENTER]");

  Run("r<Enter>11<Enter><Enter>10<Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->handOff, " 2 -18432  0  0  10  0 N,,QV10\r\n");
}

TEST_F(MainMenu, EscAtItemStartsNothing) {
  Install("QRVUTL");
  Run("u<Enter><Esc><Esc>");
  EXPECT_TRUE(ended);
  EXPECT_FALSE(started);
}

TEST_F(MainMenu, NotInstalledErrorStays) {
  Run("r<Enter>0<Enter>");
  EXPECT_EQ(Row(25), "QRVRPT is not installed here or beside QRV   [ENTER]");
  Run("r<Enter>0<Enter><Enter><Esc>");
  EXPECT_TRUE(ended);
  EXPECT_FALSE(started);
  EXPECT_FALSE(dir.Exists("QRVCNTRL.DAT"));
}

// A week's statistics as the services write them: QRV offers such files first.
constexpr const char* kStatisticsLines = test::kTarvelLine;

TEST_F(MainMenu, ImportPicksFileOnLineTwo) {
  Install("QRVIMPRT");
  dir.WriteFile("WEEK7.TXT", kStatisticsLines);
  Run("i<Enter>");
  EXPECT_NE(Row(8).find("WEEK7.TXT     league folder"), std::string::npos);
  EXPECT_NE(Row(9).find("shipped sample"), std::string::npos);  // the installed samples

  Run("i<Enter><Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->name, "QRVIMPRT");
  EXPECT_EQ(started->handOff, " 3 -18432  0  0  0  0 N,,QV10\r\nWEEK7.TXT\r\n");
}

// The report saved as DETAIL.TXT sorts first by name; the week's
// statistics are offered (and highlighted) before it, and a file that names
// no rostered player is asked about before the week is replaced.
TEST_F(MainMenu, ImportStatsFirstAsks) {
  Install("QRVIMPRT");
  LeagueBuilder()
      .Teams(2)
      .ImportOption('B')
      .Player(1, "Zeke Porter", "Q", "PIT")
      .WriteTo(dir.path());
  dir.WriteFile("DETAIL.TXT", "   Zeke Porter          Q PIT   21\r\n");
  dir.WriteFile("WEEK1.TXT", kStatisticsLines);
  Run("i<Enter>");
  EXPECT_NE(Row(8).find("WEEK1.TXT     league folder"), std::string::npos) << Row(8);
  Run("i<Enter><Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->handOff.substr(started->handOff.find('\n') + 1), "WEEK1.TXT\r\n");

  started.reset();
  Run("i<Enter><End><Up><Up><Enter>");  // DETAIL.TXT, the last file
  EXPECT_EQ(Row(25), "DETAIL.TXT names no rostered player - replace the week with 0s? N");
  Run("i<Enter><End><Up><Up><Enter><Enter>");
  EXPECT_FALSE(started);
  Run("i<Enter><End><Up><Up><Enter>Y<Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->handOff.substr(started->handOff.find('\n') + 1), "DETAIL.TXT\r\n");
}

TEST_F(MainMenu, LongImportListKeepsHint) {
  Install("QRVIMPRT");
  for (int week = 10; week <= 29; ++week) {
    dir.WriteFile("WEEK" + std::to_string(week) + ".TXT", kStatisticsLines);
  }
  Run("<Esc>");
  const std::string hint = Row(20);
  ASSERT_NE(hint.find("press first letter"), std::string::npos);

  Run("i<Enter>");
  EXPECT_EQ(Row(20), hint);
  EXPECT_NE(Row(19).find("\xC0\xC4"), std::string::npos) << Row(19);  // the box's foot

  // The list scrolls within the shorter box: the last file is still chosen.
  Run("i<Enter><End><Up><Up><Up><Up><Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->handOff, " 3 -18432  0  0  0  0 N,,QV10\r\nWEEK29.TXT\r\n");
}

// "Get this week's statistics" runs QRVSTATS for the season of today in
// the league folder and offers the file it wrote, chosen in the list.
TEST_F(MainMenu, GetThisWeekOffersFile) {
  Install("QRVIMPRT");
  const auto fake = dir.path() / "bin" / "QRVSTATS";
  dir.WriteFile("WEEK4.TXT", "; QRVSTATS NFL 2025 week 4 (regular season)\r\n");
  dir.WriteFile("bin/QRVSTATS",
                "#!/bin/sh\n"
                "echo \"$@\" > args.txt\n"
                "printf '; QRVSTATS NFL 2025 week 5 (regular season)\\r\\n' > WEEK5.TXT\n"
                "echo 'QRVSTATS: fetched play_by_play_2025.csv.gz (19.0 MB)' >&2\n"
                "echo 'QRVSTATS: wrote ./WEEK5.TXT: 19 player lines and 4 defences' >&2\n");
  ::chmod(fake.c_str(), 0755);
  Run("i<Enter><End><Up><Enter><Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->name, "QRVIMPRT");
  EXPECT_NE(started->handOff.find("\r\nWEEK5.TXT\r\n"), std::string::npos) << started->handOff;
  EXPECT_EQ(dir.ReadFile("args.txt"),
            "--fetch --season " + std::to_string(stats::CurrentNflSeason()) + " --league .\n");
}

// QRVSTATS missing or failing: the reason on the message line, the list
// again after it.
TEST_F(MainMenu, GetThisWeekSaysWhyNot) {
  Install("QRVIMPRT");
  Run("i<Enter><End><Up><Enter>");
  EXPECT_EQ(Row(25), "QRVSTATS was not found in the league folder or beside QRV   [ENTER]");

  const auto fake = dir.path() / "bin" / "QRVSTATS";
  dir.WriteFile("bin/QRVSTATS",
                "#!/bin/sh\n"
                "echo 'QRVSTATS: cannot fetch https://x/pbp: no route; nothing was written' >&2\n"
                "exit 1\n");
  ::chmod(fake.c_str(), 0755);
  Run("i<Enter><End><Up><Enter>");
  EXPECT_EQ(Row(25), "No statistics: cannot fetch pbp: no route   [ENTER]");
  // A real address is shortened to its file, so that the cause stays in view.
  dir.WriteFile("bin/QRVSTATS",
                "#!/bin/sh\n"
                "echo 'QRVSTATS: cannot fetch https://github.com/nflverse/nflverse-data/releases/"
                "download/pbp/play_by_play_2026.csv.gz: Could not resolve host: github.com; "
                "nothing was written' >&2\n"
                "exit 1\n");
  Run("i<Enter><End><Up><Enter>");
  EXPECT_EQ(Row(25),
            "Cannot fetch play_by_play_2026.csv.gz: Could not resolve host: github.   [ENTER]");
  Run("i<Enter><End><Up><Enter><Enter>");
  EXPECT_FALSE(started);
  bool listed = false;
  for (int row = 8; row <= 19; ++row)
    listed = listed || Row(row).find("Get this week's statistics") != std::string::npos;
  EXPECT_TRUE(listed) << "the list is not shown again";
}

TEST_F(MainMenu, TypedPathItemNoLetter) {
  Install("QRVIMPRT");
  dir.WriteFile("TOUCH.TXT", kStatisticsLines);
  // From the last file, "t" wraps round to the first file named with a T.
  Run("i<Enter><End><Up>t<Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->handOff, " 3 -18432  0  0  0  0 N,,QV10\r\nTOUCH.TXT\r\n");
}

TEST_F(MainMenu, ImportChecksTypedPath) {
  Install("QRVIMPRT");
  std::filesystem::create_directory(dir.path() / "stats");
  dir.WriteFile("stats/w1.txt", "");
  Run("i<Enter><End><Enter>stats/nothere.txt<Enter>");
  EXPECT_EQ(Row(25), "Statistics file not found: stats/nothere.txt   [ENTER]");
  EXPECT_FALSE(started);

  Run("i<Enter><End><Enter>stats/nothere.txt<Enter><Enter>stats/w1.txt<Enter>");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->handOff, " 3 -18432  0  0  0  0 N,,QV10\r\nstats/w1.txt\r\n");
}

TEST_F(MainMenu, ImportRefusesDeviceOrPipe) {
  Install("QRVIMPRT");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0600), 0);
  for (const char* path : {"/dev/zero", "pipe.txt"}) {
    Run(std::string("i<Enter><End><Enter>") + path + "<Enter>");
    EXPECT_EQ(Row(25), std::string("Not an ordinary file: ") + path + "   [ENTER]");
    EXPECT_FALSE(started) << path;
  }
}

TEST_F(MainMenu, BackupsAreMadeAndReported) {
  LeagueBuilder().Teams(4).WriteTo(dir.path());
  Run("b<Enter>");
  EXPECT_EQ(Row(25), "QRVTEAM.BKP has been made (there is no QRVWEEK.DAT yet).  [ENTER]");
  EXPECT_TRUE(dir.Exists("QRVTEAM.BKP"));
}

TEST_F(MainMenu, TeamScreensNeedALeague) {
  Run("m<Enter>");  // Team Maintenance's letter is the M
  EXPECT_NE(Row(3).find("Team Maintenance"), std::string::npos);
  EXPECT_EQ(Row(25), "No league in this folder yet - Utilities, League Options   [ENTER]");
  Run("t<Enter>");
  EXPECT_NE(Row(3).find("Transactions"), std::string::npos);
  EXPECT_FALSE(dir.Exists("QRVTEAM.DAT"));
  EXPECT_FALSE(dir.Exists("QRVLOG.DAT"));
  // Every screen that needs the league says so in the same words, before
  // it asks anything.
  for (const char* item : {"l", "s", "c", "p"}) {
    Run(std::string(item) + "<Enter>");
    EXPECT_EQ(Row(25), "No league in this folder yet - Utilities, League Options   [ENTER]")
        << item;
  }
  EXPECT_FALSE(dir.Exists("QRVTEAM.DAT"));
}

// The real QRV started in the current folder with no terminal: it does
// what it does before its menu, then ends for want of a screen. Its exit
// status.
int StartRealQrvWithoutTerminal() {
  const pid_t child = ::fork();
  if (child == 0) {
    const int none = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(none, fd);
    ::execl(QRV_PROGRAM, "QRV", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A roster change killed with its team file renamed in but not its log:
// QRV's start carries out the rest of the step before anything reads the
// league.
TEST_F(MainMenu, StartFinishesCutStep) {
  LeagueBuilder league;
  league.Teams(4).TeamName(2, "Renamed");
  league.WriteTo(dir.path());
  const std::string renamed = dir.ReadFile("QRVTEAM.DAT");
  LeagueBuilder().Teams(4).WriteTo(dir.path());
  const std::string emptyLog = "00002" + std::string(123, ' ');
  dir.WriteFile("QRVLOG.DAT", emptyLog);
  LeagueChange change;
  change.teamRecords[2] = league.Image(2);
  change.logRecords[2] = MakeTransaction(2, 1, "Added Randy Moss, WR MIN", "10.00");
  TransactionRecord header;
  Blank(header.image());
  change.logRecords[1] = HeaderWithLast(header, 2);
  ASSERT_TRUE(test::KilledAt(FileFault::Step::kRename, 2, [&change] {
    TeamFile file = OpenTeamFile();
    SaveLeagueChange(file, change);
  }));
  ASSERT_TRUE(dir.Exists("QRVSTEP.DAT"));
  ASSERT_EQ(dir.ReadFile("QRVTEAM.DAT"), renamed);
  ASSERT_EQ(dir.ReadFile("QRVLOG.DAT"), emptyLog);

  EXPECT_EQ(StartRealQrvWithoutTerminal(), 1);
  EXPECT_EQ(dir.ReadFile("QRVTEAM.DAT"), renamed);
  EXPECT_EQ(dir.ReadFile("QRVLOG.DAT").substr(128, 28), " 2 1Added Randy Moss, WR MIN");
  EXPECT_FALSE(dir.Exists("QRVSTEP.DAT"));
  const test::FolderSnapshot left = test::Snapshot(dir.path());
  EXPECT_EQ(left.size(), 3u) << "the league's two files and bin/, no new file left";
}

TEST_F(MainMenu, LineupsThenBackToMenu) {
  LeagueBuilder().Teams(4).TeamName(2, "Lakers").WriteTo(dir.path());
  Run("l<Enter>");
  EXPECT_NE(Row(3).find("Lineups"), std::string::npos);
  EXPECT_NE(Row(8).find("02 - Lakers"), std::string::npos);
  Run("l<Enter><Esc><Esc>");
  EXPECT_TRUE(ended);
}

TEST_F(MainMenu, F1HelpForMenuAndImport) {
  std::vector<std::string> asked;
  program.ui.helpViewer = [&asked](UiSession& ui) {
    asked.push_back(ui.screenName + " / " + ui.helpKey);
    return std::string();
  };
  Run("<F1><Down><F1>i<Enter><F1><Esc><Esc>");
  EXPECT_TRUE(ended);
  EXPECT_FALSE(started);
  EXPECT_EQ(asked, (std::vector<std::string>{"MAIN MENU / SELECTION", "MAIN MENU / SELECTION",
                                             "MAIN MENU / IMPORT LIST"}));
}

// The real help window over the menu, from the shipped help file.
TEST_F(MainMenu, F1ShippedHelpMenuTopic) {
  Run("<F1>");
  bool shown = false;
  for (int row = 1; row <= 25; ++row) {
    shown = shown || Row(row).find("Choose what to do") != std::string::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(Row(25), "Press [Esc] to exit help.");
}

// The banner as QRV would show it in the folder, seen by a user who may not
// write there.
std::string BannerAsAnOrdinaryUser(const std::function<void()>& run,
                                   const std::function<std::string()>& banner) {
  return test::AsNobody([&] {
    run();
    return banner();
  });
}

TEST_F(MainMenu, UnwritableShownReadOnly) {
  const struct {
    const char* name;
    bool league;
    const char* banner;
  } cases[] = {
      {"no league", false, "This folder is read-only - QRV and its programs cannot write here"},
      {"a league", true, "Lakeside League - this folder is read-only"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove("QRVTEAM.DAT");
    if (c.league) LeagueBuilder().Teams(4).LeagueName("Lakeside League").WriteTo(dir.path());
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const std::string shown =
        BannerAsAnOrdinaryUser([this] { Run("<Esc>"); }, [this] { return Row(6); });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_NE(shown.find(c.banner), std::string::npos) << c.name << ": " << shown;
    EXPECT_EQ(shown.find("No league in this folder yet"), std::string::npos) << c.name;
  }
  // The same folder that may be written again says what it did before.
  std::filesystem::remove("QRVTEAM.DAT");
  Run("<Esc>");
  EXPECT_NE(Row(6).find("No league in this folder yet"), std::string::npos);
}

TEST_F(MainMenu, ImportMarksLeagueSample) {
  Install("QRVIMPRT");
  dir.WriteFile("TARVEL.TXT", "");  // the league's own file of a sample's name is no sample
  const struct {
    char option;
    const char* marked;  // the sample marked, or none
  } cases[] = {{'B', "TARVEL.TXT"}, {'U', "USATODAY.TXT"}, {'N', nullptr}};
  for (const auto& c : cases) {
    LeagueBuilder().Teams(4).ImportOption(c.option).WriteTo(dir.path());
    Run("i<Enter>");
    int marks = 0;
    for (int row = 8; row <= 20; ++row) {
      const std::string text = Row(row);
      if (text.find("fits league") == std::string::npos) continue;
      ++marks;
      EXPECT_NE(text.find(c.marked ? c.marked : "?"), std::string::npos) << c.option << text;
      EXPECT_NE(text.find("shipped sample"), std::string::npos) << c.option << text;
    }
    EXPECT_EQ(marks, c.marked ? 1 : 0) << c.option;
  }
}

TEST_F(MainMenu, NamesReturningProgram) {
  dir.WriteFile("QRVCNTRL.DAT", " 1 -18432  0  0  7  0 N,Lakeside,QV10\r\n");
  Run("<Esc>");
  EXPECT_EQ(Row(25), "Back from Utilities (QRVUTL) - item 7 of its menu was the last used");
  EXPECT_FALSE(dir.Exists("QRVCNTRL.DAT"));
}

// Back from a program, the highlight is on its item: Enter starts it again.
TEST_F(MainMenu, ReturnHighlightsProgram) {
  Install("QRVUTL");
  Install("QRVRPT");
  const std::pair<const char*, const char*> returns[] = {
      {" 1 -18432  0  0  3  0 N,Lakeside,QV10\r\n", "QRVUTL"},
      {" 2 -18432  0  0  3  0 N,Lakeside,QV10\r\n", "QRVRPT"},
  };
  for (const auto& [handOff, which] : returns) {
    dir.WriteFile("QRVCNTRL.DAT", handOff);
    started.reset();
    Run("<Enter><Enter>");
    ASSERT_TRUE(started) << which;
    EXPECT_EQ(started->name, which);
  }
}

// A question asked over the menu's screen (its box gone) leaves no hint
// about a menu that is not there.
TEST_F(MainMenu, QuestionsDropMenuHint) {
  LeagueBuilder().Teams(4).WriteTo(dir.path());
  for (const char* keys : {"c<Enter>", "p<Enter>"}) {
    Run(keys);
    EXPECT_EQ(Row(20).find("highlight selection"), std::string::npos) << keys;
  }
  Run("");
  EXPECT_NE(Row(20).find("highlight selection"), std::string::npos);  // the menu's own
}

TEST_F(MainMenu, PublishAsksFolderOwners) {
  LeagueBuilder().Teams(4).Owner(2, "Pat Owner", "555-0123").WriteTo(dir.path());
  const auto shows = [this](int row, std::string_view text) {
    return Row(row).find(text) != std::string::npos;
  };
  Run("p<Enter>");
  EXPECT_TRUE(shows(20, "Folder for the league pages: PAGES")) << Row(20);
  Run("p<Enter><Enter>");
  EXPECT_TRUE(shows(20, "Put the owners' addresses and phone numbers on the pages? N")) << Row(20);
  Run("p<Enter><Enter><Enter>");
  EXPECT_EQ(Row(25), "League pages written to PAGES.  [ENTER]");
  EXPECT_TRUE(dir.Exists("PAGES/index.html"));
  EXPECT_EQ(dir.ReadFile("PAGES/rosters.html").find("555-0123"), std::string::npos);

  // The folder typed is offered the next time; the owners' phones on request.
  Run("p<Enter>WEB<Enter>Y<Enter>");
  EXPECT_EQ(Row(25), "League pages written to WEB.  [ENTER]");
  EXPECT_NE(dir.ReadFile("WEB/rosters.html").find("Phone: 555-0123"), std::string::npos);
  EXPECT_EQ(dir.ReadFile("QRVPAGES.DAT"), "WEB\r\n");
  Run("p<Enter>");
  EXPECT_TRUE(shows(20, "pages: WEB")) << Row(20);

  // A refusal is an error on the message line; Esc leaves nothing behind.
  Run("p<Enter>.<Enter><Enter>");
  EXPECT_EQ(Row(25),
            "The league pages need a folder of their own, not the league folder   [ENTER]");
  Run("p<Enter><Esc><Esc>");
  EXPECT_TRUE(ended);
  EXPECT_EQ(dir.ReadFile("QRVPAGES.DAT"), "WEB\r\n");
}

}  // namespace
}  // namespace qrv
