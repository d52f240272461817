/*
 * Keeps the bye weeks in a file of fixed-length records that is read one week at a time but
 * replaced as a whole. Opening creates a blank file if there is none, then pairs the open record
 * file with its resolved name. A write rebuilds all the weeks in memory from that open file, puts
 * in the changed one, replaces the file under that name and opens it again for later reads.
 */
#include "data/bye_file.h"

#include <algorithm>
#include <array>

#include "data/record_fields.h"
#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv {

namespace {
using ByeImage = std::array<char, kByeRecordLength>;
// Places count from 1, offsets from 0: place 3 starts at byte 8.
constexpr TextField Place(int p) { return {4 * (p - 1), 4}; }

RecordFile OpenForReading(const std::string& name) {
  return RecordFile::OpenForReading(name, kByeRecordLength);
}
}  // namespace

ByeFile OpenByeFile(std::string_view name) {
  ErrorLabelScope label(name);
  if (!FilePresent(name)) {
    ByeImage blank;
    Blank(blank);
    std::string bytes;
    for (int w = 1; w <= kByeWeeks; ++w) bytes.append(blank.begin(), blank.end());
    ReplaceFileWith(name, bytes);
  }
  const std::string resolved = ResolveFileName(name);
  return ByeFile{OpenForReading(resolved), resolved};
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
  ErrorLabelScope label(file.name);
  if (week < 1 || week > kByeWeeks) {
    throw RunError(error::kBadRecordNumber, file.name + ": week " + std::to_string(week));
  }
  std::string bytes;
  for (int w = 1; w <= kByeWeeks; ++w) {
    ByeImage image;
    if (w == week) {
      Blank(image);
      for (std::size_t i = 0; i < codes.size() && i < kByePlaces; ++i) {
        Set(image, Place(static_cast<int>(i) + 1), codes[i]);
      }
    } else if (!file.file.Read(w, image)) {
      // What the short file lacks is written as the empty record it reads as.
      std::replace(image.begin(), image.end(), '\0', ' ');
    }
    bytes.append(image.begin(), image.end());
  }
  ReplaceFileWith(file.name, bytes);
  // The handle opened earlier belongs to the file just replaced, so without this later reads would
  // miss the new week.
  file.file = OpenForReading(file.name);
}

}  // namespace qrv
