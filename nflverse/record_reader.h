#pragma once
// The records of a CSV file, one at a time: a line, or several lines when
// a quoted field holds line ends (the play descriptions of real files do).
//
// The file is read, and decompressed, ahead on a thread of its own into a
// few blocks of fixed size, so that the memory taken does not grow with
// the file and the parsing overlaps the reading. Line ends are found with
// memchr and quotes counted many bytes at a time; a record is handed out
// where it lies in its block, and only one that straddles two blocks is
// copied.

#include <libfccp/csv.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qrv::stats {

// Whether a stretch of a line leaves a quoted field open: an odd number of
// quotes (a doubled quote inside a field counts two).
bool QuoteLeftOpen(std::string_view text);

// The longest record: past it a quote is taken as never closed, or the
// line as too long, rather than reading on to the end of the file.
inline constexpr std::size_t kLongestRecord = 1 << 20;

class RecordReader {
 public:
  static constexpr std::size_t kBlockSize = 1 << 19;

  // Starts reading `source` (a UTF-8 byte order mark at its start is
  // passed over). The block size is for the tests, which put records
  // across block boundaries.
  explicit RecordReader(std::unique_ptr<io::ByteSourceBase> source,
                        std::size_t blockSize = kBlockSize);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // The next record, ended by a NUL, its line ends LF (the CR of a CR LF
  // dropped); nullptr at the end of the file. It may be changed, and
  // stays valid until the next call. Throws
  // io::error::escaped_string_not_closed for a quote that is never closed,
  // io::error::line_length_limit_exceeded for a record longer than
  // kLongestRecord, and what the source throws where its fault lies.
  char* Next();

  // Of the record handed out last: its length, the file's line where it
  // begins (the first line is 1), and whether a line end closed it rather
  // than the end of the file.
  std::size_t size() const { return size_; }
  unsigned line() const { return line_; }
  bool closedByLineEnd() const { return closedByLineEnd_; }

 private:
  class ReadAhead;
  struct Block {
    char* data = nullptr;
    std::size_t size = 0;
  };

  bool NextBlock();
  void Carry(const char* from, const char* to, bool open);
  char* Finish(char* begin, char* end, unsigned lineEnds);

  std::unique_ptr<ReadAhead> ahead_;
  Block block_;
  std::size_t at_ = 0;   // where the next record begins in block_
  std::string carried_;  // a record that straddles blocks
  std::size_t size_ = 0;
  unsigned line_ = 0;
  unsigned nextLine_ = 1;
  bool closedByLineEnd_ = false;
};

}  // namespace qrv::stats
