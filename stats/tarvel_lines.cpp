/*
 * Lays out player and defence lines in fixed columns. FormatLine starts from an empty line and
 * places each value at its field's offset through Put, which lengthens the line as needed, so a
 * field left out simply stays blank. Trailing blanks are cut at the end, once the codes are in.
 */
#include "stats/tarvel_lines.h"

#include <algorithm>

#include "data/statistics_layout.h"
#include "platform/numeric_text.h"

namespace qrv::stats {

namespace {

constexpr const StatisticsLayout& kLayout = kStatisticsLine;

// Puts `text`, cut to the field's width, in the field's columns, blanks
// before it.
void Put(std::string& line, LineField field, std::string_view text) {
  if (field.width != LineField::kToLineEnd) {
    text = text.substr(0, static_cast<std::size_t>(field.width));
  }
  const std::size_t at = field.offset();
  // Grows the line only as far as the text reaches; a text shorter than its field leaves the
  // columns after it alone.
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

// A number right-aligned in the field, held within what it can show.
void PutNumber(std::string& line, LineField field, int value) {
  // For a width of 4, limit is 10000 and the value is held within -999 to 9999, the minus sign
  // taking one column. A width of 1 has no room for a sign, so it holds 0 to 9.
  int limit = 1;
  for (int w = 0; w < field.width; ++w) limit *= 10;
  const int low = field.width > 1 ? -(limit / 10 - 1) : 0;
  const std::string digits = std::to_string(std::clamp(value, low, limit - 1));
  Put(line, field,
      std::string(static_cast<std::size_t>(field.width) - digits.size(), ' ') + digits);
}

void PutCodes(std::string& line, const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : " ") + code;
  if (!text.empty()) Put(line, kLayout.scoringCodes, text);
}

}  // namespace

std::string ScoringCode(char letter, std::string_view qualifier) {
  std::string code(1, letter);
  code += qualifier.substr(0, 2);
  code.resize(3, ' ');
  return code;
}

std::string ScoringCode(char letter, int yards) {
  // Two digits are all the qualifier can hold: 7 becomes "07", 104 becomes "99" and a loss becomes
  // "00".
  const int held = std::clamp(yards, 0, 99);
  return ScoringCode(letter, std::string(held < 10 ? "0" : "") + std::to_string(held));
}

std::string FormatLine(const PlayerLine& p) {
  std::string line;
  PutNumber(line, kLayout.playerCode, p.number);
  Put(line, kLayout.playerName, p.name);
  Put(line, kLayout.nflTeam, p.team);
  Put(line, kLayout.position, p.position);
  PutNumber(line, kLayout.passingYards, p.passing);
  PutNumber(line, kLayout.rushingYards, p.rushing);
  PutNumber(line, kLayout.receivingYards, p.receiving);
  // No value leaves the columns blank, which differs from a written 0.
  if (p.extraPoints) PutNumber(line, kLayout.extraPoints, *p.extraPoints);
  PutCodes(line, p.codes);
  return WithoutTrailingBlanks(line);
}

std::string FormatLine(const DefenceLine& d) {
  std::string line;
  // The name's columns begin with the defence's mark; its code follows.
  Put(line, kLayout.playerName, std::string(kDefenceMark) + d.team.substr(0, 4));
  Put(line, kLayout.nflTeam, d.team);
  PutNumber(line, kLayout.interceptions, d.interceptions);
  PutNumber(line, kLayout.fumbleRecoveries, d.fumbles);
  PutNumber(line, kLayout.sacks, d.sacks);
  PutCodes(line, d.codes);
  return WithoutTrailingBlanks(line);
}

}  // namespace qrv::stats
