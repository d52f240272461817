#include "qrv/statistics_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "import/statistics_check.h"
#include "import/statistics_line.h"
#include "platform/files.h"

namespace qrv {

namespace {

constexpr std::string_view kNotStatistics = "not statistics";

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

// Whether the file's first line that is not a comment or blank, within its
// first 4 KiB, is a line of the services' layout.
bool InServiceLayout(const std::filesystem::path& file) {
  char head[4096];
  std::ifstream in(file, std::ios::binary);
  in.read(head, sizeof head);
  std::string_view text(head, static_cast<std::size_t>(in.gcount()));
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return false;  // a line cut off by the 4 KiB
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!SkippedLine(line)) return InStatisticsLayout(line);
  }
  return false;
}

struct Found {
  std::string name;
  std::optional<std::string> week;  // a file QRVSTATS wrote
  bool statistics = false;          // QRVSTATS wrote it, or its lines are in the layout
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
    if (week || IsStatisticsFileName(name)) {
      const bool statistics = week.has_value() || InServiceLayout(it->path());
      found.push_back({name, std::move(week), statistics});
    }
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

std::vector<ListedFile> FindStatisticsFiles(std::string_view leagueDir, std::string_view dataDir) {
  std::vector<ListedFile> files;
  std::vector<ListedFile> others;
  const auto add = [&](const Found& file, std::string path, std::string_view where) {
    if (!file.statistics) {
      others.push_back({std::move(path), Label(file.name, kNotStatistics)});
    } else {
      files.push_back({std::move(path), Label(file.name, file.week.value_or(std::string(where)))});
    }
  };
  for (const Found& file : FilesIn(leagueDir)) add(file, file.name, "league folder  ");
  std::error_code ec;
  const bool sameFolder =
      std::filesystem::equivalent(std::string(leagueDir), std::string(dataDir), ec);
  if (!dataDir.empty() && !sameFolder) {
    std::string folder(dataDir);
    if (folder.back() != '/') folder += '/';
    for (const Found& file : FilesIn(dataDir)) add(file, folder + file.name, "shipped sample ");
  }
  files.insert(files.end(), others.begin(), others.end());
  return files;
}

}  // namespace qrv
