// The nflverse roster as a weekly roster file made from the input: rows of
// a few player ids (and the missing "NA" and ""), a week that is a number
// of any size, missing or not a number, names and positions of any text;
// with or without the team column. Against a plain reading written here:
// a week that is not a whole number is refused naming its line, a file
// without the team column is refused when the team is needed, rows
// without an id are passed over, and each player takes the row of the
// week asked, else of the latest week before it, else of the earliest
// after it, else one without a week; the first of equal rows.

#include "nflverse/roster_file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "nflverse/stats_error.h"

using namespace qrv;
using namespace qrv::stats;

namespace {

struct PlainRow {
  std::string id;
  std::string week;  // as written
  RosterPlayer player;
  unsigned line = 0;
};

// A whole number as the data writes one: a sign, digits (at most seven),
// a fraction of zeros only.
std::optional<std::optional<long>> PlainWeek(const std::string& text) {
  if (text.empty() || text == "NA") return std::optional<long>();
  std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
  const std::size_t digits = at;
  long value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9')
    value = value * 10 + (text[at++] - '0');
  if (at == digits || at - digits > 7) return std::nullopt;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] == '0') ++at;
  }
  if (at != text.size()) return std::nullopt;
  return std::optional<long>(text[0] == '-' ? -value : value);
}

// Smaller is the better row for `week`.
std::pair<int, long> Rank(std::optional<long> rowWeek, int week) {
  if (!rowWeek) return {3, 0};
  if (*rowWeek == week) return {0, 0};
  if (*rowWeek < week) return {1, week - *rowWeek};
  return {2, *rowWeek - week};
}

std::string Cell(FuzzedDataProvider& input) {
  std::string text = input.ConsumeRandomLengthString(12);
  std::erase_if(text, [](char c) { return c == '\0' || c == '\r' || c == '\n' || c == '"'; });
  return "\"" + text + "\"";
}

std::string Unquoted(const std::string& cell) { return cell.substr(1, cell.size() - 2); }

std::string Missing(const std::string& text) { return text == "NA" ? std::string() : text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int week = input.ConsumeIntegralInRange(1, 30);
  const bool teamColumn = input.ConsumeBool();
  const bool needTeam = input.ConsumeBool();
  static const char* const kIds[] = {"00-0031234", "00-0035710", "00-0036900", "NA", ""};
  static const char* const kWeeks[] = {"1",  "5", "6", "4.0",  "+7",  "-3",   "29",
                                       "NA", "",  "x", "-200", "150", "1200", "0"};

  std::string text = std::string("season,week,gsis_id,position,last_name,first_name") +
                     (teamColumn ? ",team" : "") + "\n";
  std::vector<PlainRow> rows;
  const int count = input.ConsumeIntegralInRange(0, 40);
  for (int r = 0; r < count; ++r) {
    PlainRow row;
    row.id = kIds[input.ConsumeIntegralInRange(0, 4)];
    row.week = input.ConsumeBool() ? kWeeks[input.ConsumeIntegralInRange(0, 13)]
                                   : std::to_string(input.ConsumeIntegral<int>());
    const std::string position = Cell(input), last = Cell(input), first = Cell(input);
    const std::string team = teamColumn ? Cell(input) : "\"\"";
    row.player = {Missing(Unquoted(first)), Missing(Unquoted(last)), Missing(Unquoted(position)),
                  Missing(Unquoted(team))};
    row.line = static_cast<unsigned>(r + 2);
    text += "2025," + row.week + "," + row.id + "," + position + "," + last + "," + first +
            (teamColumn ? "," + team : "") + "\n";
    rows.push_back(row);
  }

  // The plain reading.
  std::optional<std::string> refusal;
  if (needTeam && !teamColumn) refusal = "lacks the column team";
  std::map<std::string, std::pair<std::pair<int, long>, RosterPlayer>> best;
  for (const PlainRow& row : rows) {
    if (refusal) break;
    if (row.id.empty() || row.id == "NA") continue;
    const auto rowWeek = PlainWeek(row.week);
    if (!rowWeek) {
      refusal = " line " + std::to_string(row.line) + ": column week holds";
      break;
    }
    const auto rank = Rank(*rowWeek, week);
    const auto known = best.find(row.id);
    if (known == best.end() || rank < known->second.first) best[row.id] = {rank, row.player};
  }

  const fuzz::ScratchFile file(text);
  try {
    const Roster roster = ReadRoster(file.path(), week, needTeam);
    QRV_CHECK(!refusal);
    QRV_CHECK(roster.size() == best.size());
    for (const auto& [id, chosen] : best) {
      const auto found = roster.find(id);
      QRV_CHECK(found != roster.end());
      const RosterPlayer& got = found->second;
      const RosterPlayer& want = chosen.second;
      const bool same = got.firstName == want.firstName && got.lastName == want.lastName &&
                        got.position == want.position && got.team == want.team;
      if (!same) {
        std::fprintf(stderr, "week %d, player %s read as %s/%s/%s/%s in:\n%s", week, id.c_str(),
                     got.firstName.c_str(), got.lastName.c_str(), got.position.c_str(),
                     got.team.c_str(), text.c_str());
      }
      QRV_CHECK(same);
    }
  } catch (const StatsError& refused) {
    QRV_CHECK(refusal && std::string(refused.what()).find(*refusal) != std::string::npos);
  }
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
