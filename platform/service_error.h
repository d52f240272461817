#pragma once
// The service error code of the platform services: services never raise a
// run-time error; they return a failure value and leave the cause here.
// File services set it to 0 when they start and, on failure, to 256 plus the
// DOS error number (258 file not found, 274 no more files).

#include <cstdint>

namespace qrv {

namespace service_error {
inline constexpr std::int16_t kNone = 0;
inline constexpr std::int16_t kFileNotFound = 258;
inline constexpr std::int16_t kPathNotFound = 259;
inline constexpr std::int16_t kTooManyFiles = 260;
inline constexpr std::int16_t kAccessDenied = 261;
inline constexpr std::int16_t kBadHandle = 262;
inline constexpr std::int16_t kNoMoreFiles = 274;
}  // namespace service_error

std::int16_t LastServiceError();
void SetServiceError(std::int16_t code);

// The service error code for a failed system call's errno (256 + the DOS
// error that stands for it).
std::int16_t ServiceErrorFromErrno(int err);

}  // namespace qrv
