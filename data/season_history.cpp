#include "data/season_history.h"

#include <charconv>

namespace qrv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string NameField(std::string_view name) {
  std::string text;
  bool quote = false;
  for (const char c : name) {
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

std::string OneOf(char value, std::string_view h, std::string_view a) {
  if (value == 'H') return std::string(h);
  if (value == 'A') return std::string(a);
  return {};
}

// The leading number of `text` and what follows its comma; false when the
// text does not start so.
bool TakeNumber(std::string_view& text, int& value) {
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

}  // namespace

const char kSeasonHistoryHeader[] =
    "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,score,result,"
    "game";

std::string SeasonRowText(const SeasonRow& row) {
  const auto number = [](int value) { return std::to_string(value) + ","; };
  return number(row.season) + number(row.week) + number(row.team) + NameField(row.teamName) + "," +
         (row.opponent > 0 ? std::to_string(row.opponent) : std::string()) + "," +
         OneOf(row.homeAway, "home", "away") + "," + number(row.starters) + number(row.reserves) +
         number(row.score) + (row.result == ' ' ? std::string() : std::string(1, row.result)) +
         "," + (row.playoff ? "playoff" : "regular");
}

std::string ReplaceWeekRows(std::string_view old, int season, int week,
                            const std::vector<SeasonRow>& rows) {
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
