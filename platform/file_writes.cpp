#include "platform/file_writes.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/run_error.h"

namespace qrv {

namespace {
std::optional<FileFault>& Fault() {
  static std::optional<FileFault> fault;
  return fault;
}

// How many of `wanted` bytes the fault lets through for a file that has
// taken `written` bytes so far; -1 when no fault limits them.
std::int64_t AllowedBytes(std::int64_t written, std::int64_t wanted) {
  const auto& fault = Fault();
  if (!fault || fault->step != FileFault::Step::kWrite) return -1;
  const std::int64_t left = fault->afterBytes - written;
  return left < wanted ? (left < 0 ? 0 : left) : -1;
}
}  // namespace

void SetFileFault(std::optional<FileFault> fault) { Fault() = fault; }

int InjectedFailure(FileFault::Step step) {
  auto& fault = Fault();
  if (!fault || fault->step != step || step == FileFault::Step::kWrite) return 0;
  if (fault->passes > 0) {
    --fault->passes;
    return 0;
  }
  if (fault->kill) ::raise(SIGKILL);
  return fault->error;
}

int WriteToFile(OpenFileHandle& file, std::string_view bytes, std::int64_t offset) {
  if (!file.open()) return EBADF;
  std::size_t size = bytes.size();
  const std::int64_t allowed = AllowedBytes(file.bytesWritten(), static_cast<std::int64_t>(size));
  if (allowed >= 0) size = static_cast<std::size_t>(allowed);
  std::size_t put = 0;
  while (put < size) {
    const ssize_t w = offset < 0
                          ? ::write(file.fd(), bytes.data() + put, size - put)
                          : ::pwrite(file.fd(), bytes.data() + put, size - put,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(put)));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return errno;
    put += static_cast<std::size_t>(w);
    file.CountWritten(w);
  }
  return allowed >= 0 ? Fault()->error : 0;
}

void WriteToFileOrThrow(OpenFileHandle& file, std::string_view bytes, std::int64_t offset,
                        const std::string& name) {
  if (const int err = WriteToFile(file, bytes, offset); err != 0) {
    errno = err;
    ThrowErrno(name);
  }
}

}  // namespace qrv
