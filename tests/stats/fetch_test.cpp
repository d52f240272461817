#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "nflverse/release_files.h"
#include "release_server.h"
#include "stats/stats_run.h"
#include "support/scoped_environment.h"
#include "support/scratch_dir.h"

namespace qrv::stats {
namespace {

namespace fs = std::filesystem;
using qrv::test::ScopedEnvironment;
using qrv::test::ScratchDir;
using test::Gzip;
using test::ReadBytes;
using test::ReleaseServer;

constexpr char kPbp[] = "pbp/play_by_play_2025.csv.gz";
constexpr char kRoster[] = "weekly_rosters/roster_weekly_2025.csv.gz";
constexpr char kWrote[] =
    "QRVSTATS: wrote standard output: 19 player lines and 4 defences of 2 games of 2025 week 5 "
    "(regular season)\n";

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A folder served as the releases (the season's two files, gzipped as
// there), a cache, and the fetch of week 5 from the one into the other.
class Fetch {
 public:
  Fetch()
      : served_(dir_.path() / "releases"),
        cache_(dir_.path() / "cache" / "quorvin"),
        xdg_("XDG_CACHE_HOME", (dir_.path() / "cache").string()) {
    Serve(kPbp, Gzip(ReadBytes(test::PlayByPlay())));
    Serve(kRoster, Gzip(ReadBytes(test::RosterFile())));
  }
  void Serve(const std::string& asset, const std::string& bytes) {
    fs::create_directories((served_ / asset).parent_path());
    std::ofstream(served_ / asset, std::ios::binary) << bytes;
  }
  Outcome Run(const std::string& url) {
    ScopedEnvironment base("QRV_NFLVERSE_URL", url);
    std::ostringstream out, err;
    Outcome run;
    run.status = RunStats(
        {"--fetch", "--season", "2025", "--week", "5", "--teams", test::TeamList(), "-o", "-"}, out,
        err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  std::string Cached(const std::string& name) const { return ReadBytes(cache_ / name); }
  std::string Requests() const { return ReadBytes(served_ / "requests.log"); }
  const fs::path& served() const { return served_; }
  const fs::path& cache() const { return cache_; }

 private:
  ScratchDir dir_;
  fs::path served_, cache_;
  ScopedEnvironment xdg_;
};

// "3.2 kB", as the message gives the size of a file this small.
std::string Size(const fs::path& path) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f kB", static_cast<double>(fs::file_size(path)) / 1e3);
  return text;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Fetch, FirstThenUnchangedThenNew) {
  Fetch fetch;
  ReleaseServer server(fetch.served());
  const Outcome first = fetch.Run(server.url());
  ASSERT_EQ(first.status, kExitWritten) << first.err;
  EXPECT_EQ(first.err, "QRVSTATS: fetched play_by_play_2025.csv.gz (" +
                           Size(fetch.served() / kPbp) +
                           ")\nQRVSTATS: fetched roster_weekly_2025.csv.gz (" +
                           Size(fetch.served() / kRoster) + ")\n" + std::string(kWrote));
  EXPECT_TRUE(Has(first.out, "; from play_by_play_2025.csv.gz and roster_weekly_2025.csv.gz"));
  EXPECT_EQ(fetch.Cached("play_by_play_2025.csv.gz"), ReadBytes(fetch.served() / kPbp));
  EXPECT_FALSE(fs::exists(fetch.cache() / "play_by_play_2025.csv.gz.part"));

  // The second run asks with the ETag it was given and downloads nothing.
  const Outcome second = fetch.Run(server.url() + "/");
  ASSERT_EQ(second.status, kExitWritten) << second.err;
  EXPECT_TRUE(Has(second.err, "QRVSTATS: play_by_play_2025.csv.gz is unchanged since 20"))
      << second.err;
  EXPECT_TRUE(Has(second.err, "QRVSTATS: roster_weekly_2025.csv.gz is unchanged since 20"));
  EXPECT_EQ(second.out, first.out);
  std::istringstream log(fetch.Requests());
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(Has(lines[0], "/pbp/play_by_play_2025.csv.gz if-none-match= ")) << lines[0];
  EXPECT_TRUE(Has(lines[2], "/pbp/play_by_play_2025.csv.gz if-none-match=\"")) << lines[2];
  EXPECT_FALSE(Has(lines[2], "if-modified-since= ")) << lines[2];

  // A changed file on the server replaces the cached one.
  const std::string changed = Gzip(ReadBytes(test::PlayByPlay()), 1);
  ASSERT_NE(changed, ReadBytes(fetch.served() / kPbp));
  fetch.Serve(kPbp, changed);
  const Outcome third = fetch.Run(server.url());
  ASSERT_EQ(third.status, kExitWritten) << third.err;
  EXPECT_TRUE(Has(third.err, "QRVSTATS: fetched play_by_play_2025.csv.gz")) << third.err;
  EXPECT_EQ(fetch.Cached("play_by_play_2025.csv.gz"), changed);
}

// What goes wrong once a copy is cached: the cached copy stays as it was
// and is used, the message names the reason and its date.
TEST(Fetch, FailureKeepsCachedCopy) {
  const struct {
    const char* what;
    std::function<void(Fetch&, ReleaseServer&)> spoil;
    const char* reason;
  } cases[] = {
      {"a cut connection",
       [](Fetch& f, ReleaseServer&) {
         f.Serve(kPbp, Gzip(ReadBytes(test::PlayByPlay()), 1));
         f.Serve(std::string(kPbp) + ".cut", "");
       },
       "transfer closed with"},
      {"a gzip that does not check",
       [](Fetch& f, ReleaseServer&) {
         const std::string packed = Gzip(ReadBytes(test::PlayByPlay()), 1);
         f.Serve(kPbp, packed.substr(0, packed.size() - 20));
       },
       "the download does not check: "},
      {"no such file", [](Fetch& f, ReleaseServer&) { fs::remove(f.served() / kPbp); },
       "the server answered 404"},
      {"no server", [](Fetch&, ReleaseServer& server) { server.Stop(); }, "onnect"},
  };
  test::WithEachInflater([&] {
    for (const auto& c : cases) {
      Fetch fetch;
      ReleaseServer server(fetch.served());
      const std::string url = server.url();
      ASSERT_EQ(fetch.Run(url).status, kExitWritten) << c.what;
      const std::string cached = fetch.Cached("play_by_play_2025.csv.gz");
      c.spoil(fetch, server);
      const Outcome run = fetch.Run(url);
      EXPECT_EQ(run.status, kExitWritten) << c.what << ": " << run.err;
      EXPECT_TRUE(Has(run.err, "QRVSTATS: cannot fetch " + url + "/" + kPbp + ": ")) << run.err;
      EXPECT_TRUE(Has(run.err, c.reason)) << c.what << ": " << run.err;
      EXPECT_TRUE(Has(run.err, "; using the copy of 20")) << c.what << ": " << run.err;
      EXPECT_TRUE(Has(run.err, kWrote)) << c.what;
      EXPECT_EQ(fetch.Cached("play_by_play_2025.csv.gz"), cached) << c.what;
      EXPECT_FALSE(fs::exists(fetch.cache() / "play_by_play_2025.csv.gz.part")) << c.what;
    }
  });
}

// Without a cached copy the reason is given, nothing is written, exit 1.
TEST(Fetch, NoCopyNoFileExit1) {
  Fetch fetch;
  fs::remove(fetch.served() / kRoster);
  ReleaseServer server(fetch.served());
  const Outcome missing = fetch.Run(server.url());
  EXPECT_EQ(missing.status, kExitNotWritten);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(Has(missing.err, "QRVSTATS: cannot fetch " + server.url() + "/" + kRoster +
                                   ": the server answered 404; nothing was written\n"))
      << missing.err;
  EXPECT_FALSE(fs::exists(fetch.cache() / "roster_weekly_2025.csv.gz"));

  const std::string url = server.url();
  server.Stop();
  fs::remove(fetch.cache() / "play_by_play_2025.csv.gz");
  const Outcome offline = fetch.Run(url);
  EXPECT_EQ(offline.status, kExitNotWritten);
  EXPECT_TRUE(Has(offline.err, "QRVSTATS: cannot fetch " + url + "/" + kPbp + ": ")) << offline.err;
  EXPECT_TRUE(Has(offline.err, "; nothing was written\n")) << offline.err;
}

// Where the cache is: XDG_CACHE_HOME when absolute (a relative one would
// move with the current folder), else HOME's .cache; nowhere without both.
TEST(CacheFolder, XdgElseHomeElseNone) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string folder;
  };
  const Case cases[] = {
      {"/x/cache", "/home/c", "/x/cache/quorvin"},
      {"rel/cache", "/home/c", "/home/c/.cache/quorvin"},
      {std::nullopt, "/home/c", "/home/c/.cache/quorvin"},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ScopedEnvironment xdg("XDG_CACHE_HOME", c.xdg);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(CacheFolderFromEnvironment(), c.folder) << c.xdg.value_or("-");
  }
  EXPECT_EQ(CachedCopyPath("/c/quorvin", WeeklyRosterAsset(2025)),
            "/c/quorvin/roster_weekly_2025.csv.gz");
}

TEST(NflSeason, JanFebYearBefore) {
  EXPECT_EQ(NflSeasonOf(2027, 1), 2026);
  EXPECT_EQ(NflSeasonOf(2027, 2), 2026);
  EXPECT_EQ(NflSeasonOf(2027, 3), 2027);
  EXPECT_EQ(NflSeasonOf(2026, 9), 2026);
  EXPECT_EQ(NflSeasonOf(2026, 12), 2026);
}

}  // namespace
}  // namespace qrv::stats
