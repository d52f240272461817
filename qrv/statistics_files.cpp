#include "qrv/statistics_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace qrv {

namespace {

bool IsDosNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '$' || c == '!' || c == '#' || c == '&';
}

std::vector<std::string> NamesIn(std::string_view dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(std::string(dir), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (IsStatisticsFileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Label(const std::string& name, std::string_view where) {
  std::string label = " " + name;
  label.resize(15, ' ');
  return label + std::string(where);
}

}  // namespace

bool IsStatisticsFileName(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 8) return false;
  if (!WildcardMatch("*.TXT", name)) return false;
  return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot),
                     IsDosNameCharacter);
}

std::vector<StatisticsFile> FindStatisticsFiles(std::string_view leagueDir,
                                                std::string_view dataDir) {
  std::vector<StatisticsFile> files;
  for (const std::string& name : NamesIn(leagueDir)) {
    files.push_back({name, Label(name, "league folder  ")});
  }
  std::error_code ec;
  const bool sameFolder =
      std::filesystem::equivalent(std::string(leagueDir), std::string(dataDir), ec);
  if (!dataDir.empty() && !sameFolder) {
    std::string folder(dataDir);
    if (folder.back() != '/') folder += '/';
    for (const std::string& name : NamesIn(dataDir)) {
      files.push_back({folder + name, Label(name, "shipped sample ")});
    }
  }
  return files;
}

}  // namespace qrv
