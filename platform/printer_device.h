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
//   QRV_LPT1=pdf:PATH       each report drawn as a PDF document into PATH
//   QRV_LPT1=cups-pdf:NAME  a CUPS destination (NAME may be empty) sent
//                           the PDF, for a queue whose driver wants pages
//   QRV_LPT1=null           the bytes are dropped
// Any other name is a file in the league folder (the current directory).
//
// These services never throw: failures come back as run-time error numbers.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment_lookup.h"
#include "platform/output_device.h"

namespace qrv {

enum class PrinterKind {
  kCups,     // path: the destination, "" for the default one
  kCupsPdf,  // the same, always sent the PDF
  kDevice,   // path: a character device node
  kFile,     // path: a file (or a character device such as /dev/full)
  kPdfFile,  // path: a file that gets the PDF, written whole
  kNull,     // nothing is kept
};

struct PrinterTarget {
  PrinterKind kind = PrinterKind::kNull;
  std::string path;
  int errorNumber = 0;  // 52 when the name or the binding is refused
  bool operator==(const PrinterTarget&) const = default;
};

// Where a printer device name leads. The DOS names are matched without
// regard to case, with an optional colon and surrounding blanks ignored; PRN
// is LPT1. A file name must stay in the league folder: one with "/", "\",
// ".." or a NUL byte is refused, as is an unknown binding in QRV_LPTn or one
// holding a NUL byte.
PrinterTarget ResolvePrinterTarget(std::string_view deviceName,
                                   const EnvironmentLookup& environment = ProcessEnvironment);

// Opens the printer for one job named jobTitle. nullptr, with errorNumber
// set, when it cannot be opened; errorNumber is 0 otherwise.
//
// A CUPS printer is not contacted when it is opened: the first Write asks
// the scheduler for the destination and reports 25 (device fault) without
// taking a byte when there is no answer, so the same write can be retried
// once the user has put things right. The bytes are kept in memory and
// Finish submits them as one job in the format ChooseCupsFormat picks (a
// raw job is exactly the bytes written; a PDF job is the report drawn by
// RenderReportPdf); after a failure (25, or 24 for a time-out) nothing is
// left queued and the next Finish submits all of them again.
//
// A pdf: target is written whole as a report file is (below), beside PATH,
// and so is a file: target or a file name, unless it names a character
// device (/dev/full), which is written in place as a device node is: the
// entry of the name is replaced, so a hard link of that name leaves the
// file it shares with elsewhere as it was. A symbolic link is refused (70).
//
// A device node or file takes the bytes at once; a failure says how many
// bytes went out, and maps to 27 (out of paper: ENOSPC), 24 (time-out:
// EAGAIN, ETIMEDOUT) or 25 (device fault: anything else).
std::unique_ptr<OutputDevice> OpenPrinter(std::string_view deviceName, std::string_view jobTitle,
                                          int& errorNumber);
// The same for a target already resolved.
std::unique_ptr<OutputDevice> OpenPrinterTarget(const PrinterTarget& target,
                                                std::string_view jobTitle, int& errorNumber);

// A report file in the league folder (or the screen's scratch file), written
// whole (whole_file_device.h): until Finish the old file stays as it was; a
// failed Finish, or a device dropped without one, leaves no trace. A
// symbolic link at the name is replaced, never written through; a read-only
// file is refused (70). Names with "/", "\" or ".." are refused with 52;
// disk errors are 61 (disk full) and the numbers of ErrorNumberFromErrno.
std::unique_ptr<OutputDevice> OpenReportFile(std::string_view path, int& errorNumber);

// The same file written as the PDF document of the report (pdf_device.h),
// titled jobTitle; 53 when the PDF font is missing.
std::unique_ptr<OutputDevice> OpenReportPdf(std::string_view path, std::string_view jobTitle,
                                            int& errorNumber);

enum class CupsFormat {
  kRaw,   // the bytes as written, for the printer itself
  kPdf,   // the pages as PDF, for a destination that draws them
  kText,  // the bytes without the set-up codes as text/plain, for one that
          // takes text but no raw job
};

// The format a CUPS destination is sent a report in, from its
// document-format-supported values: raw when it takes raw jobs (every queue
// of a CUPS scheduler does, driver or not, so a local queue gets raw unless
// bound as cups-pdf:), else PDF when it takes PDF (a driverless printer),
// else plain text when it takes that; raw when it says nothing.
CupsFormat ChooseCupsFormat(const std::vector<std::string>& supported);

}  // namespace qrv
