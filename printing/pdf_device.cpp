/*
 * Gathers a report's bytes as they are written and, when the output is finished, draws them with
 * cairo into a PDF held in memory and passes that to a sink device. Opening checks for the font
 * first, since the drawing needs the one face kept for the program's life. The drawing pass turns
 * bytes into rows and columns, collects a row's glyphs and gives them to cairo when the line ends.
 * The paper, picked from the environment or by the caller, fixes the side margins and the lines
 * per page.
 */
#include "printing/pdf_device.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/cp437.h"
#include "platform/run_error.h"
#include "printing/print_libraries.h"

namespace qrv {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kColumnPitch = kPointsPerInch / 12.0;
constexpr double kLinePitch = kPointsPerInch / 8.0;
constexpr int kColumns = 80;
constexpr double kTopMargin = kPointsPerInch / 2.0;
constexpr double kLeastBottomMargin = kPointsPerInch / 4.0;
// Where the baseline sits in its line: capitals and box corners of
// neighbouring lines then meet as they do on paper.
constexpr double kBaseline = 7.0;
constexpr int kTabStop = 8;

constexpr char kFontPattern[] = "DejaVu Sans Mono:spacing=mono";
// A font without these cannot draw the reports' boxes and shading.
constexpr std::array<FcChar32, 6> kBoxCharacters{0x2500, 0x2502, 0x2550, 0x2551, 0x2591, 0x2588};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lower;
  for (char c : text) lower += Lower(c);
  return lower;
}

bool IsPlainCLocale(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// glibc gives the paper's numbers through nl_langinfo as a word in the
// place of the pointer.
int LanginfoWord(nl_item item, locale_t locale) {
  // The number is a 32-bit word in a pointer-sized slot, so the upper half is masked off.
  const auto bits = reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(item, locale));
  return static_cast<int>(bits & 0xFFFFFFFFu);
}

// Locales give whole millimetres, hence a point of slack: 297 mm comes to 841.89 and passes, 279
// mm to 790.87 and does not. The width is not looked at.
bool IsA4(const Paper& paper) { return std::abs(paper.height - kA4Paper.height) < 1.0; }

double MillimetresToPoints(int mm) { return mm * kPointsPerInch / 25.4; }

// --- the font -----------------------------------------------------------

// The face is made from the font's file by FreeType, so nothing of
// fontconfig stays behind once the file is found.
struct ReportFont {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
};

// Fontconfig answers with the nearest font it has, whatever was asked for, so the match itself is
// tested for the characters and the fixed pitch. The charset belongs to the pattern and is not
// freed here.
bool CoversBoxes(FcPattern* font) {
  FcCharSet* charset = nullptr;
  if (Pdf().FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  for (const FcChar32 c : kBoxCharacters) {
    if (!Pdf().FcCharSetHasChar(charset, c)) return false;
  }
  int spacing = 0;
  return Pdf().FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch &&
         spacing == FC_MONO;
}

struct FontFile {
  std::string path;
  int index = 0;
};

std::optional<FontFile> FindFontFile() {
  FcConfig* config = Pdf().FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  std::optional<FontFile> found;
  if (FcPattern* wanted = Pdf().FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern))) {
    Pdf().FcConfigSubstitute(config, wanted, FcMatchPattern);
    Pdf().FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = Pdf().FcFontMatch(config, wanted, &result)) {
      FcChar8* file = nullptr;
      int index = 0;
      if (CoversBoxes(font) && Pdf().FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        Pdf().FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The path is copied because file points into the pattern, which is destroyed just below.
        // A pattern without an index leaves it at 0, the first face in the file.
        found = FontFile{reinterpret_cast<const char*>(file), index};
      }
      Pdf().FcPatternDestroy(font);
    }
    Pdf().FcPatternDestroy(wanted);
  }
  Pdf().FcConfigDestroy(config);
  return found;
}

// Kept for the life of the program: the face is wanted by every PDF.
ReportFont LoadFont() {
  // This has to come first: until it succeeds, the calls in Pdf() are null pointers.
  if (LoadPdf() == nullptr) return {};
  const std::optional<FontFile> file = FindFontFile();
  ReportFont font;
  if (!file || Pdf().FT_Init_FreeType(&font.library) != 0) return {};
  if (Pdf().FT_New_Face(font.library, file->path.c_str(), file->index, &font.face) != 0) {
    Pdf().FT_Done_FreeType(font.library);
    return {};
  }
  // cairo does not take over the FreeType face, so the face and its library stay open for as long
  // as the cairo face is in use.
  font.cairoFace = Pdf().cairo_ft_font_face_create_for_ft_face(font.face, 0);
  return font;
}

const ReportFont& TheFont() {
  // The first call loads the font; later calls get the same result, a failed load included.
  static const ReportFont font = LoadFont();
  return font;
}

// --- drawing ------------------------------------------------------------

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Glyph {
  unsigned long index = 0;
  bool drawn = false;  // blanks take their column and draw nothing
};

// Draws the bytes as the printer would, one page of the surface after the
// other.
class PageDrawer {
 public:
  // The order matters: FontSize measures with the face just set and leaves the size at 10 until
  // its result is applied, and LoadGlyphs needs the final face and size.
  PageDrawer(cairo_t* cr, const Paper& paper)
      : cr_(cr),
        left_((paper.width - kColumns * kColumnPitch) / 2.0),
        linesPerPage_(PdfLinesPerPage(paper)) {
    Pdf().cairo_set_font_face(cr_, TheFont().cairoFace);
    Pdf().cairo_set_font_size(cr_, FontSize());
    Pdf().cairo_set_source_rgb(cr_, 0, 0, 0);
    LoadGlyphs();
  }

  void Draw(std::string_view bytes) {
    for (const char c : bytes) Byte(static_cast<std::uint8_t>(c));
  }

  // The page in progress is given only when something is on it, or when
  // the document would otherwise have no page at all.
  void Finish() {
    FlushLine();
    if (pageUsed_ || pages_ == 0) EndPage();
  }

 private:
  // A font size whose advance is exactly one column.
  double FontSize() const {
    cairo_text_extents_t m{};
    Pdf().cairo_set_font_size(cr_, 10.0);
    Pdf().cairo_text_extents(cr_, "M", &m);
    // If M advances 5 points at size 10, the size becomes 10 * 6 / 5 = 12. A face that reports no
    // advance keeps size 10, which avoids a division by zero.
    return m.x_advance > 0 ? 10.0 * kColumnPitch / m.x_advance : 10.0;
  }

  void LoadGlyphs() {
    cairo_scaled_font_t* font = Pdf().cairo_get_scaled_font(cr_);
    for (int b = 0; b < 256; ++b) {
      const std::string& utf8 = Cp437Utf8(static_cast<std::uint8_t>(b));
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      // A byte whose text does not come out as exactly one glyph stays undrawn but still takes its
      // column. Put counts on one glyph for each byte.
      if (b > ' ' &&
          Pdf().cairo_scaled_font_text_to_glyphs(
              font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count, nullptr,
              nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
          count == 1) {
        glyphs_[b] = {glyphs[0].index, true};
      }
      Pdf().cairo_glyph_free(glyphs);
    }
  }

  void Byte(std::uint8_t b) {
    switch (b) {
      case '\r':
        // Only the column goes back; the row's glyphs stay in line_, so what follows is drawn over
        // them.
        column_ = 0;
        pageUsed_ = true;
        return;
      case '\n':
        FlushLine();
        // Passing the bottom margin does not end the page here. Put does that once a glyph needs
        // the row, so line ends alone never start an overflow page.
        ++row_;
        pageUsed_ = true;
        return;
      case '\f':
        FlushLine();
        EndPage();
        row_ = 0;
        return;
      case '\t':
        // Columns 0 to 7 go to 8, and column 8 goes to 16.
        column_ = (column_ / kTabStop + 1) * kTabStop;
        pageUsed_ = true;
        return;
      default:
        break;
    }
    if (b < ' ') return;
    if (glyphs_[b].drawn) Put(b);
    ++column_;
    pageUsed_ = true;
  }

  void Put(std::uint8_t b) {
    // On Letter, row 82 becomes row 0 of the next page, and row 170 ends two pages and lands on
    // row 6. line_ is empty whenever a page ends here, because row_ grows only after a flush.
    while (row_ >= linesPerPage_) {
      EndPage();
      row_ -= linesPerPage_;
    }
    const std::string& utf8 = Cp437Utf8(b);
    // On Letter, column 0 of row 0 is drawn at x = 66, y = 36 + 7 = 43. Columns past the 80th are
    // not wrapped but run on into the right margin.
    line_.push_back({glyphs_[b].index, left_ + column_ * kColumnPitch,
                     kTopMargin + row_ * kLinePitch + kBaseline});
    // cairo wants the clusters to add up to the whole text and all the glyphs, so the three
    // buffers grow together here and are cleared together in FlushLine.
    clusters_.push_back({static_cast<int>(utf8.size()), 1});
    text_ += utf8;
  }

  // The glyphs go out with their text, so a reader of the PDF gets the
  // characters back.
  void FlushLine() {
    if (!line_.empty()) {
      Pdf().cairo_show_text_glyphs(cr_, text_.data(), static_cast<int>(text_.size()), line_.data(),
                                   static_cast<int>(line_.size()), clusters_.data(),
                                   static_cast<int>(clusters_.size()),
                                   cairo_text_cluster_flags_t{});
    }
    line_.clear();
    clusters_.clear();
    text_.clear();
    column_ = 0;
  }

  void EndPage() {
    Pdf().cairo_show_page(cr_);
    ++pages_;
    pageUsed_ = false;
  }

  cairo_t* cr_;
  double left_;
  int linesPerPage_;
  std::array<Glyph, 256> glyphs_{};
  std::vector<cairo_glyph_t> line_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string text_;
  int row_ = 0;
  int column_ = 0;
  int pages_ = 0;
  bool pageUsed_ = false;
};

// The title as a reader lists documents by it: without the blanks that
// centre it in the report's title band.
std::string TitleUtf8(std::string_view cp437) {
  const std::size_t first = cp437.find_first_not_of(' ');
  const std::size_t last = cp437.find_last_not_of(' ');
  std::string utf8;
  // A title of blanks alone gives an empty string; returning here keeps npos out of the substr
  // arithmetic.
  if (first == std::string_view::npos) return utf8;
  for (const char c : cp437.substr(first, last - first + 1)) {
    utf8 += Cp437Utf8(static_cast<std::uint8_t>(c));
  }
  return utf8;
}

int CairoError(cairo_status_t status) {
  return status == CAIRO_STATUS_NO_MEMORY ? error::kOutOfMemory : error::kDeviceIo;
}

// --- the device ---------------------------------------------------------

class PdfDevice : public OutputDevice {
 public:
  // forPrinter is read from document_ because the parameter has been moved from by then, so
  // document_ must stay declared before text_.
  PdfDevice(std::unique_ptr<OutputDevice> sink, PdfDocument document)
      : sink_(std::move(sink)), document_(std::move(document)), text_(document_.forPrinter) {}

  DeviceWrite Write(std::string_view bytes) override {
    // Nothing reaches the sink yet, and bytes that PdfText leaves out count as written too. Each
    // write is handed on separately, because PdfText judges it by its ending.
    text_.Add(bytes);
    return {bytes.size(), 0};
  }

  int Finish() override {
    if (!rendered_) {
      int errorNumber = 0;
      pdf_ = RenderReportPdf(text_.bytes(), document_, errorNumber);
      if (errorNumber != 0) return errorNumber;
      rendered_ = true;
    }
    while (sent_ < pdf_.size()) {
      const DeviceWrite result = sink_->Write(std::string_view(pdf_).substr(sent_));
      // The count is added before the error is looked at: if the sink takes 4096 bytes of 10000
      // and fails, the next Finish carries on at byte 4096.
      sent_ += result.written;
      if (!result.ok()) return result.errorNumber;
    }
    return sink_->Finish();
  }
  std::string FailureCause() const override { return sink_->FailureCause(); }

 private:
  std::unique_ptr<OutputDevice> sink_;
  PdfDocument document_;
  PdfText text_;
  std::string pdf_;
  std::size_t sent_ = 0;
  bool rendered_ = false;
};

}  // namespace

std::optional<Paper> LocalePaper(const std::string& localeName) {
  const locale_t locale = ::newlocale(LC_PAPER_MASK, localeName.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return std::nullopt;
  const int height = LanginfoWord(_NL_PAPER_HEIGHT, locale);
  const int width = LanginfoWord(_NL_PAPER_WIDTH, locale);
  ::freelocale(locale);
  return Paper{MillimetresToPoints(width), MillimetresToPoints(height)};
}

// A QRV_PAPER value other than the two names is passed over and the locale decides. The first
// variable set to something settles it, so an unknown locale there gives Letter without a look at
// the next variable.
Paper ReportPaper(const EnvironmentLookup& environment) {
  if (const std::optional<std::string> chosen = environment("QRV_PAPER")) {
    const std::string paper = Lowered(*chosen);
    if (paper == "a4") return kA4Paper;
    if (paper == "letter") return kLetterPaper;
  }
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const std::optional<std::string> name = environment(variable);
    if (!name || name->empty()) continue;
    if (IsPlainCLocale(*name)) break;
    const std::optional<Paper> paper = LocalePaper(*name);
    return paper && IsA4(*paper) ? kA4Paper : kLetterPaper;
  }
  return kLetterPaper;
}

// Letter gives (792 - 36 - 18) / 9 = 82. A4 gives about 87.5, and the cast drops the part line.
int PdfLinesPerPage(const Paper& paper) {
  return static_cast<int>((paper.height - kTopMargin - kLeastBottomMargin) / kLinePitch);
}

void PdfText::Add(std::string_view write) {
  // For a printer, a set-up write is dropped, the first write ending in CR LF is kept whole, and
  // after that a write is kept whatever its ending.
  if (!started_ && !write.ends_with("\r\n")) return;
  started_ = true;
  bytes_.append(write);
}

int PdfFontAvailable() { return TheFont().cairoFace != nullptr ? 0 : error::kFileNotFound; }

std::string RenderReportPdf(std::string_view reportBytes, const PdfDocument& document,
                            int& errorNumber) {
  errorNumber = PdfFontAvailable();
  if (errorNumber != 0) return {};
  std::string pdf;
  // cairo appends to pdf through the callback until the surface is finished, so the string has to
  // outlive the surface.
  cairo_surface_t* surface = Pdf().cairo_pdf_surface_create_for_stream(
      AppendToString, &pdf, document.paper.width, document.paper.height);
  Pdf().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                       TitleUtf8(document.title).c_str());
  cairo_t* cr = Pdf().cairo_create(surface);
  PageDrawer drawer(cr, document.paper);
  drawer.Draw(reportBytes);
  drawer.Finish();
  // A cairo context keeps its first error and ignores later drawing, so one check covers the whole
  // report. The surface is asked only after finishing, which writes the end of the document.
  cairo_status_t status = Pdf().cairo_status(cr);
  Pdf().cairo_destroy(cr);
  Pdf().cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = Pdf().cairo_surface_status(surface);
  Pdf().cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    errorNumber = CairoError(status);
    return {};
  }
  errorNumber = 0;
  return pdf;
}

std::unique_ptr<OutputDevice> OpenPdfDevice(std::unique_ptr<OutputDevice> sink,
                                            PdfDocument document, int& errorNumber) {
  errorNumber = PdfFontAvailable();
  // On this return the sink is destroyed without Finish, as it was passed in by value.
  if (errorNumber != 0) return nullptr;
  return std::make_unique<PdfDevice>(std::move(sink), std::move(document));
}

}  // namespace qrv
