#pragma once
// The season's nflverse release files and where they are kept: QRVSTATS
// fetches them into the cache folder, and QRV's player pool reads the
// weekly roster from there.

#include <string>

namespace qrv::stats {

// The release assets of a season, as the nflverse loaders name them.
std::string PlayByPlayAsset(int season);
std::string WeeklyRosterAsset(int season);

// The cache folder: $XDG_CACHE_HOME/quorvin, else ~/.cache/quorvin; empty
// when neither is set (an XDG_CACHE_HOME that is not absolute is ignored).
std::string CacheFolderFromEnvironment();

// The cached copy of `asset` in `cacheDir`.
std::string CachedCopyPath(const std::string& cacheDir, const std::string& asset);

// The season a date belongs to: January and February close the season that
// began the year before.
int NflSeasonOf(int year, int month);

// The season of today, by the local date.
int CurrentNflSeason();

}  // namespace qrv::stats
