#pragma once
// The names the league's own files and the programs go by in the league
// folder. A report, a printer binding or a converted statistics file
// written under one of them would destroy the league or a program (the side
// programs may be installed in the folder), so every writer that takes a
// file name from the user or from a setting refuses these.

#include <string_view>

#include "platform/scratch_names.h"

namespace qrv {

// The file that keeps the path of the player pool's roster file.
inline constexpr char kPoolPathFileName[] = "QRVPOOL.DAT";
// QRV's note of the folder the league pages were last published to.
inline constexpr char kPagesFolderFileName[] = "QRVPAGES.DAT";

// What `path` (its last part, in any case and without blanks around it) is
// to the league, such as "the team file", "a program" or "a note file";
// empty when it is none of its own names.
std::string_view LeagueOwnNameRole(std::string_view path);

inline bool IsLeagueOwnName(std::string_view path) { return !LeagueOwnNameRole(path).empty(); }

}  // namespace qrv
