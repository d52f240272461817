// Times publishing the league pages of a 16-team league after 20 closed
// weeks (four divisions, full rosters, a 20-week schedule, 300
// transactions, the season's history) against the same league's Standings
// report written to a file, in the same run: each the median of many
// rounds, taking turns. Both are written as every whole file is (beside
// the old one, fsync, rename, fsync of the folder), the report as QRVRPT
// writes a report file. The site is published twice over: again over its
// own unchanged pages (nothing to write), and with every file changed
// (two leagues taking turns over one site). The goal is a ratio of 1 or
// below; the site holds far more than the report (every roster, the
// schedule, the log, the CSV files), so the figures show what that costs.
//
//   bench_pages [ROUNDS]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/teamfile.h"
#include "data/transaction_log.h"
#include "pages/publish.h"
#include "platform/headless_console.h"
#include "platform/replace_file.h"
#include "reports/report_output.h"
#include "reports/report_program.h"
#include "reports/standings.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kTeams = 16;
constexpr int kWeeks = 20;
constexpr char kPositions[] = "QQRRRRWWWWTTKKDDCCRWTQ";

// The league in the current folder; `variant` 1 differs from 0 in every
// team's name, its scores and its log, so that every page and CSV file of
// its site differs too.
void WriteLeague(int variant) {
  const std::string teamName = variant == 0 ? "Team & <" : "Club & <";
  qrv::TeamFile file = qrv::OpenTeamFile();
  qrv::TeamFileSave save(file);
  file.image = qrv::EmptyTeamImage(qrv::kOptionsRecord);
  const qrv::OptionsRecord options = file.Options();
  options.Set(qrv::OptionsRecord::kNumberOfTeams, kTeams);
  options.Set(qrv::OptionsRecord::kDivisionsUsed, 'Y');
  options.Set(qrv::OptionsRecord::kNumberOfDivisions, '4');
  for (int d = 1; d <= 4; ++d) {
    options.Set(qrv::OptionsRecord::DivisionName(d), "Division " + std::to_string(d));
  }
  options.Set(qrv::OptionsRecord::kRegularWeeks, kWeeks);
  options.Set(qrv::OptionsRecord::kLeagueName, "Benchmark League");
  options.SetCurrentWeek(kWeeks + 1);
  qrv::WriteTeamRecord(file, qrv::kOptionsRecord);
  for (int t = 1; t <= kTeams; ++t) {
    file.image = qrv::EmptyTeamImage(t);
    const qrv::TeamRecord team = file.Team();
    team.Set(qrv::TeamRecord::kTeamName, teamName + std::to_string(t) + ">");
    team.Set(qrv::TeamRecord::kDivision, static_cast<char>('1' + (t - 1) / 4));
    team.SetTotals({t % 5, 5 - t % 5, t % 15, 20 - t % 15 - 1, 1, t % 3, 1500 + 37 * t + variant,
                    1900 - 29 * t, 0});
    for (int k = 1; k <= qrv::TeamRecord::kSlotCount; ++k) {
      const qrv::PlayerSlot slot = team.Slot(k);
      slot.Set(qrv::PlayerSlot::kSlotName, "Player " + std::to_string(t * 100 + k));
      slot.Set(qrv::PlayerSlot::kSlotNflTeam, "NFL" + std::to_string(k % 10));
      slot.Set(qrv::PlayerSlot::kSlotPosition, kPositions[k - 1]);
      slot.Set(qrv::PlayerSlot::kSlotStatus, k <= 12 ? 'S' : '1');
      slot.Set(qrv::PlayerSlot::kYtdPoints,
               static_cast<std::int16_t>((t * 7 + k * 13 + variant) % 300));
    }
    qrv::WriteTeamRecord(file, t);
  }
  for (int record = qrv::kFirstScheduleRecord; record < qrv::kOptionsRecord; ++record) {
    file.image = qrv::EmptyTeamImage(record);
    const qrv::ScheduleRecord schedule(file.image, record);
    for (int w = 1 + 10 * (record - qrv::kFirstScheduleRecord); w <= 10 * (record - 16); ++w) {
      for (int t = 1; t <= kTeams / 2; ++t) {
        schedule.SetGame(w, t, kTeams + 1 - t, t % 2 == 0);
        schedule.SetGame(w, kTeams + 1 - t, t, t % 2 != 0);
      }
    }
    qrv::WriteTeamRecord(file, record);
  }
  save.Commit();
  std::string log = "00301" + std::string(123, ' ');
  for (int n = 0; n < 300; ++n) {
    char record[129];
    std::snprintf(record, sizeof record, "%2d%2d%-50s%5s%c%-50s%18s", n % kTeams + 1,
                  n % kWeeks + 1, ("Waiver claim number " + std::to_string(n + variant)).c_str(),
                  "10.00", n % 3 ? 'Y' : 'N', "", "");
    log.append(record, 128);
  }
  qrv::ReplaceFileWith(qrv::kTransactionLogName, log);
  // The season's history of the 20 closed weeks, as the close of the week
  // writes it: team t meets team 17 - t.
  std::string history =
      "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,score,result,"
      "game\r\n";
  for (int w = 1; w <= kWeeks; ++w) {
    for (int t = 1; t <= kTeams; ++t) {
      const int score = 60 + (t * 37 + w * 11 + variant) % 90;
      history += "2026," + std::to_string(w) + "," + std::to_string(t) + "," + teamName +
                 std::to_string(t) + ">," + std::to_string(kTeams + 1 - t) + "," +
                 (t <= kTeams / 2 ? "home" : "away") + "," + std::to_string(score) + ",12," +
                 std::to_string(score) + "," + (t % 2 ? "W" : "L") + ",regular\r\n";
    }
  }
  qrv::ReplaceFileWith("QRVSEASN.CSV", history);
}

// The median time of each piece of work, the pieces taking turns within
// each round so that a change in the machine's load falls on all alike.
std::vector<double> MedianMicroseconds(int rounds, const std::vector<std::function<void()>>& work) {
  std::vector<std::vector<double>> times(work.size());
  for (int i = 0; i < rounds; ++i) {
    for (std::size_t w = 0; w < work.size(); ++w) {
      const auto start = Clock::now();
      work[w]();
      times[w].push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) {
    std::nth_element(t.begin(), t.begin() + rounds / 2, t.end());
    medians.push_back(t[static_cast<std::size_t>(rounds / 2)]);
  }
  return medians;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const fs::path folder = fs::temp_directory_path() / ("bench-pages-" + std::to_string(getpid()));
  const fs::path league = folder / "league";
  const fs::path other = folder / "other";
  for (const fs::path& at : {other, league}) {
    fs::create_directories(at);
    fs::current_path(at);
    WriteLeague(at == other ? 1 : 0);
  }

  qrv::HeadlessConsole console;
  qrv::ReportProgram program(console);
  program.teamFile = qrv::OpenTeamFile();
  qrv::LoadLeagueSettings(program);
  const auto standings = [&] {
    fs::current_path(league);
    std::string bytes;
    qrv::ReportOutput output(program.ui, {qrv::kToFile, "STANDING.TXT", 1},
                             std::make_unique<qrv::MemoryDevice>(bytes));
    qrv::WriteStandings(output, qrv::ReadStandingsSheet(program, kWeeks));
    output.Close();
    qrv::ReplaceFileWith("STANDING.TXT", bytes);
  };
  const auto publish = [](const fs::path& from, const fs::path& site) {
    fs::current_path(from);
    if (const std::string problem = qrv::PublishLeague(site.string(), {}); !problem.empty()) {
      std::fprintf(stderr, "publish failed: %s\n", problem.c_str());
      std::exit(1);
    }
  };
  // The same league published again into its own site, which is then
  // already up to date; and the two leagues taking turns over one site,
  // every file of which then changes each time.
  const fs::path same = folder / "same";
  const fs::path site = folder / "site";
  publish(league, same);
  publish(other, site);
  bool turn = false;
  const auto republish = [&] { publish(league, same); };
  const auto changed = [&] {
    turn = !turn;
    publish(turn ? league : other, site);
  };
  std::uintmax_t siteBytes = 0;
  for (const auto& entry : fs::directory_iterator(same)) siteBytes += entry.file_size();

  std::size_t built = 0;
  const auto build = [&] {
    fs::current_path(league);
    built += qrv::BuildSite(qrv::ReadLeagueView(), {}).size();
  };
  const std::vector<double> medians =
      MedianMicroseconds(rounds, {standings, republish, changed, build});
  const double report = medians[0];
  std::printf("16 teams, %d weeks, %d rounds each (median)\n", kWeeks, rounds);
  std::printf("  Standings report to a file   %10.1f us  (%ju bytes)\n", report,
              static_cast<std::uintmax_t>(fs::file_size(league / "STANDING.TXT")));
  std::printf("  pages published, unchanged   %10.1f us  (%ju bytes in %d files)\n", medians[1],
              siteBytes, static_cast<int>(std::distance(fs::directory_iterator(same), {})));
  std::printf("  pages published, all changed %10.1f us\n", medians[2]);
  std::printf("  of which read and built       %10.1f us  (in memory, %zu files a round)\n",
              medians[3], built / static_cast<std::size_t>(rounds));
  std::printf("  unchanged / report           %10.2f\n", medians[1] / report);
  std::printf("  changed / report             %10.2f\n", medians[2] / report);
  program.teamFile.file.Close();
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(folder);
  return 0;
}
