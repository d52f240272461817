#pragma once
// The NFL team table as NFL Table Maintenance and the bye weeks work on it:
// the program's NFL team list, one entry per team, the 4-character code,
// " - " and the 20-character name.

#include <string>
#include <string_view>
#include <vector>

#include "data/teamfile.h"

namespace qrv {

struct UtilityProgram;

// The table a new league starts with (28 teams).
const std::vector<NflTeam>& DefaultNflTable();

// A list entry from a code and a name, and back.
std::string NflListEntry(std::string_view code, std::string_view name);
NflTeam NflTeamOfEntry(std::string_view entry);
std::string NflCodeOfEntry(std::string_view entry);

// The index (0-based) of another entry than `except` whose code is `code`;
// -1 when there is none.
int OtherEntryWithCode(const std::vector<std::string>& list, std::string_view code, int except);

// The list in ascending byte order of the whole entry (so by code).
void SortNflList(std::vector<std::string>& list);

// Writes the default table to records 20 and 21.
void WriteDefaultNflTable(UtilityProgram& program);
// A league whose table is still empty receives the default table (written,
// then loaded into the list).
void EnsureNflTable(UtilityProgram& program);

}  // namespace qrv
