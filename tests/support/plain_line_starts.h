#pragma once
// The viewer's line starts found the plain way, byte by byte from the start
// of the file, for checking its faster reading against: CR, LF and FF each
// end a line, CR directly followed by LF is one line end, and a line longer
// than the read buffer is cut at every multiple of the buffer's length
// inside it. Shared by the viewer's tests and its fuzz targets.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/view_source.h"

namespace qrv::test {

inline std::vector<std::uint64_t> PlainLineStarts(std::string_view bytes) {
  constexpr std::uint64_t kLongest = ViewText::kLongestLine;
  std::vector<std::uint64_t> starts;
  std::uint64_t start = 0;
  auto line = [&](std::uint64_t textEnd) {
    starts.push_back(start);
    if (textEnd - start <= kLongest) return;
    for (std::uint64_t p = (start / kLongest + 1) * kLongest; p < textEnd; p += kLongest) {
      starts.push_back(p);
    }
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n' && c != '\f') continue;
    line(i);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) line(bytes.size());
  return starts;
}

}  // namespace qrv::test
