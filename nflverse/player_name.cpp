/*
 * Builds the fixed-width names and the position codes by which roster players are matched. Both
 * names go the same way: trim, drop a suffix from the last name, convert UTF-8 to code page 437
 * capitals, join, then pad or cut to width. SlotPosition works from LinePosition's result, so both
 * fold FB and HB into RB.
 */
#include "nflverse/player_name.h"

#include <array>

#include "platform/cp437.h"
#include "platform/trimmed.h"

namespace qrv::stats {

namespace {

// The next code point of a UTF-8 text; a broken sequence gives U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  // The mask keeps the lead byte's payload bits: C3 A9 has extra 1, so C3 & 1F gives 3, and the
  // next byte makes it E9.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so it is read again as the start of the
    // next code point.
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

std::string_view WithoutSuffix(std::string_view last) {
  static constexpr std::array<std::string_view, 8> kSuffixes = {" Jr.", " Jr",  " Sr.", " Sr",
                                                                " II",  " III", " IV",  " V"};
  last = Trimmed(last);
  for (const std::string_view suffix : kSuffixes) {
    if (last.size() > suffix.size() && last.ends_with(suffix)) {
      last.remove_suffix(suffix.size());
      return Trimmed(last);
    }
  }
  return last;
}

}  // namespace

std::string TarvelName(std::string_view lastName, std::string_view firstName) {
  std::string name =
      Cp437Capitals(WithoutSuffix(lastName)) + "," + Cp437Capitals(Trimmed(firstName));
  // After the conversion each character is one byte, so this cuts or pads by characters:
  // "SMITH,JOHN" gets five blanks.
  name.resize(15, ' ');
  return name;
}

std::string LinePosition(std::string_view rosterPosition) {
  const std::string_view position = Trimmed(rosterPosition);
  if (position == "FB" || position == "HB") return "RB";
  return std::string(position.substr(0, 2));
}

std::string RosterName(std::string_view lastName, std::string_view firstName) {
  std::string name =
      Cp437Capitals(WithoutSuffix(lastName)) + ", " + Cp437Capitals(Trimmed(firstName));
  name.resize(20, ' ');
  return name;
}

char SlotPosition(std::string_view rosterPosition) {
  const std::string position = LinePosition(rosterPosition);
  // Only the first two letters count for these four, while K must stand alone: "KR" gives a blank.
  for (const std::string_view mapped : {"QB", "RB", "WR", "TE"})
    if (position == mapped) return mapped[0];
  return position == "K" ? 'K' : ' ';
}

}  // namespace qrv::stats
