// The owner report through its questions: each team's name and its
// owner's seven fields, the second page from team 10 on, divisions, owner
// records that are blank, garbled or missing, copies and Esc.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::Padded;
using test::ReportFixture;

// "Test League Owner Report" is 24 characters: 28 blanks centre it.
const std::string kTitle = Blanks(28) + "Test League Owner Report";

LeagueBuilder League(int teams) {
  LeagueBuilder league;
  league.Teams(teams).LeagueName("Test League");
  return league;
}

struct OwnerText {
  std::string name, address1, address2, address3, phone, fax, comment;
};

LeagueBuilder& Owner(LeagueBuilder& league, int team, const OwnerText& o) {
  const int record = OwnerRecord::RecordFor(team);
  return league.Record(record, [=](TeamImage& image) {
    const OwnerBlock owner = OwnerRecord(image, record).Owner(team);
    owner.Set(OwnerBlock::kOwnerName, o.name);
    owner.Set(OwnerBlock::kAddress1, o.address1);
    owner.Set(OwnerBlock::kAddress2, o.address2);
    owner.Set(OwnerBlock::kAddress3, o.address3);
    owner.Set(OwnerBlock::kPhone, o.phone);
    owner.Set(OwnerBlock::kFax, o.fax);
    owner.Set(OwnerBlock::kComment, o.comment);
  });
}

// The nine lines of a team: its name, the seven fields, an empty line.
std::vector<std::string> Block(std::string_view teamLine, const OwnerText& o) {
  const std::string indent = Blanks(12);
  return {Blanks(10) + "**" + std::string(teamLine),
          indent + "Name      " + Padded(o.name, 30),
          indent + "Address 1 " + Padded(o.address1, 30),
          indent + "Address 2 " + Padded(o.address2, 30),
          indent + "Address 3 " + Padded(o.address3, 30),
          indent + "Phone #   " + Padded(o.phone, 20),
          indent + "Fax #     " + Padded(o.fax, 20),
          indent + "Comment   " + Padded(o.comment, 30),
          ""};
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> RunOwners(ReportFixture& f) {
  f.Run(OwnerReport, ReportFixture::ToFile("OWNERS.TXT"));
  return f.FileLines("OWNERS.TXT");
}

const OwnerText kPat = {"Pat Owner", "12 Elm Street", "Apt 4",       "Springfield IL 62701",
                        "555-0101",  "555-0102",      "Pays on time"};
const OwnerText kFullWidth = {std::string(30, 'N'), std::string(30, '1'), std::string(30, '2'),
                              std::string(30, '3'), std::string(20, 'P'), std::string(20, 'F'),
                              std::string(30, 'C')};

TEST(OwnerReport, TeamsWithOwners) {
  LeagueBuilder league = League(2);
  league.TeamName(1, "Hometown Heroes");
  Owner(league, 1, kPat);
  Owner(league, 2, kFullWidth);
  ReportFixture f(league);
  f.program.ui.screenName = "REPORTS MENU";
  EXPECT_EQ(
      RunOwners(f),
      Joined({{kTitle, ""}, Block("Hometown Heroes", kPat), Block("Team 2", kFullWidth), {"\f"}}));
  EXPECT_EQ(f.Message(), "");
  // The owner report has no help name of its own: the menu's stays.
  EXPECT_EQ(f.program.ui.screenName, "REPORTS MENU");
}

TEST(OwnerReport, OwnersAcrossRecords) {
  // Owners 4, 5 and 16 are the last of record 22, the first of 23 and the
  // last of 25.
  LeagueBuilder league = League(16);
  for (const int team : {4, 5, 16}) {
    Owner(league, team, {"Owner " + std::to_string(team), "", "", "", "", "", ""});
  }
  ReportFixture f(league);
  const std::vector<std::string> lines = RunOwners(f);
  std::vector<std::string> names;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find("**") == std::string::npos) continue;
    const std::string owner = lines[i + 1].substr(22);
    if (owner != Blanks(30)) names.push_back(lines[i].substr(12) + ": " + owner);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Team 4: " + Padded("Owner 4", 30),
                                             "Team 5: " + Padded("Owner 5", 30),
                                             "Team 16: " + Padded("Owner 16", 30)}));
}

TEST(OwnerReport, Team10StartsPage2) {
  LeagueBuilder league = League(16);
  ReportFixture f(league);
  const std::vector<std::string> lines = RunOwners(f);
  // The title and its empty line, nine teams of nine lines, then the form
  // feed before the title again.
  ASSERT_EQ(lines.size(), 2u + 9 * 9 + 2 + 7 * 9 + 1);
  EXPECT_EQ(lines[2], Blanks(10) + "**Team 1");
  EXPECT_EQ(lines[2 + 8 * 9], Blanks(10) + "**Team 9");
  EXPECT_EQ(lines[83], "\f" + kTitle);
  EXPECT_EQ(lines[84], "");
  EXPECT_EQ(lines[85], Blanks(10) + "**Team 10");
  EXPECT_EQ(lines[85 + 6 * 9], Blanks(10) + "**Team 16");
  EXPECT_EQ(lines.back(), "\f");
}

TEST(OwnerReport, NineTeamsStayOnOnePage) {
  ReportFixture f(League(8));
  const std::vector<std::string> lines = RunOwners(f);
  ASSERT_EQ(lines.size(), 2u + 8 * 9 + 1);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i].find('\f'), std::string::npos);
}

TEST(OwnerReport, DivisionOnTeamLine) {
  LeagueBuilder league = League(8);
  league.Divisions(2)
      .Options([](const OptionsRecord& o) {
        o.Set(OptionsRecord::DivisionName(1), "East");
        o.Set(OptionsRecord::DivisionName(2), "Western Hills X");
      })
      .TeamName(1, "Hometown Heroes")
      .Division(1, '1')
      .Division(2, '2')
      .Division(3, '7');  // no such division: its name is blank
  ReportFixture f(league);
  const std::vector<std::string> lines = RunOwners(f);
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[2], Blanks(10) + "**Hometown Heroes - East" + Blanks(11));
  EXPECT_EQ(lines[11], Blanks(10) + "**Team 2 - Western Hills X");
  EXPECT_EQ(lines[20], Blanks(10) + "**Team 3 - " + Blanks(15));
}

TEST(OwnerReport, BadRecordsPrintBlank) {
  LeagueBuilder league = League(16);
  Owner(league, 1, kPat);
  // Owner 2's name holds NUL bytes where a program left them.
  league.Record(22, [](TeamImage& image) { image[190] = '\0'; });
  ReportFixture f(league);
  // The file ends after record 23: owners 9 to 16 have no record at all.
  std::filesystem::resize_file(f.dir.path() / "QRVTEAM.DAT", 834 * 23);
  const std::vector<std::string> lines = RunOwners(f);
  ASSERT_EQ(lines.size(), 2u + 9 * 9 + 2 + 7 * 9 + 1);
  const OwnerText blank{};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 11), Block("Team 1", kPat));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 11, lines.begin() + 20),
            Block("Team 2", blank));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 85, lines.begin() + 94),
            Block("Team 10", blank));
  EXPECT_EQ(std::vector<std::string>(lines.end() - 10, lines.end() - 1), Block("Team 16", blank));
}

TEST(OwnerReport, EachCopyFromItsTitle) {
  LeagueBuilder league = League(2);
  Owner(league, 2, kPat);
  ReportFixture f(league);
  f.Run(OwnerReport, "F<Enter>OWNERS.TXT<Enter>2<Enter><Enter>");
  const std::vector<std::string> body = Joined({Block("Team 1", {}), Block("Team 2", kPat)});
  EXPECT_EQ(f.FileLines("OWNERS.TXT"),
            Joined({{kTitle, ""}, body, {"\f" + kTitle, ""}, body, {"\f"}}));
}

TEST(OwnerReport, ToScreenNoFormFeed) {
  LeagueBuilder league = League(2);
  ReportFixture f(league);
  f.Keys("S<Enter><Enter>");
  EXPECT_THROW(OwnerReport(f.program), ScriptExhausted);  // in the viewer
  EXPECT_NE(f.Row(2).find("Test League Owner Report"), std::string::npos);
  const std::string shown = f.dir.ReadFile(kReportScratchName);
  EXPECT_EQ(shown.substr(shown.size() - 4), "\r\n\r\n");  // Team 2's empty line ends it
  f.Run(OwnerReport, "S<Enter><Enter><Esc>");
  EXPECT_FALSE(f.dir.Exists(kReportScratchName));
}

TEST(OwnerReport, EscWritesNothing) {
  ReportFixture f(League(2));
  f.Run(OwnerReport, "F<Enter>OWNERS.TXT<Enter><Esc>");
  EXPECT_FALSE(f.dir.Exists("OWNERS.TXT"));
}

}  // namespace
}  // namespace qrv
