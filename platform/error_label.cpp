/*
 * One function-local string holds the label; nested scopes each keep their predecessor in
 * previous_.
 */
#include "platform/error_label.h"

#include <exception>

namespace qrv {

namespace {
std::string& Label() {
  static std::string label;
  return label;
}
}  // namespace

const std::string& ErrorLabel() { return Label(); }

void SetErrorLabel(std::string_view label) { Label() = label; }

ErrorLabelScope::ErrorLabelScope(std::string_view label)
    : previous_(Label()), exceptionsOnEntry_(std::uncaught_exceptions()) {
  Label() = label;
}

ErrorLabelScope::~ErrorLabelScope() {
  // Comparing counts lets a scope opened during an earlier unwinding still restore normally.
  if (std::uncaught_exceptions() > exceptionsOnEntry_) return;
  Label() = std::move(previous_);
}

}  // namespace qrv
