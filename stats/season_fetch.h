#pragma once
// The season's files fetched from the nflverse data releases into a cache
// folder: the play-by-play file and the weekly roster, each asked for only
// when it changed (ETag and Last-Modified kept beside it), downloaded beside
// the cached copy and put in its place only when complete and its gzip data
// checks. When the releases cannot be reached, the cached copy serves, with
// a message that names its date.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace qrv::stats {

struct FetchSettings {
  std::string baseUrl;   // the releases, without the slash at the end
  std::string cacheDir;  // where the files are kept
  std::uint64_t sizeLimit = std::uint64_t{1} << 30;
  long connectSeconds = 30;
  long stallSeconds = 60;  // with no byte received for so long a download fails
};

// The releases' address (QRV_NFLVERSE_URL, else the nflverse releases) and
// the cache ($XDG_CACHE_HOME/quorvin, else ~/.cache/quorvin).
FetchSettings SettingsFromEnvironment();

// Brings the cached copy of the asset up to date and gives its path.
// Progress goes to `err` on a terminal; every outcome but a fresh download
// is said there. Throws StatsError (with the reason) when there is neither
// a download nor a cached copy.
std::string FetchToCache(const FetchSettings& settings, const std::string& asset, std::ostream& err,
                         bool terminal);

}  // namespace qrv::stats
