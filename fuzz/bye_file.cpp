// QRVBYE.DAT as any bytes (or missing), then one week written with any
// codes. Weeks read as their non-blank places; the week written reads back
// as the codes given, cut to ten of four characters with the blank ones
// gone; every other week reads as it did; the file is left whole (20
// records) with nothing of the write left beside it; a week out of range
// is refused with the file untouched.

#include "data/bye_file.h"

#include <dirent.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"

using namespace qrv;

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int FilesInPrivateFolder() {
  int count = 0;
  DIR* dir = ::opendir(fuzz::PrivateFolder().c_str());
  QRV_CHECK(dir != nullptr);
  while (const dirent* entry = ::readdir(dir)) count += entry->d_name[0] != '.';
  ::closedir(dir);
  return count;
}

// A week as the header describes it, straight from the file's bytes.
std::vector<std::string> PlainWeek(std::string_view file, int week) {
  std::vector<std::string> codes;
  for (int p = 0; p < kByePlaces; ++p) {
    std::string code(4, ' ');
    const std::size_t at = static_cast<std::size_t>((week - 1) * kByeRecordLength + 4 * p);
    for (std::size_t i = 0; i < 4; ++i) {
      if (at + i < file.size() && file[at + i] != '\0') code[i] = file[at + i];
    }
    if (code != "    ") codes.push_back(code);
  }
  return codes;
}

std::vector<std::string> Expected(const std::vector<std::string>& given) {
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < given.size() && i < static_cast<std::size_t>(kByePlaces); ++i) {
    std::string code = LeftAligned(given[i], 4);
    for (char& c : code) c = c == '\0' ? ' ' : c;
    if (code != "    ") codes.push_back(code);
  }
  return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool missing = input.ConsumeIntegralInRange(0, 7) == 0;
  const int week = input.ConsumeIntegralInRange(0, kByeWeeks + 1);
  // The screen hands over only the places that hold a code, so a blank
  // code never reaches the write (it would leave an unused place between
  // used ones).
  std::vector<std::string> codes;
  for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 12); n > 0; --n) {
    std::string code = input.ConsumeRandomLengthString(6);
    if (!Expected({code}).empty()) codes.push_back(code);
  }
  const std::string bytes = missing ? std::string() : input.ConsumeRemainingBytesAsString();

  fuzz::ScratchFile path = missing ? fuzz::ScratchFile::Missing() : fuzz::ScratchFile(bytes);
  {
    ByeFile file = OpenByeFile(path.path());
    if (missing) {
      // A new bye file is 20 blank weeks.
      QRV_CHECK(ReadWhole(path.path()) == std::string(kByeWeeks * kByeRecordLength, ' '));
    }
    std::vector<std::vector<std::string>> before;
    for (int w = 1; w <= kByeWeeks; ++w) {
      before.push_back(ReadByeWeek(file, w));
      QRV_CHECK(before.back() == PlainWeek(bytes, w));
    }
    QRV_CHECK(FilesInPrivateFolder() == 1);

    const std::string old = ReadWhole(path.path());
    try {
      WriteByeWeek(file, week, codes);
      QRV_CHECK(week >= 1 && week <= kByeWeeks);
    } catch (const RunError& e) {
      QRV_CHECK(e.number() == error::kBadRecordNumber && (week < 1 || week > kByeWeeks));
      QRV_CHECK(ReadWhole(path.path()) == old);
      file.file.Close();
      fuzz::CheckNoFileLeftOpen();
      return 0;
    }
    for (int w = 1; w <= kByeWeeks; ++w) {
      const std::vector<std::string> now = ReadByeWeek(file, w);
      QRV_CHECK(now == (w == week ? Expected(codes) : before[static_cast<std::size_t>(w - 1)]));
    }
    const std::string after = ReadWhole(path.path());
    QRV_CHECK(after.size() == static_cast<std::size_t>(kByeWeeks * kByeRecordLength));
    // The week written holds its codes from place 1 on.
    const std::size_t start = static_cast<std::size_t>((week - 1) * kByeRecordLength);
    std::string packed;
    for (const std::string& code : Expected(codes)) packed += code;
    std::string written = after.substr(start, kByeRecordLength);
    for (char& c : written) c = c == '\0' ? ' ' : c;
    QRV_CHECK(written == LeftAligned(packed, kByeRecordLength));
    // The other weeks' bytes are kept, but what a short file lacked.
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (i >= start && i < start + kByeRecordLength) continue;
      const std::size_t recordEnd = (i / kByeRecordLength + 1) * kByeRecordLength;
      QRV_CHECK(after[i] == (recordEnd <= old.size() ? old[i] : (i < old.size() && old[i] != '\0' ? old[i] : ' ')));
    }
    QRV_CHECK(FilesInPrivateFolder() == 1);
    file.file.Close();
  }
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
