#pragma once
// The run-time error numbers of printer failures, from the errno of a write
// or an open, and the words that tell the user what to put right.

#include <string>

namespace qrv {

// The printer condition a write failure stands for: 27 out of paper
// (ENOSPC), 24 time-out (EAGAIN, ETIMEDOUT), 25 device fault (anything
// else).
int PrinterErrorFromErrno(int err);

// Opening a printer: a device that is there but does not answer is a
// printer condition the user can correct; a wrong name or missing rights
// are not (the numbers of ErrorNumberFromErrno, 70 for a symbolic link).
int PrinterOpenErrorFromErrno(int err);

// What a printer condition met writing to `path` means; out of paper is a
// full disk when the printer is a file standing in for one.
std::string PrinterConditionCause(int errorNumber, const std::string& path, bool diskFile);

}  // namespace qrv
