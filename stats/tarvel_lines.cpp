#include "stats/tarvel_lines.h"

#include <algorithm>
#include <array>

namespace qrv::stats {

namespace {

// Puts `text` at 1-based `column`, blanks before it.
void Put(std::string& line, int column, std::string_view text) {
  const auto at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

// A right-aligned number of `width` characters, held within what it can show.
std::string Number(int value, int width) {
  int limit = 1;
  for (int w = 0; w < width; ++w) limit *= 10;
  const int low = width > 1 ? -(limit / 10 - 1) : 0;
  const std::string digits = std::to_string(std::clamp(value, low, limit - 1));
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string Team3(std::string_view code) {
  std::string team(code.substr(0, 3));
  team.resize(3, ' ');
  return team;
}

void PutCodes(std::string& line, const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : " ") + code;
  if (!text.empty()) Put(line, 58, text);
}

std::string WithoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace

std::string ScoringCode(char letter, std::string_view qualifier) {
  std::string code(1, letter);
  code += qualifier.substr(0, 2);
  code.resize(3, ' ');
  return code;
}

std::string ScoringCode(char letter, int yards) {
  const int held = std::clamp(yards, 0, 99);
  return ScoringCode(letter, std::string(held < 10 ? "0" : "") + std::to_string(held));
}

std::string FormatLine(const PlayerLine& p) {
  std::string line;
  Put(line, 1, Number(p.number, 4));
  Put(line, 6, p.name.substr(0, 15));
  Put(line, 24, Team3(p.team));
  Put(line, 28, p.position.substr(0, 2));
  Put(line, 31, Number(p.passing, 3));
  Put(line, 35, Number(p.rushing, 3));
  Put(line, 39, Number(p.receiving, 3));
  if (p.extraPoints) Put(line, 45, Number(*p.extraPoints, 1));
  PutCodes(line, p.codes);
  return WithoutTrailingBlanks(line);
}

std::string FormatLine(const DefenceLine& d) {
  std::string line;
  std::string name = "DEFENSE " + d.team.substr(0, 4);
  Put(line, 6, name);
  Put(line, 24, Team3(d.team));
  Put(line, 45, Number(d.interceptions, 1));
  Put(line, 50, Number(d.fumbles, 2));
  Put(line, 53, Number(d.sacks, 2));
  PutCodes(line, d.codes);
  return WithoutTrailingBlanks(line);
}

}  // namespace qrv::stats
