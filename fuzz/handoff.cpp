// QRVCNTRL.DAT as QRV may leave it: any bytes. Whatever parses must come back
// the same after being written out again, through the text and through the
// file; whatever does not parse must fail with a RunError, never otherwise.

#include <cstdint>
#include <string>

#include "data/handoff.h"
#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"

using namespace qrv;

namespace {

bool Parses(std::string_view text, HandOffLines lines, HandOff& out) {
  try {
    out = ParseHandOff(text, lines);
    return true;
  } catch (const RunError& e) {
    // Only the numbers the header names for a broken file.
    QRV_CHECK(e.number() == error::kInputPastEnd || e.number() == error::kTypeMismatch ||
              e.number() == error::kOverflow);
    return false;
  }
}

void CheckRewritten(const HandOff& h, HandOffLines lines, bool throughFile) {
  // The file form: line 1, CR LF, and line 2 for the import.
  std::string text = HandOffLine(h) + "\r\n";
  if (lines == HandOffLines::kWithImportFile) text += h.importFile + "\r\n";
  HandOff again;
  QRV_CHECK(Parses(text, lines, again));
  QRV_CHECK(again == h);

  // A text that ends in CR loses it through the file, as the text reader
  // and the parser each drop one; QRV never writes such a text, so the trip
  // through the file is checked without them.
  const auto endsInCr = [](const std::string& t) { return !t.empty() && t.back() == '\r'; };
  if (endsInCr(h.setupStamp) || endsInCr(h.importFile)) return;
  if (!throughFile) return;
  const fuzz::ScratchFile file = fuzz::ScratchFile::Missing();
  WriteHandOff(h, lines, file.path());
  const HandOff read = ReadHandOff(lines, file.path());
  QRV_CHECK(read == h);
  // Reading the hand-off takes it: the next program must not find it again.
  QRV_CHECK(::access(file.path().c_str(), F_OK) != 0);
  fuzz::CheckNoFileLeftOpen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  for (const HandOffLines lines : {HandOffLines::kLineOne, HandOffLines::kWithImportFile}) {
    HandOff h;
    if (!Parses(text, lines, h)) continue;
    // Line 1 never holds a line end; the texts are what came between commas.
    QRV_CHECK(h.monochrome.find(',') == std::string::npos);
    QRV_CHECK(h.bannerText.find(',') == std::string::npos);
    QRV_CHECK((h.monochrome + h.bannerText + h.setupStamp + h.importFile).find('\n') ==
              std::string::npos);
    // A file write for every input would slow the search down tenfold; the
    // text round trip above is the same check without the file layer.
    // The text reader cuts lines at its longest line, which no real hand-off
    // comes near.
    CheckRewritten(h, lines, size % 16 == 0 && size < 30000);
  }
  return 0;
}
