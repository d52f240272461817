/*
 * Maps the errno of a failed printer write or open to a run-time error number, and a printer
 * number to a cause that names the path; the open mapping passes device conditions on to the write
 * mapping.
 */
#include "printing/printer_errors.h"

#include <cerrno>

#include "platform/run_error.h"

namespace qrv {

int PrinterErrorFromErrno(int err) {
  switch (err) {
    case ENOSPC:
      return error::kOutOfPaper;
    case EAGAIN:
    case ETIMEDOUT:
      return error::kDeviceTimeout;
    default:
      return error::kDeviceFault;
  }
}

int PrinterOpenErrorFromErrno(int err) {
  switch (err) {
    // EAGAIN and ETIMEDOUT come back as the time-out, the other four as the device fault.
    case EIO:
    case ENODEV:
    case ENXIO:
    case EBUSY:
    case EAGAIN:
    case ETIMEDOUT:
      return PrinterErrorFromErrno(err);
    case ELOOP:
      return error::kPermissionDenied;
    default:
      return ErrorNumberFromErrno(err);
  }
}

std::string PrinterConditionCause(int errorNumber, const std::string& path, bool diskFile) {
  switch (errorNumber) {
    case error::kOutOfPaper:
      return (diskFile ? "disk full: " : "out of paper: ") + path;
    case error::kDeviceTimeout:
      return "device not answering: " + path;
    default:
      return "device fault: " + path;
  }
}

}  // namespace qrv
