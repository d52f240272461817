#pragma once
// The label that names a file in the run-time error message. File operations
// set it for their duration; the run-time error handler reports it.

#include <string>
#include <string_view>

namespace qrv {

// The program-wide label; empty while no labelled operation runs.
const std::string& ErrorLabel();
void SetErrorLabel(std::string_view label);

// Sets the label for one operation. Leaving normally puts back the label
// that was set before (empty at the outermost level). Leaving by an
// exception keeps the label, so the handler that catches the error further
// up still names the file that failed.
class ErrorLabelScope {
 public:
  explicit ErrorLabelScope(std::string_view label);
  ~ErrorLabelScope();
  ErrorLabelScope(const ErrorLabelScope&) = delete;
  ErrorLabelScope& operator=(const ErrorLabelScope&) = delete;

 private:
  std::string previous_;
  int exceptionsOnEntry_;
};

}  // namespace qrv
