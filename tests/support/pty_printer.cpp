/*
 * Keeps both sides of a pseudo-terminal open between PlugIn and Unplug: writers reach the terminal
 * side through the link at path_, and Received gathers their bytes from master_. PlugIn needs an
 * Unplug before it is called again, since it overwrites both descriptors and symlink refuses a
 * name that exists. The bytes gathered outlast Unplug, until the next PlugIn clears them.
 */
#include "support/pty_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <stdexcept>

namespace qrv::test {

namespace {
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("pty printer: " + what);
}
}  // namespace

PtyPrinter::~PtyPrinter() {
  if (master_ >= 0) Unplug();
}

void PtyPrinter::PlugIn() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
    Fail("no pseudo-terminal");
  std::array<char, 128> name{};
  if (::ptsname_r(master_, name.data(), name.size()) != 0) Fail("no terminal name");
  // Held open though nothing here reads it: on Linux, reading the master side fails with EIO once
  // the last terminal descriptor closes, which would end Received between two jobs.
  terminal_ = ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios modes{};
  if (terminal_ < 0 || ::tcgetattr(terminal_, &modes) != 0) Fail("terminal not opened");
  // The bytes as a printer gets them: no line-end translation.
  ::cfmakeraw(&modes);
  if (::tcsetattr(terminal_, TCSANOW, &modes) != 0) Fail("terminal not made raw");
  if (::symlink(name.data(), path_.c_str()) != 0) Fail("no link at " + path_);
  received_.clear();
}

void PtyPrinter::Unplug() {
  ::unlink(path_.c_str());
  ::close(master_);
  ::close(terminal_);
  master_ = terminal_ = -1;
}

std::string PtyPrinter::Received(std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (received_.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{master_, POLLIN, 0};
    // Short waits let the loop look at the deadline again.
    if (::poll(&ready, 1, 100) <= 0) continue;
    std::array<char, 4096> bytes{};
    const ssize_t n = ::read(master_, bytes.data(), bytes.size());
    if (n <= 0) break;
    received_.append(bytes.data(), static_cast<std::size_t>(n));
  }
  return received_;
}

}  // namespace qrv::test
