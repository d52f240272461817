#include "import/statistics_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <span>
#include <utility>

#include "platform/files.h"
#include "platform/run_error.h"

namespace qrv {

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
  text_ = std::move(other.text_);
  return *this;
}

StatisticsFile::~StatisticsFile() { Unmap(); }

void StatisticsFile::Unmap() {
  if (map_ != nullptr) ::munmap(map_, mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
  next_ = end_ = nullptr;
}

bool StatisticsFile::ReadTextLine(std::string_view& line) {
  std::span<char> text;
  if (!text_.ReadLine(text)) return false;
  line = std::string_view(text.data(), text.size());
  return true;
}

void StatisticsFile::Close() {
  Unmap();
  if (handle_ && !handle_->Close()) ThrowErrno(handle_->name());
  handle_.reset();
  if (text_.IsOpen()) text_.Close();
}

}  // namespace qrv
