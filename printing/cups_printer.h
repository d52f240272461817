#pragma once
// Printing through the CUPS scheduler (libcups, loaded on first use by
// printing/print_libraries.h): one job per report, in the format the
// destination takes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/output_device.h"

namespace qrv {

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

// The destination (NAME or NAME/INSTANCE, "" for the default one) for one
// job named `title`; without a format, the destination's own list decides
// (ChooseCupsFormat).
//
// The scheduler is not contacted when the printer is opened: the first
// Write asks it for the destination and reports 25 (device fault) without
// taking a byte when there is no answer, so the same write can be retried
// once the user has put things right. The bytes are kept in memory and
// Finish submits them as one job: a raw job is exactly the bytes written, a
// PDF job the report drawn by the PDF device (pdf_device.h) without the
// printer's set-up codes. After a failure (25, or 24 for a time-out)
// nothing is left queued and the next Finish submits the whole job again.
std::unique_ptr<OutputDevice> OpenCupsPrinter(std::string destination, std::string title,
                                              std::optional<CupsFormat> format);

}  // namespace qrv
