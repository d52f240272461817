#pragma once
// The pages and CSV files of the site, each a pure function of the league
// as read: the same league gives the same bytes.

#include <string>

#include "pages/league_view.h"

namespace qrv {

// The league's standings tables, one a division when it has divisions.
std::string StandingsTablesHtml(const LeagueView& league);
std::string StandingsPage(const LeagueView& league);
std::string StandingsCsv(const LeagueView& league);

// Owners' addresses and phone numbers only `withOwners`.
std::string RostersPage(const LeagueView& league, bool withOwners);
std::string RostersCsv(const LeagueView& league);

std::string SchedulePage(const LeagueView& league);
std::string ScheduleCsv(const LeagueView& league);

std::string TopTenPage(const LeagueView& league);

std::string TransactionsPage(const LeagueView& league);
std::string TransactionsCsv(const LeagueView& league);

// The current week's games with each team's starters and reserves and
// their points, from QRVWEEK.DAT.
std::string WeekPage(const LeagueView& league);

// From the season's history: the last closed week's results (for the home
// page), the season's charts and results.csv.
std::string LastWeekResultsHtml(const LeagueView& league);
std::string SeasonPage(const LeagueView& league);
std::string ResultsCsv(const LeagueView& league);

}  // namespace qrv
