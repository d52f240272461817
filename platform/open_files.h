#pragma once
// Every file the program opens through the file layer is registered here, so
// that the way back to the main program can close them all at once, even
// those owned by objects further up the stack.

#include <cstdint>
#include <memory>
#include <string>

namespace qrv {

// An open file descriptor shared by its owner and the registry. Closing it
// marks it closed for both, so the descriptor is never closed twice.
class OpenFileHandle {
 public:
  OpenFileHandle(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~OpenFileHandle() { Close(); }
  OpenFileHandle(const OpenFileHandle&) = delete;
  OpenFileHandle& operator=(const OpenFileHandle&) = delete;

  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  // Returns false when the system reported a failure on close.
  bool Close();
  // Bytes written through WriteToFile (platform/file_writes.h), which its
  // fault seam counts against.
  std::int64_t bytesWritten() const { return written_; }
  void CountWritten(std::int64_t bytes) { written_ += bytes; }

 private:
  int fd_;
  std::string name_;
  std::int64_t written_ = 0;
};

// Opens `path` with open(2) flags and mode and registers it; throws RunError
// with the number of the failure (53 for a missing file).
std::shared_ptr<OpenFileHandle> OpenRegisteredFile(const std::string& path, int flags,
                                                   int mode = 0666);

// The same without throwing: nullptr, with errno set, on failure.
std::shared_ptr<OpenFileHandle> TryOpenRegisteredFile(const std::string& path, int flags,
                                                      int mode = 0666);

// Opens an existing file for reading, refusing anything that is not an
// ordinary file (RunError 54) without waiting on it: a pipe would hold the
// open until a writer came, a device might never end. The name is used as
// given. Other failures throw RunError with their number (53 missing).
std::shared_ptr<OpenFileHandle> OpenOrdinaryFileForReading(const std::string& path);

// Closes every registered file that is still open.
void CloseAllFiles();
// How many registered files are open (for tests).
int OpenFileCount();

}  // namespace qrv
