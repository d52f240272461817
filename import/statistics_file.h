#pragma once
// The statistics file as the import reads it, line by line: CR LF, LF and
// a CR alone each end a line (a service's file may end its lines in a CR
// alone, as the old Macintosh did). A regular file is read in blocks, the
// next block on a thread of its own while the lines of this one are
// scored, and its lines are cut where they stand, as views of the block
// with no copy, so the import's memory stays flat however long the file;
// anything else is read through TextReader.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/open_files.h"
#include "platform/text_file.h"

namespace io::detail {
class AsynchronousReader;
}

namespace qrv {

// The first CR or LF in [from, end), or `end`. Many bytes are looked at a
// step for one of 13 or less (one compare), and only such a byte is then
// told apart: statistics lines hold no other.
const char* FirstCrOrLf(const char* from, const char* end);

class StatisticsFile {
 public:
  // What one read asks for: a hand-off between the threads costs about
  // what reading 64 KiB does, so a block is four times that.
  static constexpr std::size_t kBlockSize = 256 * 1024;

  StatisticsFile();
  // Opens an existing file (case-insensitive lookup); failures as
  // TextReader::Open throws them.
  static StatisticsFile Open(std::string_view path);
  StatisticsFile(StatisticsFile&&) noexcept;
  ~StatisticsFile();
  // The read ahead writes into this file's buffers: they are never swapped.
  StatisticsFile& operator=(StatisticsFile&&) = delete;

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
  // Takes the block read ahead, with the bytes not yet used moved just
  // before it, and starts the read of the one after it into the other
  // buffer; false at the end of the file.
  bool ReadBlock();
  // Passes over the line end at `next_`, reading on for the LF of a CR at
  // the end of the bytes read.
  void PassLineEnd();
  void PassOverCutTail();

  std::shared_ptr<OpenFileHandle> handle_;  // of the file read in blocks
  // Two buffers of two blocks each: a block is read into the second half of
  // one while the lines of the other are cut, and the bytes of a line the
  // block leaves unended go into the first half, just before the next.
  std::unique_ptr<char[]> buffers_;
  char* current_ = nullptr;     // the buffer the lines are cut from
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
  // Reads the next block while this one is used; the last member, so it
  // stops before the buffers and the file go.
  std::unique_ptr<io::detail::AsynchronousReader> ahead_;
};

}  // namespace qrv
