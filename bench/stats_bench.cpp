// QRVSTATS throughput: a generated season of play-by-play rows in the
// nflverse layout (372 columns, about 50,000 rows and 100 MB, the columns
// QRVSTATS reads among the others), gzip-compressed as the releases are.
// One week is converted, next to the least any conversion must do with the
// same file: for the .csv.gz, decompressing it with the fastest inflate at
// hand (ISA-L's, which QRVSTATS uses; zlib's gzread is shown too); for the
// plain .csv, 64 KiB reads with the lines found by memchr. Each conversion
// is also run in a process of its own, for a season and for one twice as
// long, and its peak resident size printed: it should not grow with the
// file.
//
//   bench_stats [rows]
//   bench_stats --peak ARGS...   (internal) converts with ARGS, prints the
//                                peak resident size in KiB

#include <fcntl.h>
#include <isa-l/igzip_lib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "stats/play_by_play.h"
#include "stats/stats_run.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The index into this table is the team's number everywhere: Season picks teams by it, PlayerId
// writes it into the id and Roster walks it. Season's modulo and Roster's loop both use a literal
// 32, so they must change along with the table.
const char* const kTeams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE",
                              "DAL", "DEN", "DET", "GB",  "HOU", "IND", "JAX", "KC",
                              "LA",  "LAC", "LV",  "MIA", "MIN", "NE",  "NO",  "NYG",
                              "NYJ", "PHI", "PIT", "SEA", "SF",  "TB",  "TEN", "WAS"};

// The columns QRVSTATS reads, spread among 372 as in the real file.
std::vector<std::string> Header() {
  const std::vector<std::string>& needed = qrv::stats::PlayByPlayColumns();
  std::vector<std::string> header;
  std::size_t next = 0;
  for (int c = 0; c < 372; ++c) {
    // Columns 3, 11, 19 and so on up to 371 take a needed name, which makes 47 places. A longer
    // list would lose its tail here without a message.
    if (c % 8 == 3 && next < needed.size())
      header.push_back(needed[next++]);
    else
      header.push_back("column_" + std::to_string(c));
  }
  return header;
}

// Season and Roster both build ids here, so a player in a play row matches a roster row. Team 15,
// slot 11 gives "00-0015011", ten characters and the terminator in a buffer of 16.
std::string PlayerId(int team, int slot) {
  char id[16];
  std::snprintf(id, sizeof id, "00-00%02d%03d", team, slot);
  return id;
}

std::string Season(int rows, const std::vector<std::string>& header) {
  // The fixed seed gives the same season for the same row count and header, so timings can be
  // compared between runs. Values are drawn in column order: one draw more or less shifts all
  // those after it.
  std::mt19937 random(7);
  std::string text;
  for (std::size_t c = 0; c < header.size(); ++c) text += (c ? "," : "") + header[c];
  text += '\n';
  // 18 weeks of 16 games make 288 games. 50,000 rows give 173 plays a game, 49,824 rows in all;
  // the floor of 1 keeps a play in each game when fewer than 288 rows are asked for.
  const int perGame = std::max(1, rows / (18 * 16));
  for (int week = 1; week <= 18; ++week) {
    for (int game = 0; game < 16; ++game) {
      // Within a week the home indexes all have the parity of the week and the away indexes the
      // other one, so no team meets itself and each of the 32 plays once. Week 9, game 0: home 9
      // (DEN), away 28 (SF).
      const int home = (game * 2 + week) % 32, away = (game * 2 + 1 + week * 3) % 32;
      // The away team comes first: "2025_09_SF_DEN" for that game.
      const std::string gameId = "2025_" + std::string(week < 10 ? "0" : "") +
                                 std::to_string(week) + "_" + kTeams[away] + "_" + kTeams[home];
      for (int play = 0; play < perGame; ++play) {
        // The ball changes sides every eight plays: 0 to 7 belong to the home team, 8 to 15 to the
        // away team.
        const bool homeBall = (play / 8) % 2 == 0;
        const int offence = homeBall ? home : away, defence = homeBall ? away : home;
        // 0 to 4 is a pass, 5 to 8 a run and 9 a field goal, so about half, four tenths and one
        // tenth of the plays.
        const int kind = static_cast<int>(random() % 10);
        // From -5 to 24. Passing and receiving yards both take this one value, so the two sides of
        // a pass agree.
        const int yards = static_cast<int>(random() % 30) - 5;
        std::vector<std::string> row(header.size());
        for (std::size_t c = 0; c < header.size(); ++c) {
          const std::string& name = header[c];
          std::string& v = row[c];
          // A name whose play kind does not fit falls through to the last branch: on a run,
          // passing_yards becomes "0" while passer_player_id stays empty. The slots used here (1
          // passer, 2 and 3 rushers, 10 to 14 receivers, 20 kicker) must agree with the positions
          // in Roster. The quoted filler holds commas, so a reader cannot simply split at each
          // comma.
          if (name == "game_id")
            v = gameId;
          else if (name == "home_team")
            v = kTeams[home];
          else if (name == "away_team")
            v = kTeams[away];
          else if (name == "season_type")
            v = "REG";
          else if (name == "week")
            v = std::to_string(week);
          else if (name == "season")
            v = "2025";
          else if (name == "posteam")
            v = kTeams[offence];
          else if (name == "defteam")
            v = kTeams[defence];
          else if (name == "yardline_100")
            v = std::to_string(1 + random() % 99);
          else if (name == "play_type")
            v = kind < 5 ? "pass" : kind < 9 ? "run" : "field_goal";
          else if (name == "passer_player_id" && kind < 5)
            v = PlayerId(offence, 1);
          else if (name == "passing_yards" && kind < 5)
            v = std::to_string(yards);
          else if (name == "receiver_player_id" && kind < 5)
            v = PlayerId(offence, 10 + kind);
          else if (name == "receiving_yards" && kind < 5)
            v = std::to_string(yards);
          else if (name == "rusher_player_id" && kind >= 5 && kind < 9)
            v = PlayerId(offence, 2 + kind % 2);
          else if (name == "rushing_yards" && kind >= 5 && kind < 9)
            v = std::to_string(yards);
          else if (name == "kicker_player_id" && kind == 9)
            v = PlayerId(offence, 20);
          else if (name == "field_goal_result" && kind == 9)
            v = "made";
          else if (name == "kick_distance" && kind == 9)
            v = std::to_string(20 + random() % 35);
          else if (name == "touchdown" || name == "pass_touchdown" || name == "rush_touchdown")
            v = random() % 40 == 0 ? "1" : "0";
          else if (name == "td_team")
            v = "";
          else if (name.starts_with("column_"))
            v = c % 23 == 0  ? "\"(12:34) 12-A.Player pass short left to 80-B.Player, for 7 yards\""
                : c % 2 == 0 ? ""
                : c % 4 == 1
                    ? std::to_string(static_cast<double>(random() % 1000000) / 1e6).substr(0, 7)
                    : "0";
          else if (v.empty() && !name.ends_with("_id") && !name.ends_with("_team") &&
                   !name.ends_with("_result"))
            v = "0";
        }
        for (std::size_t c = 0; c < row.size(); ++c) text += (c ? "," : "") + row[c];
        text += '\n';
      }
    }
  }
  return text;
}

// 24 slots a team cover the highest one Season uses, 20. Slot 1 is the QB, slots 0, 2 and 3 are
// RB, 20 is the K and the rest WR. The rows carry week 9, the week WeekArgs asks for.
std::string Roster() {
  std::string text = "season,team,position,full_name,first_name,last_name,gsis_id,week\n";
  for (int t = 0; t < 32; ++t)
    for (int s = 0; s < 24; ++s)
      text += "2025," + std::string(kTeams[t]) + "," +
              (s == 1    ? "QB"
               : s < 4   ? "RB"
               : s == 20 ? "K"
                         : "WR") +
              ",P" + std::to_string(s) + " T" + std::to_string(t) + ",P" + std::to_string(s) +
              ",T" + std::to_string(t) + "," + PlayerId(t, s) + ",9\n";
  return text;
}

void WriteGzip(const fs::path& path, const std::string& text) {
  gzFile out = gzopen(path.c_str(), "wb6");
  // Pieces of 1 MiB keep each length within gzwrite's unsigned parameter; the last piece is
  // whatever remains.
  for (std::size_t at = 0; at < text.size(); at += 1 << 20)
    gzwrite(out, text.data() + at,
            static_cast<unsigned>(std::min<std::size_t>(1 << 20, text.size() - at)));
  // Closing flushes what zlib still holds and writes the gzip trailer; until then the file is
  // incomplete.
  gzclose(out);
}

// The best of nine runs, in milliseconds: the machine may be busy.
template <typename F>
double Best(F&& run) {
  double best = 1e300;
  for (int i = 0; i < 9; ++i) {
    const auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

// The plain baselines read the file 64 KiB at a time, as a careful reader
// would, and touch every byte once.
constexpr std::size_t kChunk = 1 << 16;

std::size_t ReadLines(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<char> buffer(kChunk);
  std::size_t lines = 0;
  // A read of 0 at the end of the file or -1 on an error ends the loop. Lines may straddle two
  // chunks without harm, since only the newline bytes are counted.
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
    const char* const end = buffer.data() + n;
    for (const char* p = buffer.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) !=
         nullptr;
         ++p)
      ++lines;
  }
  ::close(fd);
  return lines;
}

std::size_t ZlibRead(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  // Must precede the first read, when zlib allocates its buffers. 256 KiB matches the input buffer
  // of IsalRead.
  gzbuffer(in, 1 << 18);
  std::vector<char> buffer(kChunk);
  std::size_t total = 0;
  for (int n; (n = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
    total += static_cast<std::size_t>(n);
  gzclose(in);
  return total;
}

// One gzip member, as the bench writes it.
std::size_t IsalRead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<std::uint8_t> in(1 << 18), out(kChunk);
  inflate_state state;
  isal_inflate_init(&state);
  // Set after isal_inflate_init, which resets the field. It makes the decoder take the gzip header
  // and trailer as well as the deflate data.
  state.crc_flag = ISAL_GZIP;
  std::size_t total = 0;
  while (state.block_state != ISAL_BLOCK_FINISH) {
    // Refill only once the input is used up: next_in points into this buffer, and reading earlier
    // would overwrite bytes not yet decoded.
    if (state.avail_in == 0) {
      const ssize_t n = ::read(fd, in.data(), in.size());
      // A file that ends before its last block stops here rather than looping without input.
      if (n <= 0) break;
      state.next_in = in.data();
      state.avail_in = static_cast<std::uint32_t>(n);
    }
    // The same 64 KiB are overwritten on each pass, as the data is only counted. With 536 bytes
    // left free, a pass adds 65,536 - 536 = 65,000.
    state.next_out = out.data();
    state.avail_out = static_cast<std::uint32_t>(out.size());
    if (isal_inflate(&state) != ISAL_DECOMP_OK) break;
    total += out.size() - state.avail_out;
  }
  ::close(fd);
  return total;
}

// The file names must match those main writes into the folder. Each conversion is told to write
// the same WEEK9.TXT.
std::vector<std::string> WeekArgs(const fs::path& folder, const std::string& file) {
  return {"--season", "2025",
          "--week",   "9",
          "--pbp",    file,
          "--roster", (folder / "roster_2025.csv").string(),
          "--teams",  (folder / "teams.txt").string(),
          "-o",       (folder / "WEEK9.TXT").string()};
}

// Runs within this process, so starting a program is not in the time. A failure ends the bench
// instead of printing a figure for it.
double Convert(const fs::path& folder, const std::string& file) {
  std::ostringstream out, err;
  int status = 0;
  const double best =
      Best([&] { status = qrv::stats::RunStats(WeekArgs(folder, file), out, err); });
  if (status != 0) {
    std::fprintf(stderr, "conversion failed: %s\n", err.str().c_str());
    std::exit(1);
  }
  return best;
}

// The megabytes printed are those of the decompressed text, not of the .gz file. A conversion of
// 110 ms against 100 ms for ISA-L shows as 1.10x.
void MeasureGzip(const fs::path& folder, const std::string& file) {
  std::size_t bytes = 0;
  const double isal = Best([&] { bytes = IsalRead(file); });
  const double zlib = Best([&] { bytes = ZlibRead(file); });
  const double convert = Convert(folder, file);
  std::printf(
      ".csv.gz %6.1f MB: ISA-L inflate %7.1f ms, zlib gzread %7.1f ms; convert one week "
      "%7.1f ms = %.2fx ISA-L (goal 1.1), %.2fx gzread\n",
      static_cast<double>(bytes) / 1e6, isal, zlib, convert, convert / isal, convert / zlib);
}

// The line count includes the header row.
void MeasurePlain(const fs::path& folder, const std::string& file) {
  std::size_t lines = 0;
  const double plain = Best([&] { lines = ReadLines(file); });
  const double convert = Convert(folder, file);
  std::printf(
      ".csv    %6.1f MB: 64 KiB read + memchr %7.1f ms (%zu lines); convert one week "
      "%7.1f ms = %.2fx (goal 3)\n",
      static_cast<double>(fs::file_size(file)) / 1e6, plain, lines, convert, convert / plain);
}

// The peak resident size of a conversion run by this program anew (a child
// forked from it would start with its pages).
long PeakKiB(const fs::path& folder, const std::string& file) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    std::vector<std::string> args = WeekArgs(folder, file);
    args.insert(args.begin(), {"bench_stats", "--peak"});
    std::vector<char*> argv;
    // argv points into the strings of args, which must therefore stay unchanged until execv.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  char text[32] = {};
  // The child sends one short number, so a single read is enough. The zeroed buffer, filled to one
  // byte less than its size, stays terminated for atol.
  const ssize_t n = ::read(pipeEnds[0], text, sizeof text - 1);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // -1 stands for no figure: nothing was read, or the child did not exit with 0 (127 when execv
  // failed).
  return n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atol(text) : -1;
}

// Runs in the child that PeakKiB starts, with stdout going into the pipe. The conversion's own
// streams are caught in strings, and its arguments begin after the program name and --peak.
int PeakMode(int argc, char** argv) {
  std::ostringstream out, err;
  if (qrv::stats::RunStats(std::vector<std::string>(argv + 2, argv + argc), out, err) != 0) {
    std::fprintf(stderr, "conversion failed: %s\n", err.str().c_str());
    return 1;
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) std::printf("%ld\n", std::atol(line.c_str() + 6));
  // The line reads like "VmHWM:   15360 kB": atol skips the blanks after the six-character label
  // and stops before the unit.
  return 0;
}

struct SeasonFiles {
  std::string gzip, plain;
};

SeasonFiles WriteSeason(const fs::path& folder, int rows, const std::string& suffix) {
  const std::string season = Season(rows, Header());
  const SeasonFiles files{(folder / ("play_by_play_2025" + suffix + ".csv.gz")).string(),
                          (folder / ("play_by_play_2025" + suffix + ".csv")).string()};
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(files.plain, std::ios::binary) << season;
  WriteGzip(files.gzip, season);
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested first, so that the child neither takes "--peak" for a row count nor generates a season
  // of its own.
  if (argc > 1 && std::strcmp(argv[1], "--peak") == 0) return PeakMode(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  // The process id keeps benches running at the same time out of each other's files.
  const fs::path folder =
      fs::temp_directory_path() / ("qrv_stats_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "roster_2025.csv", std::ios::binary) << Roster();
  std::string teams;
  for (const char* team : kTeams)
    teams += std::string(team) + " | " + team + " | Team " + team + " |\n";
  std::ofstream(folder / "teams.txt", std::ios::binary) << teams;
  const SeasonFiles season = WriteSeason(folder, rows, "");
  std::printf("a season of %d play rows of 372 columns\n", rows);
  MeasureGzip(folder, season.gzip);
  MeasurePlain(folder, season.plain);
  // Counts the output of the plain .csv conversion, the last one so far; the peak measurements
  // below convert into the same file again.
  std::printf("lines written for week 9: %s\n",
              std::to_string(std::count(std::istreambuf_iterator<char>(
                                            std::ifstream(folder / "WEEK9.TXT").rdbuf()),
                                        std::istreambuf_iterator<char>(), '\n'))
                  .c_str());
  const SeasonFiles twice = WriteSeason(folder, 2 * rows, "_twice");
  std::printf("peak resident size of one conversion (goal 16 MB, the same for both sizes):\n");
  const std::pair<const char*, const SeasonFiles*> sizes[] = {{"season", &season},
                                                              {"twice as long", &twice}};
  for (const auto& [label, files] : sizes)
    std::printf("  %-14s %6.1f MB .csv.gz %6.1f MB   .csv %6.1f MB\n", label,
                static_cast<double>(fs::file_size(files->plain)) / 1e6,
                static_cast<double>(PeakKiB(folder, files->gzip)) * 1024 / 1e6,
                static_cast<double>(PeakKiB(folder, files->plain)) * 1024 / 1e6);
  // Comes last, since the child processes read the season, roster and teams files from this
  // folder.
  fs::remove_all(folder);
}
