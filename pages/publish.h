#pragma once
// The league's pages written into a folder: the site built in memory from
// the league files, then every file written beside its old version and
// made durable before any is renamed in, so a failure until then leaves
// the old site as it was, and one while renaming leaves each page whole,
// old or new.

#include <map>
#include <string>

#include "pages/league_view.h"

namespace qrv {

struct PublishOptions {
  // Owners' addresses and phone numbers on the rosters page.
  bool withOwners = false;
};

// Every file of the site by name: the pages, style.css and the CSV files.
std::map<std::string, std::string> BuildSite(const LeagueView& league,
                                             const PublishOptions& options);

// Reads the league of the current directory and writes its site into
// `folder` (created when missing). Empty on success, else the reason,
// nothing in the league folder changed: there is no league here, the
// folder is a file, the league folder itself or one that holds a league, or
// a file could not be written.
std::string PublishLeague(const std::string& folder, const PublishOptions& options);

}  // namespace qrv
