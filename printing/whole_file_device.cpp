/*
 * Collects output in a replacement file that takes the target's name only when Finish commits it.
 * OpenWholeFile makes the device, Write appends and may be called again after a failure, and
 * Finish must come last. RunError from making or committing the file is turned into an error
 * number, and FailureCause then gives the words for a failed Write or Finish.
 */
#include "printing/whole_file_device.h"

#include <utility>

#include "platform/replace_file.h"
#include "platform/run_error.h"
#include "printing/printer_errors.h"

namespace qrv {

namespace {

class WholeFileDevice : public OutputDevice {
 public:
  WholeFileDevice(FileReplacement file, WriteErrorNumbering writeError)
      : file_(std::move(file)), writeError_(writeError) {}

  // A failed write keeps what went in, so the rest can follow once the
  // user has made room.
  DeviceWrite Write(std::string_view bytes) override {
    if (!file_.IsOpen()) return {0, error::kBadFileMode};
    std::size_t written = 0;
    const int err = file_.Append(bytes, written);
    if (err == 0) return {written, 0};
    const int errorNumber = writeError_(err);
    // A number that is no printer condition clears the cause, so the words of an earlier failure
    // are not shown for this one.
    cause_ = IsPrinterCondition(errorNumber)
                 ? PrinterConditionCause(errorNumber, file_.target(), true)
                 : std::string();
    return {written, errorNumber};
  }

  int Finish() override {
    // A second call after success does nothing; after a failure finished_ is still false, so
    // another call tries the commit again.
    if (finished_) return 0;
    try {
      file_.Commit();
    } catch (const RunError& failure) {
      cause_ = failure.what();
      return failure.number();
    }
    finished_ = true;
    return 0;
  }

  std::string FailureCause() const override { return cause_; }

 private:
  FileReplacement file_;
  WriteErrorNumbering writeError_;
  std::string cause_;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<OutputDevice> OpenWholeFile(const std::string& path, WriteErrorNumbering writeError,
                                            int& errorNumber) {
  try {
    auto device = std::make_unique<WholeFileDevice>(FileReplacement(path), writeError);
    errorNumber = 0;
    return device;
  } catch (const RunError& failure) {
    errorNumber = failure.number();
    return nullptr;
  }
}

}  // namespace qrv
