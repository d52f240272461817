#include "import/import_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "line_and_options.h"
#include "platform/headless_console.h"
#include "platform/numeric_text.h"
#include "platform/open_files.h"
#include "platform/run_error.h"
#include "support/league_builder.h"
#include "support/scratch_dir.h"

namespace qrv {
namespace {

using test::LeagueBuilder;
using test::ScratchDir;
using test::Stat;
using test::StatLine;

// Keeps what rows 14 and 25 show each time the program takes a key.
class WatchingConsole : public HeadlessConsole {
 public:
  struct Shown {
    std::string row14;
    std::string row25;
    std::uint8_t row25Attr;
  };
  std::vector<Shown> shown;

 protected:
  // The copy is made before the base class handles the key, while the message still stands. Calls
  // with no scripted key left are not recorded, so the number of copies tells how often a key was
  // awaited.
  void Pump(int timeoutMs) override {
    if (ScriptLeft() > 0)
      shown.push_back({Screen().RowText(14), Screen().RowText(25), Screen().At(25, 1).attr});
    HeadlessConsole::Pump(timeoutMs);
  }
};

// Two CR LF lines: numbers, a flag and texts, then the name of the statistics file. The fourth
// number, 7, comes back as mainValue4 and "Week seven" as bannerText.
constexpr char kHandOff[] = " 0 -18432  0  7  2  0 N,Week seven,AB12\r\nWEEK7.TXT\r\n";

std::string Row(std::string_view text) { return LeftAligned(text, 80); }

// A USA Today league with Basic scoring and one entry per NFL team for
// quarterbacks: the week records are (1) Joe Thrower, whom Sam Arm shares,
// (2) Run Back, (3) Bears Defense of both teams, (4) Coach Ditka,
// (5) Raiders Defense, (6) Kim Kick.
LeagueBuilder UsaTodayLeague() {
  // Eight players give six records: the two Dallas quarterbacks share one although their codes
  // differ, and so do the two Bears defences. A shared record shows the name, code and status of
  // the player entered first.
  LeagueBuilder league;
  league.Teams(4)
      .ImportOption('U')
      .TeamQuarterback(true)
      .Player(1, "Joe Thrower", "Q", "DAL", 'S', "0012")
      .Player(1, "Run Back", "R", "NYG", 'S', "0703")
      .Player(1, "Bears Defense", "D", "CHI", 'S')
      .Player(1, "Coach Ditka", "C", "CHI", '1', "0077")
      .Player(2, "Sam Arm", "Q", "DAL", '1', "0044")
      .Player(2, "Bears Defense", "D", "CHI", '2')
      .Player(2, "Raiders Defense", "D", "LARD", 'S')
      .Player(2, "Kim Kick", "K", "GB", ' ', "0099")
      .Record(kOptionsRecord, [](TeamImage& image) {
        // Basic points: passing TD 4, receiving 6, rushing 6, field goal 3, extra point 1.
        const std::string basic = "  4  6  6  3  1";
        // Offset 645 is position 646 counted from 1, where the five Basic values of three
        // characters each begin.
        std::copy(basic.begin(), basic.end(), image.begin() + 645);
      });
  return league;
}

// Mixes lines that score with lines that must be passed over: a comment, blanks, a two-character
// line, raw bytes and a player on no roster. The explicit length 14 keeps the zero byte, at which
// a plain literal would be cut. Six lines count as processed; the coach's line does not, though it
// has his code 77, and his record stays at 0. The order matters too, since
// FailPartWayKeepsLastWeek counts the lines.
std::string UsaTodayWeek() {
  return StatLine(Stat{.code = "  12",
                       .name = "J THROWER",
                       .team = "DAL",
                       .position = "QB",
                       .pass = "250",
                       .codes = "T12 C05"}) +
         "\r\n" + "; comment line\r\n" + "   \r\n" +
         StatLine(Stat{
             .code = "  44", .name = "S ARM", .team = "DAL", .position = "QB", .codes = "XT"}) +
         "\r\n" +
         StatLine(Stat{.code = " 703",
                       .name = "R BACK",
                       .team = "NYG",
                       .position = "RB",
                       .rush = "112",
                       .codes = "R45"}) +
         "\r\n" +
         StatLine(Stat{.name = "DEFENSE",
                       .team = "CHI",
                       .col45 = "1",
                       .fumbles = " 0",
                       .sacks = " 4",
                       .codes = "S"}) +
         "\r\n" + StatLine(Stat{.name = "DEFENSE", .team = "RAI", .codes = "I"}) + "\r\n" +
         StatLine(Stat{.code = "  99",
                       .name = "K KICK",
                       .team = "GB ",
                       .position = "K",
                       .col45 = "3",
                       .codes = "G45 G30"}) +
         "\r\n" + StatLine(Stat{.code = "  77", .name = "D COACH", .team = "CHI", .codes = "R10"}) +
         "\r\n" + "12\r\n" + std::string("\x01\xff\tDEFENSE \x00\x80", 14) + "\r\n" +
         StatLine(Stat{.code = "5555",
                       .name = "NOT ROSTERED",
                       .team = "MIA",
                       .position = "WR",
                       .codes = "C80"}) +
         "\n";
}

// A place without a player still holds two zeros, points and miscellaneous points: 26 + 6 + 48 =
// 80 bytes.
std::string UnusedRecord() { return std::string(26, ' ') + "  0  0" + std::string(48, ' '); }

// Pairs a program with a console of its own. Meant for one Run, as Shown expects exactly one
// recorded screen.
struct ImportRun {
  ImportRun() : program(console) {}
  // One import, with a key for its closing message.
  void Run() {
    // Queued first, because RunImport takes the key before it returns.
    console.Keys({EnterKey()});
    RunImport(program);
  }
  // The screen while the program waited for that key.
  const WatchingConsole::Shown& Shown() const {
    // EXPECT notes a failure and goes on; with no recorded screen, at(0) then throws instead of
    // reading past the end.
    EXPECT_EQ(console.shown.size(), 1u);
    return console.shown.at(0);
  }
  // Declared above program, because members are built in the order of declaration and program is
  // built from console.
  WatchingConsole console;
  ImportProgram program;
};

TEST(ImportRun, ScoresMatchedLines) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  dir.WriteFile("QRVCNTRL.DAT", kHandOff);
  dir.WriteFile("WEEK7.TXT", UsaTodayWeek());
  dir.WriteFile("QRVWEEK.DAT", std::string(352 * 80 + 80, 'x'));  // last week's, one record longer

  ImportRun run;
  run.Run();

  const std::string week = dir.ReadFile("QRVWEEK.DAT");
  // The old file had 353 records, so the exact size shows that its tail is gone and not just its
  // front overwritten.
  ASSERT_EQ(week.size(), 352u * 80u);
  // Joe Thrower has 4 + 6 from his own line and 1 from Sam Arm's XT, 11 in all. The Bears have 2
  // for the safety, 1 for the interception and 4 for the sacks, 7 in all. Kim Kick has two field
  // goals and 3 extra points, 6 + 3 = 9. Run Back's 112 yards count nothing under Basic scoring,
  // only his touchdown.
  const std::string expected[] = {
      // name with the player code in 20, status, position, team, points, misc, overlay
      "Joe Thrower     0012sQDAL  11  0" + std::string(48, ' '),
      "Run Back        0703sRNYG   6  0" + std::string(48, ' '),
      "Bears Defense       sDCHI   7  0  0  1  0  1  4" + std::string(33, ' '),
      "Coach Ditka     0077rCCHI   0  0" + std::string(48, ' '),
      "Raiders Defense     sDLARD  6  0  1  0  0  0  0" + std::string(33, ' '),
      "Kim Kick        0099 KGB    9  0" + std::string(48, ' '),
  };
  for (std::size_t n = 0; n < 6; ++n)
    EXPECT_EQ(week.substr(80 * n, 80), expected[n]) << "record " << n + 1;
  // The file has its full 352 records however few players there are; an x left from the old file
  // would show here.
  for (std::size_t n = 6; n < 352; ++n)
    ASSERT_EQ(week.substr(80 * n, 80), UnusedRecord()) << "record " << n + 1;

  EXPECT_EQ(run.program.processedLines, 6);
  EXPECT_EQ(run.Shown().row25, Row("Scores have been imported.  [ENTER]"));
  EXPECT_EQ(run.Shown().row25Attr, 0x0E);
  EXPECT_EQ(run.Shown().row14, Row(""));
  EXPECT_EQ(run.console.Screen().RowText(25), Row(""));

  EXPECT_EQ(run.program.handOff.menuItem, 4);
  EXPECT_EQ(run.program.handOff.mainValue4, 7);
  EXPECT_EQ(run.program.handOff.bannerText, "Week seven");
  EXPECT_EQ(run.program.handOff.importFile, "WEEK7.TXT");
  EXPECT_FALSE(dir.Exists("QRVCNTRL.DAT"));
  EXPECT_EQ(OpenFileCount(), 0);
}

// The second import finds the week file of the first. Scores must start from 0 again: Joe Thrower
// stays at 11 and does not reach 22.
TEST(ImportRun, TwiceGivesSameWeek) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  dir.WriteFile("WEEK7.TXT", UsaTodayWeek());
  std::string first;
  for (int run = 0; run < 2; ++run) {
    dir.WriteFile("QRVCNTRL.DAT", kHandOff);
    ImportRun import;
    import.Run();
    const std::string week = dir.ReadFile("QRVWEEK.DAT");
    if (run == 0)
      first = week;
    else
      EXPECT_EQ(week, first);
  }
}

// A file written with LF or CR alone at its line ends imports as the
// CR LF one does.
TEST(ImportRun, LfOrCrEndsLikeCrLf) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  std::string first;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text = UsaTodayWeek();
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 1)
      text.replace(at, 2, end);
    dir.WriteFile("WEEK7.TXT", text);
    dir.WriteFile("QRVCNTRL.DAT", kHandOff);
    ImportRun import;
    import.Run();
    EXPECT_EQ(import.program.processedLines, 6) << "line end " << std::string(end).size();
    const std::string week = dir.ReadFile("QRVWEEK.DAT");
    if (first.empty())
      first = week;
    else
      EXPECT_EQ(week, first) << "line end " << std::string(end).size();
  }
}

TEST(ImportRun, LongFileAsShort) {
  // Comment lines of every length up to 300 and one of 200,000 characters
  // before the week's lines, so lines and their CR LF ends fall across the
  // pieces the file is read in: the week file must come out as from the
  // week's lines alone.
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  dir.WriteFile("WEEK7.TXT", UsaTodayWeek());
  dir.WriteFile("QRVCNTRL.DAT", kHandOff);
  ImportRun alone;
  alone.Run();
  // Read now, because the second import replaces the file.
  const std::string expected = dir.ReadFile("QRVWEEK.DAT");

  std::string padded;
  // Adds one line of length + 3 bytes: the semicolon, the fill and CR LF.
  const auto comment = [&padded](std::size_t length, char fill) {
    padded += ';';
    padded.append(length, fill);
    padded += "\r\n";
  };
  // The lengths 0 to 299 come round more than six times and make 295,000 bytes together, so line
  // ends fall at many different offsets.
  for (int n = 0; n < 2000; ++n) comment(static_cast<std::size_t>(n % 300), 'x');
  comment(200000, 'y');
  dir.WriteFile("WEEK7.TXT", padded + UsaTodayWeek());
  dir.WriteFile("QRVCNTRL.DAT", kHandOff);
  ImportRun run;
  run.Run();
  EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT"), expected);
  EXPECT_EQ(run.program.processedLines, alone.program.processedLines);
}

// A statistics file without a player line is no failure: the warning replaces the usual message,
// but a week with all scores at 0 is still written.
TEST(ImportRun, NoMatchWarnsFreshWeek) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  // The Y stands where kHandOff has N and brings the monochrome attribute; both texts after it are
  // empty.
  dir.WriteFile("QRVCNTRL.DAT", " 0 0  0  0  0  0 Y,,\r\nEMPTY.TXT\r\n");
  dir.WriteFile("EMPTY.TXT", "; nothing this week\r\n\r\n      \r\n");

  ImportRun run;
  run.Run();

  EXPECT_EQ(run.Shown().row25, Row("Warning - no players found to process!   [ENTER]"));
  EXPECT_EQ(run.Shown().row25Attr, 0x0F);  // monochrome
  EXPECT_GE(run.console.beeps(), 1);
  const std::string week = dir.ReadFile("QRVWEEK.DAT");
  ASSERT_EQ(week.size(), 352u * 80u);
  EXPECT_EQ(week.substr(0, 80), "Joe Thrower     0012sQDAL   0  0" + std::string(48, ' '));
  // Record 3 starts at 2 * 80 = 160. A defence without a line still has its five counts written as
  // 0.
  EXPECT_EQ(week.substr(2 * 80, 80),
            "Bears Defense       sDCHI   0  0  0  0  0  0  0" + std::string(33, ' '));
  EXPECT_EQ(run.program.handOff.menuItem, 4);
}

// The hand-off names WEEK7.TXT, which does not exist here; Basic error 53 means file not found.
// The import has to notice this before it replaces the week file.
TEST(ImportRun, MissingFileKeepsLastWeek) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  dir.WriteFile("QRVCNTRL.DAT", kHandOff);
  dir.WriteFile("QRVWEEK.DAT", "last week's scores");

  ImportRun run;
  run.Run();

  EXPECT_EQ(run.Shown().row25, Row("Basic error 53 detected - program aborted.   [ENTER]"));
  EXPECT_EQ(run.Shown().row25Attr, 0x0C);
  EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT"), "last week's scores");
  EXPECT_EQ(run.program.handOff.menuItem, 4);
  EXPECT_EQ(OpenFileCount(), 0);
}

// A failure of no known kind ends the import with the run-time error
// message, as every program's does, instead of ending the program.
TEST(ImportRun, UnknownFailureKeepsWeek) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  dir.WriteFile("QRVCNTRL.DAT", kHandOff);
  dir.WriteFile("WEEK7.TXT", UsaTodayWeek());
  dir.WriteFile("QRVWEEK.DAT", "last week's scores");

  ImportRun run;
  run.program.readLine = [](std::string&, const std::function<bool(std::string&)>&) -> bool {
    throw std::logic_error("not a run-time error");
  };
  run.Run();

  EXPECT_EQ(run.Shown().row25, Row("Basic error 5 detected - program aborted.   [ENTER]"));
  EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT"), "last week's scores");
  EXPECT_EQ(run.program.handOff.menuItem, 4);
  EXPECT_EQ(OpenFileCount(), 0);
}

TEST(ImportRun, FailingTeamFileNamed) {
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* label;
  } cases[] = {
      // A folder cannot be opened as the team file.
      {"open", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "QRVTEAM"},
      // A pipe is refused at the open, before anything waits on it.
      {"pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "QRVTEAM"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // Takes the place of UsaTodayLeague().WriteTo, so a folder or a pipe stands under the team
    // file's name.
    c.make(dir.path() / "QRVTEAM.DAT");
    dir.WriteFile("QRVCNTRL.DAT", kHandOff);
    dir.WriteFile("WEEK7.TXT", UsaTodayWeek());

    ImportRun run;
    run.Run();

    const std::string& message = run.Shown().row25;
    // Compares only the start and the end of the message; the error number between them is left
    // open.
    EXPECT_EQ(message.substr(0, 12), "Basic error ") << c.what;
    EXPECT_NE(message.find(std::string(" in ") + c.label + "    [ENTER]"), std::string::npos)
        << c.what << ": " << message;
    EXPECT_FALSE(dir.Exists("QRVWEEK.DAT")) << c.what;
    EXPECT_EQ(run.program.handOff.menuItem, 4) << c.what;
  }
}

TEST(ImportRun, FailPartWayKeepsLastWeek) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  dir.WriteFile("QRVCNTRL.DAT", kHandOff);
  dir.WriteFile("WEEK7.TXT", UsaTodayWeek());
  const std::string lastWeek(352 * 80, 'o');
  dir.WriteFile("QRVWEEK.DAT", lastWeek);

  ImportRun run;
  // Counts lines read, not lines scored. Joe Thrower, the comment, the blank line, Sam Arm and Run
  // Back get through, so three lines are processed when the sixth read fails.
  int lines = 0;
  // The sixth line (the Bears defence) never arrives: the device fails.
  run.program.readLine = [&lines](std::string& line, const auto& fromFile) {
    // The throw reaches the import as a failing read would; the other lines go on to fromFile, the
    // ordinary reader.
    if (++lines == 6) throw RunError(error::kDeviceIo, "read failed");
    return fromFile(line);
  };
  run.Run();

  EXPECT_EQ(run.Shown().row25, Row("Basic error 57 in QRVWEEK.DAT    [ENTER]"));
  // The three lines scored before the failure are no week: nothing of them
  // reaches the file, and no new file is left beside it.
  EXPECT_EQ(dir.ReadFile("QRVWEEK.DAT"), lastWeek);
  // The iterator itself leaves out "." and "..", so a name with a leading dot is a real entry left
  // behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
  EXPECT_EQ(run.program.processedLines, 3);
  EXPECT_EQ(run.program.handOff.menuItem, 4);
  EXPECT_EQ(OpenFileCount(), 0);
}

// Without a hand-off file the check prints its refusal, returns true and leaves the folder as it
// was; with one it returns false and prints nothing.
TEST(ImportRun, RefusesWithoutHandOff) {
  ScratchDir dir;
  UsaTodayLeague().WriteTo(dir.path());
  std::ostringstream out;
  EXPECT_TRUE(RefuseWithoutHandOff(out));
  EXPECT_EQ(out.str(),
            "\aSorry - this program can not be executed from the DOS\n"
            "command line.  It can only be executed with QRV.\n");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files.push_back(e.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"QRVTEAM.DAT"});

  dir.WriteFile("QRVCNTRL.DAT", kHandOff);
  std::ostringstream none;
  EXPECT_FALSE(RefuseWithoutHandOff(none));
  EXPECT_EQ(none.str(), "");
}

}  // namespace
}  // namespace qrv
