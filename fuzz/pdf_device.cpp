// A report's bytes, as any writes, drawn as a PDF on either paper. The
// document is whole (header to end-of-file mark); its page count lies
// between what the form feeds and the line feeds allow; a printer's PDF
// keeps exactly the writes from the first one that ends a line; and the
// device hands its sink the same document however often the sink fails
// part-way and Finish is called again.

#include "printing/pdf_device.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"

using namespace qrv;

namespace {

int PageCount(const std::string& pdf) {
  int pages = 0;
  constexpr std::string_view kPage = "/Type /Page";
  for (std::size_t at = pdf.find(kPage); at != std::string::npos; at = pdf.find(kPage, at + 1)) {
    if (pdf.compare(at + kPage.size(), 1, "s") != 0) ++pages;
  }
  return pages;
}

bool WholeDocument(const std::string& pdf) {
  return pdf.starts_with("%PDF-") &&
         pdf.find("%%EOF", pdf.size() - std::min<std::size_t>(pdf.size(), 16)) != std::string::npos;
}

// Every form feed ends a page; a line feed moves one row, and a page holds
// linesPerPage rows before the next one begins.
void CheckPages(const std::string& pdf, std::string_view bytes, const Paper& paper) {
  const auto formFeeds = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\f'));
  const auto lineFeeds = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
  const int pages = PageCount(pdf);
  QRV_CHECK(pages >= std::max(1, formFeeds));
  QRV_CHECK(pages <= formFeeds + lineFeeds / PdfLinesPerPage(paper) + 1);
}

// Takes what the script allows, then fails once, until the script is spent.
class FlakySink : public OutputDevice {
 public:
  FlakySink(std::vector<std::size_t> takes, std::string& got)
      : takes_(std::move(takes)), got_(got) {}
  DeviceWrite Write(std::string_view bytes) override {
    if (next_ < takes_.size()) {
      const std::size_t take = std::min(takes_[next_++], bytes.size());
      got_.append(bytes.substr(0, take));
      return {take, 27};
    }
    got_.append(bytes);
    return {bytes.size(), 0};
  }
  int Finish() override { return 0; }

 private:
  std::vector<std::size_t> takes_;
  std::size_t next_ = 0;
  std::string& got_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (PdfFontAvailable() != 0) return 0;
  FuzzedDataProvider input(data, size);
  PdfDocument document;
  document.forPrinter = input.ConsumeBool();
  document.paper = input.ConsumeBool() ? kA4Paper : kLetterPaper;
  // Without slashes, so the title cannot pass for a page object where
  // the pages are counted.
  document.title = input.ConsumeRandomLengthString(80);
  std::replace(document.title.begin(), document.title.end(), '/', ' ');
  std::vector<std::size_t> takes(input.ConsumeIntegralInRange<std::size_t>(0, 3));
  for (std::size_t& take : takes) take = input.ConsumeIntegralInRange<std::size_t>(0, 4000);

  std::vector<std::string> writes;
  while (input.remaining_bytes() > 0 && writes.size() < 400) {
    writes.push_back(input.ConsumeRandomLengthString(300));
  }

  PdfText text(document.forPrinter);
  std::string expected;
  bool started = !document.forPrinter;
  for (const std::string& write : writes) {
    text.Add(write);
    started = started || write.ends_with("\r\n");
    if (started) expected += write;
  }
  QRV_CHECK(text.bytes() == expected);

  int errorNumber = -1;
  const std::string pdf = RenderReportPdf(text.bytes(), document, errorNumber);
  QRV_CHECK(errorNumber == 0);
  QRV_CHECK(WholeDocument(pdf));
  CheckPages(pdf, text.bytes(), document.paper);

  std::string got;
  const std::size_t failures = takes.size();
  auto device = OpenPdfDevice(std::make_unique<FlakySink>(takes, got), document, errorNumber);
  QRV_CHECK(device != nullptr);
  for (const std::string& write : writes) QRV_CHECK(device->Write(write).ok());
  std::size_t finishes = 1;
  while (device->Finish() != 0) {
    QRV_CHECK(finishes++ <= failures);
  }
  QRV_CHECK(WholeDocument(got));
  QRV_CHECK(PageCount(got) == PageCount(pdf));
  return 0;
}
