#pragma once
// The printer and report-file devices behind OutputDevice: a printer name
// resolved to its target (printer_target.h) and opened as a CUPS job
// (cups_printer.h), a device node or a file standing in for the printer
// (device_printer.h), a PDF (pdf_device.h), or nothing; a report file
// written whole (whole_file_device.h).
//
// These services never throw: failures come back as run-time error numbers.

#include <memory>
#include <string_view>

#include "printing/output_device.h"
#include "printing/printer_target.h"

namespace qrv {

// Opens the printer for one job named jobTitle. nullptr, with errorNumber
// set, when it cannot be opened; errorNumber is 0 otherwise.
//
// A pdf: target is written whole as a report file is (below), beside PATH,
// and so is a file: target or a file name, unless it names a character
// device (/dev/full), which is written in place as a device node is. A
// symbolic link is refused (70).
std::unique_ptr<OutputDevice> OpenPrinter(std::string_view deviceName, std::string_view jobTitle,
                                          int& errorNumber);
// The same for a target already resolved.
std::unique_ptr<OutputDevice> OpenPrinterTarget(const PrinterTarget& target,
                                                std::string_view jobTitle, int& errorNumber);

// A report file in the league folder (or the screen's scratch file), written
// whole: until Finish the old file stays as it was; a device dropped
// without Finish leaves no trace. A symbolic link at the name is replaced,
// never written through; a read-only file is refused (70). Names that leave
// the folder (FileInLeagueFolder) are refused with 52; disk errors are 61
// (disk full) and the numbers of ErrorNumberFromErrno.
std::unique_ptr<OutputDevice> OpenReportFile(std::string_view path, int& errorNumber);

// The same file written as the PDF document of the report (pdf_device.h),
// titled jobTitle; 53 when the PDF font is missing.
std::unique_ptr<OutputDevice> OpenReportPdf(std::string_view path, std::string_view jobTitle,
                                            int& errorNumber);

}  // namespace qrv
