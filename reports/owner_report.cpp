/*
 * Prints the name, address and phone block of every team's owner. The output is chosen and opened
 * first, then all team and owner records are read into one sheet in memory, and each copy is
 * written from that sheet without going back to the file. The team line comes from the team's own
 * record, the block below it from an owner record that several teams share.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "reports/report_frame.h"
#include "reports/reports.h"
#include "reports/week_games.h"

namespace qrv {

namespace {

constexpr int kOwnerRecords = kMaxTeams / ConstOwnerRecord::kOwnersPerRecord;
// Teams from this one on start the second page.
constexpr int kSecondPageTeam = 10;

struct OwnerField {
  const char* label;  // 10 characters
  TextField field;
};
constexpr std::array<OwnerField, 7> kOwnerFields = {{
    {"Name      ", OwnerBlock::kOwnerName},
    {"Address 1 ", OwnerBlock::kAddress1},
    {"Address 2 ", OwnerBlock::kAddress2},
    {"Address 3 ", OwnerBlock::kAddress3},
    {"Phone #   ", OwnerBlock::kPhone},
    {"Fax #     ", OwnerBlock::kFax},
    {"Comment   ", OwnerBlock::kComment},
}};

// A snapshot for all copies. The settings are held by reference, so the sheet must not outlive the
// program it was read from.
struct OwnerSheet {
  const ReportSettings& settings;
  std::vector<TeamImage> teams;                   // team t at t - 1
  std::array<TeamImage, kOwnerRecords> owners{};  // records 22 to 25
};

OwnerSheet ReadOwnerSheet(ReportProgram& program) {
  OwnerSheet sheet{program.settings, ReadTeamImages(program)};
  for (int r = 0; r < kOwnerRecords; ++r) {
    ReadRecord(program, kFirstOwnerRecord + r);
    // ReadRecord leaves its result in the one shared image, so each record is copied out before
    // the next read replaces it.
    sheet.owners[static_cast<std::size_t>(r)] = program.teamFile.image;
  }
  return sheet;
}

void WriteTitle(ReportOutput& output, const OwnerSheet& sheet) {
  output.WriteReportLine(LeagueTitle(sheet.settings, " Owner Report"));
  output.WriteReportLine("");
}

std::string TeamLine(const OwnerSheet& sheet, int team) {
  // The record view works on a local copy, which keeps the sheet unchanged; the view must not be
  // used after this call.
  TeamImage image = sheet.teams[static_cast<std::size_t>(team - 1)];
  const TeamRecord record(image);
  std::string line = std::string(10, ' ') + "**" + WithoutTrailingBlanks(record.teamName());
  if (sheet.settings.HasDivisions()) line += " - " + DivisionOf(sheet.settings, record);
  return line;
}

void WriteOwner(ReportOutput& output, const OwnerSheet& sheet, int team) {
  // Owner records are stored from index 0: record 23 is at 23 - 22 = 1. The block is then picked
  // by team number within that record.
  const int record = ConstOwnerRecord::RecordFor(team);
  const ConstOwnerRecord owners(sheet.owners[static_cast<std::size_t>(record - kFirstOwnerRecord)],
                                record);
  const ConstOwnerBlock owner = owners.Owner(team);
  output.WriteReportLine(TeamLine(sheet, team));
  for (const OwnerField& f : kOwnerFields) {
    output.WriteReportLine(std::string(12, ' ') + f.label + owner.Get(f.field));
  }
  output.WriteReportLine("");
}

void WriteOwners(ReportOutput& output, const OwnerSheet& sheet) {
  WriteTitle(output, sheet);
  for (int team = 1; team <= static_cast<int>(sheet.teams.size()); ++team) {
    // Nine owners fill a page; the tenth always starts the next one.
    if (team == kSecondPageTeam) {
      // Nine blocks of 9 lines under the 2 title lines make 83 lines, so the count is above 0 here
      // and NewPage does send its form feed.
      output.NewPage(1);
      WriteTitle(output, sheet);
    }
    WriteOwner(output, sheet, team);
  }
}

}  // namespace

void OwnerReport(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::Owners);
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::Owners);
  if (!output) return;
  const OwnerSheet sheet = ReadOwnerSheet(program);
  WriteReportCopies(program, ReportItem::Owners, *output,
                    [&sheet](ReportOutput& out) { WriteOwners(out, sheet); });
}

}  // namespace qrv
