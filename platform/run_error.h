#pragma once
// Failures of the file, device and run-time layer travel as one exception
// carrying a stable error number; each program's main catches it, shows its
// run-time error message and returns to the main program.

#include <stdexcept>
#include <string>

namespace qrv {

namespace error {
inline constexpr int kDeviceTimeout = 24;  // printer only
inline constexpr int kDeviceFault = 25;    // printer only
inline constexpr int kOutOfPaper = 27;     // printer only
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathNotFound = 76;
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kOverflow = 6;
inline constexpr int kTypeMismatch = 13;
}  // namespace error

// The error number for a failed system call's errno.
int ErrorNumberFromErrno(int err);

class RunError : public std::runtime_error {
 public:
  RunError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Throws the RunError that matches errno after a failed system call on `what`.
[[noreturn]] void ThrowErrno(const std::string& what);

}  // namespace qrv
