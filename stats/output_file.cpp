/*
 * Replaces a file by way of a temporary one in the same folder: write, set the mode, sync, close,
 * rename, then sync the folder. Until the rename succeeds the Temporary object removes its file on
 * every way out, exceptions included.
 */
#include "stats/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "stats/stats_error.h"

namespace qrv::stats {

namespace {

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare name gives ".".
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

class Temporary {
 public:
  explicit Temporary(const std::string& folder) : name_(folder + "/.QRVSTATS-XXXXXX") {
    fd_ = ::mkstemp(name_.data());
  }
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(name_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  bool Close() {
    // The descriptor is forgotten before the close, so the destructor does not close it again even
    // when this fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Keep() { kept_ = true; }

 private:
  std::string name_;
  int fd_ = -1;
  bool kept_ = false;
};

[[noreturn]] void Fail(const std::string& path, int err) {
  throw StatsError("cannot write " + path + ": " + std::strerror(err));
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  struct stat st {};
  // lstat judges a symbolic link itself, not its target; a path that does not exist yet passes.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    throw StatsError("will not replace " + path + ": it is not an ordinary file");
  const std::string folder = FolderOf(path);
  Temporary temporary(folder);
  if (temporary.fd() < 0) Fail(path, errno);
  // mkstemp makes the file private; the statistics file is as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 the mode becomes 0644.
  if (::fchmod(temporary.fd(), 0666 & ~mask) != 0) Fail(path, errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(temporary.fd(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(path, errno);
    // write may take only part of the bytes, so the next round starts after those taken.
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(temporary.fd()) != 0) Fail(path, errno);
  if (!temporary.Close()) Fail(path, errno);
  if (::rename(temporary.name().c_str(), path.c_str()) != 0) Fail(path, errno);
  temporary.Keep();
  // The new file is already in place, so a failure to sync the folder is not reported.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace qrv::stats
