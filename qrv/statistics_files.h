#pragma once
// The statistics files QRV offers for an import: those in the league folder
// and the samples shipped with the system.

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

struct ListedFile {
  std::string path;   // as the import is to open it
  std::string label;  // the line of the pick list
};

// DOS-named text files (8.3, extension TXT, any case) of the league folder,
// then those of the data folder, each group sorted by name; a file QRVSTATS
// wrote (extension TXT, any name) is listed with its NFL season and week.
// The statistics files come first: those QRVSTATS wrote and those whose
// first line is in the services' layout; every other text file (a report
// saved as DETAIL.TXT) follows them, marked "not statistics". A file of the
// data folder shadowed by one of the same name in the league folder is
// still listed: it is a different file. Unreadable folders give nothing.
std::vector<ListedFile> FindStatisticsFiles(std::string_view leagueDir, std::string_view dataDir);

// Whether a file name is a DOS 8.3 name with the extension TXT.
bool IsStatisticsFileName(std::string_view name);

}  // namespace qrv
