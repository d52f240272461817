#pragma once
// The hand-written nflverse files of the stats tests (data/): two games of
// 2025 week 5 (BUF at NE, DAL at NYJ), a play of week 4 and one of the
// playoffs, and the roster of the players in them.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "nflverse/input_source.h"
#include "stats/stats_run.h"

namespace qrv::stats::test {

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "data" / name;
}
inline std::string PlayByPlay() { return FixturePath("play_by_play_2025.csv").string(); }
inline std::string RosterFile() { return FixturePath("roster_2025.csv").string(); }
inline std::string TeamList() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" /
          "nflverse_teams.txt")
      .string();
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text as one gzip member.
inline std::string Gzip(const std::string& text, int level = 6) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  return packed;
}

// Runs the check once with each gzip inflater the build holds (ISA-L and
// zlib where both were found), then gives the programs' own back.
inline void WithEachInflater(const std::function<void()>& check) {
  const std::vector<InflaterKind> kinds = BuiltInflaters();
  for (const InflaterKind kind : kinds) {
    SCOPED_TRACE(kind == InflaterKind::kIsal ? "inflated by ISA-L" : "inflated by zlib");
    UseInflater(kind);
    check();
  }
  UseInflater(kinds.front());
}

// The text with its first `from` replaced by `to`, or unchanged (and the
// test failed) when it has none.
inline std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The week's command line, with more arguments after it.
inline std::vector<std::string> WeekArgs(std::vector<std::string> more = {},
                                         const std::string& week = "5") {
  std::vector<std::string> args = {"--season",   "2025",     "--week",     week,      "--pbp",
                                   PlayByPlay(), "--roster", RosterFile(), "--teams", TeamList()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace qrv::stats::test
