#include "ui/view_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/service_error.h"

namespace qrv {

namespace {

constexpr int kCR = 13;
constexpr int kLF = 10;
constexpr int kFF = 12;
constexpr int kTab = 9;
// A line end not found within this many bytes makes the range worth
// remembering.
constexpr std::uint64_t kMemoThreshold = 65536;

}  // namespace

ViewSource::~ViewSource() { Close(); }

int ViewSource::OpenFile(const std::filesystem::path& path) {
  Close();
  // Non-blocking, so that a pipe or device name cannot hold the open up;
  // only regular files are shown.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ServiceErrorFromErrno(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int code = ServiceErrorFromErrno(errno);
    ::close(fd);
    return code;
  }
  // A pipe, a device or a folder opens without complaint, so errno says
  // nothing about it: the viewer refuses it as DOS refuses what it cannot
  // read as a file.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return service_error::kAccessDenied;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  blocks_.resize(kBlocks);
  return 0;
}

void ViewSource::OpenMemory(std::span<const std::uint8_t> bytes) {
  Close();
  memory_ = bytes;
  memoryOpen_ = true;
  size_ = bytes.size();
}

void ViewSource::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  memoryOpen_ = false;
  memory_ = {};
  size_ = 0;
  blocks_.clear();
  blocks_.shrink_to_fit();
}

const ViewSource::Block* ViewSource::Fetch(std::uint64_t pos) {
  const std::uint64_t start = pos - pos % kBlockSize;
  Block* victim = &blocks_.front();
  for (Block& block : blocks_) {
    if (block.valid && block.start == start) {
      block.lastUse = ++useClock_;
      return &block;
    }
    if (!block.valid || block.lastUse < victim->lastUse) victim = &block;
  }
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - start));
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t n =
        ::pread(fd_, victim->bytes.data() + got, wanted - got, static_cast<off_t>(start + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ++blockReads_;
  victim->start = start;
  victim->length = got;
  victim->valid = true;
  victim->lastUse = ++useClock_;
  return victim;
}

int ViewSource::At(std::uint64_t pos) {
  if (pos >= size_) return -1;
  if (memoryOpen_) return memory_[static_cast<std::size_t>(pos)];
  if (fd_ < 0) return -1;
  const Block* block = Fetch(pos);
  const std::uint64_t inBlock = pos - block->start;
  if (inBlock >= block->length) return -1;
  return block->bytes[static_cast<std::size_t>(inBlock)];
}

std::span<const std::uint8_t> ViewSource::BytesFrom(std::uint64_t pos) {
  if (pos >= size_) return {};
  if (memoryOpen_) return memory_.subspan(static_cast<std::size_t>(pos));
  if (fd_ < 0) return {};
  const Block* block = Fetch(pos);
  const std::uint64_t inBlock = pos - block->start;
  if (inBlock >= block->length) return {};
  return std::span<const std::uint8_t>(block->bytes)
      .subspan(static_cast<std::size_t>(inBlock),
               block->length - static_cast<std::size_t>(inBlock));
}

std::span<const std::uint8_t> ViewSource::BytesBefore(std::uint64_t pos) {
  if (pos == 0 || pos > size_) return {};
  if (memoryOpen_) return memory_.first(static_cast<std::size_t>(pos));
  if (fd_ < 0) return {};
  const Block* block = Fetch(pos - 1);
  const std::uint64_t inBlock = pos - block->start;
  if (inBlock > block->length) return {};
  return std::span<const std::uint8_t>(block->bytes).first(static_cast<std::size_t>(inBlock));
}

std::size_t ViewSource::Read(std::uint64_t pos, std::span<std::uint8_t> out) {
  std::size_t n = 0;
  while (n < out.size()) {
    const int byte = At(pos + n);
    if (byte < 0) break;
    out[n++] = static_cast<std::uint8_t>(byte);
  }
  return n;
}

bool IsLineEndByte(int byte) { return byte == kCR || byte == kLF || byte == kFF; }

void ViewText::SetLayout(int width, int tabWidth, bool wrap) {
  width_ = std::max(1, width);
  tabWidth_ = tabWidth > 0 ? tabWidth : 8;
  wrap_ = wrap;
}

std::uint64_t ViewText::FindLineEnd(std::uint64_t from) {
  const std::uint64_t size = Size();
  std::uint64_t scanStart = from;
  std::uint64_t pos = from;
  if (memoValid_ && pos >= memoStart_ && pos < memoEnd_) {
    scanStart = memoStart_;
    pos = memoEnd_;
  }
  while (pos < size) {
    const std::span<const std::uint8_t> bytes = source_.BytesFrom(pos);
    if (bytes.empty()) {
      pos = size;  // the file ends early: nothing more to read
      break;
    }
    const auto end =
        std::find_if(bytes.begin(), bytes.end(), [](std::uint8_t b) { return IsLineEndByte(b); });
    pos += static_cast<std::uint64_t>(end - bytes.begin());
    if (end != bytes.end()) break;
  }
  if (pos - scanStart > kMemoThreshold) {
    memoStart_ = scanStart;
    memoEnd_ = pos;
    memoValid_ = true;
  }
  return std::min(pos, size);
}

std::uint64_t ViewText::SkipLineEnd(std::uint64_t pos) {
  if (source_.At(pos) == kCR && source_.At(pos + 1) == kLF) return pos + 2;
  return pos + 1;
}

std::uint64_t ViewText::ScanBackToLineStart(std::uint64_t pos) {
  // pos is the position of a line's text end (its line end, or the end of
  // the file); the line starts after the line-end byte before it.
  std::uint64_t p = pos;
  std::uint64_t scanEnd = pos;
  while (p > 0) {
    if (memoValid_ && p - 1 >= memoStart_ && p - 1 < memoEnd_) {
      scanEnd = std::max(scanEnd, memoEnd_);
      p = memoStart_;
      continue;
    }
    const std::span<const std::uint8_t> bytes = source_.BytesBefore(p);
    if (bytes.empty()) break;
    const auto end =
        std::find_if(bytes.rbegin(), bytes.rend(), [](std::uint8_t b) { return IsLineEndByte(b); });
    p -= static_cast<std::uint64_t>(end - bytes.rbegin());
    if (end != bytes.rend()) break;
  }
  if (scanEnd - p > kMemoThreshold) {
    memoStart_ = p;
    memoEnd_ = scanEnd;
    memoValid_ = true;
  }
  return p;
}

std::uint64_t ViewText::NextLineStart(std::uint64_t pos) {
  const std::uint64_t end = FindLineEnd(pos);
  if (end >= Size()) return Size();
  return std::min(SkipLineEnd(end), Size());
}

std::uint64_t ViewText::LineStartOf(std::uint64_t pos) {
  const std::uint64_t size = Size();
  if (size == 0) return 0;
  if (pos >= size) {
    if (IsLineEndByte(source_.At(size - 1))) return PreviousLineStart(size);
    return ScanBackToLineStart(size);
  }
  // The LF of a CR LF pair belongs to the line its CR ends.
  if (pos > 0 && source_.At(pos) == kLF && source_.At(pos - 1) == kCR) --pos;
  return ScanBackToLineStart(pos);
}

std::uint64_t ViewText::PreviousLineStart(std::uint64_t lineStart) {
  if (lineStart == 0) return 0;
  if (lineStart > Size()) lineStart = Size();
  std::uint64_t end = lineStart - 1;
  const int last = source_.At(end);
  if (!IsLineEndByte(last)) return ScanBackToLineStart(lineStart);
  if (last == kLF && end > 0 && source_.At(end - 1) == kCR) --end;
  return ScanBackToLineStart(end);
}

std::uint64_t ViewText::AfterLineEndFrom(std::uint64_t pos) {
  const std::uint64_t end = FindLineEnd(pos);
  if (end >= Size()) return Size();
  return std::min(SkipLineEnd(end), Size());
}

std::uint64_t ViewText::RowEnd(std::uint64_t rowStart, std::uint64_t lineEnd) {
  int column = 0;
  for (std::uint64_t p = rowStart; p < lineEnd; ++p) {
    if (column >= width_) return p;
    if (source_.At(p) == kTab) {
      column = std::min(width_, column + tabWidth_ - column % tabWidth_);
    } else {
      ++column;
    }
  }
  return lineEnd;
}

std::uint64_t ViewText::NextRowStart(std::uint64_t rowStart) {
  if (!wrap_) return NextLineStart(rowStart);
  const std::uint64_t lineEnd = FindLineEnd(rowStart);
  const std::uint64_t rowEnd = RowEnd(rowStart, lineEnd);
  if (rowEnd < lineEnd) return rowEnd;
  if (lineEnd >= Size()) return Size();
  return std::min(SkipLineEnd(lineEnd), Size());
}

std::uint64_t ViewText::RowStartOf(std::uint64_t pos) {
  const std::uint64_t lineStart = LineStartOf(pos);
  if (!wrap_) return lineStart;
  const std::uint64_t lineEnd = FindLineEnd(lineStart);
  std::uint64_t row = lineStart;
  for (;;) {
    const std::uint64_t next = RowEnd(row, lineEnd);
    if (next >= lineEnd || next > pos) return row;
    row = next;
  }
}

std::uint64_t ViewText::PreviousRowStart(std::uint64_t rowStart) {
  if (rowStart == 0) return 0;
  if (!wrap_) return PreviousLineStart(rowStart);
  return RowStartOf(rowStart - 1);
}

std::uint64_t ViewText::LastWindowTop(int rows) {
  const std::uint64_t size = Size();
  if (size == 0) return 0;
  std::uint64_t top = RowStartOf(size);
  for (int i = 1; i < rows && top > 0; ++i) top = PreviousRowStart(top);
  return top;
}

std::string ViewText::RowText(std::uint64_t rowStart, int offset) {
  std::string cells;
  cells.reserve(static_cast<std::size_t>(width_));
  if (wrap_) offset = 0;
  const std::uint64_t limit = wrap_ ? RowEnd(rowStart, FindLineEnd(rowStart)) : Size();
  int column = 0;
  const int stop = offset + width_;
  auto put = [&](char c) {
    if (column >= offset && column < stop) cells.push_back(c);
    ++column;
  };
  for (std::uint64_t p = rowStart; p < limit && column < stop; ++p) {
    const int byte = source_.At(p);
    if (byte < 0 || IsLineEndByte(byte)) break;
    if (byte == kTab) {
      const int next = column + tabWidth_ - column % tabWidth_;
      while (column < next && column < stop) put(' ');
    } else {
      put(static_cast<char>(byte));
    }
  }
  cells.resize(static_cast<std::size_t>(width_), ' ');
  return cells;
}

std::string HexPosition(std::uint64_t pos) {
  char text[32];
  std::snprintf(text, sizeof text, "%llX%04llX", static_cast<unsigned long long>(pos / 65536),
                static_cast<unsigned long long>(pos % 65536));
  return text;
}

namespace {
// Positions of a large file need more than five digits; the byte columns
// move right by as many.
int ExtraPositionDigits(std::uint64_t fileSize) {
  const std::size_t digits = HexPosition(fileSize > 0 ? fileSize - 1 : 0).size();
  return static_cast<int>(digits) - 5;
}
}  // namespace

int HexBytesPerRow(int width, std::uint64_t fileSize) {
  return std::clamp((width - 8 - ExtraPositionDigits(fileSize)) / 4, 1, 16);
}

std::string HexRowText(ViewSource& source, std::uint64_t rowStart, int width) {
  const int perRow = HexBytesPerRow(width, source.Size());
  std::string cells(static_cast<std::size_t>(std::max(width, 1)), ' ');
  if (rowStart >= source.Size()) return cells;
  const int extra = ExtraPositionDigits(source.Size());
  std::string position = HexPosition(rowStart);
  position.insert(
      0, static_cast<std::size_t>(std::max<int>(0, 5 + extra - static_cast<int>(position.size()))),
      '0');
  auto place = [&](int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t at = static_cast<std::size_t>(column - 1) + i;
      if (at < cells.size()) cells[at] = text[i];
    }
  };
  place(1, position);
  const int bytesColumn = 7 + extra;
  const int charsColumn = width - perRow + 1;
  for (int i = 0; i < perRow; ++i) {
    const int byte = source.At(rowStart + static_cast<std::uint64_t>(i));
    if (byte < 0) break;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char hex[2] = {kDigits[(byte >> 4) & 15], kDigits[byte & 15]};
    place(bytesColumn + 3 * i, std::string_view(hex, 2));
    place(charsColumn + i, std::string(1, static_cast<char>(byte)));
  }
  return cells;
}

}  // namespace qrv
