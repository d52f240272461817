/*
 * Turns a resolved printer target or a report file name into an open device, or returns nullptr
 * with an error number. Printers go through one switch on the target's kind, while report files
 * must first pass the league folder check. A PDF written to a file is a drawing device wrapped
 * around a whole-file device, for printers and reports alike.
 */
#include "printing/printer_device.h"

#include <optional>
#include <string>

#include "platform/run_error.h"
#include "printing/cups_printer.h"
#include "printing/device_printer.h"
#include "printing/pdf_device.h"
#include "printing/whole_file_device.h"

namespace qrv {

namespace {

class NullDevice : public OutputDevice {
 public:
  DeviceWrite Write(std::string_view bytes) override { return {bytes.size(), 0}; }
  int Finish() override { return 0; }
};

// The file is opened first and becomes the sink. If the font is missing, OpenPdfDevice drops it
// without Finish, so the old file stays as it was.
std::unique_ptr<OutputDevice> OpenPdfFile(const std::string& name, std::string_view title,
                                          bool forPrinter, int& errorNumber) {
  std::unique_ptr<OutputDevice> file = OpenWholeFile(name, ErrorNumberFromErrno, errorNumber);
  if (!file) return nullptr;
  return OpenPdfDevice(std::move(file), PdfDocument{std::string(title), ReportPaper(), forPrinter},
                       errorNumber);
}

// The file a report name stands for; nullopt, with errorNumber 52, when the
// name would leave the league folder.
std::optional<std::string> ReportFileName(std::string_view path, int& errorNumber) {
  std::optional<std::string> name = FileInLeagueFolder(path);
  if (!name) errorNumber = error::kBadFileName;
  return name;
}

}  // namespace

std::unique_ptr<OutputDevice> OpenPrinterTarget(const PrinterTarget& target,
                                                std::string_view jobTitle, int& errorNumber) {
  if (target.errorNumber != 0) {
    errorNumber = target.errorNumber;
    return nullptr;
  }
  // The plain CUPS and null targets do not touch errorNumber, so it is cleared for them here.
  errorNumber = 0;
  switch (target.kind) {
    case PrinterKind::kCups:
      return OpenCupsPrinter(target.path, std::string(jobTitle), std::nullopt);
    case PrinterKind::kCupsPdf:
      // Without the font no CUPS printer is opened at all.
      errorNumber = PdfFontAvailable();
      if (errorNumber != 0) return nullptr;
      return OpenCupsPrinter(target.path, std::string(jobTitle), CupsFormat::kPdf);
    case PrinterKind::kDevice:
      return OpenDevicePrinter(target.path, errorNumber);
    case PrinterKind::kFile:
      return OpenPrinterFile(target.path, errorNumber);
    case PrinterKind::kPdfFile:
      // The true leaves out set-up codes sent ahead of the first line; OpenReportPdf passes false
      // and keeps every write.
      return OpenPdfFile(target.path, jobTitle, true, errorNumber);
    case PrinterKind::kNull:
      break;
  }
  return std::make_unique<NullDevice>();
}

std::unique_ptr<OutputDevice> OpenPrinter(std::string_view deviceName, std::string_view jobTitle,
                                          int& errorNumber) {
  return OpenPrinterTarget(ResolvePrinterTarget(deviceName), jobTitle, errorNumber);
}

std::unique_ptr<OutputDevice> OpenReportFile(std::string_view path, int& errorNumber) {
  const std::optional<std::string> name = ReportFileName(path, errorNumber);
  return name ? OpenWholeFile(*name, ErrorNumberFromErrno, errorNumber) : nullptr;
}

std::unique_ptr<OutputDevice> OpenReportPdf(std::string_view path, std::string_view jobTitle,
                                            int& errorNumber) {
  const std::optional<std::string> name = ReportFileName(path, errorNumber);
  return name ? OpenPdfFile(*name, jobTitle, false, errorNumber) : nullptr;
}

}  // namespace qrv
