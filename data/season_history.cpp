/*
 * Writes season rows as CSV lines, reads them back, and swaps one week's rows within the file's
 * text. SeasonRowText and RowOf are two sides of one format, so a change of column or word in one
 * needs the same change in the other. Reading passes over lines that do not parse, while
 * ReplaceWeekRows looks just at a line's leading season and week and carries the rest over as
 * text.
 */
#include "data/season_history.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/files.h"
#include "platform/record_file.h"

namespace qrv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A line feed must not survive in a name, since readers split the text at line feeds before they
// look at quotes. Al "Ace", Jr comes out as "Al ""Ace"", Jr".
std::string NameField(std::string_view name) {
  std::string text;
  bool quote = false;
  for (const char c : name) {
    // As a plain char a byte above 127 may be negative, and the test below 32 would then blank it.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      text += ' ';
      continue;
    }
    quote = quote || c == ',' || c == '"';
    if (c == '"') text += '"';
    text += c;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return quote ? '"' + text + '"' : text;
}

// Any other value gives an empty field, which ChoiceOf reads back as a blank.
std::string OneOf(char value, std::string_view h, std::string_view a) {
  if (value == 'H') return std::string(h);
  if (value == 'A') return std::string(a);
  return {};
}

// The leading number of `text` and what follows its comma; false when the
// text does not start so.
bool TakeNumber(std::string_view& text, int& value) {
  // From "2024,3,7" this takes 2024 and leaves "3,7"; on failure text is unchanged.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() + text.size() || *end != ',') return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return true;
}

bool OfWeek(std::string_view line, int season, int week) {
  int rowSeason = 0;
  int rowWeek = 0;
  return TakeNumber(line, rowSeason) && TakeNumber(line, rowWeek) && rowSeason == season &&
         rowWeek == week;
}

constexpr std::size_t kColumns = 11;
// Far beyond any season's figures (points are 16-bit in the team file);
// whoever charts them stays well inside an int.
constexpr int kLargestFigure = 1'000'000;

// The fields of one CSV line; quotes undone.
std::vector<std::string> FieldsOf(std::string_view line) {
  // Starting with one field makes an empty line one empty field, and a comma at the end adds an
  // empty last one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    // The doubled quote is tested before the single one, which would otherwise end the quoted part
    // and lose the character.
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

// A whole field of digits with an optional sign; an empty one is 0.
std::optional<int> FigureOf(const std::string& field) {
  if (field.empty()) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // A number followed by anything else, as in "12x", is refused rather than cut to 12.
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  if (value < -kLargestFigure || value > kLargestFigure) return std::nullopt;
  return value;
}

// The character of a field written as one of two words (or as nothing).
std::optional<char> ChoiceOf(const std::string& field, std::string_view first, char firstValue,
                             std::string_view second, char secondValue) {
  if (field.empty()) return ' ';
  if (field == first) return firstValue;
  if (field == second) return secondValue;
  return std::nullopt;
}

std::optional<SeasonRow> RowOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string> f = FieldsOf(line);
  if (f.size() != kColumns) return std::nullopt;
  // Counted from 0, columns 3, 5, 9 and 10 hold text; values[3] is thus column 4, the opponent.
  const std::size_t figures[] = {0, 1, 2, 4, 6, 7, 8};
  int values[std::size(figures)];
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    const std::optional<int> value = FigureOf(f[figures[i]]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  // A season, a week and a team are counted from 1; no opponent is 0.
  if (values[0] <= 0 || values[1] <= 0 || values[2] <= 0 || values[3] < 0) return std::nullopt;
  const std::optional<char> side = ChoiceOf(f[5], "home", 'H', "away", 'A');
  const bool result = f[9].empty() || f[9] == "W" || f[9] == "L" || f[9] == "T";
  // The last column must be a whole word, so a line cut off at "play" is no row.
  if (!side || !result || (f[10] != "regular" && f[10] != "playoff")) return std::nullopt;
  return SeasonRow{values[0],         values[1],
                   values[2],         f[3],
                   values[3],         *side,
                   values[4],         values[5],
                   values[6],         f[9].empty() ? ' ' : f[9][0],
                   f[10] == "playoff"};
}

}  // namespace

const char kSeasonHistoryHeader[] =
    "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,score,result,"
    "game";

// An opponent of 0 is written as an empty field, which FigureOf reads as 0 again.
std::string SeasonRowText(const SeasonRow& row) {
  const auto number = [](int value) { return std::to_string(value) + ","; };
  return number(row.season) + number(row.week) + number(row.team) + NameField(row.teamName) + "," +
         (row.opponent > 0 ? std::to_string(row.opponent) : std::string()) + "," +
         OneOf(row.homeAway, "home", "away") + "," + number(row.starters) + number(row.reserves) +
         number(row.score) + (row.result == ' ' ? std::string() : std::string(1, row.result)) +
         "," + (row.playoff ? "playoff" : "regular");
}

std::vector<SeasonRow> SeasonRowsOf(std::string_view text, int currentWeek) {
  std::vector<SeasonRow> rows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (std::optional<SeasonRow> row = RowOf(text.substr(0, end))) rows.push_back(*row);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  int season = 0;
  // The latest season is found before weeks are filtered: if all its rows lie at or past
  // currentWeek, the result is empty and no earlier season takes its place.
  for (const SeasonRow& row : rows) season = std::max(season, row.season);
  std::erase_if(rows, [season, currentWeek](const SeasonRow& row) {
    return row.season != season || row.week >= currentWeek;
  });
  return rows;
}

std::vector<SeasonRow> ReadSeasonHistory(int currentWeek) {
  if (!FilePresent(kSeasonHistoryName)) return {};
  return SeasonRowsOf(RecordFile::OpenForReading(ResolveFileName(kSeasonHistoryName), 1).ReadAll(),
                      currentWeek);
}

std::string ReplaceWeekRows(std::string_view old, int season, int week,
                            const std::vector<SeasonRow>& rows) {
  // The header is written anew and the old one skipped below, so empty old text also gives a file
  // with a header. Kept lines end in CR LF, whatever ended them before.
  std::string text = std::string(kSeasonHistoryHeader) + std::string(kLineEnd);
  while (!old.empty()) {
    const std::size_t end = old.find('\n');
    std::string_view line = old.substr(0, end);
    old.remove_prefix(end == std::string_view::npos ? old.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line == kSeasonHistoryHeader || OfWeek(line, season, week)) continue;
    text += std::string(line) + std::string(kLineEnd);
  }
  for (const SeasonRow& row : rows) text += SeasonRowText(row) + std::string(kLineEnd);
  return text;
}

}  // namespace qrv
