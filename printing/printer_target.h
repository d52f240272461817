#pragma once
// Where a printer name leads.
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

#include <optional>
#include <string>
#include <string_view>

#include "platform/environment_lookup.h"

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
// is LPT1. A file name must stay in the league folder (FileInLeagueFolder);
// an unknown binding in QRV_LPTn, or one holding a NUL byte, is refused.
PrinterTarget ResolvePrinterTarget(std::string_view deviceName,
                                   const EnvironmentLookup& environment = ProcessEnvironment);

// The file a name typed for a printer or a report stands for in the league
// folder (surrounding blanks ignored, found without regard to case); nullopt
// for a name that would leave the folder: empty, or with "/", "\", ".." or
// a NUL byte.
std::optional<std::string> FileInLeagueFolder(std::string_view name);

}  // namespace qrv
