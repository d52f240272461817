/*
 * Opens files close-on-exec and keeps a weak reference to each in one list, so CloseAllFiles can
 * close them while their owners still hold the handles. An owner finds out through open(), since
 * the handle object itself survives. The throwing and ordinary-file openers both go through
 * TryOpenRegisteredFile, which prunes dead entries before adding its own.
 */
#include "platform/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/run_error.h"

namespace qrv {

namespace {
std::vector<std::weak_ptr<OpenFileHandle>>& Registry() {
  static std::vector<std::weak_ptr<OpenFileHandle>> registry;
  return registry;
}

void DropExpired() {
  auto& registry = Registry();
  registry.erase(std::remove_if(registry.begin(), registry.end(),
                                [](const auto& weak) {
                                  const auto handle = weak.lock();
                                  return !handle || !handle->open();
                                }),
                 registry.end());
}
}  // namespace

bool OpenFileHandle::Close() {
  // A second close reports success, so the destructor may follow an explicit Close.
  if (fd_ < 0) return true;
  const int result = ::close(fd_);
  // Cleared even after a failed close: Linux has usually released the number by then, and a retry
  // could close another file that got it.
  fd_ = -1;
  return result == 0;
}

std::shared_ptr<OpenFileHandle> TryOpenRegisteredFile(const std::string& path, int flags,
                                                      int mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  auto handle = std::make_shared<OpenFileHandle>(fd, path);
  const int saved = errno;
  DropExpired();
  Registry().push_back(handle);
  errno = saved;
  return handle;
}

std::shared_ptr<OpenFileHandle> OpenRegisteredFile(const std::string& path, int flags, int mode) {
  auto handle = TryOpenRegisteredFile(path, flags, mode);
  if (!handle) ThrowErrno(path);
  return handle;
}

std::shared_ptr<OpenFileHandle> OpenOrdinaryFileForReading(const std::string& path) {
  // O_NONBLOCK only for the open: once the file is known to be ordinary,
  // reads behave as ever.
  auto handle = OpenRegisteredFile(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat st {};
  if (::fstat(handle->fd(), &st) != 0) ThrowErrno(path);
  // A directory opens read-only without error, so the type has to be checked here, on the
  // descriptor rather than the path.
  if (!S_ISREG(st.st_mode)) {
    handle->Close();
    throw RunError(error::kBadFileMode,
                   path + (S_ISDIR(st.st_mode) ? ": is a directory" : ": is not an ordinary file"));
  }
  const int flags = ::fcntl(handle->fd(), F_GETFL);
  if (flags >= 0) ::fcntl(handle->fd(), F_SETFL, flags & ~O_NONBLOCK);
  return handle;
}

void CloseAllFiles() {
  for (const auto& weak : Registry()) {
    if (const auto handle = weak.lock()) handle->Close();
  }
  Registry().clear();
}

int OpenFileCount() {
  DropExpired();
  return static_cast<int>(Registry().size());
}

}  // namespace qrv
