#pragma once
// The printer and report-file devices behind OutputDevice.
//
// A printer is named as on DOS (LPT1, LPT2, LPT3, PRN) or by a file name.
// The DOS names are bound to a real target by the environment, so a league
// moved between machines keeps its printer settings:
//   QRV_LPT1=cups:          the CUPS default destination (also when unset)
//   QRV_LPT1=cups:NAME      a CUPS destination (NAME/INSTANCE allowed)
//   QRV_LPT1=dev:PATH       a device node (/dev/usb/lp0, /dev/lp0)
//   QRV_LPT1=file:PATH      a file standing in for the printer
//   QRV_LPT1=null           the bytes are dropped
// Any other name is a file in the league folder (the current directory).
//
// These services never throw: failures come back as run-time error numbers.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/output_device.h"

namespace qrv {

enum class PrinterKind {
  kCups,    // path: the destination, "" for the default one
  kDevice,  // path: a character device node
  kFile,    // path: a file (or a character device such as /dev/full)
  kNull,    // nothing is kept
};

struct PrinterTarget {
  PrinterKind kind = PrinterKind::kNull;
  std::string path;
  int errorNumber = 0;  // 52 when the name or the binding is refused
  bool operator==(const PrinterTarget&) const = default;
};

// How the resolver reads an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// The process environment (getenv).
std::optional<std::string> ProcessEnvironment(const std::string& name);

// Where a printer device name leads. The DOS names are matched without
// regard to case, with an optional colon and surrounding blanks ignored; PRN
// is LPT1. A file name must stay in the league folder: one with "/", "\" or
// ".." is refused, as is an unknown binding in QRV_LPTn.
PrinterTarget ResolvePrinterTarget(std::string_view deviceName,
                                   const EnvironmentLookup& environment = ProcessEnvironment);

// Opens the printer for one job named jobTitle. nullptr, with errorNumber
// set, when it cannot be opened; errorNumber is 0 otherwise.
//
// A CUPS printer is not contacted when it is opened: the first Write asks
// the scheduler for the destination and reports 25 (device fault) without
// taking a byte when there is no answer, so the same write can be retried
// once the user has put things right. The bytes are kept in memory and
// Finish submits them as one raw job, exactly as written; after a failure
// (25, or 24 for a time-out) nothing is left queued and the next Finish
// submits all of them again.
//
// A device node or file is written at once; a failure says how many bytes
// went out, and maps to 27 (out of paper: ENOSPC), 24 (time-out: EAGAIN,
// ETIMEDOUT) or 25 (device fault: anything else).
std::unique_ptr<OutputDevice> OpenPrinter(std::string_view deviceName, std::string_view jobTitle,
                                          int& errorNumber);
// The same for a target already resolved.
std::unique_ptr<OutputDevice> OpenPrinterTarget(const PrinterTarget& target,
                                                std::string_view jobTitle, int& errorNumber);

// A report file in the league folder (or the screen's scratch file), written
// whole: the bytes go to a private temporary file beside it, which Finish
// makes durable and renames over the name. Until then the old file stays as
// it was; a device dropped without Finish leaves no trace. A symbolic link
// at the name is replaced, never written through. Names with "/", "\" or
// ".." are refused with 52; disk errors are 61 (disk full) and the numbers
// of ErrorNumberFromErrno.
std::unique_ptr<OutputDevice> OpenReportFile(std::string_view path, int& errorNumber);

}  // namespace qrv
