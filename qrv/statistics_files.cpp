/*
 * Builds the pick list of statistics files from two folders. FindStatisticsFiles has FilesIn scan
 * the league folder and then the data folder; FilesIn keeps regular TXT files that either open
 * with the QRVSTATS mark or have a DOS name, and Label sets the name and its origin or week in two
 * 15-character columns. The folder scan takes errors as codes rather than exceptions, so a folder
 * that cannot be opened just adds no entries.
 */
#include "qrv/statistics_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/files.h"

namespace qrv {

namespace {

bool IsDosNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '$' || c == '!' || c == '#' || c == '&';
}

// QRVSTATS begins every file it writes with "; QRVSTATS NFL 2025 week 5
// (regular season)" or "... week 19 (playoffs)": the list shows the week
// instead of the folder, and takes such a file whatever its name.
std::optional<std::string> QrvstatsWeek(const std::filesystem::path& file) {
  constexpr std::string_view kMark = "; QRVSTATS NFL ";
  char head[80];
  std::ifstream in(file, std::ios::binary);
  in.read(head, sizeof head);
  // A file shorter than the buffer puts the stream in a failed state, but gcount still tells how
  // much arrived; a file that did not open gives 0 and so fails the mark test.
  std::string_view text(head, static_cast<std::size_t>(in.gcount()));
  if (!text.starts_with(kMark)) return std::nullopt;
  text.remove_prefix(kMark.size());
  // Takes the leading digits off text, so each call moves the parse forward; an empty result means
  // no number stood there.
  auto digits = [&text] {
    std::size_t n = 0;
    while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
    const std::string number(text.substr(0, n));
    text.remove_prefix(n);
    return number;
  };
  const std::string season = digits();
  if (season.empty() || !text.starts_with(" week ")) return std::nullopt;
  text.remove_prefix(6);
  const std::string week = digits();
  if (week.empty()) return std::nullopt;
  // Both forms suit the 15-character column: "2025 post wk 19" fills it exactly, "2025 week 5"
  // gets four blanks.
  std::string where =
      text.starts_with(" (playoffs)") ? season + " post wk " + week : season + " week " + week;
  where.resize(15, ' ');
  return where;
}

bool HasTxtExtension(std::string_view name) { return WildcardMatch("*.TXT", name); }

struct Found {
  std::string name;
  std::optional<std::string> week;  // a file QRVSTATS wrote
};

std::vector<Found> FilesIn(std::string_view dir) {
  std::vector<Found> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(std::string(dir), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (!HasTxtExtension(name)) continue;
    std::optional<std::string> week = QrvstatsWeek(it->path());
    if (week || IsStatisticsFileName(name)) found.push_back({name, std::move(week)});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  return found;
}

std::string Label(const std::string& name, std::string_view where) {
  std::string label = " " + name;
  // A name too long for its column is cut with a mark, a blank still after it.
  if (label.size() > 14) label = label.substr(0, 13) + "~";
  label.resize(15, ' ');
  return label + std::string(where);
}

}  // namespace

bool IsStatisticsFileName(std::string_view name) {
  const auto dot = name.rfind('.');
  // The last dot must leave a base of 1 to 8 characters; in "A.B.TXT" the base is "A.B", whose own
  // dot fails the character test below.
  if (dot == std::string_view::npos || dot == 0 || dot > 8) return false;
  if (!WildcardMatch("*.TXT", name)) return false;
  return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot),
                     IsDosNameCharacter);
}

std::vector<StatisticsFile> FindStatisticsFiles(std::string_view leagueDir,
                                                std::string_view dataDir) {
  std::vector<StatisticsFile> files;
  for (const Found& file : FilesIn(leagueDir)) {
    files.push_back({file.name, Label(file.name, file.week.value_or("league folder  "))});
  }
  std::error_code ec;
  // On an error, such as a missing data folder, equivalent gives false and FilesIn then finds
  // nothing there. When both are one folder it is scanned once, so its files are not listed twice.
  const bool sameFolder =
      std::filesystem::equivalent(std::string(leagueDir), std::string(dataDir), ec);
  if (!dataDir.empty() && !sameFolder) {
    std::string folder(dataDir);
    if (folder.back() != '/') folder += '/';
    for (const Found& file : FilesIn(dataDir)) {
      files.push_back(
          {folder + file.name, Label(file.name, file.week.value_or("shipped sample "))});
    }
  }
  return files;
}

}  // namespace qrv
