/*
 * Holds one code for the whole process, which stays until the next SetServiceError, and translates
 * errno values into such codes.
 */
#include "platform/service_error.h"

#include <cerrno>

namespace qrv {

namespace {
std::int16_t serviceError = 0;
}

std::int16_t LastServiceError() { return serviceError; }

void SetServiceError(std::int16_t code) { serviceError = code; }

// Only returns the code; the caller stores it with SetServiceError.
std::int16_t ServiceErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return service_error::kFileNotFound;
    case ENOTDIR:
      return service_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return service_error::kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return service_error::kAccessDenied;
    case EBADF:
      return service_error::kBadHandle;
    case ENOMEM:
      return 256 + 8;
    case EINVAL:
      return 256 + 1;
    default:
      // Unlisted values, 0 included, give 287, so the result is never kNone.
      return 256 + 31;  // general failure
  }
}

}  // namespace qrv
