/*
 * Loads a whole league into memory and answers what the screens ask of it. OpenLeagueTeams checks
 * in turn for the team file, the right to write it and a usable team count, then copies the NFL
 * table and the team records; the LeagueTeams methods work from those copies, not from the file. A
 * league that fails a check comes back as a refusal text, while an exception passes through to the
 * caller, who can word it with FailureMessage.
 */
#include "qrv/league_teams.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "qrv/league_folder.h"

namespace qrv {

namespace {
constexpr int kNflCodeWidth = 4;
}

std::string LeagueTeams::TeamName(int team) const {
  // A number outside the league gives 20 blanks, the width of a real name, so text built around it
  // keeps its length.
  if (team < 1 || team > teamCount()) return std::string(20, ' ');
  return ConstTeamRecord(teams[static_cast<std::size_t>(team - 1)]).teamName();
}

std::vector<std::string> LeagueTeams::TeamLabels() const {
  std::vector<std::string> labels;
  for (int t = 1; t <= teamCount(); ++t) labels.push_back(TwoDigits(t) + " - " + TeamName(t));
  return labels;
}

std::vector<Roster> LeagueTeams::Rosters() const {
  std::vector<Roster> rosters;
  for (const TeamImage& image : teams) rosters.push_back(ReadRoster(ConstTeamRecord(image)));
  return rosters;
}

std::vector<std::string> LeagueTeams::NflLabels() const {
  std::vector<std::string> labels;
  for (const NflTeam& team : nflTable) labels.push_back(team.code + " - " + team.name);
  return labels;
}

bool LeagueTeams::KnowsNflCode(std::string_view code) const {
  const std::string trimmed = WithoutBlanksAround(code);
  if (trimmed.empty()) return false;
  // Table codes are compared at their full width, so "GB" becomes "GB" and two blanks first.
  const std::string wanted = LeftAligned(trimmed, kNflCodeWidth);
  for (const NflTeam& team : nflTable) {
    if (team.code == wanted) return true;
  }
  return false;
}

std::string LeagueTeams::DefaultAmount() const {
  const std::string amount = WithoutBlanksAround(settings.transactionAmount);
  // The trimmed copy only decides whether the option is blank; an amount that is set is returned
  // with its blanks as stored.
  return amount.empty() ? "00.00" : settings.transactionAmount;
}

std::string FailureMessage(std::string_view lead, const std::exception& error) {
  // Row 25 keeps room for "   [ENTER]".
  constexpr std::size_t kRoom = 68;
  std::string text(lead);
  if (const auto* run = dynamic_cast<const RunError*>(&error)) {
    text += "Basic error " + std::to_string(run->number()) + ": ";
  }
  text += error.what();
  // The cut takes the end of the cause, because the lead and the error number stand before it.
  return text.size() > kRoom ? text.substr(0, kRoom) : text;
}

std::optional<std::string> ReadOnlyRefusal(std::string_view name) {
  if (!FilePresent(name)) return std::nullopt;
  // Asked of the system for the program's own rights, as opening the file
  // for writing would find them.
  const std::string path = ResolveFileName(name);
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return std::nullopt;
  return path + " is read-only - nothing in it can be changed";
}

LeagueOpening OpenLeagueTeams() {
  if (!FilePresent(kTeamFileName)) {
    return {std::nullopt, kNoLeagueHere};
  }
  if (auto refusal = ReadOnlyRefusal(kTeamFileName)) return {std::nullopt, std::move(*refusal)};
  LeagueTeams league;
  league.file = OpenTeamFile();
  ReadTeamRecord(league.file, kOptionsRecord);
  // Each read replaces the one record image in league.file, so the settings are taken out before
  // the team records are read.
  league.settings = ReadLeagueSettings(league.file.Options());
  const int count = league.settings.numberOfTeams;
  // Tested before the count drives the loop below, which would otherwise run past the team
  // records.
  if (count < 1 || count > kMaxTeams) {
    return {std::nullopt, "The league is not set up yet - Utilities, League Options"};
  }
  league.nflTable = LoadNflTable(league.file);
  for (int t = 1; t <= count; ++t) {
    ReadTeamRecord(league.file, t);
    league.teams.push_back(league.file.image);
  }
  return {std::move(league), {}};
}

}  // namespace qrv
