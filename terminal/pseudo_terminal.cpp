/*
 * A background loop polls the master and appends what it reads to a buffer that callers copy or
 * empty under mutex_. The byte total only grows, so waiting for quiet still works after the buffer
 * is emptied. Forking uses a lock and condition of its own to park the loop between reads, where
 * it does not hold mutex_.
 */
#include "terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace qrv {

PseudoTerminal::PseudoTerminal(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    master_ = slave_ = -1;
    return;
  }
  // Programs the child executes do not inherit the pair itself; the copies dup2 makes lack this
  // flag and stay open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  reader_ = std::thread([this] { ReadLoop(); });
}

PseudoTerminal::~PseudoTerminal() {
  // The loop sees this after at most one 10 ms poll, and must be joined before the descriptors it
  // uses are closed.
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void PseudoTerminal::ReadLoop() {
  char buffer[8192];
  while (!stop_) {
    {
      std::unique_lock lock(pauseMutex_);
      if (pauseWanted_) {
        paused_ = true;
        pauseChanged_.notify_all();
        pauseChanged_.wait(lock, [this] { return !pauseWanted_; });
        paused_ = false;
      }
    }
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EIO) continue;  // no slave open at the moment
      break;
    }
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(n));
    bytesRead_ += static_cast<std::uint64_t>(n);
  }
}

pid_t PseudoTerminal::Fork() {
  {
    std::unique_lock lock(pauseMutex_);
    pauseWanted_ = true;
    pauseChanged_.wait(lock, [this] { return paused_ || !reader_.joinable(); });
  }
  const pid_t child = fork();
  // The parent, or a failed fork (-1), lets the reader go on. The child has no reader thread, as
  // fork copies only the calling one.
  if (child != 0) {
    std::lock_guard lock(pauseMutex_);
    pauseWanted_ = false;
    pauseChanged_.notify_all();
  }
  return child;
}

void PseudoTerminal::TakeAsTerminal() const {
  // Only a session leader can acquire a controlling terminal, so this comes first.
  setsid();
  ioctl(slave_, TIOCSCTTY, 0);
  for (const int fd : {0, 1, 2}) dup2(slave_, fd);
}

void PseudoTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PseudoTerminal::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PseudoTerminal::Output() {
  std::lock_guard lock(mutex_);
  return output_;
}

std::string PseudoTerminal::Take() {
  std::lock_guard lock(mutex_);
  std::string out;
  out.swap(output_);
  return out;
}

void PseudoTerminal::WaitQuiet(int quietMs) {
  std::uint64_t seen = bytesRead_;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
    // With quietMs 30 and totals 100, 140, 140, this returns after about 60 ms.
    const std::uint64_t now = bytesRead_;
    if (now == seen) return;
    seen = now;
  }
}

}  // namespace qrv
