// The output channel: the destination dialog, copies and form feeds, the
// printer codes, and the printer-fault retry that repeats nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/error_label.h"
#include "platform/run_error.h"
#include "printing/printer_device.h"
#include "report_fixture.h"
#include "reports/output_dialog.h"
#include "reports/reports.h"
#include "shell/lifecycle.h"
#include "support/scoped_environment.h"

namespace qrv::test {
namespace {

LeagueBuilder SmallLeague() { return LeagueBuilder().Teams(4); }

struct DialogCase {
  const char* keys;
  std::optional<OutputChoice> expected;
};

TEST(OutputDialog, AnswersAsAsked) {
  const DialogCase cases[] = {
      {"<Enter><Enter>", OutputChoice{'P', "LPT1", 1}},
      {"S<Enter>12<Enter>", OutputChoice{'S', kReportScratchName, 12}},
      {"f<Enter>report.txt<Enter>0<Enter>", OutputChoice{'F', "REPORT.TXT", 1}},
      // Another letter asks again.
      {"X<Enter>S<Enter><Enter>", OutputChoice{'S', kReportScratchName, 1}},
      // A name that leaves the folder is asked for again.
      {"F<Enter>A\\B<Enter>OK.TXT<Enter><Enter>", OutputChoice{'F', "OK.TXT", 1}},
      {"F<Enter>../B<Enter>OK.TXT<Enter><Enter>", OutputChoice{'F', "OK.TXT", 1}},
      // A report must not take the place of one of the league's files, a
      // note file or a program (a key for the message that says so).
      {"F<Enter>QRVTEAM.DAT<Enter><Enter>OK.TXT<Enter><Enter>", OutputChoice{'F', "OK.TXT", 1}},
      {"F<Enter>qrvweek.bkp<Enter><Enter>OK.TXT<Enter><Enter>", OutputChoice{'F', "OK.TXT", 1}},
      {"F<Enter>QRVLOG.DAT<Enter><Enter>QRVTEAM.TXT<Enter><Enter>",
       OutputChoice{'F', "QRVTEAM.TXT", 1}},
      {"F<Enter>commish.not<Enter><Enter>OK.TXT<Enter><Enter>", OutputChoice{'F', "OK.TXT", 1}},
      {"F<Enter> QRVTEAM.DAT<Enter><Enter>OK.TXT<Enter><Enter>", OutputChoice{'F', "OK.TXT", 1}},
      {"F<Enter>qrv<Enter><Enter>QRVRPT<Enter><Enter>QRVRPT.TXT<Enter><Enter>",
       OutputChoice{'F', "QRVRPT.TXT", 1}},
      {"F<Enter>QRVIMPRT<Enter><Enter><Esc>", std::nullopt},
      {"F<Enter>qrvseasn.csv<Enter><Enter>OK.TXT<Enter><Enter>", OutputChoice{'F', "OK.TXT", 1}},
      // Up from the copies goes back to the destination, and the file name
      // is asked again from an empty field.
      {"F<Enter>ONE<Enter><Up>F<Enter>TWO<Enter>3<Enter>", OutputChoice{'F', "TWO", 3}},
      {"<Enter><Up>S<Enter><Enter>", OutputChoice{'S', kReportScratchName, 1}},
      // Only Enter takes a file name; other keys ask again.
      {"F<Enter>ONE<Down>TWO<Enter><Enter>", OutputChoice{'F', "TWO", 1}},
      {"<Esc>", std::nullopt},
      {"F<Enter><Esc>", std::nullopt},
      {"P<Enter><Esc>", std::nullopt},
  };
  for (const DialogCase& c : cases) {
    ReportFixture f(SmallLeague());
    f.Keys(c.keys);
    const std::optional<OutputChoice> choice = AskOutputDestination(f.program);
    EXPECT_EQ(f.console.ScriptLeft(), 0u) << c.keys;
    ASSERT_EQ(choice.has_value(), c.expected.has_value()) << c.keys;
    if (!choice) continue;
    EXPECT_EQ(choice->destination, c.expected->destination) << c.keys;
    EXPECT_EQ(choice->outputName, c.expected->outputName) << c.keys;
    EXPECT_EQ(choice->copies, c.expected->copies) << c.keys;
  }
}

TEST(OutputDialog, ShowsItsQuestions) {
  ReportFixture f(SmallLeague());
  f.Keys("<Esc>");
  (void)AskOutputDestination(f.program);
  EXPECT_EQ(f.Text(14, 20, 41), "Output to [P]rinter, [F]ile, or [S]creen:");
  EXPECT_EQ(f.Text(16, 20, 17), "Number of Copies:");
}

// A commissioner who types the name of a league file, a note file or a
// program is told what it is, gets the report under the next name given,
// and the league as it was.
TEST(OutputDialog, KeepsLeagueFiles) {
  const struct {
    const char* name;
    const char* message;
  } refused[] = {
      {"QRVTEAM.DAT", "QRVTEAM.DAT is the team file - enter a different name."},
      {"QRVWEEK.DAT", "QRVWEEK.DAT is the week detail file - enter a different name."},
      {"COMMISH.NOT", "COMMISH.NOT is a note file - enter a different name."},
      {"QRV", "QRV is a program - enter a different name."},
      // A report there would stop the next start as a journal not its own.
      {"QRVSTEP.DAT", "QRVSTEP.DAT is the step journal - enter a different name."},
  };
  for (const auto& r : refused) {
    ReportFixture f(SmallLeague());
    f.Keys("F<Enter>" + std::string(r.name) + "<Enter>");
    EXPECT_THROW(OwnerReport(f.program), ScriptExhausted) << r.name;
    EXPECT_EQ(f.Message(), std::string(r.message) + "   [ENTER]");
  }
  ReportFixture f(SmallLeague());
  f.dir.WriteFile("QRVWEEK.DAT", std::string(80, 'w'));
  f.dir.WriteFile("COMMISH.NOT", "notes\r\n");
  f.dir.WriteFile("QRV", "the main program");
  const std::string team = f.dir.ReadFile("QRVTEAM.DAT");
  std::string keys = "F<Enter>";
  for (const auto& r : refused) keys += std::string(r.name) + "<Enter><Enter>";
  f.Run(OwnerReport, keys + "OWNERS.TXT<Enter><Enter><Enter>");
  EXPECT_EQ(f.dir.ReadFile("QRVTEAM.DAT"), team);
  EXPECT_EQ(f.dir.ReadFile("QRVWEEK.DAT"), std::string(80, 'w'));
  EXPECT_EQ(f.dir.ReadFile("COMMISH.NOT"), "notes\r\n");
  EXPECT_EQ(f.dir.ReadFile("QRV"), "the main program");
  EXPECT_FALSE(f.dir.Exists("QRVSTEP.DAT"));
  EXPECT_NE(f.dir.ReadFile("OWNERS.TXT").find("Owner Report"), std::string::npos);
}

// The side programs may be installed in the league folder: a report shown
// on the screen, and the Esc that ends the viewer, leave them alone.
TEST(OutputDialog, ScreenSparesPrograms) {
  ReportFixture f(SmallLeague());
  for (const char* program : {"QRVRPT", "qrv", "QRVUTL"}) f.dir.WriteFile(program, program);
  f.Run(OwnerReport, "S<Enter><Enter><Esc>");
  for (const char* program : {"QRVRPT", "qrv", "QRVUTL"})
    EXPECT_EQ(f.dir.ReadFile(program), program);
  EXPECT_FALSE(f.dir.Exists(kReportScratchName));
}

// A printer whose name or binding leads to a league file, a note file or a
// program says so and asks for the destination again; the file stays. An
// "@" in a binding stands for the league folder's whole path.
TEST(OutputDialog, LeaguePrinterRefused) {
  const struct {
    const char* device;
    const char* binding;
    const char* file;
    const char* message;
  } cases[] = {
      {"LPT1", "file:QRVTEAM.DAT", "QRVTEAM.DAT",
       "Printer LPT1 would replace QRVTEAM.DAT, the team file."},
      {"LPT1", "file:@QRVTEAM.DAT", "QRVTEAM.DAT",
       "Printer LPT1 would replace QRVTEAM.DAT, the team file."},
      {"LPT2", "pdf:@qrvteam.dat", "QRVTEAM.DAT",
       "Printer LPT2 would replace qrvteam.dat, the team file."},
      {"LPT3", "file:COMMISH.NOT", "COMMISH.NOT",
       "Printer LPT3 would replace COMMISH.NOT, a note file."},
      {"LPT1", "dev:@QRVWEEK.DAT", "QRVWEEK.DAT",
       "Printer LPT1 would replace QRVWEEK.DAT, the week detail file."},
      {"LPT2", "file:@QRVRPT", "QRVRPT", "Printer LPT2 would replace QRVRPT, a program."},
      {"QRV", "", "QRV", "Printer QRV would replace QRV, a program."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binding);
    ReportFixture f(SmallLeague());
    f.dir.WriteFile("QRVWEEK.DAT", std::string(80, 'w'));
    f.dir.WriteFile("COMMISH.NOT", "notes\r\n");
    f.dir.WriteFile("QRV", "the main program");
    f.dir.WriteFile("QRVRPT", "the reports program");
    const std::string before = f.dir.ReadFile(c.file);
    std::string binding = c.binding;
    if (const auto at = binding.find('@'); at != std::string::npos)
      binding.replace(at, 1, std::filesystem::current_path().string() + "/");
    ScopedEnvironment bound(std::string("QRV_") + c.device, binding);
    f.program.settings.printerDevice = c.device;
    f.Keys("P<Enter>");
    EXPECT_THROW(OwnerReport(f.program), ScriptExhausted);
    EXPECT_EQ(f.Message(), std::string(c.message) + "   [ENTER]");
    // The message, then the destination asked again.
    f.Run(OwnerReport, "P<Enter><Enter><Esc>");
    EXPECT_EQ(f.dir.ReadFile(c.file), before);
  }
}

// A body of two lines with a page break between them.
void TwoPages(ReportOutput& out) {
  out.WriteReportLine("first");
  out.WriteFormFeed();
  out.WriteReportLine("second");
}

std::string WriteCopies(ReportFixture& f, char destination, int copies, bool closingFormFeed) {
  std::string bytes;
  ReportOutput out = f.MemoryOutput(bytes, destination, copies);
  do {
    out.linesOnPage = 0;
    TwoPages(out);
  } while (out.FinishCopy(closingFormFeed));
  out.Close();
  return bytes;
}

TEST(OutputChannel, FormFeedUnlessScreen) {
  ReportFixture f(SmallLeague());
  const std::string copy = "first\r\n\fsecond\r\n";
  EXPECT_EQ(WriteCopies(f, kToPrinter, 2, true), copy + "\f" + copy + "\f");
  EXPECT_EQ(WriteCopies(f, kToFile, 1, true), copy + "\f");
  // The screen keeps the page breaks inside a report, not the closing one.
  EXPECT_EQ(WriteCopies(f, kToScreen, 2, true), copy + copy);
  EXPECT_EQ(WriteCopies(f, kToPrinter, 2, false), copy + copy);
}

TEST(OutputChannel, CountsLinesPerCopy) {
  ReportFixture f(SmallLeague());
  std::string bytes;
  ReportOutput out = f.MemoryOutput(bytes, kToFile, 2);
  out.WriteReportLine("");
  out.WriteRawText("\f");
  out.WriteReportLine("x");
  EXPECT_EQ(out.linesOnPage, 2);
  EXPECT_EQ(out.copyNumber(), 1);
  EXPECT_TRUE(out.FinishCopy());
  EXPECT_EQ(out.copyNumber(), 2);
  EXPECT_EQ(out.linesOnPage, 0);
  EXPECT_FALSE(out.FinishCopy());
  out.Close();
  EXPECT_EQ(bytes, "\r\n\fx\r\n\f\f");
}

// The page-break step every report takes: a new page once the lines asked
// for would bring the page to 80, its count begun where the report says; no
// form feed on a page that holds nothing yet.
TEST(OutputChannel, PageBreakStep) {
  struct Case {
    int onPage, lines, firstLine;
    bool breaks;
    const char* bytes;
  };
  const Case cases[] = {
      {79, 0, 0, false, ""},   {80, 0, 0, true, "\f"},  {70, 9, 1, false, ""},
      {70, 10, 1, true, "\f"}, {75, 10, 0, true, "\f"}, {0, 90, 0, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.onPage << " + " << c.lines);
    ReportFixture f(SmallLeague());
    std::string bytes;
    ReportOutput out = f.MemoryOutput(bytes, kToFile, 1);
    out.linesOnPage = c.onPage;
    EXPECT_EQ(out.BreakPageFor(c.lines, c.firstLine), c.breaks);
    EXPECT_EQ(out.linesOnPage, c.breaks ? c.firstLine : c.onPage);
    out.Close();
    EXPECT_EQ(bytes, c.bytes);
  }
}

// Keeps every write apart.
class WriteLog : public OutputDevice {
 public:
  explicit WriteLog(std::vector<std::string>& writes) : writes_(&writes) {}
  DeviceWrite Write(std::string_view bytes) override {
    writes_->emplace_back(bytes);
    return {bytes.size(), 0};
  }
  int Finish() override { return 0; }

 private:
  std::vector<std::string>* writes_;
};

// The set-up codes and the first line keep writes of their own (a printer's
// PDF leaves out what comes before the first line); the rest goes in
// blocks, whole lines and form feeds as they were written.
TEST(OutputChannel, WritesInBlocks) {
  ReportFixture f(SmallLeague());
  std::vector<std::string> writes;
  ReportOutput out(f.program.ui, OutputChoice{kToPrinter, "LPT1", 1},
                   std::make_unique<WriteLog>(writes));
  out.SendPrinterCodes(f.program.settings);
  std::string expected = "\x1b\x30";
  for (int n = 1; n <= 5000; ++n) {
    const std::string line = "line " + std::to_string(n) + std::string(40, '.');
    out.WriteReportLine(line);
    expected += line + "\r\n";
    if (n % 60 == 0) {
      out.WriteFormFeed();
      expected += "\f";
    }
  }
  out.Close();
  ASSERT_GE(writes.size(), 3u);
  EXPECT_EQ(writes[0], "\x1b\x30");  // the 8-lines-per-inch codes; no others set
  EXPECT_EQ(writes[1], "line 1" + std::string(40, '.') + "\r\n");
  EXPECT_LE(writes.size(), 2 + expected.size() / (64 * 1024) + 1);
  std::string all;
  for (const std::string& w : writes) all += w;
  EXPECT_EQ(all, expected);
}

// A long line copied from a file piece by piece: the report's first line
// still comes as one write after the codes, whatever its length, and a
// later one as the same bytes in blocks; each counts as one line.
TEST(OutputChannel, LongLinesInParts) {
  ReportFixture f(SmallLeague());
  const std::string first = std::string(150000, 'f') + "end of first";
  const std::string later = std::string(150000, 'l') + "end of later";
  f.dir.WriteFile("LONG.NOT", first + "\r\nshort\r\n" + later + "\r\n");
  std::vector<std::string> writes;
  ReportOutput out(f.program.ui, OutputChoice{kToPrinter, "LPT1", 1},
                   std::make_unique<WriteLog>(writes));
  out.SendPrinterCodes(f.program.settings);
  CopyLines("LONG.NOT", ReportLines(out, "  "));
  out.Close();
  ASSERT_GE(writes.size(), 3u);
  EXPECT_EQ(writes[0], "\x1b\x30");
  EXPECT_TRUE(writes[1] == "  " + first + "\r\n");
  std::string all;
  for (const std::string& w : writes) all += w;
  EXPECT_TRUE(all == "\x1b\x30  " + first + "\r\n  short\r\n  " + later + "\r\n");
  EXPECT_EQ(out.linesOnPage, 3);
}

// F1 in the report viewer shows its help, then the report again where it
// was; the wheel scrolls it though the viewer has the mouse off.
TEST(OutputChannel, ViewerHelpKeepsPlace) {
  ReportFixture f(SmallLeague());
  std::string report;
  for (int n = 1; n <= 60; ++n) report += "report line " + std::to_string(n) + "\r\n";
  f.dir.WriteFile(kReportScratchName, report);
  std::vector<std::string> helpKeys;
  f.program.ui.helpViewer = [&](UiSession& ui) {
    helpKeys.push_back(ui.helpKey);
    return std::string();
  };
  f.Keys("<PgDn><WheelDown><F1>");
  EXPECT_THROW(ShowReportOnScreen(f.program), ScriptExhausted);
  EXPECT_EQ(helpKeys, std::vector<std::string>{"REPORT VIEWER"});
  EXPECT_EQ(f.Text(2, 3, 15), "report line 26 ");
  EXPECT_EQ(f.Message(), "Press [Esc] to exit.");
  EXPECT_EQ(f.console.Screen().At(25, 1).attr, 0x0E);  // yellow, as before the help
}

TEST(PrinterCodes, GroupsUpToABlank) {
  struct Case {
    std::array<std::string, 3> groups;
    std::string bytes;
  };
  const Case cases[] = {
      {{" 27", " 48", "   "}, "\x1b\x30"},
      {{"  1", "   ", "  5"}, "\x01"},  // a blank group ends the list
      {{"   ", " 27", " 48"}, ""},
      {{"255", "  0", "256"}, std::string("\xff\0", 2)},  // 256 is no byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrinterCodeBytes(c.groups.data(), 3), c.bytes) << c.groups[0];
  }
}

TEST(PrinterCodes, BlankIsDefault8Lpi) {
  ReportFixture f(SmallLeague());
  std::string bytes;
  ReportOutput out = f.MemoryOutput(bytes, kToPrinter);
  out.SendPrinterCodes(f.program.settings);
  EXPECT_EQ(bytes, "\x1b\x30");
  EXPECT_EQ(f.program.settings.printerDevice, "LPT1");
}

// A printer that takes `limit` bytes, then fails with `error` once, then
// works again.
class FaultyPrinter : public OutputDevice {
 public:
  FaultyPrinter(std::string& bytes, std::size_t limit, int error)
      : bytes_(&bytes), limit_(limit), error_(error) {}
  DeviceWrite Write(std::string_view bytes) override {
    if (!failed_ && bytes_->size() + bytes.size() > limit_) {
      failed_ = true;
      const std::size_t taken = limit_ - bytes_->size();
      bytes_->append(bytes.substr(0, taken));
      return {taken, error_};
    }
    bytes_->append(bytes);
    return {bytes.size(), 0};
  }
  int Finish() override { return 0; }

 private:
  std::string* bytes_;
  std::size_t limit_;
  int error_;
  bool failed_ = false;
};

TEST(PrinterRetry, ResumesFailedLine) {
  ReportFixture f(SmallLeague());
  std::string bytes;
  ReportOutput out(f.program.ui, OutputChoice{kToPrinter, "LPT1", 1},
                   std::make_unique<FaultyPrinter>(bytes, 9, error::kOutOfPaper));
  f.Keys("<Enter>");
  out.WriteReportLine("line 1");
  out.WriteReportLine("line 2");
  out.WriteReportLine("line 3");
  out.Close();
  EXPECT_EQ(bytes, "line 1\r\nline 2\r\nline 3\r\n");
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
  EXPECT_EQ(out.linesOnPage, 3);
  EXPECT_EQ(f.Row(25).find_first_not_of(' '), std::string::npos);
}

TEST(PrinterRetry, EscLeavesProgram) {
  ReportFixture f(SmallLeague());
  std::string bytes;
  ReportOutput out(f.program.ui, OutputChoice{kToPrinter, "LPT1", 1},
                   std::make_unique<FaultyPrinter>(bytes, 0, error::kDeviceFault));
  f.Keys("<Esc>");
  EXPECT_THROW(out.WriteRawText("\x1b"), LeaveProgram);
  EXPECT_EQ(bytes, "");
}

TEST(PrinterRetry, MessageAsShown) {
  ReportFixture f(SmallLeague());
  std::string bytes;
  ReportOutput out(f.program.ui, OutputChoice{kToPrinter, "LPT1", 1},
                   std::make_unique<FaultyPrinter>(bytes, 0, error::kDeviceTimeout));
  // The message is on screen while the key is awaited: an empty script
  // stops the wait there.
  EXPECT_THROW(out.WriteReportLine("x"), ScriptExhausted);
  EXPECT_EQ(f.Text(25, 1, 44), "Printer error - correct and press    [ENTER]");
}

TEST(PrinterRetry, OthersAreRunErrors) {
  ReportFixture f(SmallLeague());
  std::string bytes;
  ReportOutput out(f.program.ui, OutputChoice{kToFile, "X", 1},
                   std::make_unique<FaultyPrinter>(bytes, 0, error::kDiskFull));
  try {
    out.WriteReportLine("x");
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), error::kDiskFull);
    EXPECT_EQ(ErrorLabel(), "PRINTER");
  }
  SetErrorLabel("");
}

TEST(PrinterRetry, FullDeviceOutOfPaper) {
  ReportFixture f(SmallLeague());
  ::setenv("QRV_LPT1", "file:/dev/full", 1);
  ReportOutput full = OpenReportOutput(f.program, OutputChoice{kToPrinter, "LPT1", 1}, "Test");
  ::unsetenv("QRV_LPT1");
  // Retried once, still full, then given up.
  f.Keys("<Enter><Esc>");
  EXPECT_THROW(full.WriteReportLine("x"), LeaveProgram);
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
}

}  // namespace
}  // namespace qrv::test
