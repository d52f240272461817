#pragma once
// A report's output into a file written whole, through the league's one
// whole-file writer (FileReplacement, platform/replace_file.h): the bytes
// go to a new file beside the name, which Finish makes durable and renames
// over it. Until then the old file stays as it was; a failure of the
// hand-over, or a device dropped without Finish, leaves no new file
// behind. Whatever holds the name (a file, a symbolic link) is replaced as
// a directory entry, never written through; a folder or a read-only file of
// that name is refused when the device is opened.

#include <memory>
#include <string>

#include "printing/output_device.h"

namespace qrv {

// How a failed write's errno is numbered for the user: ErrorNumberFromErrno
// for a report file, PrinterErrorFromErrno for a file standing in for the
// printer, whose failures the user may put right and go on from.
using WriteErrorNumbering = int (*)(int err);

// nullptr, with errorNumber set (the numbers of ErrorNumberFromErrno), when
// no new file can be made beside `path`.
std::unique_ptr<OutputDevice> OpenWholeFile(const std::string& path, WriteErrorNumbering writeError,
                                            int& errorNumber);

}  // namespace qrv
