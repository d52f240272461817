// QRVSTATS throughput: a generated season of play-by-play rows in the
// nflverse layout (372 columns, about 50,000 rows and 100 MB, the columns
// QRVSTATS reads among the others), gzip-compressed as the releases are.
// One week is converted, next to a plain read with decompression of the
// same file (the least any conversion must do); both figures and their
// ratio are printed, for the .csv.gz and the plain .csv.
//
//   bench_stats [rows]

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "nflverse/input_source.h"
#include "stats/play_by_play.h"
#include "stats/stats_run.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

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
    if (c % 8 == 3 && next < needed.size())
      header.push_back(needed[next++]);
    else
      header.push_back("column_" + std::to_string(c));
  }
  return header;
}

std::string PlayerId(int team, int slot) {
  char id[16];
  std::snprintf(id, sizeof id, "00-00%02d%03d", team, slot);
  return id;
}

std::string Season(int rows, const std::vector<std::string>& header) {
  std::mt19937 random(7);
  std::string text;
  for (std::size_t c = 0; c < header.size(); ++c) text += (c ? "," : "") + header[c];
  text += '\n';
  const int perGame = std::max(1, rows / (18 * 16));
  for (int week = 1; week <= 18; ++week) {
    for (int game = 0; game < 16; ++game) {
      const int home = (game * 2 + week) % 32, away = (game * 2 + 1 + week * 3) % 32;
      const std::string gameId = "2025_" + std::string(week < 10 ? "0" : "") +
                                 std::to_string(week) + "_" + kTeams[away] + "_" + kTeams[home];
      for (int play = 0; play < perGame; ++play) {
        const bool homeBall = (play / 8) % 2 == 0;
        const int offence = homeBall ? home : away, defence = homeBall ? away : home;
        const int kind = static_cast<int>(random() % 10);
        const int yards = static_cast<int>(random() % 30) - 5;
        std::vector<std::string> row(header.size());
        for (std::size_t c = 0; c < header.size(); ++c) {
          const std::string& name = header[c];
          std::string& v = row[c];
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
  for (std::size_t at = 0; at < text.size(); at += 1 << 20)
    gzwrite(out, text.data() + at,
            static_cast<unsigned>(std::min<std::size_t>(1 << 20, text.size() - at)));
  gzclose(out);
}

// The best of three runs, in milliseconds.
template <typename F>
double Best(F&& run) {
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

std::size_t ReadAll(const std::string& path) {
  auto source = qrv::stats::OpenInput(path);
  std::vector<char> buffer(1 << 24);
  std::size_t total = 0;
  for (int n; (n = source->read(buffer.data(), static_cast<int>(buffer.size()))) > 0;)
    total += static_cast<std::size_t>(n);
  return total;
}

void Measure(const fs::path& folder, const std::string& file, const char* label) {
  std::size_t bytes = 0;
  const double plain = Best([&] { bytes = ReadAll(file); });
  std::ostringstream out, err;
  int status = 0;
  const double convert = Best([&] {
    status = qrv::stats::RunStats(
        {"--season", "2025", "--week", "9", "--pbp", file, "--roster",
         (folder / "roster_2025.csv").string(), "--teams", (folder / "teams.txt").string(), "-o",
         (folder / "WEEK9.TXT").string()},
        out, err);
  });
  if (status != 0) {
    std::fprintf(stderr, "conversion failed: %s\n", err.str().c_str());
    std::exit(1);
  }
  std::printf("%-8s %6.1f MB: read%s %8.1f ms   convert one week %8.1f ms   ratio %.2f\n", label,
              static_cast<double>(bytes) / 1e6,
              std::string(label) == ".csv.gz" ? " and decompress" : "               ", plain,
              convert, convert / plain);
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  const fs::path folder =
      fs::temp_directory_path() / ("qrv_stats_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string season = Season(rows, Header());
  std::ofstream(folder / "play_by_play_2025.csv", std::ios::binary) << season;
  WriteGzip(folder / "play_by_play_2025.csv.gz", season);
  std::ofstream(folder / "roster_2025.csv", std::ios::binary) << Roster();
  std::string teams;
  for (const char* team : kTeams)
    teams += std::string(team) + " | " + team + " | Team " + team + " |\n";
  std::ofstream(folder / "teams.txt", std::ios::binary) << teams;
  std::printf("a season of %d play rows of 372 columns\n", rows);
  Measure(folder, (folder / "play_by_play_2025.csv.gz").string(), ".csv.gz");
  Measure(folder, (folder / "play_by_play_2025.csv").string(), ".csv");
  std::printf("lines written for week 9: %s\n",
              std::to_string(std::count(std::istreambuf_iterator<char>(
                                            std::ifstream(folder / "WEEK9.TXT").rdbuf()),
                                        std::istreambuf_iterator<char>(), '\n'))
                  .c_str());
  fs::remove_all(folder);
}
