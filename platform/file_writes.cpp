/*
 * Puts bytes into open files and lets one process-wide fault cut a write short or stop a later
 * step. The fault sits in a single static, filled from QRV_FILE_HOLD at first use and replaced
 * whole by the setters. WriteToFile asks it for a byte limit before its first system call; the
 * other steps ask InjectedFailure, which counts them down. When a marker name is set, both routes
 * end in a wait that does not return.
 */
#include "platform/file_writes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/run_error.h"

namespace qrv {

namespace {
struct Seam {
  std::optional<FileFault> fault;
  std::string heldMarker;  // empty: the fault fails its step
};

Seam FromEnvironment() {
  const char* text = std::getenv("QRV_FILE_HOLD");
  const std::optional<FileHold> hold = text == nullptr ? std::nullopt : ParseFileHold(text);
  if (!hold) return {};
  return {hold->at, hold->marker};
}

// The environment is read once, at the first call; changing the variable later has no effect.
Seam& TheSeam() {
  static Seam seam = FromEnvironment();
  return seam;
}

std::optional<FileFault>& Fault() { return TheSeam().fault; }

// Holds the process when the fault is a hold; otherwise returns.
void HoldIfAsked() {
  const std::string& name = TheSeam().heldMarker;
  if (name.empty()) return;
  const int marker =
      ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // A marker that cannot be created does not cancel the hold. pause() returns after a handled
  // signal, hence the endless loop.
  if (marker >= 0) ::close(marker);
  for (;;) ::pause();
}

// How many of `wanted` bytes the fault lets through for a file that has
// taken `written` bytes so far; -1 when no fault limits them.
std::int64_t AllowedBytes(std::int64_t written, std::int64_t wanted) {
  const auto& fault = Fault();
  if (!fault || fault->step != FileFault::Step::kWrite) return -1;
  // With afterBytes 100 and 80 written, a write of 50 gets 20. A write of exactly 20 gets -1 and
  // goes through whole; the next one gets 0.
  const std::int64_t left = fault->afterBytes - written;
  return left < wanted ? (left < 0 ? 0 : left) : -1;
}
}  // namespace

void SetFileFault(std::optional<FileFault> fault) { TheSeam() = {fault, {}}; }

void SetFileHold(const FileHold& hold) { TheSeam() = {hold.at, hold.marker}; }

std::optional<FileHold> ParseFileHold(std::string_view text) {
  static constexpr std::pair<std::string_view, FileFault::Step> kSteps[] = {
      {"write", FileFault::Step::kWrite},
      {"sync", FileFault::Step::kSync},
      {"rename", FileFault::Step::kRename},
      {"unlink", FileFault::Step::kUnlink}};
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  // An empty marker is refused because an empty name means "fail the step" to HoldIfAsked.
  if (second == std::string_view::npos || second + 1 == text.size()) return std::nullopt;
  FileFault fault;
  const std::string_view step = text.substr(0, first);
  const auto named = std::find_if(std::begin(kSteps), std::end(kSteps),
                                  [&](const auto& entry) { return entry.first == step; });
  if (named == std::end(kSteps)) return std::nullopt;
  fault.step = named->second;
  const std::string_view count = text.substr(first + 1, second - first - 1);
  std::int64_t n = -1;
  const auto [end, err] = std::from_chars(count.data(), count.data() + count.size(), n);
  // Comparing `end` rejects trailing characters such as "12x"; from_chars accepts a minus sign, so
  // n < 0 is tested too.
  if (err != std::errc() || end != count.data() + count.size() || n < 0) return std::nullopt;
  if (fault.step == FileFault::Step::kWrite) {
    fault.afterBytes = n;
  } else if (n > std::numeric_limits<int>::max()) {
    return std::nullopt;
  } else {
    fault.passes = static_cast<int>(n);
  }
  return FileHold{fault, std::string(text.substr(second + 1))};
}

int InjectedFailure(FileFault::Step step) {
  auto& fault = Fault();
  if (!fault || fault->step != step || step == FileFault::Step::kWrite) return 0;
  // With passes 2, two calls return 0 and the third fails, as does each later one, since the count
  // stays at 0.
  if (fault->passes > 0) {
    --fault->passes;
    return 0;
  }
  if (fault->kill) ::raise(SIGKILL);
  HoldIfAsked();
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
  // The hold comes after the loop, so the file already contains the allowed bytes when the marker
  // appears.
  if (allowed >= 0) HoldIfAsked();
  return allowed >= 0 ? Fault()->error : 0;
}

void WriteToFileOrThrow(OpenFileHandle& file, std::string_view bytes, std::int64_t offset,
                        const std::string& name) {
  if (const int err = WriteToFile(file, bytes, offset); err != 0) {
    // EBADF for a closed handle and an injected error are only returned by WriteToFile, so errno
    // is set here for ThrowErrno.
    errno = err;
    ThrowErrno(name);
  }
}

}  // namespace qrv
