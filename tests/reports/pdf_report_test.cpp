// Reports written as PDF through the output dialog: a file named .PDF holds
// the pages of the same report written as text, a printer bound to a pdf:
// file gets them without its codes, and a PDF that cannot be written is the
// printer's run-time error with nothing left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/cp437.h"
#include "platform/error_label.h"
#include "platform/run_error.h"
#include "report_fixture.h"
#include "reports/reports.h"
#include "support/pdf_pages.h"
#include "support/scoped_environment.h"
#include "support/week_file_builder.h"

namespace qrv::test {
namespace {

namespace fs = std::filesystem;

// Team 1 lists 12 starters, 9 reserves and one on the bench, teams 3, 5
// and 8 fourteen backs each: blocks long enough for the reports to break their pages.
LeagueBuilder Busy() {
  LeagueBuilder league;
  league.Teams(12).LeagueName("Test League").CurrentWeek(2);
  league.Options([](const OptionsRecord& o) {
    o.Set(OptionsRecord::kRegularWeeks, 13);
    o.Set(OptionsRecord::kLineupReserves, '0');
    o.Set(OptionsRecord::kPrintReserveDetail, 'N');
    // The printer's codes: ESC @, then the 8-lines-per-inch default ESC 0.
    o.Set(TextField{132, 6}, " 27 64");
  });
  for (int k = 1; k <= 12; ++k) league.Player(1, "Starter " + std::to_string(k), "R", "DAL");
  for (int k = 1; k <= 9; ++k) {
    league.Player(1, "Reserve " + std::to_string(k), "W", "DAL", static_cast<char>('0' + k));
  }
  league.Player(1, "Bench Guy", "T", "DAL", ' ');
  for (const int team : {3, 5, 8}) {
    for (int k = 1; k <= 14; ++k) league.Player(team, "Back " + std::to_string(k), "R", "DAL");
  }
  return league;
}

void WriteWeek(const ReportFixture& f) {
  WeekFileBuilder week;
  for (int k = 1; k <= 12; ++k) week.Player("Starter " + std::to_string(k), 's', "R", "DAL", k);
  week.WriteTo(f.dir.path());
}

// The pages of a report's text: split at its form feeds (the closing one
// adds none), each line in UTF-8 without its trailing blanks, a page without
// its blank lines at the end.
Pages TextPages(std::string_view bytes) {
  Pages pages(1);
  std::string line;
  const auto endPage = [&] {
    std::vector<std::string>& rows = pages.back();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
  };
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == '\f') {
      endPage();
      if (at + 1 < bytes.size()) pages.emplace_back();
    } else if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
      line.erase(line.find_last_not_of(' ') + 1);
      pages.back().push_back(line);
      line.clear();
      ++at;
    } else {
      line += Cp437Utf8(static_cast<std::uint8_t>(c));
    }
  }
  endPage();
  return pages;
}

std::size_t FormFeeds(std::string_view bytes) {
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\f'));
}

struct Report {
  void (*procedure)(ReportProgram&);
  const char* title;
};
const Report kReports[] = {
    {WeeklyDetailReport, "Print Detail For Week"},
    {StartingLineupReport, "Print  Starting  Lineup"},
};

class PdfReport : public ::testing::Test {
 protected:
  void SetUp() override { ::unsetenv("QRV_LPT1"); }
  ScopedEnvironment paper_{"QRV_PAPER", "letter"};
};

TEST_F(PdfReport, PdfFileHoldsTextPages) {
  for (const Report& report : kReports) {
    SCOPED_TRACE(report.title);
    ReportFixture f(Busy());
    WriteWeek(f);
    f.Run(report.procedure, ReportFixture::ToFile("WEEK.TXT"));
    // Typed in small letters: .pdf in any case asks for a PDF.
    f.Run(report.procedure, ReportFixture::ToFile("week.pdf"));
    const std::string text = f.dir.ReadFile("WEEK.TXT");
    const fs::path pdf = f.dir.path() / "WEEK.PDF";
    ASSERT_TRUE(f.dir.ReadFile("WEEK.PDF").starts_with("%PDF-"));
    ASSERT_GE(FormFeeds(text), 2u);
    EXPECT_EQ(PdfPageCount(pdf), static_cast<int>(FormFeeds(text)));
    EXPECT_EQ(PdfPagesOnTheGrid(pdf, kLetterPaper), TextPages(text));
    EXPECT_EQ(PdfInfo(pdf, "Title"), report.title);
    EXPECT_EQ(f.Message(), "");
  }
}

TEST_F(PdfReport, WidestLineInsideSheet) {
  ReportFixture f(Busy());
  WriteWeek(f);
  f.Run(WeeklyDetailReport, ReportFixture::ToFile("WEEK.PDF"));
  const fs::path pdf = f.dir.path() / "WEEK.PDF";
  const Pages pages = PdfPagesOnTheGrid(pdf, kLetterPaper);
  ASSERT_FALSE(pages.empty());
  std::size_t widest = 0;
  for (std::size_t r = 0; r < pages[0].size(); ++r) {
    if (CodePoints(pages[0][r]) > CodePoints(pages[0][widest])) widest = r;
  }
  const PdfPicture picture = PdfPageImage(pdf, 1);
  const double left = PdfLeftMargin(kLetterPaper);
  const double top = kPdfTop + static_cast<double>(widest) * kPdfLine;
  const double end = left + static_cast<double>(CodePoints(pages[0][widest])) * kPdfColumn;
  EXPECT_TRUE(picture.DarkIn(end - kPdfColumn, top, end, top + kPdfLine)) << pages[0][widest];
  // The title's first letter, where the first line starts.
  const double title = left + static_cast<double>(pages[0][0].find_first_not_of(' ')) * kPdfColumn;
  EXPECT_TRUE(picture.DarkIn(title, kPdfTop, title + kPdfColumn, kPdfTop + kPdfLine));
  EXPECT_FALSE(picture.DarkIn(left + 80 * kPdfColumn, 0, kLetterPaper.width, kLetterPaper.height));
  EXPECT_FALSE(picture.DarkIn(0, 0, left, kLetterPaper.height));
}

TEST_F(PdfReport, TwoCopiesPagesTwice) {
  ReportFixture f(Busy());
  WriteWeek(f);
  f.Run(WeeklyDetailReport, ReportFixture::ToFile("ONE.PDF"));
  f.Run(WeeklyDetailReport, "F<Enter>TWO.PDF<Enter>2<Enter><Enter>");
  const Pages one = PdfPagesOnTheGrid(f.dir.path() / "ONE.PDF", kLetterPaper);
  Pages twice = one;
  twice.insert(twice.end(), one.begin(), one.end());
  EXPECT_EQ(PdfPagesOnTheGrid(f.dir.path() / "TWO.PDF", kLetterPaper), twice);
}

TEST_F(PdfReport, PdfPrinterGetsNoCodes) {
  ReportFixture f(Busy());
  WriteWeek(f);
  f.Run(StartingLineupReport, ReportFixture::ToFile("LINEUP.TXT"));
  ScopedEnvironment binding("QRV_LPT1", "pdf:PRINTED.PDF");
  // Printer, one copy, then the completion message.
  f.Run(StartingLineupReport, "<Enter><Enter><Enter>");
  const fs::path pdf = f.dir.path() / "PRINTED.PDF";
  EXPECT_EQ(PdfPagesOnTheGrid(pdf, kLetterPaper), TextPages(f.dir.ReadFile("LINEUP.TXT")));
}

std::vector<std::string> Temporaries(const ReportFixture& f) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(f.dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".qrv-")) names.push_back(name);
  }
  return names;
}

// The run-time error a report ends with, under its label.
std::optional<std::pair<int, std::string>> ReportError(ReportFixture& f, std::string_view keys) {
  f.Keys(keys);
  std::optional<std::pair<int, std::string>> failure;
  try {
    WeeklyDetailReport(f.program);
  } catch (const RunError& e) {
    failure = {e.number(), ErrorLabel()};
  }
  SetErrorLabel("");
  EXPECT_EQ(f.console.ScriptLeft(), 0u);
  return failure;
}

TEST_F(PdfReport, UnwritableIsPrinterError) {
  ReportFixture f(Busy());
  WriteWeek(f);
  // The name is taken by a folder: even root cannot rename a file over it,
  // so the report is drawn and then cannot be put in place.
  fs::create_directory(f.dir.path() / "WEEK.PDF");
  EXPECT_EQ(ReportError(f, "F<Enter>WEEK.PDF<Enter><Enter>"),
            std::make_pair(error::kBadFileMode, std::string(kPrinterLabel)));
  EXPECT_TRUE(fs::is_empty(f.dir.path() / "WEEK.PDF"));
  EXPECT_EQ(Temporaries(f), std::vector<std::string>{});

  // A pdf: printer whose folder is a file: even root cannot create in it,
  // so the report stops before its first line.
  f.dir.WriteFile("PLAIN", "a file");
  ScopedEnvironment binding("QRV_LPT1", "pdf:PLAIN/WEEK.PDF");
  EXPECT_EQ(ReportError(f, "<Enter><Enter>"),
            std::make_pair(error::kPathNotFound, std::string(kPrinterLabel)));
  EXPECT_EQ(f.dir.ReadFile("PLAIN"), "a file");
  EXPECT_EQ(Temporaries(f), std::vector<std::string>{});
}

}  // namespace
}  // namespace qrv::test
