#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "stats/stats_run.h"
#include "support/scratch_dir.h"

namespace qrv::stats {
namespace {

using qrv::test::ScratchDir;

using test::ReadBytes;

using test::Gzip;

// The fixture with its first `from` replaced by `to`.
std::string Changed(const std::string& from, const std::string& to) {
  return test::Edited(ReadBytes(test::PlayByPlay()), from, to);
}

struct BadInput {
  const char* what;
  // Puts the bad file into the folder and names it on the command line.
  std::function<std::vector<std::string>(const ScratchDir&)> setUp;
  const char* message;  // the message after "QRVSTATS: "
  // The default suits input that is refused after the arguments were understood. Cases with faulty
  // arguments set kExitUsage instead.
  int status = kExitNotWritten;
};

// Index 5 is the play-by-play path in the list from WeekArgs, so this breaks if the order there
// changes. The name is relative and comes back in the messages as given, which is why they start
// with plain "pbp.csv".
std::vector<std::string> WithPlayByPlay(const ScratchDir& dir, const std::string& bytes) {
  dir.WriteFile("pbp.csv", bytes);
  std::vector<std::string> args = test::WeekArgs();
  args[5] = "pbp.csv";
  return args;
}
// Works as WithPlayByPlay does, with the roster path at index 7; the play-by-play file stays the
// good fixture.
std::vector<std::string> WithRoster(const ScratchDir& dir, const std::string& bytes) {
  dir.WriteFile("roster.csv", bytes);
  std::vector<std::string> args = test::WeekArgs();
  args[7] = "roster.csv";
  return args;
}

TEST(BadInput, EachHasMsgNothingWritten) {
  const BadInput cases[] = {
      {"a missing play-by-play file",
       [](const ScratchDir&) {
         std::vector<std::string> args = test::WeekArgs();
         args[5] = "play_by_play_2052.csv.gz";
         return args;
       },
       "cannot open play_by_play_2052.csv.gz: No such file or directory; nothing was written"},
      {"a missing roster",
       [](const ScratchDir&) {
         std::vector<std::string> args = test::WeekArgs();
         args[7] = "roster.csv";
         return args;
       },
       "cannot open roster.csv: No such file or directory; nothing was written"},
      {"a folder for the play-by-play file",
       [](const ScratchDir& dir) {
         std::filesystem::create_directory(dir.path() / "pbp.csv");
         std::vector<std::string> args = test::WeekArgs();
         args[5] = "pbp.csv";
         return args;
       },
       "pbp.csv is not an ordinary file; nothing was written"},
      {"an empty play-by-play file", [](const ScratchDir& dir) { return WithPlayByPlay(dir, ""); },
       "pbp.csv is empty; nothing was written"},
      {"a play-by-play file cut in its last line",
       [](const ScratchDir& dir) {
         const std::string text = ReadBytes(test::PlayByPlay());
         return WithPlayByPlay(dir, text.substr(0, text.size() - 40));
       },
       "pbp.csv line 42: too few fields (is the file cut short?); nothing was written"},
      {"a .gz cut short",
       [](const ScratchDir& dir) {
         const std::string packed = Gzip(ReadBytes(test::PlayByPlay()));
         return WithPlayByPlay(dir, packed.substr(0, packed.size() * 2 / 3));
       },
       "pbp.csv is cut short: its compressed data ends early; nothing was written"},
      {"a .gz without its last bytes (the length and check)",
       [](const ScratchDir& dir) {
         const std::string packed = Gzip(ReadBytes(test::PlayByPlay()));
         return WithPlayByPlay(dir, packed.substr(0, packed.size() - 4));
       },
       "pbp.csv is cut short: its compressed data ends early; nothing was written"},
      {"a damaged .gz",
       [](const ScratchDir& dir) {
         std::string packed = Gzip(ReadBytes(test::PlayByPlay()));
         for (std::size_t i = 100; i < 140; ++i) packed[i] = static_cast<char>(packed[i] ^ 0x5a);
         return WithPlayByPlay(dir, packed);
       },
       "pbp.csv is damaged: "},
      {"a .gz whose check does not match what it holds",
       [](const ScratchDir& dir) {
         std::string packed = Gzip(ReadBytes(test::PlayByPlay()));
         packed[packed.size() - 8] = static_cast<char>(packed[packed.size() - 8] ^ 0x01);
         return WithPlayByPlay(dir, packed);
       },
       "pbp.csv is damaged: incorrect data check; nothing was written"},
      {"a week without plays", [](const ScratchDir&) { return test::WeekArgs({}, "6"); },
       "no plays of 2025 week 6 (regular season) in ", kExitNotWritten},
      {"a season the file does not hold",
       [](const ScratchDir&) {
         std::vector<std::string> args = test::WeekArgs();
         args[1] = "2024";
         return args;
       },
       "no plays of 2024 week 5 (regular season) in "},
      {"a malformed number on a play of the week",
       [](const ScratchDir& dir) {
         // Line 8: the 38-yard field goal.
         return WithPlayByPlay(dir, Changed(",made,38,", ",made,3B,"));
       },
       "pbp.csv line 8: column kick_distance holds \"3B\", not a whole number; nothing was "
       "written"},
      {"a malformed week on a play of another week",
       [](const ScratchDir& dir) { return WithPlayByPlay(dir, Changed(",REG,4,", ",REG,four,")); },
       "pbp.csv line 2: column week holds \"four\", not a whole number; nothing was written"},
      {"an unknown season type",
       [](const ScratchDir& dir) { return WithPlayByPlay(dir, Changed(",POST,19,", ",PRE,19,")); },
       "pbp.csv line 41: season_type holds \"PRE\", neither REG nor POST; nothing was written"},
      {"a header without two of the columns needed",
       [](const ScratchDir& dir) {
         std::string text = ReadBytes(test::PlayByPlay());
         text.replace(text.find(",td_player_id,"), 14, ",td_player,");
         text.replace(text.find(",kick_distance,"), 15, ",kick_dist,");
         return WithPlayByPlay(dir, text);
       },
       "pbp.csv is not an nflverse play-by-play file: it lacks the columns kick_distance, "
       "td_player_id; nothing was written"},
      {"a roster without last names",
       [](const ScratchDir& dir) {
         std::string text = ReadBytes(test::RosterFile());
         text.replace(text.find(",last_name,"), 11, ",surname,");
         return WithRoster(dir, text);
       },
       "roster.csv is not an nflverse roster file: it lacks the column last_name; nothing was "
       "written"},
      {"a quoted field not closed",
       [](const ScratchDir& dir) {
         return WithPlayByPlay(dir,
                               Changed("for 45 yards, TOUCHDOWN.\",", "for 45 yards, TOUCHDOWN.,"));
       },
       "pbp.csv line 24: a quoted field is not closed; nothing was written"},
      {"a league folder without a league",
       [](const ScratchDir&) {
         return test::WeekArgs({"--league", "nowhere"});
       },
       "no league in nowhere: nowhere/QRVTEAM.DAT is missing; nothing was written"},
      {"a team list with a malformed line",
       [](const ScratchDir& dir) {
         dir.WriteFile("teams.txt", "# teams\nBUF | BUF | Buffalo Bills |\nNE | New England\n");
         std::vector<std::string> args = test::WeekArgs();
         args[9] = "teams.txt";
         return args;
       },
       "teams.txt line 3: not \"data codes | code | name | other names\"; nothing was written"},
      {"an unknown option", [](const ScratchDir&) { return test::WeekArgs({"--playoffs"}); },
       "unknown option --playoffs\nTry 'QRVSTATS --help'.", kExitUsage},
      {"no play-by-play file",
       [](const ScratchDir&) {
         return std::vector<std::string>{"--season", "2025"};
       },
       "--pbp is missing\nTry 'QRVSTATS --help'.", kExitUsage},
      {"a season that is no year",
       [](const ScratchDir&) {
         return std::vector<std::string>{"--season", "25x", "--week", "5"};
       },
       "--season takes a year, not 25x\nTry 'QRVSTATS --help'.", kExitUsage},
      {"an option without its value", [](const ScratchDir&) { return test::WeekArgs({"-o"}); },
       "-o needs a value\nTry 'QRVSTATS --help'.", kExitUsage},
  };
  test::WithEachInflater([&] {
    for (const BadInput& c : cases) {
      ScratchDir dir;
      dir.WriteFile("WEEK5.TXT", "last week's file");
      const std::vector<std::string> args = c.setUp(dir);
      std::ostringstream out, err;
      EXPECT_EQ(RunStats(args, out, err), c.status) << c.what;
      const std::string shown = err.str();
      EXPECT_EQ(shown.substr(0, 10), "QRVSTATS: ") << c.what;
      const std::string message = c.message;
      // Where the message goes on with a path or zlib's own words, its start.
      if (message.ends_with(" in ") || message.ends_with(": "))
        EXPECT_EQ(shown.substr(10, message.size()), message) << c.what;
      else
        EXPECT_EQ(shown, "QRVSTATS: " + message + "\n") << c.what;
      EXPECT_EQ(out.str(), "") << c.what;
      // The old file stays as it was, and nothing else is left in the folder.
      EXPECT_EQ(dir.ReadFile("WEEK5.TXT"), "last week's file") << c.what;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << c.what;
    }
  });
}

// The link points to an ordinary file, so a check that followed it would accept it. The refusal
// must therefore look at the link itself, and the final read shows that nothing was written
// through it.
TEST(BadInput, NoOutputViaLinkOrFolder) {
  ScratchDir dir;
  dir.WriteFile("target.txt", "kept");
  std::filesystem::create_symlink("target.txt", dir.path() / "link.txt");
  std::filesystem::create_directory(dir.path() / "folder.txt");
  for (const char* name : {"link.txt", "folder.txt"}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunStats(test::WeekArgs({"-o", name}), out, err), kExitNotWritten) << name;
    EXPECT_EQ(err.str(), std::string("QRVSTATS: will not replace ") + name +
                             ": it is not an ordinary file; nothing was written\n");
  }
  EXPECT_EQ(dir.ReadFile("target.txt"), "kept");
}

// A converted file never takes the place of one of the league's own files
// or programs, by its bare name or its path, in any case.
TEST(BadInput, OutputNeverALeagueFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "league");
  const char* names[] = {"QRVTEAM.DAT",
                         "QRVTEAM.BKP",
                         "QRVWEEK.DAT",
                         "QRVWEEK.BKP",
                         "QRVBYE.DAT",
                         "QRVLOG.DAT",
                         "LASTWEEK.DAT",
                         "QRVCNTRL.DAT",
                         "QRVSCHED.DAT",
                         "QRV.HLP",
                         "QRVDRAFT.HLP",
                         "COMMISH.NOT",
                         "QRV",
                         "QRVUTL",
                         "QRVRPT",
                         "QRVIMPRT",
                         "QRVSTATS",
                         "qrvteam.dat",
                         "league/QRVTEAM.DAT"};
  for (const char* name : names) {
    const std::string bytes = std::string("the league's own ") + name;
    dir.WriteFile(name, bytes);
    std::ostringstream out, err;
    EXPECT_EQ(RunStats(test::WeekArgs({"--league", "league", "-o", name}), out, err), kExitUsage)
        << name;
    EXPECT_TRUE(err.str().starts_with(std::string("QRVSTATS: -o ") + name + " would replace "))
        << err.str();
    EXPECT_EQ(dir.ReadFile(name), bytes) << name;
  }
  std::ostringstream out, err;
  RunStats(test::WeekArgs({"-o", "QRVTEAM.DAT"}), out, err);
  EXPECT_EQ(err.str(),
            "QRVSTATS: -o QRVTEAM.DAT would replace the team file of the league; choose another "
            "name\nTry 'QRVSTATS --help'.\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "league"),
                          std::filesystem::directory_iterator()),
            1);
}

// A run killed while it writes (here by the file size limit, at a byte of
// its choosing) leaves the old file and a new one beside it, which the next
// run clears away.
TEST(BadInput, KilledRunLeftoverCleared) {
  ScratchDir dir;
  dir.WriteFile("WEEK5.TXT", "last week's file");
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit none{0, 0};
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_DFL);
    std::ostringstream out, err;
    RunStats(test::WeekArgs(), out, err);
    ::_exit(0);  // not reached: the write past 100 bytes ends the process
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(dir.ReadFile("WEEK5.TXT"), "last week's file");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    left.push_back(entry.path().filename().string());
  ASSERT_EQ(left.size(), 2u);
  std::ostringstream out, err;
  EXPECT_EQ(RunStats(test::WeekArgs(), out, err), kExitWritten) << err.str();
  left.clear();
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"WEEK5.TXT"});
  EXPECT_NE(dir.ReadFile("WEEK5.TXT"), "last week's file");
}

}  // namespace
}  // namespace qrv::stats
