#include "ui/view_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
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
  fileReads_ = 0;
  lowestBlockRead_ = size_;
  return 0;
}

void ViewSource::OpenMemory(std::span<const std::uint8_t> bytes) {
  Close();
  memory_ = bytes;
  memoryOpen_ = true;
  size_ = bytes.size();
  hotStart_ = 0;
  hotLength_ = size_;
  hotBytes_ = memory_.data();
}

void ViewSource::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  memoryOpen_ = false;
  memory_ = {};
  size_ = 0;
  ForgetHot();
  blocks_.clear();
  blocks_.shrink_to_fit();
}

void ViewSource::ForgetHot() {
  hotStart_ = 0;
  hotLength_ = 0;
  hotBytes_ = nullptr;
}

void ViewSource::MakeHot(const Block& block) {
  hotStart_ = block.start;
  hotLength_ = block.length;
  hotBytes_ = block.bytes.data();
}

void ViewSource::ReadRun(std::uint64_t firstIndex, std::uint64_t lastIndex) {
  // The hot block may be among those overwritten.
  ForgetHot();
  std::array<iovec, kBlocks> parts{};
  const std::uint64_t start = firstIndex * kBlockSize;
  const std::uint64_t end = std::min(size_, (lastIndex + 1) * kBlockSize);
  std::size_t count = 0;
  for (std::uint64_t index = firstIndex; index <= lastIndex; ++index) {
    Block& block = SlotOf(index);
    block.valid = false;
    parts[count].iov_base = block.bytes.data();
    parts[count].iov_len = static_cast<std::size_t>(
        std::min<std::uint64_t>(kBlockSize, end - index * kBlockSize));
    ++count;
  }
  // Short reads (a signal, or a file that shrank) continue where they
  // stopped; a read that gives nothing leaves the rest unread.
  const auto wanted = static_cast<std::size_t>(end - start);
  std::size_t got = 0;
  std::size_t part = 0;
  while (got < wanted) {
    ++fileReads_;
    const ssize_t n = ::preadv(fd_, parts.data() + part, static_cast<int>(count - part),
                               static_cast<off_t>(start + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    for (auto left = static_cast<std::size_t>(n); left > 0 && part < count;) {
      const std::size_t take = std::min(left, parts[part].iov_len);
      parts[part].iov_base = static_cast<std::uint8_t*>(parts[part].iov_base) + take;
      parts[part].iov_len -= take;
      left -= take;
      if (parts[part].iov_len == 0) ++part;
    }
  }
  for (std::uint64_t index = firstIndex; index <= lastIndex; ++index) {
    Block& block = SlotOf(index);
    const std::uint64_t at = index * kBlockSize - start;
    block.start = index * kBlockSize;
    block.length = got > at ? static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, got - at))
                            : 0;
    block.valid = true;
  }
  blockReads_ += lastIndex - firstIndex + 1;
  lowestBlockRead_ = std::min(lowestBlockRead_, start);
}

const ViewSource::Block* ViewSource::Fetch(std::uint64_t pos, std::uint64_t lo,
                                           std::uint64_t hi) {
  const std::uint64_t index = pos / kBlockSize;
  if (!Holds(index)) {
    // The blocks missing around it that the caller is about to scan come
    // in the same read, as long as they fit the cache together.
    constexpr std::uint64_t kMostAtOnce = kBlocks / 2;
    const std::uint64_t loIndex = std::min(lo, pos) / kBlockSize;
    const std::uint64_t hiIndex = std::min(std::max(hi, pos), size_ - 1) / kBlockSize;
    std::uint64_t first = index, last = index;
    while (first > loIndex && last - first + 1 < kMostAtOnce && !Holds(first - 1)) --first;
    while (last < hiIndex && last - first + 1 < kMostAtOnce && !Holds(last + 1)) ++last;
    ReadRun(first, last);
  }
  const Block& block = SlotOf(index);
  MakeHot(block);
  return &block;
}

int ViewSource::AtSlow(std::uint64_t pos) {
  if (pos >= size_ || fd_ < 0) return -1;
  const Block* block = Fetch(pos, pos, pos);
  const std::uint64_t inBlock = pos - block->start;
  if (inBlock >= block->length) return -1;
  return block->bytes[static_cast<std::size_t>(inBlock)];
}

std::span<const std::uint8_t> ViewSource::BytesFrom(std::uint64_t pos, std::uint64_t until) {
  if (pos >= size_) return {};
  if (memoryOpen_) return memory_.subspan(static_cast<std::size_t>(pos));
  if (fd_ < 0) return {};
  const Block* block = Fetch(pos, pos, until > pos ? until - 1 : pos);
  const std::uint64_t inBlock = pos - block->start;
  if (inBlock >= block->length) return {};
  return std::span<const std::uint8_t>(block->bytes)
      .subspan(static_cast<std::size_t>(inBlock),
               block->length - static_cast<std::size_t>(inBlock));
}

std::span<const std::uint8_t> ViewSource::BytesBefore(std::uint64_t pos, std::uint64_t from) {
  if (pos == 0 || pos > size_) return {};
  if (memoryOpen_) return memory_.first(static_cast<std::size_t>(pos));
  if (fd_ < 0) return {};
  const Block* block = Fetch(pos - 1, std::min(from, pos - 1), pos - 1);
  const std::uint64_t inBlock = pos - block->start;
  if (inBlock > block->length) return {};
  return std::span<const std::uint8_t>(block->bytes).first(static_cast<std::size_t>(inBlock));
}

std::size_t ViewSource::Read(std::uint64_t pos, std::span<std::uint8_t> out) {
  std::size_t n = 0;
  while (n < out.size()) {
    const std::span<const std::uint8_t> bytes = BytesFrom(pos + n, pos + out.size());
    if (bytes.empty()) break;
    const std::size_t take = std::min(bytes.size(), out.size() - n);
    std::memcpy(out.data() + n, bytes.data(), take);
    n += take;
  }
  return n;
}

bool IsLineEndByte(int byte) { return byte == kCR || byte == kLF || byte == kFF; }

void ViewText::SetLayout(int width, int tabWidth, bool wrap) {
  width_ = std::max(1, width);
  tabWidth_ = tabWidth > 0 ? tabWidth : 8;
  wrap_ = wrap;
  known_.clear();
}

ViewText::Row ViewText::MakeRow(std::uint64_t start, Line line) {
  return {start, wrap_ ? RowEnd(start, line.textEnd) : line.textEnd, line, ++useClock_};
}

ViewText::Row* ViewText::Known(std::uint64_t start) {
  const auto found = std::lower_bound(known_.begin(), known_.end(), start,
                                      [](const Row& row, std::uint64_t at) { return row.start < at; });
  if (found == known_.end() || found->start != start) return nullptr;
  found->lastUse = ++useClock_;
  return &*found;
}

ViewText::Row* ViewText::KnownBefore(std::uint64_t next) {
  // Known rows never overlap: the one ending at next is the last one to
  // start before it.
  auto found = std::lower_bound(known_.begin(), known_.end(), next,
                                [](const Row& row, std::uint64_t at) { return row.start < at; });
  if (found == known_.begin()) return nullptr;
  --found;
  if (found->Next() != next) return nullptr;
  found->lastUse = ++useClock_;
  return &*found;
}

void ViewText::Remember(const Row& row) {
  const auto at = std::lower_bound(known_.begin(), known_.end(), row.start,
                                   [](const Row& r, std::uint64_t start) { return r.start < start; });
  if (at != known_.end() && at->start == row.start) return;
  known_.insert(at, row);
  if (known_.size() > kKnownRows) {
    known_.erase(std::min_element(known_.begin(), known_.end(), [](const Row& a, const Row& b) {
      return a.lastUse < b.lastUse;
    }));
  }
}

ViewText::Row ViewText::RowAt(std::uint64_t rowStart) {
  if (const Row* known = Known(rowStart)) return *known;
  if (const Row* before = KnownBefore(rowStart)) {
    const Row previous = *before;
    return RowAfter(previous);
  }
  const std::uint64_t lineStart = LineStartOf(rowStart);
  const Row row = MakeRow(rowStart, LineFrom(lineStart));
  // Inside a wrapped line a position starts a row only if the rows counted
  // from the line's start reach it, so only a line's start is taken as one.
  if (lineStart == rowStart) Remember(row);
  return row;
}

ViewText::Row ViewText::RowAfter(const Row& row) {
  const std::uint64_t start = row.Next();
  if (const Row* known = Known(start)) return *known;
  // A row after a line's last one starts the next line: no need to look
  // back for where its line starts.
  const Row next = row.end < row.line.textEnd ? MakeRow(start, row.line)
                                              : MakeRow(start, LineFrom(start));
  Remember(next);
  return next;
}

std::uint64_t ViewText::FindLineEnd(std::uint64_t from, std::uint64_t to) {
  for (std::uint64_t pos = from; pos < to;) {
    const std::span<const std::uint8_t> bytes = source_.BytesFrom(pos, to);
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
    const std::span<const std::uint8_t> bytes = source_.BytesBefore(pos, from);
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

std::uint64_t ViewText::NextLineStart(std::uint64_t pos) {
  if (const Row* known = Known(pos)) return known->line.next;
  const std::uint64_t lineStart = LineStartOf(pos);
  const Line line = LineFrom(lineStart);
  if (lineStart < Size()) Remember(MakeRow(lineStart, line));
  return line.next;
}

std::uint64_t ViewText::PreviousLineStart(std::uint64_t lineStart) {
  if (lineStart == 0) return 0;
  return LineStartOf(std::min(lineStart, Size()) - 1);
}

std::uint64_t ViewText::AfterLineEndFrom(std::uint64_t pos) { return NextLineStart(pos); }

std::uint64_t ViewText::RowEnd(std::uint64_t rowStart, std::uint64_t lineEnd) {
  int column = 0;
  std::uint64_t p = rowStart;
  while (p < lineEnd) {
    if (column >= width_) return p;
    // Bytes up to the next tab each take one column.
    const auto room = static_cast<std::uint64_t>(width_ - column);
    const std::uint64_t reach = std::min(lineEnd, p + room);
    const std::span<const std::uint8_t> bytes = source_.BytesFrom(p, reach);
    // Bytes the file no longer holds count as plain characters.
    if (bytes.empty()) return reach;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), reach - p));
    const void* tab = std::memchr(bytes.data(), kTab, n);
    if (tab == nullptr) {
      column += static_cast<int>(n);
      p += n;
      continue;
    }
    const auto plain = static_cast<std::size_t>(static_cast<const std::uint8_t*>(tab) - bytes.data());
    column += static_cast<int>(plain);
    p += plain + 1;
    column = std::min(width_, column + tabWidth_ - column % tabWidth_);
  }
  return lineEnd;
}

std::uint64_t ViewText::NextRowStart(std::uint64_t rowStart) {
  if (rowStart >= Size()) return Size();
  return RowAt(rowStart).Next();
}

std::uint64_t ViewText::RowStartOf(std::uint64_t pos) {
  const std::uint64_t lineStart = LineStartOf(pos);
  if (!wrap_ || lineStart >= Size()) return lineStart;
  const Line line = LineFrom(lineStart);
  // The rows just above the one found are remembered: moving up from it
  // takes them without counting the line's rows from its start again.
  constexpr std::size_t kKeep = 32;
  std::array<Row, kKeep> walked{};
  std::size_t count = 0;
  Row row = MakeRow(lineStart, line);
  for (;;) {
    walked[count++ % kKeep] = row;
    if (row.end >= line.textEnd || row.end > pos) break;
    row = MakeRow(row.end, line);
  }
  for (std::size_t i = count > kKeep ? count - kKeep : 0; i < count; ++i) {
    Remember(walked[i % kKeep]);
  }
  return row.start;
}

std::uint64_t ViewText::PreviousRowStart(std::uint64_t rowStart) {
  if (rowStart == 0) return 0;
  if (const Row* before = KnownBefore(rowStart)) return before->start;
  if (wrap_) return RowStartOf(rowStart - 1);
  const std::uint64_t lineStart = PreviousLineStart(rowStart);
  if (lineStart >= Size()) return lineStart;
  if (Known(rowStart) != nullptr) {
    // The line before a known line ends where that one starts: its line end
    // is in the bytes just before, so the line need not be read forwards.
    Remember(MakeRow(lineStart, LineBefore(lineStart, rowStart)));
  } else {
    Remember(MakeRow(lineStart, LineFrom(lineStart)));
  }
  return lineStart;
}

ViewText::Line ViewText::LineBefore(std::uint64_t lineStart, std::uint64_t next) {
  const int last = source_.At(next - 1);
  if (!IsLineEndByte(last)) return {next, next};  // broken where a buffer ended
  if (last == kLF && next >= lineStart + 2 && source_.At(next - 2) == kCR) {
    return {next - 2, next};
  }
  return {next - 1, next};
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
  const std::uint64_t limit = rowStart < Size() ? RowAt(rowStart).end : rowStart;
  int column = 0;
  const int stop = offset + width_;
  auto put = [&](char c) {
    if (column >= offset && column < stop) cells.push_back(c);
    ++column;
  };
  for (std::uint64_t p = rowStart; p < limit && column < stop;) {
    const std::span<const std::uint8_t> bytes = source_.BytesFrom(p, limit);
    if (bytes.empty()) break;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), limit - p));
    std::size_t i = 0;
    for (; i < n && column < stop; ++i) {
      const int byte = bytes[i];
      if (IsLineEndByte(byte)) {
        cells.resize(static_cast<std::size_t>(width_), ' ');
        return cells;
      }
      if (byte == kTab) {
        const int next = column + tabWidth_ - column % tabWidth_;
        while (column < next && column < stop) put(' ');
      } else {
        put(static_cast<char>(byte));
      }
    }
    p += i;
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
