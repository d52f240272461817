#include "data/bye_file.h"

#include <array>

#include "data/record_fields.h"
#include "platform/files.h"

namespace qrv {

namespace {
using ByeImage = std::array<char, kByeRecordLength>;
constexpr TextField Place(int p) { return {4 * (p - 1), 4}; }
}  // namespace

ByeFile OpenByeFile(std::string_view name) {
  const bool existed = FilePresent(name);
  ByeFile bye{RecordFile::Open(name, kByeRecordLength)};
  if (!existed) {
    ByeImage blank;
    Blank(blank);
    for (int w = 1; w <= kByeWeeks; ++w) bye.file.Write(w, blank);
  }
  return bye;
}

std::vector<std::string> ReadByeWeek(const ByeFile& file, int week) {
  ByeImage image{};
  file.file.Read(week, image);
  std::vector<std::string> codes;
  for (int p = 1; p <= kByePlaces; ++p) {
    if (!IsBlank(image, Place(p))) codes.push_back(Get(image, Place(p)));
  }
  return codes;
}

void WriteByeWeek(ByeFile& file, int week, const std::vector<std::string>& codes) {
  ByeImage image;
  Blank(image);
  for (std::size_t i = 0; i < codes.size() && i < kByePlaces; ++i) {
    Set(image, Place(static_cast<int>(i) + 1), codes[i]);
  }
  file.file.Write(week, image);
}

}  // namespace qrv
