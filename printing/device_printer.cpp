#include "printing/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/open_files.h"
#include "platform/run_error.h"
#include "printing/printer_errors.h"
#include "printing/whole_file_device.h"

namespace qrv {

namespace {

DeviceWrite WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that takes nothing and reports nothing would loop forever.
      return {done, n < 0 ? PrinterErrorFromErrno(errno) : error::kDeviceFault};
    }
  }
  return {done, 0};
}

bool ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// A FIFO without a reader (or a socket) answers ENXIO, as an absent device
// does, but it is no printer at all.
int OpenFailure(const std::string& path, int err) {
  struct stat st {};
  if (err == ENXIO && ::lstat(path.c_str(), &st) == 0 &&
      (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    return error::kBadFileMode;
  }
  return PrinterOpenErrorFromErrno(err);
}

// A device node, opened again after every failure: a printer unplugged and
// plugged in again is a new node (a USB printer's node goes with it), and
// the descriptor of the old one fails for good. A node that is not there
// is a printer the user can switch on or plug in.
class DeviceNodePrinter : public OutputDevice {
 public:
  explicit DeviceNodePrinter(std::string path) : path_(std::move(path)) {}

  // 0; a printer condition, after which the next write opens it again; or
  // the error that refuses the node.
  int Open() {
    const int errorNumber = OpenNode();
    if (errorNumber != 0 && handle_) handle_->Close();
    if (errorNumber != 0) handle_.reset();
    return errorNumber;
  }

  DeviceWrite Write(std::string_view bytes) override {
    if (!handle_) {
      if (const int errorNumber = Open(); errorNumber != 0) return {0, errorNumber};
    }
    const DeviceWrite result = WriteAll(handle_->fd(), bytes);
    if (!result.ok()) {
      cause_ = PrinterConditionCause(result.errorNumber, path_, false);
      handle_->Close();
      handle_.reset();
    }
    return result;
  }
  int Finish() override { return 0; }
  std::string FailureCause() const override { return cause_; }

 private:
  // O_NONBLOCK keeps the open itself from waiting (a serial line for its
  // carrier, a FIFO for a reader); the writes block again, and a dead
  // parallel printer is made to fail them by LPABORT.
  int OpenNode() {
    handle_ = TryOpenRegisteredFile(path_, O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (!handle_) {
      const int err = errno;
      cause_ = (err == ENOENT ? "device missing: " : "device not ready: ") + path_;
      return err == ENOENT ? error::kDeviceFault : OpenFailure(path_, err);
    }
    struct stat st {};
    if (::fstat(handle_->fd(), &st) != 0 || !S_ISCHR(st.st_mode)) return error::kBadFileMode;
    if (::ioctl(handle_->fd(), LPABORT, 1) != 0 && errno != ENOTTY && errno != EINVAL) {
      cause_ = "device not ready: " + path_;
      return PrinterOpenErrorFromErrno(errno);
    }
    if (!ClearNonBlocking(handle_->fd())) return PrinterOpenErrorFromErrno(errno);
    return 0;
  }

  std::string path_;
  std::shared_ptr<OpenFileHandle> handle_;
  std::string cause_;
};

}  // namespace

std::unique_ptr<OutputDevice> OpenDevicePrinter(const std::string& path, int& errorNumber) {
  auto device = std::make_unique<DeviceNodePrinter>(path);
  errorNumber = device->Open();
  if (IsPrinterCondition(errorNumber)) errorNumber = 0;
  if (errorNumber != 0) return nullptr;
  return device;
}

std::unique_ptr<OutputDevice> OpenPrinterFile(const std::string& path, int& errorNumber) {
  struct stat st {};
  const bool present = ::lstat(path.c_str(), &st) == 0;
  if (!present && errno != ENOENT) {
    errorNumber = PrinterOpenErrorFromErrno(errno);
    return nullptr;
  }
  if (!present || S_ISREG(st.st_mode))
    return OpenWholeFile(path, PrinterErrorFromErrno, errorNumber);
  if (S_ISCHR(st.st_mode)) return OpenDevicePrinter(path, errorNumber);
  errorNumber = S_ISLNK(st.st_mode) ? error::kPermissionDenied : error::kBadFileMode;
  return nullptr;
}

}  // namespace qrv
