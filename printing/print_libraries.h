#pragma once
// The libraries that only printing and PDF need, loaded when a report
// first goes to a printer or a PDF: CUPS for the print scheduler, cairo,
// fontconfig and FreeType for the PDF page. Linked at start-up, they and
// what they pull in (some fifty libraries) made a report program start at
// several times the cost of a plain one, for every menu and every report
// on the screen or in a text file.
//
// Each family is a table of the calls the program makes, typed after the
// libraries' own declarations; the table is filled on first use and stays
// for the rest of the run.

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace qrv {

#define QRV_CUPS_CALLS(X)                                                               \
  X(cupsCancelJob2)                                                                     \
  X(cupsCopyDestInfo) X(cupsCreateJob) X(cupsEncryption) X(cupsFindDestSupported)       \
      X(cupsFinishDocument) X(cupsFreeDestInfo) X(cupsFreeDests) X(cupsGetNamedDest)    \
          X(cupsGetOption) X(cupsLastError) X(cupsLastErrorString) X(cupsServer)        \
              X(cupsStartDocument) X(cupsWriteRequestData) X(httpClose) X(httpConnect2) \
                  X(httpError) X(httpSetTimeout) X(ippGetCount) X(ippGetString) X(ippPort)

#define QRV_PDF_CALLS(X)                                                                          \
  X(FT_Done_FreeType)                                                                             \
  X(FT_Init_FreeType) X(FT_New_Face) X(FcCharSetHasChar) X(FcConfigDestroy) X(FcConfigSubstitute) \
      X(FcDefaultSubstitute) X(FcFontMatch) X(FcInitLoadConfigAndFonts) X(FcNameParse)            \
          X(FcPatternDestroy) X(FcPatternGetCharSet) X(FcPatternGetInteger) X(FcPatternGetString) \
              X(cairo_create) X(cairo_destroy) X(cairo_ft_font_face_create_for_ft_face)           \
                  X(cairo_get_scaled_font) X(cairo_glyph_free)                                    \
                      X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata)    \
                          X(cairo_scaled_font_text_to_glyphs) X(cairo_set_font_face)              \
                              X(cairo_set_font_size) X(cairo_set_source_rgb) X(cairo_show_page)   \
                                  X(cairo_show_text_glyphs) X(cairo_status)                       \
                                      X(cairo_surface_destroy) X(cairo_surface_finish)            \
                                          X(cairo_surface_status) X(cairo_text_extents)

#define QRV_CALL_POINTER(name) decltype(&::name) name = nullptr;

struct CupsCalls {
  QRV_CUPS_CALLS(QRV_CALL_POINTER)
};
struct PdfCalls {
  QRV_PDF_CALLS(QRV_CALL_POINTER)
};

#undef QRV_CALL_POINTER

// The tables, loaded on first use; nullptr when a library or a call of it
// cannot be had (the system lacks it), asked again on the next use.
const CupsCalls* LoadCups();
const PdfCalls* LoadPdf();

// The loaded tables, for code that runs only after its Load* succeeded.
const CupsCalls& Cups();
const PdfCalls& Pdf();

}  // namespace qrv
