/*
 * Builds the whole site in memory as a map from file name to bytes, then hands every file to one
 * call that replaces them in the folder. PublishLeague sets the order: the league is read first,
 * then the folder is checked, and only after that are pages built and written, so a missing league
 * or a refused folder ends the run before a page is touched. Trouble travels as text:
 * FolderProblem returns its reason, and a RunError thrown along the way becomes its message.
 */
#include "pages/publish.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "pages/html.h"
#include "pages/pages.h"
#include "pages/stylesheet.h"
#include "pages/text.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv {

namespace {

namespace fs = std::filesystem;

std::string IndexPage(const LeagueView& league) {
  const int week = league.settings.currentWeek;
  std::string body =
      ParagraphHtml(week > ScheduleRecord::kMaxWeeks ? "The season is over."
                                                     : "Current week: " + std::to_string(week));
  body += "<h2>Last week</h2>\n" + LastWeekResultsHtml(league);
  body += "<h2>Standings</h2>\n" + StandingsTablesHtml(league);
  body += "<h2>Spreadsheets</h2>\n<ul>\n";
  // These names must match the CSV keys in BuildSite, or the links lead nowhere.
  for (const char* csv :
       {"standings.csv", "results.csv", "rosters.csv", "schedule.csv", "transactions.csv"}) {
    body += "<li><a href=\"" + std::string(csv) + "\">" + csv + "</a></li>\n";
  }
  body += "</ul>\n";
  return PageHtml(league, "index.html", "Home", body);
}

// Why the folder cannot take the pages; empty when it can (it is made
// when missing).
std::string FolderProblem(const std::string& folder) {
  if (folder.empty()) return "No folder given for the league pages";
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return folder + " is not a folder";
  if (!fs::exists(status)) {
    fs::create_directories(folder, ec);
    if (ec) return folder + " could not be made: " + ec.message();
  }
  // Checked only once the folder exists, because equivalent needs both paths to exist. It compares
  // the directories themselves, so an absolute path to the current directory is caught as well as
  // ".".
  if (fs::equivalent(folder, ".", ec)) {
    return "The league pages need a folder of their own, not the league folder";
  }
  if (FilePresent((fs::path(folder) / kTeamFileName).string())) {
    return folder + " holds a league (" + kTeamFileName +
           "): the league pages need a folder of their own";
  }
  return {};
}

}  // namespace

std::map<std::string, std::string> BuildSite(const LeagueView& league,
                                             const PublishOptions& options) {
  return {
      {"index.html", IndexPage(league)},
      {"week.html", WeekPage(league)},
      {"standings.html", StandingsPage(league)},
      {"rosters.html", RostersPage(league, options.withOwners)},
      {"schedule.html", SchedulePage(league)},
      {"top10.html", TopTenPage(league)},
      {"transactions.html", TransactionsPage(league)},
      {"season.html", SeasonPage(league)},
      {"style.css", std::string(Stylesheet())},
      {"standings.csv", StandingsCsv(league)},
      {"results.csv", ResultsCsv(league)},
      {"rosters.csv", RostersCsv(league)},
      {"schedule.csv", ScheduleCsv(league)},
      {"transactions.csv", TransactionsCsv(league)},
  };
}

std::string PublishLeague(const std::string& folder, const PublishOptions& options) {
  try {
    const LeagueView league = ReadLeagueView();
    if (std::string problem = FolderProblem(folder); !problem.empty()) return problem;
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& [name, bytes] : BuildSite(league, options)) {
      // The map is a temporary that lives until the loop ends, so the bytes can be moved out of it
      // instead of copied.
      files.emplace_back((fs::path(folder) / name).string(), std::move(bytes));
    }
    ReplaceFilesWith(files);
  } catch (const RunError& e) {
    return e.what();
  }
  return {};
}

}  // namespace qrv
