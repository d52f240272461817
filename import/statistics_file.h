#pragma once
// The statistics file as the import reads it, line by line: CR LF, LF and
// a CR alone each end a line (a service's file may end its lines in a CR
// alone, as the old Macintosh did). A regular file is read in blocks into
// one buffer and its lines are cut where they stand, as views of the
// buffer with no copy, so the import's memory stays flat however long the
// file; anything else is read through TextReader.

#include <algorithm>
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
  // What one read asks for.
  static constexpr std::size_t kBlockSize = 64 * 1024;

  StatisticsFile() = default;
  // Opens an existing file (case-insensitive lookup); failures as
  // TextReader::Open throws them.
  static StatisticsFile Open(std::string_view path);

  // The next line without its line end; a line longer than
  // TextReader::kLongestLine is cut there and the rest of it passed over.
  // Valid until the next read. Inline: it runs for every line, and most
  // lines end within the block read.
  bool ReadLine(std::string_view& line) {
    if (!handle_) return ReadTextLine(line);
    const char* const stop = FirstCrOrLf(next_, end_);
    // A CR at the end of the bytes read may be a CR LF's.
    if (stop + 1 >= end_ && (stop == end_ || *stop == '\r')) return ReadLineFromBlocks(line);
    line = std::string_view(
        next_, std::min(static_cast<std::size_t>(stop - next_), TextReader::kLongestLine));
    next_ = stop + (*stop == '\r' && stop[1] == '\n' ? 2 : 1);
    return true;
  }
  void Close();

 private:
  bool ReadTextLine(std::string_view& line);
  bool ReadLineFromBlocks(std::string_view& line);
  // Moves the bytes not yet used to the buffer's start and reads the next
  // block after them; false at the end of the file.
  bool ReadBlock();
  // Passes over the line end at `next_`, reading on for the LF of a CR at
  // the end of the bytes read.
  void PassLineEnd();
  void PassOverCutTail();

  std::shared_ptr<OpenFileHandle> handle_;  // of the file read in blocks
  std::unique_ptr<char[]> buffer_;
  const char* next_ = nullptr;  // where the next line starts
  const char* end_ = nullptr;   // the end of the bytes read
  bool ended_ = false;          // the file has no more bytes
  std::string cut_;             // a line longer than the buffer, cut
  // When the file is not read in blocks: TextReader's lines, whole, each
  // split at the CRs left in it (a file of CR-only line ends is one of
  // them).
  TextReader text_;
  std::string whole_;
  std::size_t wholeNext_ = 0;  // where in whole_ the next line starts
  bool inWhole_ = false;       // whole_ has lines left
};

}  // namespace qrv
