#pragma once
// The statistics file as the import reads it, line by line: CR LF, LF and
// a CR alone each end a line (a service's file may end its lines in a CR
// alone, as the old Macintosh did). A regular file is mapped into memory
// whole and its lines are cut where they stand, as views of the file's own
// bytes with no copy; a file the system will not map is read through
// TextReader.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/open_files.h"
#include "platform/text_file.h"

namespace qrv {

// The first CR or LF in [from, end), or `end`. Many bytes are looked at a
// step for one of 13 or less (one compare), and only such a byte is then
// told apart: statistics lines hold no other.
const char* FirstCrOrLf(const char* from, const char* end);

class StatisticsFile {
 public:
  StatisticsFile() = default;
  // Opens an existing file (case-insensitive lookup); failures as
  // TextReader::Open throws them.
  static StatisticsFile Open(std::string_view path);
  StatisticsFile(StatisticsFile&& other) noexcept;
  StatisticsFile& operator=(StatisticsFile&& other) noexcept;
  ~StatisticsFile();

  // The next line without its line end; a line longer than
  // TextReader::kLongestLine is cut there and the rest of it passed over.
  // Valid while the file is open. Inline: it runs for every line.
  bool ReadLine(std::string_view& line) {
    if (!handle_) return ReadTextLine(line);
    if (next_ == end_) return false;
    const char* stop = FirstCrOrLf(next_, end_);
    line = std::string_view(
        next_, std::min(static_cast<std::size_t>(stop - next_), TextReader::kLongestLine));
    next_ =
        stop == end_ ? end_ : stop + (*stop == '\r' && stop + 1 < end_ && stop[1] == '\n' ? 2 : 1);
    if (static_cast<std::size_t>(next_ - kept_) >= kReleaseSpan) ReleaseReadPages();
    return true;
  }
  void Close();

 private:
  bool ReadTextLine(std::string_view& line);
  void Unmap();
  // The mapped pages of the lines read so far are given back each time
  // this much more has been read, so the import's memory stays flat however
  // long the file; a line still looked at comes back from the page cache.
  static constexpr std::size_t kReleaseSpan = 1 << 20;
  void ReleaseReadPages();

  std::shared_ptr<OpenFileHandle> handle_;  // of the mapped file
  void* map_ = nullptr;
  std::size_t mapSize_ = 0;
  const char* next_ = nullptr;  // where the next line starts
  const char* end_ = nullptr;
  const char* kept_ = nullptr;  // the mapped pages from here on are held
  // When the file is not mapped: TextReader's lines, whole, each split at
  // the CRs left in it (a file of CR-only line ends is one of them).
  TextReader text_;
  std::string whole_;
  std::size_t wholeNext_ = 0;  // where in whole_ the next line starts
  bool inWhole_ = false;       // whole_ has lines left
};

}  // namespace qrv
