/*
 * Looks a variable up with getenv and returns a copy, keeping unset (nullopt) apart from set but
 * empty.
 */
#include "platform/environment_lookup.h"

#include <cstdlib>

namespace qrv {

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace qrv
