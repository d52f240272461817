#pragma once
// The bytes the file viewer shows, read through a block cache of a window's
// size so that a file of any size is viewed in bounded memory, and the line
// and row arithmetic over them: where a line ends, where the previous one
// starts (found by scanning backwards, never from the start of the file),
// how a row of text or of hexadecimal dump looks.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qrv {

class ViewSource {
 public:
  ViewSource() = default;
  ~ViewSource();
  ViewSource(const ViewSource&) = delete;
  ViewSource& operator=(const ViewSource&) = delete;

  // 0 when the file is open, else the service error code of the failure
  // (256 plus the DOS error number: 258 not found, 261 access denied).
  int OpenFile(const std::filesystem::path& path);
  // Shows a block of memory instead of a file; the bytes must outlive the
  // viewing.
  void OpenMemory(std::span<const std::uint8_t> bytes);
  void Close();
  bool IsOpen() const { return fd_ >= 0 || memoryOpen_; }

  std::uint64_t Size() const { return size_; }
  // The byte at pos, or -1 outside the file (or where a read came short,
  // as when the file shrank since it was opened).
  int At(std::uint64_t pos) {
    if (pos - hotStart_ < hotLength_) return hotBytes_[pos - hotStart_];
    return AtSlow(pos);
  }
  // The bytes held from pos to the end of its cache block (empty outside
  // the file), and those from the start of the block holding pos - 1 up to
  // pos: for scanning without a look-up per byte. A scan names how far it
  // means to go (until, from), so that a miss reads that stretch of blocks
  // in one call instead of one block at a time.
  std::span<const std::uint8_t> BytesFrom(std::uint64_t pos, std::uint64_t until = 0);
  std::span<const std::uint8_t> BytesBefore(std::uint64_t pos, std::uint64_t from = ~0ull);
  // Copies up to out.size() bytes from pos; the count copied.
  std::size_t Read(std::uint64_t pos, std::span<std::uint8_t> out);

  // Bytes the cache holds, whatever the file size: enough for a window of
  // rows each as long as the longest line, with the line before it and a
  // margin, so that redrawing a window reads nothing again.
  static constexpr std::size_t kBlockSize = 16384;
  static constexpr std::size_t kBlocks = 64;
  // Blocks read from the file, and the lowest file position one of them
  // started at (Size() when none), since the file was opened.
  std::uint64_t blockReads() const { return blockReads_; }
  std::uint64_t lowestBlockRead() const { return lowestBlockRead_; }
  // Read calls made to the file since it was opened (one may fill several
  // blocks).
  std::uint64_t fileReads() const { return fileReads_; }

 private:
  struct Block {
    std::uint64_t start = 0;
    std::size_t length = 0;  // bytes actually read
    bool valid = false;
    std::array<std::uint8_t, kBlockSize> bytes{};
  };
  int AtSlow(std::uint64_t pos);
  // The block holding pos, read with its missing neighbours between the
  // blocks of lo and hi when it is not held.
  const Block* Fetch(std::uint64_t pos, std::uint64_t lo, std::uint64_t hi);
  Block& SlotOf(std::uint64_t blockIndex) {
    return blocks_[static_cast<std::size_t>(blockIndex % kBlocks)];
  }
  bool Holds(std::uint64_t blockIndex) {
    const Block& block = SlotOf(blockIndex);
    return block.valid && block.start == blockIndex * kBlockSize;
  }
  void ReadRun(std::uint64_t firstIndex, std::uint64_t lastIndex);
  void MakeHot(const Block& block);
  void ForgetHot();

  int fd_ = -1;
  bool memoryOpen_ = false;
  std::span<const std::uint8_t> memory_;
  std::uint64_t size_ = 0;
  std::vector<Block> blocks_;
  // The block At() read last (or the memory block): most bytes asked for
  // are in it.
  std::uint64_t hotStart_ = 0;
  std::uint64_t hotLength_ = 0;
  const std::uint8_t* hotBytes_ = nullptr;
  std::uint64_t blockReads_ = 0;
  std::uint64_t lowestBlockRead_ = 0;
  std::uint64_t fileReads_ = 0;
};

// Line ends: CR, LF and form feed each end a line; CR directly followed by
// LF is one line end.
bool IsLineEndByte(int byte);

// Line and row navigation. A line is the text between line ends, except
// that a line longer than the viewer's read buffer (kLongestLine bytes) is
// broken where the buffers of a reading from the start of the file end:
// at every file position that is a multiple of kLongestLine inside it. So
// no line is longer than the buffer, and where a line starts is known from
// at most a buffer's length of bytes on either side: the end of a file
// without line ends is found as fast as its start. A row start is a byte
// position; with wrapping off every row start is a line start, with
// wrapping on a long line fills several rows of `width` columns.
class ViewText {
 public:
  static constexpr std::uint64_t kLongestLine = 32767;

  explicit ViewText(ViewSource& source) : source_(source) {}

  void SetLayout(int width, int tabWidth, bool wrap);
  int width() const { return width_; }

  std::uint64_t Size() const { return source_.Size(); }

  // The start of the line after the one that starts at (or contains) pos;
  // Size() when there is none.
  std::uint64_t NextLineStart(std::uint64_t pos);
  // The start of the line that holds pos (the line start itself for a line
  // start; for a position inside a line end, its line; for Size(), the
  // last line).
  std::uint64_t LineStartOf(std::uint64_t pos);
  // The start of the line before the one starting at lineStart (0 stays 0).
  std::uint64_t PreviousLineStart(std::uint64_t lineStart);
  // The start of the line after the one holding pos: just after the first
  // line end at or after pos, or where the long line holding it is broken.
  std::uint64_t AfterLineEndFrom(std::uint64_t pos);

  // Rows (line starts, or wrapped segments with wrapping on).
  std::uint64_t NextRowStart(std::uint64_t rowStart);
  std::uint64_t PreviousRowStart(std::uint64_t rowStart);
  std::uint64_t RowStartOf(std::uint64_t pos);
  // The top of the last full window of `rows` rows (0 when the file has
  // fewer rows).
  std::uint64_t LastWindowTop(int rows);

  // The text of the row at rowStart as display cells (tabs expanded, line
  // end bytes dropped), from display column `offset` on, exactly width
  // cells (padded with blanks).
  std::string RowText(std::uint64_t rowStart, int offset);

  // Rows whose extent is remembered, whatever the file size.
  static constexpr std::size_t kKnownRows = 128;
  std::size_t knownRows() const { return known_.size(); }

 private:
  struct Line {
    std::uint64_t textEnd;  // its line end, where it is broken, or Size()
    std::uint64_t next;     // the next line's start, or Size()
  };
  // A row and the line it is part of.
  struct Row {
    std::uint64_t start;
    std::uint64_t end;  // where its text stops: the line's text end, or the wrap
    Line line;
    std::uint64_t lastUse;
    std::uint64_t Next() const { return end < line.textEnd ? end : line.next; }
  };
  // The row starting at rowStart, taken as a row start (as the old
  // arithmetic did for any position). Rows that really start there are
  // remembered, and a row after a remembered one is found from it without
  // looking back for its line's start: a window is found and drawn from the
  // rows of the last one, each new row's line read once.
  Row RowAt(std::uint64_t rowStart);
  // The row after `row`, which starts where a row starts.
  Row RowAfter(const Row& row);
  Row MakeRow(std::uint64_t start, Line line);
  Row* Known(std::uint64_t start);
  Row* KnownBefore(std::uint64_t next);
  void Remember(const Row& row);

  // The line that starts at lineStart.
  Line LineFrom(std::uint64_t lineStart);
  // The same for the line just before a line start `next`.
  Line LineBefore(std::uint64_t lineStart, std::uint64_t next);
  // The first line-end byte in [from, to); `to` when there is none.
  std::uint64_t FindLineEnd(std::uint64_t from, std::uint64_t to);
  // The last line-end byte in [from, to); kNone when there is none.
  std::uint64_t FindLastLineEnd(std::uint64_t from, std::uint64_t to);
  bool IsLineEndAt(std::uint64_t pos);
  // The position after the line end that begins at pos.
  std::uint64_t SkipLineEnd(std::uint64_t pos);
  // Where the wrapped row starting at rowStart ends (exclusive), inside its
  // line whose text ends at lineEnd.
  std::uint64_t RowEnd(std::uint64_t rowStart, std::uint64_t lineEnd);

  static constexpr std::uint64_t kNone = ~std::uint64_t{0};

  ViewSource& source_;
  int width_ = 76;
  int tabWidth_ = 8;
  bool wrap_ = false;
  // Known rows in file order, at most kKnownRows, the least recently used
  // given up first.
  std::vector<Row> known_;
  std::uint64_t useClock_ = 0;
};

// The hexadecimal dump: bytes per row for a text width, and one row.
int HexBytesPerRow(int width, std::uint64_t fileSize);
std::string HexRowText(ViewSource& source, std::uint64_t rowStart, int width);
// The position as the dump shows it: the hexadecimal digits of pos / 65536
// followed by exactly four digits of pos mod 65536 ("00000", "10000").
std::string HexPosition(std::uint64_t pos);

}  // namespace qrv
