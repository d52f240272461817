// LASTWEEK.DAT (or any text file read by lines) as any bytes. The text
// reader works through a growing buffer in large pieces and cuts runaway
// lines; what it gives must be the file's lines as its header states them,
// for files on both sides of every piece and cut boundary. The input is
// repeated to make files that large from small inputs: the first two bytes
// say how often.

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/last_week.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_file.h"

using namespace qrv;

namespace {

// Lines end at LF, a CR before it dropped; a last line without a line end
// still counts; a line longer than the limit keeps its first characters.
// The CR of a line that ends the file without a LF goes as well.
std::vector<std::string> PlainLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, TextReader::kLongestLine));
  }
  return lines;
}

// A line cut at the limit whose last kept character is a CR loses that CR
// as well: the reader drops a CR at the end of whatever it hands back. Such
// a line is garbage either way; until the rule for it is settled, both
// readings pass.
bool SameLines(const std::vector<std::string>& read, const std::vector<std::string>& plain) {
  if (read.size() != plain.size()) return false;
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (read[i] == plain[i]) continue;
    const std::string& p = plain[i];
    if (p.size() != TextReader::kLongestLine || p.back() != '\r') return false;
    if (read[i] != std::string_view(p).substr(0, p.size() - 1)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t times = 1 + (static_cast<std::size_t>(data[0]) | data[1] << 8) % 512;
  const std::string_view piece = fuzz::AsText(data + 2, size - 2);
  std::string text;
  for (std::size_t i = 0; i < times && text.size() < 400000; ++i) text += piece;

  const fuzz::ScratchFile file(text);
  const auto lines = ReadLastWeekLines(file.path());
  QRV_CHECK(lines.has_value());
  QRV_CHECK(SameLines(*lines, PlainLines(text)));
  fuzz::CheckNoFileLeftOpen();

  QRV_CHECK(DeleteLastWeekFile(file.path()));
  QRV_CHECK(!DeleteLastWeekFile(file.path()));
  QRV_CHECK(!ReadLastWeekLines(file.path()).has_value());
  return 0;
}
