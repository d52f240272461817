// A report printed for real: through a private CUPS scheduler to a raw
// queue, or to a device node, which must get exactly the bytes of the
// report as a file holds them, with the printer codes in front; and a
// printer that is not there, or goes away, asked about by its cause.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "cued_console.h"
#include "report_fixture.h"
#include "reports/output_dialog.h"
#include "reports/reports.h"
#include "support/cups_scheduler.h"
#include "support/pty_printer.h"
#include "support/scoped_environment.h"
#include "support/week_file_builder.h"

namespace qrv::test {
namespace {

// Initialisation codes ESC @, then the 8-lines-per-inch default ESC 0.
const std::string kPrinterCodes = "\x1b\x40\x1b\x30";

LeagueBuilder TwoTeams() {
  LeagueBuilder league;
  league.Teams(2).LeagueName("Capture League").Game(1, 1, 2);
  league.Player(1, "Joe Thrower", "Q", "DAL").Player(2, "Sam Runner", "R", "NYG");
  league.Options([](const OptionsRecord& o) { o.Set(TextField{132, 6}, " 27 64"); });
  return league;
}

// The week's detail as the commissioner would write it into a file.
std::string DetailAsFile(ReportFixture& f) {
  WeekFileBuilder().Player("Joe Thrower", 's', "Q", "DAL", 21).WriteTo(f.dir.path());
  f.Run(WeeklyDetailReport, ReportFixture::ToFile("COPY.TXT"));
  return f.dir.ReadFile("COPY.TXT");
}

class UnsetPrinterBinding : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("QRV_LPT1"); }
};
using RealPrint = UnsetPrinterBinding;

TEST_F(RealPrint, QueueGetsExactBytes) {
  ReportFixture f(TwoTeams());
  const std::string file = DetailAsFile(f);
  CupsScheduler cups;
  cups.AddCaptureQueue("LASER", true);
  // Printer, two copies, then the completion message.
  f.Run(WeeklyDetailReport, "<Enter>2<Enter><Enter>");
  EXPECT_EQ(cups.WaitForCapture("LASER"), kPrinterCodes + file + file);
  const std::vector<CupsScheduler::Job> jobs = cups.CompletedJobs("LASER");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Print Detail For Week");
}

// A program on a cued console over the fixture's league, its settings
// loaded as the menu loads them.
struct CuedProgram {
  CuedConsole console;
  ReportProgram program{console};
  CuedProgram() {
    UseProgram(program.ui, ProgramKind::Reports);
    program.teamFile = OpenTeamFile();
    LoadLeagueSettings(program);
  }
  void Keys(std::string_view script) {
    for (const Key& key : test::KeyScript(script)) console.Keys({key});
  }
};

// The frame's bottom line, where the cause of a printer error is shown.
std::string CauseLine(const ScreenBuffer& screen) { return screen.RowText(24); }

TEST_F(RealPrint, StoppedSchedulerRetried) {
  ReportFixture f(TwoTeams());
  const std::string file = DetailAsFile(f);
  CupsScheduler cups(CupsScheduler::StartMode::kLater);
  // The first write finds no scheduler: while the user is asked to correct
  // the printer, it is started; a key goes on, and the report prints whole
  // and once.
  CuedProgram p;
  std::string cause;
  p.console.When("Printer error - correct and press", [&](const ScreenBuffer& screen) {
    cause = CauseLine(screen);
    cups.Start();
    cups.AddCaptureQueue("LASER", true);
  });
  p.Keys("<Enter><Enter><Enter><Enter>");
  WeeklyDetailReport(p.program);
  EXPECT_EQ(p.console.ScriptLeft(), 0u);
  EXPECT_EQ(p.console.CuesLeft(), 0u);
  EXPECT_NE(cause.find(" print scheduler not running "), std::string::npos) << cause;
  EXPECT_EQ(cups.WaitForCapture("LASER"), kPrinterCodes + file);
  EXPECT_EQ(cups.CompletedJobs("LASER").size(), 1u);
}

// A printer switched off has no device node: the report asks to correct
// the printer, naming the missing device, and prints whole once it is on.
TEST_F(RealPrint, SwitchedOffDeviceAsked) {
  ReportFixture f(TwoTeams());
  const std::string file = DetailAsFile(f);
  const std::string node = (f.dir.path() / "lp0").string();
  ScopedEnvironment binding("QRV_LPT1", "dev:" + node);
  PtyPrinter lp0(node);
  CuedProgram p;
  std::string cause;
  p.console.When("Printer error - correct and press", [&](const ScreenBuffer& screen) {
    cause = CauseLine(screen);
    lp0.PlugIn();
  });
  const std::string frameLine = CauseLine(p.console.Screen());
  p.Keys("<Enter><Enter><Enter><Enter>");
  WeeklyDetailReport(p.program);
  EXPECT_EQ(p.console.ScriptLeft(), 0u);
  EXPECT_EQ(p.console.CuesLeft(), 0u);
  EXPECT_EQ(cause.substr(2, node.size() + 18), " device missing: " + node + " ");
  EXPECT_EQ(lp0.Received(kPrinterCodes.size() + file.size()), kPrinterCodes + file);
}

// Unplugged in the middle of a report: Enter finds the device gone and
// asks again; plugged in again, Enter goes on with the line that failed,
// on the new device, and the frame is as it was.
TEST_F(RealPrint, UnpluggedDeviceGoesOn) {
  LeagueFolder folder;
  LeagueBuilder().Teams(2).WriteTo(folder.path());
  const std::string node = (folder.path() / "lp0").string();
  ScopedEnvironment binding("QRV_LPT1", "dev:" + node);
  PtyPrinter lp0(node);
  lp0.PlugIn();
  CuedProgram p;
  std::vector<std::string> causes;
  p.console.When(" device fault: ",
                 [&](const ScreenBuffer& screen) { causes.push_back(CauseLine(screen)); });
  p.console.When(" device missing: ", [&](const ScreenBuffer& screen) {
    causes.push_back(CauseLine(screen));
    lp0.PlugIn();
  });
  p.program.ui.Screen().Write(24, 1, std::string(80, '='), 0x09);
  ReportOutput out = OpenReportOutput(p.program, OutputChoice{kToPrinter, "LPT1", 1}, "Roster");
  out.WriteReportLine("line 1");
  EXPECT_EQ(lp0.Received(8), "line 1\r\n");
  lp0.Unplug();
  p.Keys("<Enter><Enter>");
  out.WriteReportLine("line 2");
  out.WriteReportLine("line 3");
  out.Close();
  EXPECT_EQ(p.console.ScriptLeft(), 0u);
  ASSERT_EQ(causes.size(), 2u);
  EXPECT_NE(causes[0].find(" device fault: " + node + " "), std::string::npos) << causes[0];
  EXPECT_NE(causes[1].find(" device missing: " + node + " "), std::string::npos) << causes[1];
  EXPECT_EQ(lp0.Received(16), "line 2\r\nline 3\r\n");
  EXPECT_EQ(out.linesOnPage, 3);
  EXPECT_EQ(CauseLine(p.console.Screen()), std::string(80, '='));
}

}  // namespace
}  // namespace qrv::test
