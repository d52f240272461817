/*
 * Turns a player's or a defence's week into one text line with fixed columns. Names, positions and
 * codes are made first with TarvelName, LinePosition and ScoringCode; FormatLine then writes each
 * piece of the filled struct at its column and cuts the blanks at the end. FormatLine takes name,
 * position and codes as they come and at most cuts them to width, so capitals, code page 437 bytes
 * and three-character codes must be in place before. No state is kept between calls.
 */
#include "stats/tarvel_lines.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace qrv::stats {

namespace {

// The next code point of a UTF-8 text; a broken sequence gives U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3. A
  // continuation byte in lead place, 0x80-0xBF, gives -1 and is used up alone, so the caller's
  // loop moves on.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not used up: the next call starts with it, so an ASCII
    // letter after a torn sequence is kept.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
      return U'\uFFFD';
    cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return cp;
}

// Only a-z are made capitals, as the import's match name does: a letter
// typed with an accent stays as typed.
std::string Cp437Capitals(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, at);
    if (cp >= U'a' && cp <= U'z')
      out += static_cast<char>(cp - U'a' + U'A');
    else if (cp < 0x80)
      out += static_cast<char>(cp);
    else if (const auto byte = UnicodeToCp437(cp); byte && *byte >= 0x80)
      out += static_cast<char>(*byte);
    else
      out += '?';
  }
  return out;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view WithoutSuffix(std::string_view last) {
  static constexpr std::array<std::string_view, 8> kSuffixes = {" Jr.", " Jr",  " Sr.", " Sr",
                                                                " II",  " III", " IV",  " V"};
  // Trimmed first, or a blank after "Jr." would hide the suffix; one suffix at most is taken off.
  last = Trim(last);
  for (const std::string_view suffix : kSuffixes) {
    if (last.size() > suffix.size() && last.ends_with(suffix)) {
      last.remove_suffix(suffix.size());
      return Trim(last);
    }
  }
  return last;
}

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
  // A minus sign takes one place: width 3 holds -99 to 999, width 2 holds -9 to 99, width 1 only 0
  // to 9. Without the clamp the subtraction below would wrap round for a longer number.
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
  // For an all-blank line find_last_not_of gives npos, and npos + 1 is 0, so everything is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace

std::string TarvelName(std::string_view lastName, std::string_view firstName) {
  std::string name = Cp437Capitals(WithoutSuffix(lastName)) + "," + Cp437Capitals(Trim(firstName));
  name.resize(15, ' ');
  return name;
}

std::string LinePosition(std::string_view rosterPosition) {
  const std::string_view position = Trim(rosterPosition);
  if (position == "FB" || position == "HB") return "RB";
  return std::string(position.substr(0, 2));
}

std::string ScoringCode(char letter, std::string_view qualifier) {
  std::string code(1, letter);
  code += qualifier.substr(0, 2);
  code.resize(3, ' ');
  return code;
}

std::string ScoringCode(char letter, int yards) {
  // 5 yards give "05", 120 give "99", a loss gives "00".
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
