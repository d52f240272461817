/*
 * Loads the league settings and builds the team labels, with printer defaults filled in only in
 * memory. The team file has a single record image that each read overwrites, so the options are
 * copied into the settings before the first team record is read.
 */
#include "reports/report_program.h"

#include "platform/numeric_text.h"

namespace qrv {

namespace {

constexpr char kDefaultDevice[] = "LPT1";
constexpr char kDefaultEightLpi[] = " 27 48";

void ApplyPrinterDefaults(ReportSettings& s) {
  if (s.printerDevice.find_first_not_of(' ') == std::string::npos) s.printerDevice = kDefaultDevice;
  if ((s.eightLpiCodes[0] + s.eightLpiCodes[1]).find_first_not_of(' ') == std::string::npos) {
    s.eightLpiCodes[0] = std::string(kDefaultEightLpi, 3);
    s.eightLpiCodes[1] = std::string(kDefaultEightLpi + 3, 3);
  }
}

}  // namespace

void ReadRecord(ReportProgram& program, int n) { ReadTeamRecord(program.teamFile, n); }

void LoadLeagueSettings(ReportProgram& program) {
  ReadRecord(program, kOptionsRecord);
  ReportSettings& s = program.settings;
  static_cast<LeagueSettings&>(s) = ReadLeagueSettings(program.teamFile.Options());
  ApplyPrinterDefaults(s);
  s.weekText = NumberText(s.currentWeek);
  s.teamLabels.clear();
  // A count below 0 gives no labels, and one above kMaxTeams is cut to it, so t stays a team
  // record number.
  const int teams = std::min(std::max(s.numberOfTeams, 0), kMaxTeams);
  for (int t = 1; t <= teams; ++t) {
    ReadRecord(program, t);
    s.teamLabels.push_back(TwoDigits(t) + " - " + program.teamFile.Team().teamName());
  }
}

}  // namespace qrv
