/*
 * Runs the whole command in process: a test builds an argument list, RunWith passes it to RunStats
 * with string streams for both outputs, and the status, the messages and the written bytes are
 * compared with fixed text. Week5Lines is the shared expected week, and tests that feed another
 * play-by-play file change only its source line before comparing. Relative names such as pbp.csv
 * and WEEK5.TXT resolve inside the test's ScratchDir, so that object has to exist before the run
 * and outlive the reads. OutputPath is checked on its own, without a run.
 */
#include "stats/stats_run.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"

namespace qrv::stats {
namespace {

using qrv::test::LeagueBuilder;
using qrv::test::ScratchDir;
using test::FixturePath;
using test::WeekArgs;

// Ends every line with CR LF, the last one too, so a comparison also catches a missing final line
// end.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::string kColumnHeading =
    ";No. Player            Tm  Po Pas Rus Rec  XP   Fum Sk   Scoring";

// Written from the layout (columns: number 1-4, name 6-20, team 24-26,
// position 28-29, yards 31-33 35-37 39-41, extra points or interceptions
// 45, fumbles 50-51, sacks 53-54, codes from 58): the two games of the
// fixture's week 5, the home team first, each team's players by position
// and name, then its defence.
//
//          1         2         3         4         5         6
// 1234567890123456789012345678901234567890123456789012345678901234
std::vector<std::string> Week5Lines() {
  // Index 1 is the source line, which tests with another input file overwrite, so the four opening
  // comment lines must keep their order. Players are numbered 1 to 19 straight through both games;
  // the four defence lines carry no number and do not use one up.
  return {
      "; QRVSTATS NFL 2025 week 5 (regular season)",
      "; from play_by_play_2025.csv and roster_2025.csv (nflverse play-by-play and roster data)",
      "; games:  BUF at NE  DAL at NYJ",
      kColumnHeading,
      "   1 MAYER,DREW        NE  QB  17   6   0",
      "   2 STEVENSON-WHITA   NE  RB   0   3   0",
      "   3 BOUTELLE,KAYSHO   NE  WR   0   0  17",
      "   4 BORREGALES,ANDY   NE  K    0   0   0   0",
      "     DEFENSE NE        NE                   0     1  0",
      "   5 ALDER,JOSH        BUF QB  31   0   0                XT",
      "   6 COOKSON,JAMES     BUF RB   0  18   0",
      "   7 SHARPE,KHALIL     BUF WR   0   0  31                P   XC",
      "   8 BASSETT,TYLER     BUF K    0   0   0   0            G38",
      "     DEFENSE BUF       BUF                  0     0  1   P   S",
      "   9 WHITFIELD,AARON   NYJ QB  17   0   0                T12",
      "  10 HOLLINS,BREECE    NYJ RB   0   4   0",
      "  11 PRUITT,OTTO       NYJ RB   0   0   5",
      "  12 VANCE,GARRETT     NYJ WR   0   0  12                C12",
      "  13 ZELL,GREGOR       NYJ K    0   0   0   2",
      "  14 MADDOX,QUINN      NYJ CB   0   0   0                I",
      "     DEFENSE NYJ       NYJ                  1     1  2   I",
      "  15 BRANDT,COLE       DAL QB  31   0   0",
      "  16 ELLERY,MARCUS     DAL RB   0  45   0                R45",
      "  17 OKAFOR,DEZ        DAL WR   0   0  23",
      "  18 LINDQVIST,JAKE    DAL TE   0   0   8",
      "  19 IBARRA,TOM\xa0S      DAL K    0   0   0   1",  // \xa0: á in code page 437
      "     DEFENSE DAL       DAL                  0     0  1",
  };
}

// The status stays -1 until RunStats has returned one.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};
Outcome RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome run;
  run.status = RunStats(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

using test::ReadBytes;

// Each string becomes a complete gzip member with its own header and trailer, written one after
// the other; 15 + 16 asks zlib for the largest window and the gzip wrapping. An existing file is
// replaced. The ASSERT macros need a void function and leave only this helper, so a caller goes on
// after one fails.
void WriteGzip(const std::filesystem::path& path, const std::vector<std::string>& members) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& member : members) {
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound depends on the settings made by deflateInit2, so it comes after it. A buffer of
    // that size lets one deflate call with Z_FINISH reach the end of the stream.
    std::string packed(deflateBound(&z, static_cast<uLong>(member.size())), '\0');
    // zlib declares next_in without const unless told otherwise, but deflate only reads through
    // it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.data()));
    z.avail_in = static_cast<uInt>(member.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // The bound is usually larger than the result; without the cut, spare zero bytes would follow
    // every member.
    packed.resize(z.total_out);
    deflateEnd(&z);
    out << packed;
  }
}

TEST(RunStats, WritesTarvelLayoutCrLf) {
  ScratchDir dir;
  const Outcome run = RunWith(WeekArgs());
  EXPECT_EQ(run.status, kExitWritten) << run.err;
  EXPECT_EQ(dir.ReadFile("WEEK5.TXT"), Crlf(Week5Lines()));
  EXPECT_EQ(run.err,
            "QRVSTATS: wrote WEEK5.TXT: 19 player lines and 4 defences of 2 games of 2025 week 5 "
            "(regular season)\n");
  EXPECT_EQ(run.out, "");
}

// Two members, cut inside a line so a row runs across them, then bytes that
// begin no member (the zeros a copy may be padded with), which are left
// alone: the week as from the plain file.
TEST(RunStats, GzipAnyMembersAsPlain) {
  const std::string plain = ReadBytes(test::PlayByPlay());
  test::WithEachInflater([&] {
    for (const std::size_t zeros : {0, 512}) {
      ScratchDir dir;
      const std::filesystem::path path = dir.path() / "play_by_play_2025.csv.gz";
      WriteGzip(path, {plain.substr(0, plain.size() / 2), plain.substr(plain.size() / 2)});
      // Appending is needed here because opening the file afresh would truncate the members just
      // written. With zeros at 0 nothing is added, which covers a file that ends right at its last
      // member.
      std::ofstream(path, std::ios::binary | std::ios::app) << std::string(zeros, '\0');
      std::vector<std::string> args = WeekArgs({"-o", "OUT.TXT"});
      // WeekArgs holds the play-by-play path at index 5, and extra arguments come after the fixed
      // ones, so the index holds with them too. The path here is a full one, yet the expected
      // source line shows the file name alone.
      args[5] = path.string();
      const Outcome run = RunWith(args);
      ASSERT_EQ(run.status, kExitWritten) << zeros << ": " << run.err;
      std::vector<std::string> lines = Week5Lines();
      lines[1] =
          "; from play_by_play_2025.csv.gz and roster_2025.csv (nflverse play-by-play and "
          "roster data)";
      EXPECT_EQ(dir.ReadFile("OUT.TXT"), Crlf(lines)) << zeros;
    }
  });
}

// Rows as real files hold them, each written into the fixture: the week
// comes out the same, and the closing message says where a missing column
// was told by the play.
TEST(RunStats, RealRowShapesSameWeek) {
  // Each case replaces the text in from with that in to; said is the note expected straight after
  // "(regular season)" in the closing message, hence its leading semicolon. An empty said means
  // the odd row is taken without any remark.
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* said;
  } cases[] = {
      {"a successful 2-point try typed no_play", "ATTEMPT SUCCEEDS.,pass,0,",
       "ATTEMPT SUCCEEDS.,no_play,0,", ""},
      {"the touchdown run's yardline_100 NA", ",NYJ,45,2025-10-05,1,2,2,",
       ",NYJ,NA,2025-10-05,1,2,2,",
       "; 1 play without yardline_100: touchdown length from yards_gained"},
      {"a lost fumble's fumbled_1_team NA", ",BUF,00-0034003,,NE,", ",NA,00-0034003,,NE,",
       "; 1 play without fumbled_1_team: the fumble taken as posteam's"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.WriteFile("pbp.csv", test::Edited(ReadBytes(test::PlayByPlay()), c.from, c.to));
    std::vector<std::string> args = WeekArgs();
    args[5] = "pbp.csv";
    const Outcome run = RunWith(args);
    ASSERT_EQ(run.status, kExitWritten) << c.what << ": " << run.err;
    std::vector<std::string> lines = Week5Lines();
    lines[1] = "; from pbp.csv and roster_2025.csv (nflverse play-by-play and roster data)";
    EXPECT_EQ(dir.ReadFile("WEEK5.TXT"), Crlf(lines)) << c.what;
    EXPECT_EQ(run.err,
              "QRVSTATS: wrote WEEK5.TXT: 19 player lines and 4 defences of 2 games of 2025 week "
              "5 (regular season)" +
                  std::string(c.said) + "\n")
        << c.what;
  }
}

// Lines ending in LF, CR LF or CR alone, plain or gzipped, with a
// description that holds CR LF twice inside its quotes: the same week, and
// a later line's error names the line as an editor counts it.
TEST(RunStats, LineEndsAndBreaksInQuotes) {
  const std::string lf = ReadBytes(test::PlayByPlay());
  test::WithEachInflater([&] {
    for (const std::string end : {"\n", "\r\n", "\r"}) {
      std::string text;
      for (const char c : lf) text += c == '\n' ? end : std::string(1, c);
      // The breaks go in after the line ends were converted, so the quoted field holds CR LF
      // whichever end the rows use.
      text = test::Edited(text, "for 45 yards, TOUCHDOWN.", "for 45 yards,\r\nTOUCHDOWN\r\n.");
      for (const bool gzip : {false, true}) {
        const std::string what = std::to_string(end.size()) + (gzip ? " gzip" : " plain");
        ScratchDir dir;
        auto write = [&](const std::string& bytes) {
          if (gzip)
            WriteGzip(dir.path() / "pbp.csv", {bytes});
          else
            dir.WriteFile("pbp.csv", bytes);
        };
        write(text);
        std::vector<std::string> args = WeekArgs({"-o", "-"});
        args[5] = "pbp.csv";
        const Outcome run = RunWith(args);
        ASSERT_EQ(run.status, kExitWritten) << what << ": " << run.err;
        std::vector<std::string> lines = Week5Lines();
        lines[1] = "; from pbp.csv and roster_2025.csv (nflverse play-by-play and roster data)";
        EXPECT_EQ(run.out, Crlf(lines)) << what;

        // The same file is overwritten with one bad season_type in a later row. The two breaks
        // inside the quotes count as lines, so the message says 43, two more than a count of rows
        // would give.
        write(test::Edited(text, ",POST,19,", ",PRE,19,"));
        EXPECT_EQ(RunWith(args).err,
                  "QRVSTATS: pbp.csv line 43: season_type holds \"PRE\", neither REG nor POST; "
                  "nothing was written\n")
            << what;
      }
    }
  });
}

// The fixture's opening row of a game ("GAME") as the row that ends it.
std::string EndOf(const std::string& gameId) {
  // Finds the first row that names the game, goes back to the line end before it and cuts the row
  // out with its own line end, so the result can be appended to the fixture as it is. The game
  // must be in the fixture.
  const std::string text = ReadBytes(test::PlayByPlay());
  const std::size_t at = text.find("," + gameId + ",");
  const std::size_t start = text.rfind('\n', at) + 1;
  return test::Edited(text.substr(start, text.find('\n', at) + 1 - start), ",GAME,", ",END GAME,");
}

// Without --week, the latest week in which a game ended (a playoff week
// after the regular season's; with --post only those), named in the
// messages.
TEST(RunStats, NoWeekTakesLatestEnded) {
  // The rows in ended are appended in the order given. Week 19 stands before week 5 in two cases,
  // so the answer cannot come from the last row of the file. A week of 0 marks a case that must
  // write nothing.
  const struct {
    std::vector<std::string> ended;
    std::vector<std::string> more;
    int week;
    const char* said;
  } cases[] = {
      {{"2025_04_DAL_CHI", "2025_05_BUF_NE"},
       {},
       5,
       "2025 week 5 (regular season) is the latest week with a finished game in pbp.csv"},
      {{"2025_04_DAL_CHI"},
       {},
       4,
       "2025 week 4 (regular season) is the latest week with a finished game in pbp.csv"},
      {{"2025_19_BUF_NE", "2025_05_BUF_NE"},
       {},
       19,
       "2025 week 19 (playoffs) is the latest week with a finished game in pbp.csv"},
      {{"2025_19_BUF_NE", "2025_05_BUF_NE"},
       {"--post"},
       19,
       "2025 week 19 (playoffs) is the latest week with a finished game in pbp.csv"},
      {{"2025_05_BUF_NE"},
       {"--post"},
       0,
       "no game of the playoffs has ended in pbp.csv: name the week with --week; nothing was "
       "written"},
      {{}, {}, 0, "no game has ended in pbp.csv: name the week with --week; nothing was written"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::string text = ReadBytes(test::PlayByPlay());
    for (const std::string& game : c.ended) text += EndOf(game);
    dir.WriteFile("pbp.csv", text);
    std::vector<std::string> args = WeekArgs(c.more);
    // Drops --week and its value, which moves the play-by-play path from index 5 to index 3.
    args.erase(args.begin() + 2, args.begin() + 4);
    args[3] = "pbp.csv";
    const Outcome run = RunWith(args);
    // Only the first message line is compared; after a successful run the "wrote" message follows
    // it.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first, "QRVSTATS: " + std::string(c.said)) << c.said;
    if (c.week == 0) {
      EXPECT_EQ(run.status, kExitNotWritten);
      continue;
    }
    EXPECT_EQ(run.status, kExitWritten) << run.err;
    const std::string file = "WEEK" + std::to_string(c.week) + ".TXT";
    EXPECT_TRUE(
        dir.ReadFile(file).starts_with("; QRVSTATS NFL 2025 week " + std::to_string(c.week) + " ("))
        << c.said;
    EXPECT_NE(run.err.find("wrote " + file), std::string::npos) << run.err;
  }
  ScratchDir dir;
  dir.WriteFile("pbp.csv", ReadBytes(test::PlayByPlay()) + EndOf("2025_05_BUF_NE"));
  std::vector<std::string> args = WeekArgs({"-o", "-"});
  // Set at index 5 because the week is erased only on the next line, the other way round from the
  // loop above.
  args[5] = "pbp.csv";
  args.erase(args.begin() + 2, args.begin() + 4);
  std::vector<std::string> lines = Week5Lines();
  lines[1] = "; from pbp.csv and roster_2025.csv (nflverse play-by-play and roster data)";
  EXPECT_EQ(RunWith(args).out, Crlf(lines));
}

TEST(RunStats, PostTakesThePlayoffWeek) {
  ScratchDir dir;
  // The joined form --output=- must send the text to standard output just as "-o", "-" does. New
  // England has no player line that week, so its defence comes first and number 1 goes to a
  // Buffalo player.
  const Outcome run = RunWith(WeekArgs({"--post", "--output=-"}, "19"));
  ASSERT_EQ(run.status, kExitWritten) << run.err;
  EXPECT_EQ(run.out,
            Crlf({"; QRVSTATS NFL 2025 week 19 (playoffs)",
                  "; from play_by_play_2025.csv and roster_2025.csv (nflverse play-by-play and "
                  "roster data)",
                  "; games:  BUF at NE", kColumnHeading,
                  "     DEFENSE NE        NE                   0     0  0",
                  "   1 COOKSON,JAMES     BUF RB   0   9   0                R09",
                  "     DEFENSE BUF       BUF                  0     0  0"}));
  EXPECT_FALSE(dir.Exists("WEEK19.TXT"));
}

// An old league's NFL table: codes of four letters, names of the time.
LeagueBuilder OldLeague() {
  LeagueBuilder league;
  league.Teams(4)
      .NflTeam("BUFF", "Buffalo Bills")
      .NflTeam("DALL", "Dallas Cowboys")
      .NflTeam("NE", "N.E. Patriots")
      .NflTeam("NYJ", "N.Y. Jets")
      .NflTeam("HOU", "Houston Oilers");
  return league;
}

// With --league and no output name, the file goes into the league folder and the current folder
// stays empty of it.
TEST(RunStats, LeagueNflCodesAndFolder) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "league");
  OldLeague().WriteTo(dir.path() / "league");
  const Outcome run = RunWith(WeekArgs({"--league", "league"}));
  ASSERT_EQ(run.status, kExitWritten) << run.err;
  const std::string text = dir.ReadFile("league/WEEK5.TXT");
  EXPECT_NE(text.find("\r\n   5 ALDER,JOSH        BUF QB  31   0   0"), std::string::npos);
  // The league's four-letter code fills the name field, while the team columns 24-26 have room for
  // three letters: BUFF beside BUF. The leading CR LF pins the text to the start of a line.
  EXPECT_NE(text.find("\r\n     DEFENSE BUFF      BUF                  0     0  1   P   S\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n  15 BRANDT,COLE       DAL QB  31   0   0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n     DEFENSE DALL      DAL                  0     0  1\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("; games:  BUFF at NE  DALL at NYJ\r\n"), std::string::npos);
  EXPECT_FALSE(dir.Exists("WEEK5.TXT"));
  // Every team the table lacks is named before the file is written; the
  // Oilers' entry went to Houston's code, so Tennessee has none.
  const std::string listed =
      "QRVSTATS: 27 NFL teams are not in the NFL table of league; their players and defences "
      "are left out:\n  ARI  Arizona Cardinals\n";
  // Five entries of the table find a team, which leaves 32 - 5 = 27. Comparing the start of the
  // messages also proves that this list comes first and opens with ARI.
  EXPECT_EQ(run.err.substr(0, listed.size()), listed);
  EXPECT_NE(run.err.find("\n  TEN  Tennessee Titans\n"), std::string::npos);
  EXPECT_EQ(run.err.find("  HOU  Houston Texans"), std::string::npos);
  // If the WAS entry were absent, find would give npos, the largest value, and the comparison
  // would fail as well.
  EXPECT_LT(run.err.find("  WAS  Washington Commanders\n"), run.err.find("QRVSTATS: wrote"));
}

TEST(RunStats, UnknownTeamLeftOutNamed) {
  ScratchDir dir;
  LeagueBuilder()
      .Teams(4)
      .NflTeam("BUF", "Buffalo")
      .NflTeam("NE", "New England")
      .WriteTo(dir.path());
  const Outcome run = RunWith(WeekArgs({"--league", dir.path().string()}));
  ASSERT_EQ(run.status, kExitWritten) << run.err;
  std::istringstream text(dir.ReadFile("WEEK5.TXT"));
  int lines = 0;
  for (std::string line; std::getline(text, line); ++lines) {
    if (line.starts_with("; games:")) {
      // getline takes off the LF only, so the CR is still there. A team without a table entry
      // shows its usual code with a question mark.
      EXPECT_EQ(line, "; games:  BUF at NE  DAL? at NYJ?\r");
    }
    if (line.starts_with(";")) continue;
    // Columns count from 1, so team columns 24-26 start at index 23.
    const std::string team = line.substr(23, 3);
    EXPECT_TRUE(team == "NE " || team == "BUF") << line;
  }
  // Four comment lines, then four players and a defence for each of NE and BUF: 2 * 5 = 10.
  EXPECT_EQ(lines, 4 + 10);
  EXPECT_NE(run.err.find("\n  NYJ  New York Jets\n"), std::string::npos);
  EXPECT_NE(run.err.find("8 player lines and 2 defences"), std::string::npos);
}

TEST(RunStats, UnknownPlayerLeftOutWarns) {
  ScratchDir dir;
  std::string roster = ReadBytes(test::RosterFile());
  // Cuts out the first Dallas receiver's whole row with its line end. His plays stay in the
  // play-by-play, so the run meets an id the roster lacks, and it must still count as written.
  const std::size_t okafor = roster.find("2025,DAL,WR");
  roster.erase(okafor, roster.find('\n', okafor) + 1 - okafor);
  dir.WriteFile("roster.csv", roster);
  std::vector<std::string> args = WeekArgs();
  args[7] = "roster.csv";
  const Outcome run = RunWith(args);
  ASSERT_EQ(run.status, kExitWritten) << run.err;
  EXPECT_EQ(dir.ReadFile("WEEK5.TXT").find("OKAFOR"), std::string::npos);
  EXPECT_NE(run.err.find("QRVSTATS: 1 player of the plays is not in roster.csv and left out: "
                         "00-0031003\n"),
            std::string::npos);
}

TEST(RunStats, HelpGoesToStandardOutput) {
  const Outcome run = RunWith({"--help"});
  // Help shares the status of a successful run although no file is written.
  EXPECT_EQ(run.status, kExitWritten);
  EXPECT_EQ(run.out, UsageText());
  EXPECT_NE(run.out.find("--season YEAR"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// The options build up from step to step: the bare week name, then the league folder in front of
// it with no doubled slash, and last an explicit output name, which wins over the league still set
// and is not placed in its folder.
TEST(OutputPath, WeekNameInLeagueOrHere) {
  StatsOptions options;
  options.choice.week = 7;
  EXPECT_EQ(OutputPath(options), "WEEK7.TXT");
  options.league = "/leagues/ours";
  EXPECT_EQ(OutputPath(options), "/leagues/ours/WEEK7.TXT");
  options.league = "ours/";
  EXPECT_EQ(OutputPath(options), "ours/WEEK7.TXT");
  options.output = "x.txt";
  EXPECT_EQ(OutputPath(options), "x.txt");
}

}  // namespace
}  // namespace qrv::stats
