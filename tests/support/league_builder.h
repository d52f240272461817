#pragma once
// Builds a team file from a readable description, for tests of every
// program:
//
//   LeagueBuilder()
//       .Teams(10)
//       .Player(1, "Joe Thrower", "Q", "DAL", 'S')
//       .Player(1, "Bench Back", "R", "NYG", '1', "0042")
//       .Game(1, 1, 2)                       // week 1: team 2 visits team 1
//       .NflTeam("DAL", "Dallas")
//       .Owner(1, "Pat Owner")
//       .Options([](const OptionsRecord& o) { o.Set(OptionsRecord::kScoringMethod, '3'); })
//       .WriteTo(dir);
//
// Records start as a file QRV writes them: texts blank, int16 fields 0. The
// options record starts as a league of the given size without divisions,
// Basic scoring, week 1 and no import option.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/teamfile.h"

namespace qrv::test {

class LeagueBuilder {
 public:
  LeagueBuilder();

  // The number of teams; teams get the names "Team 1", "Team 2", ...
  LeagueBuilder& Teams(int count);
  LeagueBuilder& TeamName(int team, std::string_view name);
  LeagueBuilder& Division(int team, char division);
  LeagueBuilder& Totals(int team, const TeamTotals& totals);
  // Adds a player in the team's next free slot.
  LeagueBuilder& Player(int team, std::string_view name, std::string_view position,
                        std::string_view nflTeam, char status = 'S',
                        std::string_view playerCode = "", int ytdPoints = 0);
  // Fills slot k directly (leaves earlier slots as they are: for rosters
  // with gaps).
  LeagueBuilder& Slot(int team, int k, std::string_view name, std::string_view position,
                      std::string_view nflTeam, char status = 'S');

  LeagueBuilder& ScoringMethod(char method);
  LeagueBuilder& ImportOption(char option);
  LeagueBuilder& TeamQuarterback(bool on);
  LeagueBuilder& TeamKicker(bool on);
  LeagueBuilder& CurrentWeek(int week);
  LeagueBuilder& LeagueName(std::string_view name);
  LeagueBuilder& Divisions(int count);  // divisions used, with that many
  LeagueBuilder& Options(const std::function<void(const OptionsRecord&)>& change);

  // A game of `week`: `away` visits `home`; both entries are written.
  LeagueBuilder& Game(int week, int home, int away);
  LeagueBuilder& Bye(int week, int team);

  LeagueBuilder& NflTeam(std::string_view code, std::string_view name);
  LeagueBuilder& Owner(int team, std::string_view name, std::string_view phone = "");

  // Any change to a record image, for what the helpers above do not cover.
  LeagueBuilder& Record(int n, const std::function<void(TeamImage&)>& change);

  const TeamImage& Image(int n) const { return records_[static_cast<std::size_t>(n - 1)]; }
  // Writes QRVTEAM.DAT (25 records) into the folder, or a file by path.
  void WriteTo(const std::filesystem::path& folder) const;
  void WriteFile(const std::filesystem::path& file) const;

 private:
  TeamImage& Mutable(int n) { return records_[static_cast<std::size_t>(n - 1)]; }
  ScheduleRecord ScheduleFor(int week);

  std::array<TeamImage, kTeamFileRecords> records_{};
  std::array<int, kMaxTeams> nextSlot_{};
  std::vector<qrv::NflTeam> nflTeams_;
};

}  // namespace qrv::test
