// LASTWEEK.DAT (or any text file read by lines) as any bytes. The text
// reader works through a growing buffer in large pieces and hands long
// lines on in pieces; put together they must be the file's lines as its
// header states them, whole, for files on both sides of every buffer and
// piece boundary, and no piece may be longer than a held line. The input
// is repeated to make files that large from small inputs: the first two
// bytes say how often.

#include "data/last_week.h"

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/text_file.h"

using namespace qrv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t times = 1 + (static_cast<std::size_t>(data[0]) | data[1] << 8) % 512;
  const std::string_view piece = fuzz::AsText(data + 2, size - 2);
  std::string text;
  for (std::size_t i = 0; i < times && text.size() < 400000; ++i) text += piece;

  const fuzz::ScratchFile file(text);
  std::vector<std::string> lines(1);
  QRV_CHECK(CopyLastWeekLines(
      [&lines](std::string_view part, bool lineEnds) {
        QRV_CHECK(part.size() <= TextReader::kLongestLine);
        lines.back() += part;
        if (lineEnds) lines.emplace_back();
      },
      file.path()));
  QRV_CHECK(lines.back().empty());
  lines.pop_back();
  QRV_CHECK(lines == fuzz::PlainTextLines(text));
  fuzz::CheckNoFileLeftOpen();

  QRV_CHECK(::unlink(file.path().c_str()) == 0);
  QRV_CHECK(!CopyLastWeekLines([](std::string_view, bool) { QRV_CHECK(false); }, file.path()));
  return 0;
}
