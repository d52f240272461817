/*
 * Tests a file ahead of the import: one function looks only at the columns of a single line, the
 * other runs the matching against the league's rosters until a line hits.
 */
#include "import/statistics_check.h"

#include <string>

#include "data/week_file.h"
#include "import/import_settings.h"
#include "import/player_matching.h"
#include "import/statistics_file.h"
#include "import/statistics_line.h"

namespace qrv {

namespace {

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
// Columns count from 1, and a column past the end of the line counts as blank.
bool Blank(std::string_view line, int column) {
  return line.size() < static_cast<std::size_t>(column) ||
         line[static_cast<std::size_t>(column - 1)] == ' ';
}
// Only the set of characters is tested, so an empty or all-blank field passes, and so does "1-2".
bool IsNumberText(std::string_view text) {
  return text.find_first_not_of(" -0123456789") == std::string_view::npos;
}

}  // namespace

bool InStatisticsLayout(std::string_view line) {
  const StatisticsLayout& l = kStatisticsLine;
  // The length is tested first because the team and position characters are indexed below without
  // a check.
  if (line.size() < l.position.end()) return false;
  const std::string_view team = Text(line, l.nflTeam);
  const std::string_view position = Text(line, l.position);
  const bool teamCode =
      IsCapital(team[0]) && IsCapital(team[1]) && (IsCapital(team[2]) || team[2] == ' ');
  const bool positionCode = IsDefenceLine(line) || (IsCapital(position[0]) &&
                                                    (IsCapital(position[1]) || position[1] == ' '));
  const int before = l.nflTeam.column - 1;
  const int after = l.nflTeam.column + l.nflTeam.width;
  return teamCode && positionCode && Blank(line, 5) && Blank(line, before) && Blank(line, after) &&
         Blank(line, l.passingYards.column - 1) && IsNumberText(Text(line, l.passingYards)) &&
         IsNumberText(Text(line, l.rushingYards)) && IsNumberText(Text(line, l.receivingYards));
}

bool NamesRosteredPlayer(std::string_view path, TeamFile& team) {
  // The order matters: the settings come from the options record, and the matcher indexes the
  // identities as they stand, so the table must be filled and adjusted before it is built.
  ReadTeamRecord(team, kOptionsRecord);
  const ImportSettings settings = ReadImportSettings(team.Options());
  PlayerTable table;
  FreshWeekRecords(ReadRosterTable(team), IdentityOptions::From(settings.league), table);
  AdjustPlayerTable(table, settings);
  const PlayerMatcher matcher(table, settings);
  StatisticsFile statistics = StatisticsFile::Open(path);
  std::string filled;
  for (std::string_view line; statistics.ReadLine(line);) {
    if (!SkippedLine(line) && matcher.MatchLine(WithPlayerCode(line, filled)) != 0) return true;
  }
  return false;
}

}  // namespace qrv
