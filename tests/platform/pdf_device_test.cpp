// Reports drawn as PDF, read back with poppler's tools: the pages the form
// feeds make, where the lines and columns sit, the code page 437 glyphs, a
// picture of the page, the paper, the printer targets that get a PDF and
// the format a CUPS destination is sent.

#include "printing/pdf_device.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/cp437.h"
#include "platform/run_error.h"
#include "printing/cups_printer.h"
#include "printing/printer_device.h"
#include "support/cups_scheduler.h"
#include "support/pdf_pages.h"
#include "support/scoped_environment.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using test::CupsScheduler;
using test::kPdfColumn;
using test::kPdfLine;
using test::kPdfTop;
using test::LeagueFolder;
using test::Pages;
using test::PdfInfo;
using test::PdfLeftMargin;
using test::PdfPageCount;
using test::PdfPagesOnTheGrid;
using test::PdfPicture;
using test::PdfWord;
using test::PdfWords;
using test::ReadBytes;
using test::ScopedEnvironment;
using test::WriteBytes;

// Draws the bytes to OUT.PDF in the current folder and returns its path. Callers make a
// LeagueFolder first, so the file lands there, and a second call overwrites the first PDF, which
// must be read before then. The error number starts at -1 so that the check for 0 proves the call
// set it. The checks are EXPECT because a gtest ASSERT can't be used in a function that returns a
// value.
fs::path Render(std::string_view bytes, const Paper& paper = kLetterPaper,
                const std::string& title = "Test") {
  int errorNumber = -1;
  const std::string pdf = RenderReportPdf(bytes, PdfDocument{title, paper, false}, errorNumber);
  EXPECT_EQ(errorNumber, 0);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  const fs::path path = fs::current_path() / "OUT.PDF";
  WriteBytes(path, pdf);
  return path;
}

// The rows the report's bytes give when split at CR LF and form feeds.
Pages Expected(std::initializer_list<std::initializer_list<const char*>> pages) {
  Pages result;
  // Each inner list becomes one page of strings, and an empty one still counts: Expected({{}}) is
  // one page without rows, not a report without pages.
  for (const auto& page : pages) result.emplace_back(page.begin(), page.end());
  return result;
}

// A form feed closes the page before it, and a last one opens no further sheet, so "A", feed, "B",
// feed is two pages. Empty input and a lone form feed both still give one blank page.
TEST(PdfPages, FormFeedsEndPagesButLast) {
  LeagueFolder folder;
  struct Case {
    const char* bytes;
    Pages pages;
  };
  const Case cases[] = {
      {"One\r\n  two\r\n\f", Expected({{"One", "  two"}})},
      {"A\r\n\fB\r\n\f", Expected({{"A"}, {"B"}})},
      // A form feed right after another gives the empty sheet a printer
      // would; text after the last one is a page of its own.
      {"A\r\n\f\fB\r\n", Expected({{"A"}, {}, {"B"}})},
      {"\r\n\r\n   C\r\n\f", Expected({{"", "", "   C"}})},
      {"", Expected({{}})},
      {"\f", Expected({{}})},
  };
  for (const Case& c : cases) {
    // PrintToString writes the control codes as escapes, so a failing case can be told from the
    // others in the log.
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const fs::path pdf = Render(c.bytes);
    const int count = PdfPageCount(pdf);
    ASSERT_EQ(count, static_cast<int>(c.pages.size()));
    EXPECT_EQ(PdfPagesOnTheGrid(pdf, kLetterPaper), c.pages);
  }
}

TEST(PdfPages, GridOnLetterAndA4) {
  LeagueFolder folder;
  for (const Paper& paper : {kLetterPaper, kA4Paper}) {
    const fs::path pdf = Render("X\r\n\r\n" + std::string(39, ' ') + "Y\r\n\tT\r\n", paper);
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_NEAR(words[0].left, PdfLeftMargin(paper), 0.01);
    EXPECT_NEAR(words[1].left, PdfLeftMargin(paper) + 39 * kPdfColumn, 0.01);
    EXPECT_NEAR(words[1].top - words[0].top, 2 * kPdfLine, 0.01);
    // A tab goes on to column 9, as the printer's stops every 8 columns.
    EXPECT_NEAR(words[2].left, PdfLeftMargin(paper) + 8 * kPdfColumn, 0.01);
    EXPECT_NEAR(words[2].top - words[0].top, 3 * kPdfLine, 0.01);
    // Only the first three characters are compared, since A4's 210 mm come to about 595.28 points,
    // while Letter's 8.5 inches are 612.
    EXPECT_EQ(PdfInfo(pdf, "Page size").substr(0, 3),
              paper == kA4Paper ? std::string("595") : std::string("612"));
  }
}

TEST(PdfPages, LongPageGoesOnNextSheet) {
  LeagueFolder folder;
  EXPECT_EQ(PdfLinesPerPage(kLetterPaper), 82);
  EXPECT_EQ(PdfLinesPerPage(kA4Paper), 87);
  for (const Paper& paper : {kLetterPaper, kA4Paper}) {
    const int fit = PdfLinesPerPage(paper);
    std::string bytes;
    for (int n = 1; n <= fit + 5; ++n) bytes += "line " + std::to_string(n) + "\r\n";
    bytes += "\fnext\r\n\f";
    const fs::path pdf = Render(bytes, paper);
    // Stops here on a wrong count, since the pages are indexed one by one below.
    ASSERT_EQ(PdfPageCount(pdf), 3);
    const Pages pages = PdfPagesOnTheGrid(pdf, paper);
    ASSERT_EQ(pages[0].size(), static_cast<std::size_t>(fit));
    EXPECT_EQ(pages[0].back(), "line " + std::to_string(fit));
    EXPECT_EQ(pages[1], (std::vector<std::string>{
                            "line " + std::to_string(fit + 1), "line " + std::to_string(fit + 2),
                            "line " + std::to_string(fit + 3), "line " + std::to_string(fit + 4),
                            "line " + std::to_string(fit + 5)}));
    EXPECT_EQ(pages[2], std::vector<std::string>{"next"});
  }
}

TEST(PdfPages, Cp437AsUnicodeNoControls) {
  LeagueFolder folder;
  // 40 glyphs a line, a blank after each to keep poppler from joining them.
  std::string bytes;
  std::vector<std::string> expected;
  // Codes 128 to 254 are 127 glyphs, so new rows start at 128, 168, 208 and 248, and the last row
  // holds seven. Code 255, a blank in code page 437, stays out.
  for (int b = 128; b < 255; ++b) {
    if ((b - 128) % 40 == 0) expected.emplace_back();
    bytes += static_cast<char>(b);
    bytes += (b - 128) % 40 == 39 || b == 254 ? "\r\n" : " ";
    // The blank is left off only after a row's 40th glyph. Code 254 is the seventh in its row, so
    // it gets a blank here that the report's bytes don't have.
    expected.back() += Cp437Utf8(static_cast<std::uint8_t>(b)) + ((b - 128) % 40 == 39 ? "" : " ");
  }
  // Takes off that extra blank after code 254.
  expected.back().pop_back();
  bytes += "A";
  for (int b = 0; b < 32; ++b) {
    // Code 0 is among these bytes: Render takes a string_view with its length, so the zero doesn't
    // cut the report short. The four codes skipped here do move the print position and would split
    // the row.
    if (b != '\r' && b != '\n' && b != '\f' && b != '\t') bytes += static_cast<char>(b);
  }
  bytes += "B\x7f\r\n";
  // A and B must end up side by side: the controls between them take no column at all. Code 127 is
  // no control here but the page's house glyph, U+2302.
  expected.push_back("AB\u2302");
  const fs::path pdf = Render(bytes);
  EXPECT_EQ(PdfPagesOnTheGrid(pdf, kLetterPaper), Pages{expected});
}

TEST(PdfImage, Column80InsidePage) {
  LeagueFolder folder;
  for (const Paper& paper : {kLetterPaper, kA4Paper}) {
    // 79 dashes and a double vertical line in column 80.
    const fs::path pdf = Render("Q" + std::string(78, '\xc4') + "\xba\r\n", paper);
    const PdfPicture picture = test::PdfPageImage(pdf, 1);
    // The picture has two pixels to the point, so a Letter page 612 points wide is 1224 pixels
    // across. The boxes given to DarkIn are in points, like the paper's size.
    ASSERT_EQ(picture.width, static_cast<int>(std::lround(paper.width * 2)));
    const double left = PdfLeftMargin(paper);
    // The Q fills column 1 and the vertical line column 80, whose left edge lies 79 column widths
    // from the margin.
    const double column80 = left + 79 * kPdfColumn;
    EXPECT_TRUE(picture.DarkIn(left, kPdfTop, left + kPdfColumn, kPdfTop + kPdfLine)) << "column 1";
    // The box is a point narrower on each side, so ink from the dash in column 79 can't pass for
    // the vertical line.
    EXPECT_TRUE(
        picture.DarkIn(column80 + 1, kPdfTop, column80 + kPdfColumn - 1, kPdfTop + kPdfLine))
        << "column 80";
    // Nothing to the right of it: a whole margin is left before the edge.
    EXPECT_FALSE(picture.DarkIn(column80 + kPdfColumn + 0.5, 0, paper.width, paper.height));
    // 54 points, three quarters of an inch, must remain to the right of column 80.
    EXPECT_GT(paper.width - (column80 + kPdfColumn), 0.75 * 72);
    EXPECT_FALSE(picture.DarkIn(0, kPdfTop + 2 * kPdfLine, paper.width, paper.height))
        << "one line";
  }
}

TEST(PdfDocument, TitleWithoutBlanks) {
  LeagueFolder folder;
  const fs::path pdf = Render("x\r\n", kLetterPaper, "        Print Detail For Week    ");
  // Blanks go from both ends of the title only; those between the words stay.
  EXPECT_EQ(PdfInfo(pdf, "Title"), "Print Detail For Week");
}

TEST(PdfText, PrinterSetUpIsLeftOut) {
  struct Case {
    bool forPrinter;
    std::vector<std::string> writes;
    std::string kept;
  };
  // For a printer, writes are dropped until the first line of text, and from then on even an
  // escape code is kept, as the ESC 0 in the first case. Otherwise nothing is dropped. The
  // literals are split after \x1b because a following A or 0 would be read as a further hex digit.
  const Case cases[] = {
      // Set-up codes of any bytes, a form feed among them, ahead of line 1.
      {true,
       {"\x1b@",
        "\x1b"
        "A\x0c",
        "\f", "line 1\r\n",
        "\x1b"
        "0",
        "line 2\r\n"},
       "line 1\r\n\x1b"
       "0line 2\r\n"},
      {true, {"line 1\r\n", "\f"}, "line 1\r\n\f"},
      {false, {"\f", "line 1\r\n"}, "\fline 1\r\n"},
  };
  for (const Case& c : cases) {
    PdfText text(c.forPrinter);
    for (const std::string& write : c.writes) text.Add(write);
    EXPECT_EQ(text.bytes(), c.kept) << c.forPrinter;
  }
}

// --- paper

// glibc's newlocale keeps the copy it makes of LOCPATH (which only this
// test sets) and never frees it; that is no leak of this program.
class GlibcLocpathCopies {
 public:
#if defined(__SANITIZE_ADDRESS__)
  // LeakSanitizer ignores what this thread allocates from here until the matching enable, so the
  // guard has to live across the locale calls.
  GlibcLocpathCopies() { __lsan_disable(); }
  ~GlibcLocpathCopies() { __lsan_enable(); }
#else
  // Has to be written out: declaring the copy constructor below takes away the implicit default
  // one, and the test declares its guard in every build.
  GlibcLocpathCopies() {}
#endif
  // A copy would call enable a second time for one disable, and the two must stay in balance.
  GlibcLocpathCopies(const GlibcLocpathCopies&) = delete;
  GlibcLocpathCopies& operator=(const GlibcLocpathCopies&) = delete;
};

// Locales of the test's own, with nothing but their paper.
class PaperLocales {
 public:
  PaperLocales() : locpath_("LOCPATH", (folder_.path() / "locales").string()) {
    fs::create_directory(folder_.path() / "locales");
    // Height comes before width, in whole millimetres as LC_PAPER has them. Letter is really 279.4
    // by 215.9 mm, so its locale carries rounded figures.
    Compile("xx_A4.UTF-8", 297, 210);
    Compile("xx_LETTER.UTF-8", 279, 216);
  }

 private:
  void Compile(const std::string& name, int height, int width) {
    const fs::path source = folder_.path() / (name + ".src");
    WriteBytes(source, "LC_PAPER\nheight " + std::to_string(height) + "\nwidth " +
                           std::to_string(width) + "\nEND LC_PAPER\n");
    // localedef warns of the categories left out, and says so in its
    // status: the paper is what counts.
    const std::string out = (folder_.path() / "locales" / name).string();
    (void)std::system(
        ("localedef -c -i '" + source.string() + "' -f UTF-8 '" + out + "' >/dev/null 2>&1")
            .c_str());
    // The compiled file is the proof of success, as localedef's status can't be. The throw makes
    // gtest fail the test, because ASSERT can't be used on the way out of a constructor.
    if (!fs::exists(fs::path(out) / "LC_PAPER")) throw std::runtime_error("localedef failed");
  }

  // Must be declared before locpath_, whose initializer reads the folder's path. Destruction runs
  // the other way round, so LOCPATH is let go while the folder still exists.
  LeagueFolder folder_;
  ScopedEnvironment locpath_;
};

// QRV_PAPER decides when it is a4 or letter in either case; then the first non-empty one of
// LC_ALL, LC_PAPER and LANG names the locale; Letter is the fallback. With LC_ALL set to POSIX and
// LANG to the A4 locale, LC_ALL has already decided, so the answer is Letter.
TEST(Paper, QrvThenLocaleThenLetter) {
  PaperLocales locales;
  const GlibcLocpathCopies glibc;
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env environment;
    Paper paper;
  };
  const Case cases[] = {
      {{}, kLetterPaper},
      {{{"QRV_PAPER", "a4"}}, kA4Paper},
      {{{"QRV_PAPER", "A4"}, {"LANG", "xx_LETTER.UTF-8"}}, kA4Paper},
      {{{"QRV_PAPER", "Letter"}, {"LC_ALL", "xx_A4.UTF-8"}}, kLetterPaper},
      // Another value is no choice.
      {{{"QRV_PAPER", "legal"}, {"LANG", "xx_A4.UTF-8"}}, kA4Paper},
      {{{"LANG", "xx_A4.UTF-8"}}, kA4Paper},
      {{{"LC_PAPER", "xx_A4.UTF-8"}, {"LANG", "xx_LETTER.UTF-8"}}, kA4Paper},
      {{{"LC_ALL", "xx_LETTER.UTF-8"}, {"LC_PAPER", "xx_A4.UTF-8"}}, kLetterPaper},
      {{{"LC_ALL", ""}, {"LC_PAPER", "xx_A4.UTF-8"}}, kA4Paper},
      // The C library's own locales name A4 without anyone choosing it.
      {{{"LANG", "C.UTF-8"}}, kLetterPaper},
      {{{"LC_ALL", "POSIX"}, {"LANG", "xx_A4.UTF-8"}}, kLetterPaper},
      {{{"LANG", "zz_NOWHERE.UTF-8"}}, kLetterPaper},
  };
  for (const Case& c : cases) {
    // The variables come from the case's map, not the process, so the caller's own settings can't
    // change a result. An absent name gives nullopt and an empty one gives "", which the case with
    // an empty LC_ALL depends on.
    const Paper paper = ReportPaper([&](const std::string& name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    });
    std::string trace;
    for (const auto& [name, value] : c.environment) trace += name + "=" + value + " ";
    EXPECT_EQ(paper, c.paper) << trace;
  }
  const std::optional<Paper> a4 = LocalePaper("xx_A4.UTF-8");
  ASSERT_TRUE(a4.has_value());
  // Millimetres turn into fractions of a point, 210 / 25.4 * 72 = 595.28, hence the tolerance.
  EXPECT_NEAR(a4->width, kA4Paper.width, 0.01);
  EXPECT_NEAR(a4->height, kA4Paper.height, 0.01);
  EXPECT_FALSE(LocalePaper("zz_NOWHERE.UTF-8").has_value());
}

// --- printer targets that get a PDF

TEST(PdfTargets, BindingsNameThem) {
  const std::map<std::string, std::string> bindings = {{"QRV_LPT1", "pdf:/tmp/out/WEEK.PDF"},
                                                       {"QRV_LPT2", "cups-pdf:"},
                                                       {"QRV_LPT3", "cups-pdf:OFFICE/duplex"}};
  const EnvironmentLookup environment = [&](const std::string& name) -> std::optional<std::string> {
    const auto found = bindings.find(name);
    if (found == bindings.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_EQ(ResolvePrinterTarget("LPT1", environment),
            (PrinterTarget{PrinterKind::kPdfFile, "/tmp/out/WEEK.PDF", 0}));
  // Lower case and the trailing colon still lead to QRV_LPT2. Nothing after "cups-pdf:" is allowed
  // and leaves the destination empty, whereas "pdf:" without a path is an error.
  EXPECT_EQ(ResolvePrinterTarget("lpt2:", environment),
            (PrinterTarget{PrinterKind::kCupsPdf, "", 0}));
  EXPECT_EQ(ResolvePrinterTarget("LPT3", environment),
            (PrinterTarget{PrinterKind::kCupsPdf, "OFFICE/duplex", 0}));
  const EnvironmentLookup noPath = [](const std::string&) -> std::optional<std::string> {
    return "pdf:";
  };
  EXPECT_EQ(ResolvePrinterTarget("LPT1", noPath).errorNumber, error::kBadFileName);
}

// The bytes a report sends a printer: set-up codes, two pages.
std::vector<std::string> PrintedWrites() {
  // The first two writes are set-up and must not reach a page. The last form feed adds no sheet,
  // so this makes two pages, and the three line-drawing codes read back as U+2554, U+2550 and
  // U+2557.
  return {"\x1b@",
          "\x1b"
          "0",
          "  STANDINGS\r\n",
          "\xc9\xcd\xbb\r\n",
          "\f",
          "page 2\r\n",
          "\f"};
}

TEST(PdfTargets, WholeAndWithoutSetUp) {
  LeagueFolder folder;
  fs::create_directory("OUT");
  WriteBytes("OUT/WEEK.PDF", "last week's");
  ScopedEnvironment binding("QRV_LPT1", "pdf:OUT/WEEK.PDF");
  ScopedEnvironment paper("QRV_PAPER", "a4");
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT1", "  Standings  ", errorNumber);
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(errorNumber, 0);
  for (const std::string& write : PrintedWrites()) ASSERT_TRUE(printer->Write(write).ok());
  // Until Finish the old report stays whole under its name, and the new one exists only as a
  // second file in the same folder.
  EXPECT_EQ(ReadBytes("OUT/WEEK.PDF"), "last week's");
  EXPECT_EQ(folder.Names("OUT").size(), 2u) << "the temporary is beside the name";
  EXPECT_EQ(folder.Names().size(), 1u) << "and not in the league folder";
  ASSERT_EQ(printer->Finish(), 0);
  EXPECT_EQ(folder.Names("OUT"), std::vector<std::string>{"WEEK.PDF"});
  const fs::path pdf = "OUT/WEEK.PDF";
  ASSERT_EQ(PdfPageCount(pdf), 2);
  EXPECT_EQ(PdfPagesOnTheGrid(pdf, kA4Paper),
            Expected({{"  STANDINGS", "\u2554\u2550\u2557"}, {"page 2"}}));
  EXPECT_EQ(PdfInfo(pdf, "Title"), "Standings");
}

TEST(PdfTargets, RefusedOrDroppedNoTrace) {
  LeagueFolder folder;
  WriteBytes("PLAIN", "a file, no folder");
  int errorNumber = -1;
  // Refused for root as well: a path through a file.
  EXPECT_EQ(OpenPrinterTarget({PrinterKind::kPdfFile, "PLAIN/WEEK.PDF", 0}, "x", errorNumber),
            nullptr);
  EXPECT_NE(errorNumber, 0);
  EXPECT_FALSE(IsPrinterCondition(errorNumber));
  auto dropped = OpenPrinterTarget({PrinterKind::kPdfFile, "WEEK.PDF", 0}, "x", errorNumber);
  ASSERT_NE(dropped, nullptr);
  ASSERT_TRUE(dropped->Write("line\r\n").ok());
  // Letting go of the device without Finish abandons the report: neither WEEK.PDF nor a temporary
  // may be left beside PLAIN.
  dropped.reset();
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"PLAIN"});
}

TEST(PdfTargets, FolderReportFileIsPdf) {
  LeagueFolder folder;
  ScopedEnvironment paper("QRV_PAPER", "letter");
  int errorNumber = -1;
  auto file = OpenReportPdf("week.pdf", "Weekly", errorNumber);
  ASSERT_NE(file, nullptr);
  // Not for a printer: every write is drawn, a form feed first too.
  for (const char* write : {"\f", "A\r\n", "\f"}) ASSERT_TRUE(file->Write(write).ok());
  ASSERT_EQ(file->Finish(), 0);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"week.pdf"});
  ASSERT_EQ(PdfPageCount("week.pdf"), 2);
  // The leading form feed makes the blank first page that a printer target would have dropped as
  // set-up.
  EXPECT_EQ(PdfPagesOnTheGrid("week.pdf", kLetterPaper), Expected({{}, {"A"}}));
  EXPECT_EQ(OpenReportPdf("../WEEK.PDF", "Weekly", errorNumber), nullptr);
  EXPECT_EQ(errorNumber, error::kBadFileName);
}

// --- CUPS

TEST(CupsFormat, RawElsePdfElseText) {
  // Raw wins wherever it is offered, then PDF, even when text is listed ahead of it, then plain
  // text. A list with none of the three, or an empty one, falls back to raw.
  struct Case {
    std::vector<std::string> supported;
    CupsFormat format;
  };
  const Case cases[] = {
      {{"application/octet-stream", "application/pdf", "application/vnd.cups-raw"},
       CupsFormat::kRaw},
      // A driverless printer answering for itself.
      {{"application/pdf", "image/pwg-raster", "image/urf"}, CupsFormat::kPdf},
      {{"text/plain", "application/pdf"}, CupsFormat::kPdf},
      {{"application/postscript", "text/plain"}, CupsFormat::kText},
      {{"image/urf"}, CupsFormat::kRaw},
      {{}, CupsFormat::kRaw},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseCupsFormat(c.supported), c.format) << ::testing::PrintToString(c.supported);
  }
}

// Asks the scheduler itself which document formats the queue takes. An unknown queue gives an
// empty list, and so does a missing attribute, as ippGetCount is 0 for a null one.
std::vector<std::string> QueueFormats(const std::string& queue) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr);
  cups_dest_t* dest = cupsGetNamedDest(http, queue.c_str(), nullptr);
  std::vector<std::string> formats;
  if (dest != nullptr) {
    cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
    ipp_attribute_t* supported = cupsFindDestSupported(http, dest, info, "document-format");
    for (int i = 0; i < ippGetCount(supported); ++i) {
      // Copies the string, because the attribute belongs to the destination info freed after the
      // loop.
      formats.emplace_back(ippGetString(supported, i, nullptr));
    }
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
  }
  httpClose(http);
  return formats;
}

TEST(CupsPdf, PdfQueueGetsPagesElseRaw) {
  CupsScheduler cups;
  cups.AddCaptureQueue("LASER", true);
  // The scheduler's queues take raw jobs, so plain cups: stays raw.
  EXPECT_EQ(ChooseCupsFormat(QueueFormats("LASER")), CupsFormat::kRaw);
  LeagueFolder folder;
  ScopedEnvironment binding("QRV_LPT2", "cups-pdf:LASER");
  ScopedEnvironment paper("QRV_PAPER", "letter");
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT2", "Standings", errorNumber);
  ASSERT_NE(printer, nullptr);
  for (const std::string& write : PrintedWrites()) ASSERT_TRUE(printer->Write(write).ok());
  ASSERT_EQ(printer->Finish(), 0);
  const std::string job = cups.WaitForCapture("LASER");
  ASSERT_TRUE(job.starts_with("%PDF-"));
  // The PDF helpers read from a path, so the captured job is put in a file first.
  WriteBytes("JOB.PDF", job);
  ASSERT_EQ(PdfPageCount("JOB.PDF"), 2);
  EXPECT_EQ(PdfPagesOnTheGrid("JOB.PDF", kLetterPaper),
            Expected({{"  STANDINGS", "\u2554\u2550\u2557"}, {"page 2"}}));
  const std::vector<CupsScheduler::Job> jobs = cups.CompletedJobs("LASER");
  ASSERT_EQ(jobs.size(), 1u);
  // The job must also be labelled as PDF, although the format choice above would have picked raw
  // for this queue.
  EXPECT_EQ(jobs[0].format, CUPS_FORMAT_PDF);
  EXPECT_EQ(jobs[0].title, "Standings");
}

// The PDF goes to the queue through the PDF device: a queue stopped at the
// hand-over is named as the cause, and once it runs again the same document
// is submitted, once.
TEST(CupsPdf, StoppedQueueThenSamePdf) {
  CupsScheduler cups;
  cups.AddCaptureQueue("LASER", true);
  ScopedEnvironment binding("QRV_LPT2", "cups-pdf:LASER");
  int errorNumber = -1;
  auto printer = OpenPrinter("LPT2", "Standings", errorNumber);
  ASSERT_NE(printer, nullptr);
  for (const std::string& write : PrintedWrites()) ASSERT_TRUE(printer->Write(write).ok());
  // Stopped only after every write has succeeded, so the failure can come from nowhere but the
  // hand-over in Finish.
  cups.StopQueue("LASER");
  EXPECT_EQ(printer->Finish(), error::kDeviceFault);
  EXPECT_EQ(printer->FailureCause(), "printer queue LASER stopped");
  EXPECT_TRUE(cups.CompletedJobs("LASER").empty());
  cups.Resume("LASER");
  // No line is written again: the device still holds the report after the failed Finish and
  // submits it on this call.
  ASSERT_EQ(printer->Finish(), 0);
  EXPECT_TRUE(cups.WaitForCapture("LASER").starts_with("%PDF-"));
  // A further Finish after success returns 0 and submits nothing, which the count of one job
  // confirms.
  EXPECT_EQ(printer->Finish(), 0);
  EXPECT_EQ(cups.CompletedJobs("LASER").size(), 1u);
}

}  // namespace
}  // namespace qrv
