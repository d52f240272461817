#include "pages/publish.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>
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
  std::string body = ParagraphHtml("Current week: " + std::to_string(league.settings.currentWeek));
  body += "<h2>Last week</h2>\n" + LastWeekResultsHtml(league);
  body += "<h2>Standings</h2>\n" + StandingsTablesHtml(league);
  body += "<h2>Spreadsheets</h2>\n<ul>\n";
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
  if (fs::equivalent(folder, ".", ec)) {
    return "The league pages need a folder of their own, not the league folder";
  }
  if (FilePresent((fs::path(folder) / kTeamFileName).string())) {
    return folder + " holds a league (" + kTeamFileName +
           "): the league pages need a folder of their own";
  }
  return {};
}

// Runs `step` on every replacement at once: the file system joins the
// syncs of many small files into one commit of its journal, where one
// after the other each waits for a commit of its own. The first failure is
// thrown once all are done.
void OnEvery(std::vector<FileReplacement>& files, void (FileReplacement::*step)()) {
  std::vector<std::exception_ptr> failures(files.size());
  std::vector<std::thread> threads;
  threads.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    threads.emplace_back([&files, &failures, step, i] {
      try {
        (files[i].*step)();
      } catch (...) {
        failures[i] = std::current_exception();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Every file made new beside its old version and made durable before any
// is renamed in: a failure until then leaves the whole old site.
void WriteSite(const std::string& folder, const std::map<std::string, std::string>& site) {
  std::vector<FileReplacement> files;
  files.reserve(site.size());
  for (const auto& [name, bytes] : site) {
    files.emplace_back((fs::path(folder) / name).string());
    files.back().Write(bytes);
  }
  OnEvery(files, &FileReplacement::Sync);
  OnEvery(files, &FileReplacement::Commit);
}

}  // namespace

std::map<std::string, std::string> BuildSite(const LeagueView& league,
                                             const PublishOptions& options) {
  return {
      {"index.html", IndexPage(league)},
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
    WriteSite(folder, BuildSite(league, options));
  } catch (const RunError& e) {
    return e.what();
  }
  return {};
}

}  // namespace qrv
