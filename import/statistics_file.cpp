#include "import/statistics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <libfccp/csv.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

#include "platform/files.h"
#include "platform/run_error.h"

namespace qrv {

namespace {

#if defined(__x86_64__)
// 32 bytes a step where the processor has AVX2; a call, as memchr is.
__attribute__((target("avx2"))) const char* FirstCrOrLfAvx2(const char* from, const char* end) {
  const __m256i cr = _mm256_set1_epi8('\r');
  while (end - from >= 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const auto mask = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes, cr), bytes)));
    if (mask == 0) {
      from += 32;
      continue;
    }
    const char* p = from + __builtin_ctz(mask);
    if (*p == '\r' || *p == '\n') return p;
    from = p + 1;
  }
  for (; from < end; ++from)
    if (*from == '\r' || *from == '\n') return from;
  return end;
}
const bool kAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

const char* FirstCrOrLf(const char* from, const char* end) {
#if defined(__x86_64__)
  if (kAvx2) return FirstCrOrLfAvx2(from, end);
#endif
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  while (end - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, cr), bytes)));
    if (mask == 0) {
      from += 16;
      continue;
    }
    const char* p = from + __builtin_ctz(mask);
    if (*p == '\r' || *p == '\n') return p;
    from = p + 1;
  }
#endif
  for (; from < end; ++from)
    if (*from == '\r' || *from == '\n') return from;
  return end;
}

namespace {

// The file's bytes as the read ahead takes them, on its thread.
class DescriptorSource : public io::ByteSourceBase {
 public:
  explicit DescriptorSource(std::shared_ptr<OpenFileHandle> handle) : handle_(std::move(handle)) {}
  int read(char* buffer, int size) override {
    for (;;) {
      const ssize_t got = ::read(handle_->fd(), buffer, static_cast<std::size_t>(size));
      if (got >= 0) return static_cast<int>(got);
      if (errno != EINTR) ThrowErrno(handle_->name());
    }
  }

 private:
  std::shared_ptr<OpenFileHandle> handle_;
};

}  // namespace

StatisticsFile::StatisticsFile() = default;
StatisticsFile::StatisticsFile(StatisticsFile&&) noexcept = default;
StatisticsFile::~StatisticsFile() = default;

StatisticsFile StatisticsFile::Open(std::string_view path) {
  StatisticsFile file;
  // O_NONBLOCK: the open of a pipe must not wait for a writer. Whatever is
  // not a regular file is left to TextReader, which refuses what it must
  // with the error numbers it gives.
  std::shared_ptr<OpenFileHandle> handle =
      OpenRegisteredFile(ResolveFileName(path), O_RDONLY | O_NONBLOCK);
  struct stat st {};
  if (::fstat(handle->fd(), &st) == 0 && S_ISREG(st.st_mode)) {
    // Read once from start to end: the kernel may read well ahead.
    ::posix_fadvise(handle->fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
    file.buffers_ = std::make_unique_for_overwrite<char[]>(4 * kBlockSize);
    // The first block goes into the second buffer; the first stands empty.
    file.current_ = file.buffers_.get();
    file.next_ = file.end_ = file.current_ + 2 * kBlockSize;
    file.ahead_ = std::make_unique<io::detail::AsynchronousReader>();
    file.ahead_->init(std::make_unique<DescriptorSource>(handle));
    file.ahead_->start_read(file.buffers_.get() + 3 * kBlockSize, static_cast<int>(kBlockSize));
    file.handle_ = std::move(handle);
    return file;
  }
  handle->Close();
  file.text_ = TextReader::Open(path);
  return file;
}

bool StatisticsFile::ReadBlock() {
  if (ended_) return false;
  const int got = ahead_->finish_read();
  if (got == 0) {
    ended_ = true;
    return false;
  }
  // A line left unended here is shorter than a block (a longer one is cut
  // before a block is read).
  const auto kept = static_cast<std::size_t>(end_ - next_);
  char* const other = current_ == buffers_.get() ? current_ + 2 * kBlockSize : buffers_.get();
  char* const block = other + kBlockSize;
  std::memcpy(block - kept, next_, kept);
  next_ = block - kept;
  end_ = block + got;
  // The buffer left is free once its unended line is copied out.
  ahead_->start_read(current_ + kBlockSize, static_cast<int>(kBlockSize));
  current_ = other;
  return true;
}

bool StatisticsFile::ReadLineFromBlocks(std::string_view& line) {
  for (;;) {
    const char* const stop = FirstCrOrLf(next_, end_);
    const bool endKnown = stop + 1 < end_ || (stop != end_ && (*stop == '\n' || ended_));
    if (endKnown || (ended_ && next_ != end_)) {
      line = std::string_view(
          next_, std::min(static_cast<std::size_t>(stop - next_), TextReader::kLongestLine));
      next_ = stop;
      if (next_ != end_) PassLineEnd();
      return true;
    }
    if (ended_) return false;
    // A block's worth of one line, past the longest kept.
    if (static_cast<std::size_t>(end_ - next_) >= kBlockSize) {
      cut_.assign(next_, TextReader::kLongestLine);
      line = cut_;
      PassOverCutTail();
      return true;
    }
    ReadBlock();
  }
}

void StatisticsFile::PassLineEnd() {
  if (*next_ == '\r' && next_ + 1 == end_) ReadBlock();
  next_ += *next_ == '\r' && next_ + 1 < end_ && next_[1] == '\n' ? 2 : 1;
}

void StatisticsFile::PassOverCutTail() {
  for (;;) {
    next_ = FirstCrOrLf(next_, end_);
    if (next_ != end_) return PassLineEnd();
    if (!ReadBlock()) return;
  }
}

bool StatisticsFile::ReadTextLine(std::string_view& line) {
  if (!inWhole_) {
    whole_.clear();
    std::span<char> piece;
    bool goesOn = true;
    bool any = false;
    while (goesOn && text_.ReadLinePiece(piece, goesOn)) {
      whole_.append(piece.data(), piece.size());
      any = true;
    }
    if (!any) return false;
    wholeNext_ = 0;
    inWhole_ = true;
  }
  const std::size_t cr = whole_.find('\r', wholeNext_);
  const std::size_t stop = cr == std::string::npos ? whole_.size() : cr;
  line = std::string_view(whole_).substr(wholeNext_,
                                         std::min(stop - wholeNext_, TextReader::kLongestLine));
  inWhole_ = cr != std::string::npos;
  wholeNext_ = stop + 1;
  return true;
}

void StatisticsFile::Close() {
  // The read ahead stops before its buffers and the file go.
  ahead_.reset();
  buffers_.reset();
  current_ = nullptr;
  next_ = end_ = nullptr;
  if (handle_ && !handle_->Close()) ThrowErrno(handle_->name());
  handle_.reset();
  if (text_.IsOpen()) text_.Close();
}

}  // namespace qrv
