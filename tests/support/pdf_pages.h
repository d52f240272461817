#pragma once
// A PDF report read back with poppler's tools (poppler-utils): its page
// count and information, and each page as rows of text rebuilt from where
// poppler finds every word on the grid the reports are drawn on (12
// characters and 8 lines per inch, the 80 columns in the middle of the
// sheet, line 1 half an inch from the top), and a page as a picture.
// Rebuilding from the places, not
// from `pdftotext -layout`, keeps the blank lines and the indentation, which
// the layout mode squeezes.
//
//   const Pages pages = PdfPagesOnTheGrid("WEEK.PDF", kLetterPaper);
//   EXPECT_EQ(pages[0][0], "  STANDINGS");

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "printing/pdf_device.h"

namespace qrv::test {

inline constexpr double kPdfColumn = 6.0;
inline constexpr double kPdfLine = 9.0;
inline constexpr double kPdfTop = 36.0;
inline double PdfLeftMargin(const Paper& paper) { return (paper.width - 80 * kPdfColumn) / 2; }

// What a command prints; a command that fails throws, which fails the test.
inline std::string CommandOutput(const std::string& command) {
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command + " failed (install poppler-utils: tools/setup.sh): " + text);
  }
  return text;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A field of pdfinfo ("Pages", "Title", "Page size"), "" when it is absent.
inline std::string PdfInfo(const std::filesystem::path& pdf, const std::string& field) {
  std::istringstream info(CommandOutput("pdfinfo " + Quoted(pdf)));
  for (std::string line; std::getline(info, line);) {
    if (!line.starts_with(field + ":")) continue;
    const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "";
}

inline int PdfPageCount(const std::filesystem::path& pdf) {
  return std::stoi(PdfInfo(pdf, "Pages"));
}

struct PdfWord {
  int page;
  double left;
  double top;
  std::string text;
};

// Every word poppler finds, in reading order whatever blocks it saw.
inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
  std::istringstream tsv(CommandOutput("pdftotext -tsv " + Quoted(pdf) + " -"));
  std::vector<PdfWord> words;
  std::string line;
  std::getline(tsv, line);
  while (std::getline(tsv, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 12 || cells[0] != "5") continue;
    words.push_back({std::stoi(cells[1]), std::stod(cells[6]), std::stod(cells[7]), cells[11]});
  }
  std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    return std::tie(a.page, a.top, a.left) < std::tie(b.page, b.top, b.left);
  });
  return words;
}

inline std::size_t CodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

using Pages = std::vector<std::vector<std::string>>;

// The pages as rows of UTF-8 text without their trailing blanks, a page
// without its blank rows at the end; a word off the column grid fails the
// test.
inline Pages PdfPagesOnTheGrid(const std::filesystem::path& pdf, const Paper& paper) {
  Pages pages(static_cast<std::size_t>(PdfPageCount(pdf)));
  for (const PdfWord& word : PdfWords(pdf)) {
    const double column = (word.left - PdfLeftMargin(paper)) / kPdfColumn;
    EXPECT_NEAR(column, std::round(column), 0.01) << word.text;
    // A glyph's top lies a little above its line's baseline, within the line.
    const auto row = static_cast<std::size_t>(std::floor((word.top - kPdfTop) / kPdfLine + 0.5));
    std::vector<std::string>& rows = pages.at(static_cast<std::size_t>(word.page - 1));
    if (rows.size() <= row) rows.resize(row + 1);
    std::string& text = rows[row];
    const auto at = static_cast<std::size_t>(std::lround(column));
    while (CodePoints(text) < at) text += ' ';
    text += word.text;
  }
  return pages;
}

// A grey picture of one page at 2 pixels a point, from pdftoppm.
struct PdfPicture {
  int width = 0;
  int height = 0;
  std::string pixels;
  // Whether a dark pixel lies in the box, given in points.
  bool DarkIn(double left, double top, double right, double bottom) const {
    for (int y = std::max(0, static_cast<int>(top * 2));
         y < std::min(height, static_cast<int>(bottom * 2)); ++y) {
      for (int x = std::max(0, static_cast<int>(left * 2));
           x < std::min(width, static_cast<int>(right * 2)); ++x) {
        if (static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 128) {
          return true;
        }
      }
    }
    return false;
  }
};

inline PdfPicture PdfPageImage(const std::filesystem::path& pdf, int page) {
  const std::filesystem::path prefix = pdf.string() + "-page";
  const std::string number = std::to_string(page);
  CommandOutput("pdftoppm -gray -r 144 -singlefile -f " + number + " -l " + number + " " +
                Quoted(pdf) + " " + Quoted(prefix));
  const std::filesystem::path pgm = prefix.string() + ".pgm";
  std::ifstream in(pgm, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  PdfPicture picture;
  in >> magic >> picture.width >> picture.height >> maxValue;
  in.get();
  picture.pixels.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(pgm);
  if (magic != "P5" || maxValue != 255 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height)) {
    throw std::runtime_error("pdftoppm gave no grey picture of " + pdf.string());
  }
  return picture;
}

}  // namespace qrv::test
