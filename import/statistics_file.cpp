#include "import/statistics_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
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

StatisticsFile StatisticsFile::Open(std::string_view path) {
  StatisticsFile file;
  // O_NONBLOCK: the open of a pipe must not wait for a writer. Whatever is
  // not a regular file, or cannot be mapped, is left to TextReader, which
  // refuses what it must with the error numbers it gives.
  std::shared_ptr<OpenFileHandle> handle =
      OpenRegisteredFile(ResolveFileName(path), O_RDONLY | O_NONBLOCK);
  struct stat st {};
  if (::fstat(handle->fd(), &st) == 0 && S_ISREG(st.st_mode)) {
    const auto size = static_cast<std::size_t>(st.st_size);
    void* map =
        size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, handle->fd(), 0);
    if (map != MAP_FAILED) {
      // Read once from start to end: the kernel may read well ahead and
      // drop the pages behind.
      if (map != nullptr) ::madvise(map, size, MADV_SEQUENTIAL);
      file.handle_ = std::move(handle);
      file.map_ = map;
      file.mapSize_ = size;
      file.next_ = static_cast<const char*>(map);
      file.end_ = file.next_ + size;
      file.kept_ = file.next_;
      return file;
    }
  }
  handle->Close();
  file.text_ = TextReader::Open(path);
  return file;
}

StatisticsFile::StatisticsFile(StatisticsFile&& other) noexcept { *this = std::move(other); }

StatisticsFile& StatisticsFile::operator=(StatisticsFile&& other) noexcept {
  if (this == &other) return *this;
  Unmap();
  handle_ = std::move(other.handle_);
  map_ = std::exchange(other.map_, nullptr);
  mapSize_ = std::exchange(other.mapSize_, 0);
  next_ = std::exchange(other.next_, nullptr);
  end_ = std::exchange(other.end_, nullptr);
  kept_ = std::exchange(other.kept_, nullptr);
  text_ = std::move(other.text_);
  whole_ = std::move(other.whole_);
  wholeNext_ = std::exchange(other.wholeNext_, 0);
  inWhole_ = std::exchange(other.inWhole_, false);
  return *this;
}

StatisticsFile::~StatisticsFile() { Unmap(); }

void StatisticsFile::Unmap() {
  if (map_ != nullptr) ::munmap(map_, mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
  next_ = end_ = kept_ = nullptr;
}

void StatisticsFile::ReleaseReadPages() {
  // kept_ is the start of the mapping or an earlier page boundary.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = reinterpret_cast<std::uintptr_t>(kept_);
  const auto to = reinterpret_cast<std::uintptr_t>(next_) / page * page;
  if (to <= from) return;
  // A private read-only mapping of a file: its pages are the file's, read
  // again from the page cache if a line behind is looked at once more.
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  kept_ = reinterpret_cast<const char*>(to);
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
  Unmap();
  if (handle_ && !handle_->Close()) ThrowErrno(handle_->name());
  handle_.reset();
  if (text_.IsOpen()) text_.Close();
}

}  // namespace qrv
