#pragma once
// What QRV asks of a file before it offers or imports it: whether its lines
// are in the services' layout, and whether any would give a rostered player
// points (an import that matches no one replaces the week with every player
// at 0: a report or another text file picked by mistake).

#include <string_view>

#include "data/teamfile.h"

namespace qrv {

// Whether the line is in the column layout of the services' statistics
// lines (the NFL team code, the position and the yard fields where they
// stand, blanks between them), as a player or a defence line.
bool InStatisticsLayout(std::string_view line);

// Reads the league's rosters and settings from the open team file and the
// file's lines as the import reads them; true at the first line the import
// would match to a rostered player. Failures throw RunError.
bool NamesRosteredPlayer(std::string_view path, TeamFile& team);

}  // namespace qrv
