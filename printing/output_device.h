#pragma once
// Where a report's bytes go: a file in the league folder, a printer (a CUPS
// queue, a device node, a file standing in for one, or nothing at all), or
// memory in tests. A write says how much of it went out, so a report can
// carry on after a printer fault without repeating a byte.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/run_error.h"

namespace qrv {

struct DeviceWrite {
  std::size_t written = 0;  // bytes accepted before the failure (all on success)
  int errorNumber = 0;      // 0 on success, else the run-time error number
  bool ok() const { return errorNumber == 0; }
};

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  // Writes the bytes as they are.
  virtual DeviceWrite Write(std::string_view bytes) = 0;
  // Ends the output (a printer job is handed over to be printed, a file
  // made complete). Returns 0, or the error number of the failure; the
  // device may then be finished again (after the user fixed the printer).
  virtual int Finish() = 0;
  // What the last failed Write or Finish found wrong, in the user's words
  // ("out of paper: /dev/usb/lp0"); empty when the device cannot tell.
  virtual std::string FailureCause() const { return {}; }
};

// The printer conditions a user can correct: time-out, device fault, out of
// paper (the run-time error numbers 24, 25 and 27).
inline bool IsPrinterCondition(int errorNumber) {
  return errorNumber == error::kDeviceTimeout || errorNumber == error::kDeviceFault ||
         errorNumber == error::kOutOfPaper;
}

}  // namespace qrv
