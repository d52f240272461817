#include "ui/view_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/service_error.h"

namespace qrv {

namespace {

constexpr int kCR = 13;
constexpr int kLF = 10;
constexpr int kFF = 12;
constexpr int kTab = 9;

// The line-end bytes by how often text holds them: each later search only
// looks where an earlier one would not have found a nearer end, so plain
// text costs little more than one memchr.
constexpr unsigned char kLineEnds[] = {kLF, kCR, kFF};

// The offset of the first line-end byte of the bytes, or their size.
std::size_t FirstLineEnd(const std::uint8_t* bytes, std::size_t size) {
  std::size_t end = size;
  for (const unsigned char c : kLineEnds) {
    if (const void* found = std::memchr(bytes, c, end)) {
      end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes);
    }
  }
  return end;
}

// The offset just after the last line-end byte of the bytes, or 0.
std::size_t AfterLastLineEnd(const std::uint8_t* bytes, std::size_t size) {
  std::size_t begin = 0;
  for (const unsigned char c : kLineEnds) {
    if (const void* found = ::memrchr(bytes + begin, c, size - begin)) {
      begin = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes) + 1;
    }
  }
  return begin;
}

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
  blockReads_ = 0;
  lowestBlockRead_ = size_;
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
  lowestBlockRead_ = std::min(lowestBlockRead_, start);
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

std::uint64_t ViewText::FindLineEnd(std::uint64_t from, std::uint64_t to) {
  for (std::uint64_t pos = from; pos < to;) {
    const std::span<const std::uint8_t> bytes = source_.BytesFrom(pos);
    if (bytes.empty()) break;  // the file ends early: nothing more to read
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), to - pos));
    const std::size_t end = FirstLineEnd(bytes.data(), length);
    if (end < length) return pos + end;
    pos += length;
  }
  return to;
}

std::uint64_t ViewText::FindLastLineEnd(std::uint64_t from, std::uint64_t to) {
  for (std::uint64_t pos = to; pos > from;) {
    const std::span<const std::uint8_t> bytes = source_.BytesBefore(pos);
    if (bytes.empty()) break;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), pos - from));
    const std::size_t after = AfterLastLineEnd(bytes.data() + bytes.size() - length, length);
    if (after > 0) return pos - length + after - 1;
    pos -= length;
  }
  return kNone;
}

bool ViewText::IsLineEndAt(std::uint64_t pos) { return IsLineEndByte(source_.At(pos)); }

std::uint64_t ViewText::SkipLineEnd(std::uint64_t pos) {
  if (source_.At(pos) == kCR && source_.At(pos + 1) == kLF) return std::min(pos + 2, Size());
  return std::min(pos + 1, Size());
}

ViewText::Line ViewText::LineFrom(std::uint64_t lineStart) {
  const std::uint64_t size = Size();
  if (lineStart >= size) return {size, size};
  // The next buffer's edge after the start; the line ends before it, at it,
  // or is broken there.
  const std::uint64_t edge = (lineStart / kLongestLine + 1) * kLongestLine;
  const std::uint64_t limit = std::min(size, edge);
  if (const std::uint64_t end = FindLineEnd(lineStart, limit); end < limit) {
    return {end, SkipLineEnd(end)};
  }
  if (limit == size) return {size, size};
  if (IsLineEndAt(edge)) return {edge, SkipLineEnd(edge)};
  // Starting where no line end stands before it, the line began as part of
  // a longer one: it is broken again at this edge.
  if (lineStart > 0 && !IsLineEndAt(lineStart - 1)) return {edge, edge};
  // A line starting here is broken at the edge only when it is longer than
  // a buffer.
  const std::uint64_t longest = lineStart + kLongestLine;
  if (longest >= size) {
    const std::uint64_t end = FindLineEnd(edge + 1, size);
    return {end, end < size ? SkipLineEnd(end) : size};
  }
  if (const std::uint64_t end = FindLineEnd(edge + 1, longest + 1); end <= longest) {
    return {end, SkipLineEnd(end)};
  }
  return {edge, edge};
}

std::uint64_t ViewText::LineStartOf(std::uint64_t pos) {
  const std::uint64_t size = Size();
  if (size == 0) return 0;
  // q: where in its line pos stands; a line end (or the end of the file)
  // belongs to the line it ends.
  std::uint64_t q = std::min(pos, size);
  if (q == size && IsLineEndAt(size - 1)) q = size - 1;
  // The LF of a CR LF pair belongs to the line its CR ends.
  if (q > 0 && q < size && source_.At(q) == kLF && source_.At(q - 1) == kCR) --q;
  if (q == 0) return 0;
  if (IsLineEndAt(q - 1)) return q;
  const bool atEnd = q == size || IsLineEndAt(q);
  // The last buffer edge that can break the line before or at q.
  std::uint64_t edge = q / kLongestLine * kLongestLine;
  if (atEnd && edge == q) edge = q - std::min(q, kLongestLine);
  // A line end this far back still leaves a line no longer than a buffer.
  const std::uint64_t from = q > kLongestLine + 1 ? q - kLongestLine - 1 : 0;
  const std::uint64_t lastEnd = FindLastLineEnd(from, q);
  if (lastEnd == kNone && from > 0) return edge;  // longer than a buffer: broken at the edge
  const std::uint64_t start = lastEnd == kNone ? 0 : lastEnd + 1;
  if (edge <= start) return start;
  // Broken at the edge only when the whole line is longer than a buffer.
  std::uint64_t end = q;
  if (!atEnd) end = FindLineEnd(q, std::min(size, start + kLongestLine + 1));
  return end - start > kLongestLine ? edge : start;
}

std::uint64_t ViewText::NextLineStart(std::uint64_t pos) { return LineFrom(LineStartOf(pos)).next; }

std::uint64_t ViewText::PreviousLineStart(std::uint64_t lineStart) {
  if (lineStart == 0) return 0;
  return LineStartOf(std::min(lineStart, Size()) - 1);
}

std::uint64_t ViewText::AfterLineEndFrom(std::uint64_t pos) { return NextLineStart(pos); }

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
  const Line line = LineFrom(LineStartOf(rowStart));
  const std::uint64_t rowEnd = RowEnd(rowStart, line.textEnd);
  if (rowEnd < line.textEnd) return rowEnd;
  return line.next;
}

std::uint64_t ViewText::RowStartOf(std::uint64_t pos) {
  const std::uint64_t lineStart = LineStartOf(pos);
  if (!wrap_) return lineStart;
  const std::uint64_t lineEnd = LineFrom(lineStart).textEnd;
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
  const std::uint64_t lineEnd = LineFrom(LineStartOf(rowStart)).textEnd;
  const std::uint64_t limit = wrap_ ? RowEnd(rowStart, lineEnd) : lineEnd;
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
