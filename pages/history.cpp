#include "pages/history.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/text_file.h"

namespace qrv {

namespace {

constexpr std::size_t kColumns = 11;

// The fields of one CSV line; quotes undone.
std::vector<std::string> FieldsOf(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += ch;
    }
  }
  return fields;
}

// Far beyond any season's figures (points are 16-bit in the team file);
// the charts' arithmetic stays well inside an int.
constexpr int kLargestFigure = 1'000'000;

// A whole field of digits with an optional sign; an empty one is 0.
std::optional<int> NumberOf(const std::string& field) {
  if (field.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  if (value < -kLargestFigure || value > kLargestFigure) return std::nullopt;
  return value;
}

std::optional<HistoryRow> RowOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string> f = FieldsOf(line);
  if (f.size() != kColumns) return std::nullopt;
  const std::size_t numbers[] = {0, 1, 2, 4, 6, 7, 8};
  int values[std::size(numbers)];
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    const std::optional<int> value = NumberOf(f[numbers[i]]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  // A season, a week and a team are counted from 1; no opponent is 0.
  if (values[0] <= 0 || values[1] <= 0 || values[2] <= 0 || values[3] < 0) return std::nullopt;
  return HistoryRow{values[0], values[1], values[2], f[3], values[3], f[5],
                    values[4], values[5], values[6], f[9], f[10]};
}

}  // namespace

std::vector<HistoryRow> HistoryOf(const std::string& text, int currentWeek) {
  std::vector<HistoryRow> rows;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (std::optional<HistoryRow> row = RowOf(rest.substr(0, end))) rows.push_back(*row);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  int season = 0;
  for (const HistoryRow& row : rows) season = std::max(season, row.season);
  std::erase_if(rows, [season, currentWeek](const HistoryRow& row) {
    return row.season != season || row.week >= currentWeek;
  });
  return rows;
}

std::vector<HistoryRow> ReadHistory(int currentWeek) {
  if (!FilePresent(kSeasonFileName)) return {};
  std::string text;
  for (const std::string& line : ReadAllLines(kSeasonFileName)) text += line + "\n";
  return HistoryOf(text, currentWeek);
}

}  // namespace qrv
