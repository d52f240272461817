#pragma once
// Reports as PDF documents: the page a printer would give, for a league that
// mails or posts its sheets, or a printer that takes nothing but PDF.
//
// The report's bytes are drawn as a printer set to 12 characters and 8
// lines per inch prints them (the reports break their pages at 80 lines,
// ten inches at 8 lines per inch): each code page 437 byte in DejaVu Sans
// Mono as its Unicode glyph, the 80 columns in the middle of the sheet, the
// first line half an inch from the top. CR goes back to the first column,
// LF starts the next line, a tab to the next multiple of 8 columns, and a form feed
// ends the page; a page that runs past the bottom margin goes on on the
// next one. The last form feed of a report (every copy ends with one) adds
// no empty page. Other bytes below 32 are printer controls, never drawn.
//
// The rendering is cairo's PDF surface, the font is found through
// fontconfig; a system without the font, or without those libraries
// (loaded on first use, printing/print_libraries.h), cannot open a PDF
// device (53).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment_lookup.h"
#include "printing/output_device.h"

namespace qrv {

// A sheet's size in points (1/72 inch).
struct Paper {
  double width = 0;
  double height = 0;
  bool operator==(const Paper&) const = default;
};
inline constexpr Paper kLetterPaper{612.0, 792.0};
inline constexpr Paper kA4Paper{595.2756, 841.8898};

// The paper reports are drawn on: QRV_PAPER ("a4" or "letter", in any case)
// decides; else A4 when the locale the environment names for paper
// (LC_ALL, LC_PAPER, LANG, the first one set) has A4 paper; else US Letter.
// The C and POSIX locales say A4 only because they have to say something,
// so they leave Letter standing.
Paper ReportPaper(const EnvironmentLookup& environment = ProcessEnvironment);

// The sheet of a named locale (as LC_PAPER would load it, LOCPATH honoured);
// nullopt when there is no such locale.
std::optional<Paper> LocalePaper(const std::string& localeName);

// How many lines fit on a page of this paper (82 on Letter, 87 on A4).
int PdfLinesPerPage(const Paper& paper);

struct PdfDocument {
  std::string title;  // code page 437, shown as the document's title
  Paper paper = kLetterPaper;
  // A printer's PDF leaves out the printer's set-up codes, see PdfText.
  bool forPrinter = false;
};

// The bytes of a report as its PDF draws them. The reports send a printer's
// set-up codes (any bytes from 0 to 255 the league chose, ESC sequences or
// not) by writes of their own ahead of the first line, and a PDF has no
// printer to set up: for a printer, every write before the first one that
// ends a line (with CR LF, as each report line does) is left out.
class PdfText {
 public:
  explicit PdfText(bool forPrinter) : started_(!forPrinter) {}
  void Add(std::string_view write);
  const std::string& bytes() const { return bytes_; }

 private:
  bool started_;
  std::string bytes_;
};

// Whether the font can be had; 0, or 53 when fontconfig finds no monospaced
// font with the box characters or the PDF libraries cannot be loaded.
int PdfFontAvailable();

// The PDF document of a report's bytes. Empty, with errorNumber set (53 no
// font, 7 out of memory), when it cannot be made.
std::string RenderReportPdf(std::string_view reportBytes, const PdfDocument& document,
                            int& errorNumber);

// A device that draws what is written to it as a PDF and hands the document
// to `sink` at Finish (a file written whole, a CUPS job). A failed Finish
// may be called again: the document is drawn once, and what the sink took
// is not sent again; the sink's failure cause is the device's. nullptr,
// with errorNumber 53, when the font is missing.
std::unique_ptr<OutputDevice> OpenPdfDevice(std::unique_ptr<OutputDevice> sink,
                                            PdfDocument document, int& errorNumber);

}  // namespace qrv
