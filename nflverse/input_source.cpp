#include "nflverse/input_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "nflverse/inflater.h"
#include "nflverse/stats_error.h"

namespace qrv::stats {

namespace {

std::string Reason(int err) { return std::strerror(err); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Without O_NONBLOCK a FIFO would hold the open until someone writes to it.
int OpenOrdinaryFile(const std::string& path, std::uint64_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw StatsError("cannot open " + path + ": " + Reason(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw StatsError(path + " is not an ordinary file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

class FileSource {
 public:
  FileSource(const std::string& path, std::shared_ptr<ReadProgress> progress)
      : path_(path), progress_(std::move(progress)) {
    std::uint64_t size = 0;
    fd_ = std::make_unique<Descriptor>(OpenOrdinaryFile(path, size));
    if (progress_) progress_->fileSize = size;
  }
  const std::string& path() const { return path_; }
  int fd() const { return fd_->get(); }

  std::size_t Read(void* buffer, std::size_t size) {
    for (;;) {
      const ssize_t n = ::read(fd_->get(), buffer, size);
      if (n >= 0) {
        if (progress_) progress_->bytesRead += static_cast<std::uint64_t>(n);
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) throw StatsError("cannot read " + path_ + ": " + Reason(errno));
    }
  }

 private:
  std::string path_;
  std::shared_ptr<ReadProgress> progress_;
  std::unique_ptr<Descriptor> fd_;
};

class PlainSource : public io::ByteSourceBase {
 public:
  explicit PlainSource(std::unique_ptr<FileSource> file) : file_(std::move(file)) {}
  int read(char* buffer, int size) override {
    return static_cast<int>(file_->Read(buffer, static_cast<std::size_t>(size)));
  }

 private:
  std::unique_ptr<FileSource> file_;
};

// The members of a gzip file one after the other, each inflated by the
// library the build chose (nflverse/inflater.h).
class GzipSource : public io::ByteSourceBase {
 public:
  explicit GzipSource(std::unique_ptr<FileSource> file)
      : file_(std::move(file)), in_(1 << 18), inflater_(MakeInflater()) {}

  int read(char* buffer, int size) override {
    auto* out = reinterpret_cast<std::uint8_t*>(buffer);
    auto room = static_cast<std::uint32_t>(size);
    while (room > 0 && !ended_) {
      if (inflater_->Pending().empty() && !Refill()) {
        if (inMember_)
          throw StatsError(file_->path() + " is cut short: its compressed data ends early");
        ended_ = true;
        break;
      }
      const Inflater::Step step = inflater_->Inflate(out, room);
      if (step.fault) throw StatsError(file_->path() + " is damaged: " + step.fault);
      out += step.written;
      room -= step.written;
      if (step.memberEnded) NextMember();
    }
    return size - static_cast<int>(room);
  }

 private:
  // A gzip file may hold several members one after the other; bytes after
  // the last that begin no member are left alone, as gzip does.
  void NextMember() {
    inMember_ = false;
    if ((inflater_->Pending().empty() && !Refill()) || inflater_->Pending()[0] != 0x1f) {
      ended_ = true;
      return;
    }
    inflater_->StartMember();
    inMember_ = true;
  }

  bool Refill() {
    const std::size_t n = file_->Read(in_.data(), in_.size());
    inflater_->SetInput(in_.data(), static_cast<std::uint32_t>(n));
    return n > 0;
  }

  std::unique_ptr<FileSource> file_;
  std::vector<std::uint8_t> in_;
  std::unique_ptr<Inflater> inflater_;
  bool inMember_ = true;
  bool ended_ = false;
};

// The CSV reader ends lines at LF only (dropping a CR before it), so a
// file whose lines end in a CR alone would be one line. When the first line
// (the header) ends so, every lone CR becomes an LF on the way in; other
// files pass as they are, unsearched. A CR at the end of a read is decided
// by the byte after it, which is held for the next read.
class LoneCrSource : public io::ByteSourceBase {
 public:
  explicit LoneCrSource(std::unique_ptr<io::ByteSourceBase> in) : in_(std::move(in)) {}

  int read(char* buffer, int size) override {
    if (size <= 0) return 0;
    int n = 0;
    if (held_) {
      buffer[n++] = *held_;
      held_.reset();
    }
    n += in_->read(buffer + n, size - n);
    if (n == 0) return 0;
    if (!decided_) {
      decided_ = true;
      const auto size = static_cast<std::size_t>(n);
      const auto* lf = static_cast<const char*>(std::memchr(buffer, '\n', size));
      const auto* cr = static_cast<const char*>(
          std::memchr(buffer, '\r', lf ? static_cast<std::size_t>(lf - buffer) : size));
      convert_ = cr != nullptr && cr + 1 != lf;
    }
    if (convert_) Convert(buffer, n);
    return n;
  }

 private:
  void Convert(char* buffer, int n) {
    if (buffer[n - 1] == '\r') {
      char next = 0;
      if (in_->read(&next, 1) == 1) held_ = next;
      if (next != '\n') buffer[n - 1] = '\n';
    }
    char* const last = buffer + n - 1;
    for (char* cr = buffer;
         (cr = static_cast<char*>(std::memchr(cr, '\r', static_cast<std::size_t>(last - cr)))) !=
         nullptr;
         ++cr)
      if (cr[1] != '\n') *cr = '\n';
  }

  std::unique_ptr<io::ByteSourceBase> in_;
  bool decided_ = false;
  bool convert_ = false;
  std::optional<char> held_;
};

}  // namespace

std::unique_ptr<io::ByteSourceBase> OpenInput(const std::string& path,
                                              std::shared_ptr<ReadProgress> progress) {
  auto file = std::make_unique<FileSource>(path, std::move(progress));
  unsigned char magic[2] = {};
  const ssize_t n = ::pread(file->fd(), magic, sizeof magic, 0);
  if (n == 2 && magic[0] == 0x1f && magic[1] == 0x8b)
    return std::make_unique<LoneCrSource>(std::make_unique<GzipSource>(std::move(file)));
  return std::make_unique<LoneCrSource>(std::make_unique<PlainSource>(std::move(file)));
}

}  // namespace qrv::stats
