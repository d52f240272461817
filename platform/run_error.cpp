/*
 * Turns a failed system call's errno into a RunError, folding related causes into one number and
 * sending unlisted ones to kDeviceIo.
 */
#include "platform/run_error.h"

#include <cerrno>
#include <cstring>

namespace qrv {

int ErrorNumberFromErrno(int err) {
  switch (err) {
    case ENOENT: return error::kFileNotFound;
    case ENOTDIR: return error::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return error::kPermissionDenied;
    case ENOSPC:
    case EDQUOT: return error::kDiskFull;
    case EMFILE:
    case ENFILE: return error::kTooManyFiles;
    case EEXIST: return error::kFileAlreadyExists;
    case ENAMETOOLONG:
    case EINVAL: return error::kBadFileName;
    case EISDIR: return error::kBadFileMode;
    case ENOMEM: return error::kOutOfMemory;
    default: return error::kDeviceIo;
  }
}

void ThrowErrno(const std::string& what) {
  // Copied before the message is built, because the string work and strerror may themselves change
  // errno.
  const int err = errno;
  throw RunError(ErrorNumberFromErrno(err), what + ": " + std::strerror(err));
}

}  // namespace qrv
