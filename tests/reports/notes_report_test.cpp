// The note-file report: the list of the league folder's note files, the
// chosen file printed line by line as it is, copies, and the folder
// without note files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_console.h"
#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv {
namespace {

using test::Blanks;
using test::LeagueBuilder;
using test::ReportFixture;

LeagueBuilder League() { return LeagueBuilder().Teams(4).LeagueName("Test League"); }

TEST(NotesReport, FileAsItIs) {
  ReportFixture f(League());
  f.dir.WriteFile("DRAFT.NOT",
                  "First line\r\n  indented, blanks after  \r\n\r\nTab\there\nlast without end");
  f.Run(NotesReport, "<Enter>" + ReportFixture::ToFile("OUT.TXT"));
  // No title and no heading; each line ends in CR LF, the copy in a form
  // feed.
  EXPECT_EQ(f.dir.ReadFile("OUT.TXT"),
            "First line\r\n  indented, blanks after  \r\n\r\nTab\there\r\nlast without end\r\n\f");
  EXPECT_EQ(f.dir.ReadFile("DRAFT.NOT"),
            "First line\r\n  indented, blanks after  \r\n\r\nTab\there\nlast without end");
  EXPECT_EQ(f.program.ui.screenName, "PRINT NOTES");
}

// A line longer than any line the programs hold is printed whole.
TEST(NotesReport, LongLineWhole) {
  const std::string longLine = std::string(40000, 'n') + "\r" + std::string(40000, 'o') + "end";
  ReportFixture f(League());
  f.dir.WriteFile("LONG.NOT", "short\r\n" + longLine + "\r\nlast\r\n");
  f.Run(NotesReport, "<Enter>" + ReportFixture::ToFile("OUT.TXT"));
  EXPECT_TRUE(f.dir.ReadFile("OUT.TXT") == "short\r\n" + longLine + "\r\nlast\r\n\f");
}

TEST(NotesReport, NoPageBreak) {
  ReportFixture f(League());
  std::string text;
  std::vector<std::string> expected;
  for (int n = 1; n <= 120; ++n) {
    text += "Note number " + std::to_string(n) + "\r\n";
    expected.push_back("Note number " + std::to_string(n));
  }
  expected.push_back("\f");
  f.dir.WriteFile("LONG.NOT", text);
  f.Run(NotesReport, "<Enter>" + ReportFixture::ToFile("OUT.TXT"));
  EXPECT_EQ(f.FileLines("OUT.TXT"), expected);
}

TEST(NotesReport, ListSortedNotesOnly) {
  struct Case {
    const char* moves;
    const char* printed;
  };
  const Case cases[] = {
      {"", "alpha"},
      {"<Down>", "mid"},
      {"<Down><Down>", "zed"},
  };
  for (const Case& c : cases) {
    ReportFixture f(League());
    f.dir.WriteFile("ZED.NOT", "zed\r\n");
    f.dir.WriteFile("README.TXT", "not a note\r\n");
    f.dir.WriteFile("ALPHA.NOT", "alpha\r\n");
    f.dir.WriteFile("MID.NOT", "mid\r\n");
    f.Run(NotesReport, std::string(c.moves) + "<Enter>" + ReportFixture::ToFile("OUT.TXT"));
    EXPECT_EQ(f.FileLines("OUT.TXT"), (std::vector<std::string>{c.printed, "\f"})) << c.moves;
  }
}

TEST(NotesReport, EachCopyRereads) {
  ReportFixture f(League());
  f.dir.WriteFile("A.NOT", "one\r\ntwo\r\n");
  f.Run(NotesReport, "<Enter>F<Enter>OUT.TXT<Enter>3<Enter><Enter>");
  EXPECT_EQ(f.dir.ReadFile("OUT.TXT"), "one\r\ntwo\r\n\fone\r\ntwo\r\n\fone\r\ntwo\r\n\f");
}

TEST(NotesReport, NotPrintedIntoANote) {
  // A note file is refused as the report file, itself or another.
  ReportFixture f(League());
  f.dir.WriteFile("A.NOT", "one\r\n");
  f.dir.WriteFile("B.NOT", "two\r\n");
  f.Run(NotesReport,
        "<Enter>F<Enter>A.NOT<Enter><Enter>b.not<Enter><Enter>OUT.TXT<Enter>2<Enter><Enter>");
  EXPECT_EQ(f.dir.ReadFile("A.NOT"), "one\r\n");
  EXPECT_EQ(f.dir.ReadFile("B.NOT"), "two\r\n");
  EXPECT_EQ(f.dir.ReadFile("OUT.TXT"), "one\r\n\fone\r\n\f");
}

TEST(NotesReport, EmptyFileJustFormFeed) {
  ReportFixture f(League());
  f.dir.WriteFile("EMPTY.NOT", "");
  f.Run(NotesReport, "<Enter>" + ReportFixture::ToFile("OUT.TXT"));
  EXPECT_EQ(f.dir.ReadFile("OUT.TXT"), "\f");
}

TEST(NotesReport, NoFilesNoQuestion) {
  ReportFixture f(League());
  f.dir.WriteFile("README.TXT", "not a note\r\n");
  EXPECT_THROW(NotesReport(f.program), ScriptExhausted);
  EXPECT_EQ(f.Message(), "No note files found to print!   [ENTER]");
  f.Run(NotesReport, "<Enter>");
  EXPECT_EQ(f.Text(14, 20, 9), Blanks(9));  // no output question
  EXPECT_EQ(f.Message(), "");
}

TEST(NotesReport, EscPrintsNothing) {
  for (const char* keys : {"<Esc>", "<Enter><Esc>", "<Enter>F<Enter>OUT.TXT<Enter><Esc>"}) {
    ReportFixture f(League());
    f.dir.WriteFile("A.NOT", "one\r\n");
    f.Run(NotesReport, keys);
    EXPECT_FALSE(f.dir.Exists("OUT.TXT")) << keys;
    EXPECT_EQ(f.dir.ReadFile("A.NOT"), "one\r\n") << keys;
  }
}

TEST(NotesReport, ToTheScreenInTheViewer) {
  ReportFixture f(League());
  f.dir.WriteFile("A.NOT", "Trade deadline is week 9\r\n");
  f.Keys("<Enter>S<Enter><Enter>");
  EXPECT_THROW(NotesReport(f.program), ScriptExhausted);  // in the viewer
  EXPECT_EQ(f.dir.ReadFile(kReportScratchName), "Trade deadline is week 9\r\n");
  f.Run(NotesReport, "<Enter>S<Enter><Enter><Esc>");
  EXPECT_FALSE(f.dir.Exists(kReportScratchName));
}

// The report viewer has its own colours and scrolls a column at a time,
// whatever the program's window settings are.
TEST(NotesReport, ViewerColoursAndStep) {
  for (const char* flag : {"N", "Y"}) {
    ReportFixture f(League());
    f.program.ui.monochromeFlag = flag;
    f.program.ui.context.sidewaysStep = 0;  // the program's default: 15
    f.dir.WriteFile("A.NOT", "0123456789abcdefghijklmnopqrstuvwxyz\r\n");
    f.Keys("<Enter>S<Enter><Enter><Right>");
    EXPECT_THROW(NotesReport(f.program), ScriptExhausted);
    const ScreenBuffer& screen = f.console.Screen();
    const bool colour = std::string(flag) == "N";
    EXPECT_EQ(screen.At(1, 1).attr, colour ? 185 : 7) << flag;
    EXPECT_EQ(screen.At(2, 3).attr, colour ? 176 : 7) << flag;
    const auto title = static_cast<int>(f.Row(1).find(kReportScratchName));
    EXPECT_EQ(screen.At(1, title + 1).attr, colour ? 233 : 15) << flag;
    EXPECT_EQ(f.Text(2, 3, 5), "12345") << flag;  // one column to the right
  }
}

}  // namespace
}  // namespace qrv
