#pragma once
// A player of the nflverse roster as the league's files name him: the
// import matches a Tarvel line's name against the match name of a roster
// name, and QRVSTATS writes each player so that the roster name the player
// pool fills in matches him.

#include <string>
#include <string_view>

namespace qrv::stats {

// The 15 characters the import compares a Tarvel line's name with: last
// name, comma, first name, in capitals, as the import's match name makes
// them from a roster name typed either as "First Last" or "LAST, FIRST".
// UTF-8 letters become their code page 437 bytes (the team file's), "?"
// where there is none; a suffix (Jr., III) is no part of the last name.
std::string TarvelName(std::string_view lastName, std::string_view firstName);

// The two characters of a roster position: QB, RB (for FB and HB too),
// WR, TE, K; any other as given, cut to two.
std::string LinePosition(std::string_view rosterPosition);

// The roster name of the player pool: "LAST, FIRST" in capitals, cut to a
// slot's 20 characters, whose match name is TarvelName: a last name of two
// words ("ST. BROWN") matches only when it comes first.
std::string RosterName(std::string_view lastName, std::string_view firstName);

// A slot's position letter for a roster position (QB Q, RB, FB and HB R,
// WR W, TE T, K K); a blank for any other, which no slot holds.
char SlotPosition(std::string_view rosterPosition);

}  // namespace qrv::stats
