// A report printed for real: through a private CUPS scheduler to a raw
// queue, whose job must hold exactly the bytes of the report as a file
// holds them, with the printer codes in front.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "report_fixture.h"
#include "reports/reports.h"
#include "support/cups_scheduler.h"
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

// A console that does something once, when the screen first shows a text
// while the program waits for a key.
class ConsoleWithCue : public HeadlessConsole {
 public:
  ConsoleWithCue(std::string cue, std::function<void()> action)
      : cue_(std::move(cue)), action_(std::move(action)) {}

 protected:
  void Pump(int timeoutMs) override {
    if (action_ && Screen().RowText(25).find(cue_) != std::string::npos) {
      action_();
      action_ = nullptr;
    }
    HeadlessConsole::Pump(timeoutMs);
  }

 private:
  std::string cue_;
  std::function<void()> action_;
};

TEST_F(RealPrint, StoppedSchedulerRetried) {
  ReportFixture f(TwoTeams());
  const std::string file = DetailAsFile(f);
  CupsScheduler cups(CupsScheduler::StartMode::kLater);
  // The first write finds no scheduler: while the user is asked to correct
  // the printer, it is started; a key goes on, and the report prints whole
  // and once.
  ConsoleWithCue console("Printer error - correct and press", [&] {
    cups.Start();
    cups.AddCaptureQueue("LASER", true);
  });
  ReportProgram program(console);
  program.ui.program = ProgramKind::Reports;
  program.teamFile = OpenTeamFile();
  LoadLeagueSettings(program);
  for (const Key& key : test::KeyScript("<Enter><Enter><Enter><Enter>")) console.Keys({key});
  WeeklyDetailReport(program);
  EXPECT_EQ(console.ScriptLeft(), 0u);
  EXPECT_EQ(cups.WaitForCapture("LASER"), kPrinterCodes + file);
  EXPECT_EQ(cups.CompletedJobs("LASER").size(), 1u);
}

}  // namespace
}  // namespace qrv::test
