// Where QRV finds the programs, what it hands them, and how it reads them
// coming back.

#include "qrv/launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "qrv/main_program.h"
#include "qrv/statistics_files.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::ScratchDir;

// The folders above the path are made first, so a test can name "install" without creating it. The
// mode is set explicitly because fopen never gives a new file execute permission. ASSERT_NE
// returns from this helper alone; the calling test goes on.
void WriteProgram(const std::filesystem::path& path, bool executable = true) {
  std::filesystem::create_directories(path.parent_path());
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("#!/bin/sh\n", f);
  std::fclose(f);
  ::chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(Monochrome, ColourUnlessNoneOrAsked) {
  struct Case {
    bool colours;
    const char* noColor;
    const char* flag;
  };
  // Either cause is enough for "Y": a console without colours, or a non-empty noColor. An empty
  // noColor counts the same as an unset one.
  const Case cases[] = {
      {true, nullptr, "N"},
      {false, nullptr, "Y"},
      {true, "1", "Y"},
      {true, "", "N"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonochromeFlag(c.colours, c.noColor), c.flag)
        << c.colours << " " << (c.noColor ? c.noColor : "(unset)");
  }
}

TEST(HandOffText, CommasLineEndsToBlanks) {
  // The hand-off line separates its texts by commas, so a comma inside a name would shift the
  // fields after it. Each one turns into a single blank, which leaves two before "Jones", and
  // trailing blanks are dropped.
  EXPECT_EQ(HandOffText("Smith, Jones & Co League   "), "Smith  Jones & Co League");
  EXPECT_EQ(HandOffText("two\r\nlines"), "two  lines");
  EXPECT_EQ(HandOffText(""), "");
}

TEST(FindProgram, LeagueThenBesideQrv) {
  ScratchDir dir;
  // Both folders end in a slash because the expected places are plain concatenations of folder and
  // name.
  const std::string league = dir.path().string() + "/";
  const std::string beside = (dir.path() / "install").string() + "/";
  WriteProgram(dir.path() / "install" / "QRVUTL");
  WriteProgram(dir.path() / "install" / "QRVRPT");
  WriteProgram(dir.path() / "QRVUTL");
  WriteProgram(dir.path() / "QRVRPT", false);  // not a program: passed over
  WriteProgram(dir.path() / "qrvimprt");       // copied from a DOS disk

  using Places = std::vector<std::string>;
  EXPECT_EQ(FindSideProgram("QRVUTL", league, beside),
            (Places{league + "QRVUTL", beside + "QRVUTL"}));
  EXPECT_EQ(FindSideProgram("QRVRPT", league, beside), Places{beside + "QRVRPT"});
  // The name is matched without regard to case, but the place returned keeps the spelling on disk,
  // which a case-sensitive file system needs.
  EXPECT_EQ(FindSideProgram("QRVIMPRT", league, beside), Places{league + "qrvimprt"});
  // An empty league folder is not searched as the current one, or the lower-case copy would turn
  // up here.
  EXPECT_EQ(FindSideProgram("QRVIMPRT", "", beside), Places{});
  // When both folders are the same, the program is listed once.
  EXPECT_EQ(FindSideProgram("QRVUTL", league, league), Places{league + "QRVUTL"});
  std::filesystem::create_directory(dir.path() / "QRVNONE");  // a folder is no program
  EXPECT_EQ(FindSideProgram("QRVNONE", league, beside), Places{});
}

TEST(TakeBack, WhoItemAndFileRemoved) {
  struct Case {
    const char* file;
    const char* note;
    int selection;  // QRV's menu item that starts the program
  };
  // The first number picks the program and the item selected; 0 and unreadable files fall back to
  // item 1. The fifth is the last item used, told only for Utilities and Reports and left out when
  // 0: " 2 ... 10" gives Reports, item 10.
  const Case cases[] = {
      {" 1 -18432  0  0  7  0 N,Lakeside,QV10\r\n",
       "Back from Utilities (QRVUTL) - item 7 of its menu was the last used", 1},
      {" 2 -18432  0 -1  10  0 Y,,QV10\r\n",
       "Back from Reports (QRVRPT) - item 10 of its menu was the last used", 2},
      {" 2 -18432  0 -1  0  0 Y,,QV10\r\n", "Back from Reports (QRVRPT)", 2},
      {" 3 -18432  0  0  4  0 N,,\r\n", "Back from the statistics import (QRVIMPRT)", 3},
      {" 0 -18432  0  0  2  0 N,,\r\n", "Back from an unknown program", 1},
      {"garbage\r\n", "The hand-off file QRVCNTRL.DAT could not be read (Basic error 13)", 1},
      {"", "The hand-off file QRVCNTRL.DAT could not be read (Basic error 62)", 1},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.WriteFile("QRVCNTRL.DAT", c.file);
    const Return back = TakeBackHandOff();
    EXPECT_EQ(back.note, c.note) << c.file;
    EXPECT_EQ(back.selection, c.selection) << c.file;
    // Even an unreadable file must go, or the next start would report it again.
    EXPECT_FALSE(dir.Exists("QRVCNTRL.DAT")) << c.file;
  }
  ScratchDir dir;
  // With no hand-off file the note is empty, which tells a plain start from a return.
  EXPECT_EQ(TakeBackHandOff().note, "");
}

TEST(StatsFileName, DosNamedTextOnly) {
  struct Case {
    const char* name;
    bool offered;
  };
  // The base name has one to eight characters, without blanks: TARVEL01 just fits, TARVEL001 is
  // one too long. The extension must be exactly TXT, in either case.
  const Case cases[] = {
      {"WEEK7.TXT", true},      {"week7.txt", true},
      {"TARVEL01.TXT", true},   {"demo_league.txt", false},
      {"TARVEL001.TXT", false}, {"WEEK7.TXT~", false},
      {".TXT", false},          {"WEEK 7.TXT", false},
      {"COMMISH.NOT", false},   {"WEEK7.TX", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStatisticsFileName(c.name), c.offered) << c.name;
}

TEST(FindStats, LeagueFirstThenSamples) {
  ScratchDir dir;
  const auto data = dir.path() / "data";
  std::filesystem::create_directory(data);
  // A line of the services' layout after a heading.
  const std::string week = "; week\r\n\r\n   1 PORTER,ZEKE       PIT QB 301   8   0\r\n";
  // WEEK2 is written before WEEK1 so that the order expected below is by name, not by creation.
  dir.WriteFile("WEEK2.TXT", week);
  dir.WriteFile("WEEK1.TXT", week);
  // This has the same valid content as the others, so its name alone keeps it out.
  dir.WriteFile("notes.md", week);
  dir.WriteFile("data/TARVEL.TXT", week);
  dir.WriteFile("data/demo_league.txt", week);

  const auto files = FindStatisticsFiles(dir.path().string() + "/", data.string());

  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].path, "WEEK1.TXT");
  EXPECT_EQ(files[1].path, "WEEK2.TXT");
  // League files are given by bare name, samples with their folder in front.
  EXPECT_EQ(files[2].path, data.string() + "/TARVEL.TXT");
  EXPECT_EQ(files[0].label, " WEEK1.TXT     league folder  ");
  EXPECT_EQ(files[2].label, " TARVEL.TXT    shipped sample ");
  // Run in the data folder itself, nothing is offered twice.
  EXPECT_EQ(FindStatisticsFiles(data.string(), data.string()).size(), 1u);
  // A missing sample folder adds nothing and is no failure; the two league files remain.
  EXPECT_TRUE(FindStatisticsFiles(dir.path().string(), "/no/such/folder").size() == 2u);
}

}  // namespace
}  // namespace qrv
