/*
 * Builds the names of a season's data files and the paths of their cached copies, and works out
 * which season a date falls in.
 */
#include "nflverse/release_files.h"

#include <cstdlib>
#include <ctime>

namespace qrv::stats {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string PlayByPlayAsset(int season) {
  return "pbp/play_by_play_" + std::to_string(season) + ".csv.gz";
}

std::string WeeklyRosterAsset(int season) {
  return "weekly_rosters/roster_weekly_" + std::to_string(season) + ".csv.gz";
}

std::string CacheFolderFromEnvironment() {
  const std::string xdg = Environment("XDG_CACHE_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/quorvin";
  if (const std::string home = Environment("HOME"); !home.empty()) return home + "/.cache/quorvin";
  return {};
}

// Keeps only what follows the last slash: "pbp/play_by_play_2023.csv.gz" in "/c" becomes
// "/c/play_by_play_2023.csv.gz". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
std::string CachedCopyPath(const std::string& cacheDir, const std::string& asset) {
  return cacheDir + "/" + asset.substr(asset.rfind('/') + 1);
}

int NflSeasonOf(int year, int month) { return month <= 2 ? year - 1 : year; }

int CurrentNflSeason() {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  ::localtime_r(&now, &today);
  return NflSeasonOf(today.tm_year + 1900, today.tm_mon + 1);
}

}  // namespace qrv::stats
