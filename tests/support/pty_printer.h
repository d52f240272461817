#pragma once
// A printer that can be unplugged and plugged in again, for the dev:
// binding: a symbolic link at `path` to the terminal side of a
// pseudo-terminal, whose bytes the test reads from the other side.
// Unplugging hangs the terminal up (writes to it fail with EIO, as to a USB
// printer that has gone) and removes the link; plugging in makes a new
// pseudo-terminal and a new link, as a printer plugged in again gets a new
// device.

#include <cstddef>
#include <string>

namespace qrv::test {

class PtyPrinter {
 public:
  explicit PtyPrinter(std::string path) : path_(std::move(path)) {}
  ~PtyPrinter();
  PtyPrinter(const PtyPrinter&) = delete;
  PtyPrinter& operator=(const PtyPrinter&) = delete;

  void PlugIn();
  void Unplug();
  // The bytes received since the last PlugIn once there are `count` of
  // them, or after a generous wait, what came.
  std::string Received(std::size_t count);

 private:
  std::string path_;
  int master_ = -1;
  int terminal_ = -1;
  std::string received_;
};

}  // namespace qrv::test
