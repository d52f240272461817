#pragma once
// A Tarvel statistics line and a league whose roster holds its player: the
// smallest week an import matches, and what a report file of it is not.

#include "support/league_builder.h"

namespace qrv::test {

inline constexpr char kTarvelLine[] = "   1 PORTER,ZEKE       PIT QB 301   8   0\r\n";
// The same player as a weekly detail report prints him.
inline constexpr char kDetailLine[] = "   Zeke Porter          Q PIT   21\r\n";

inline LeagueBuilder TarvelLeague() {
  LeagueBuilder league;
  league.Teams(2).ImportOption('B').Player(1, "Zeke Porter", "Q", "PIT");
  return league;
}

}  // namespace qrv::test
