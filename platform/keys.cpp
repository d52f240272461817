/*
 * Builds a key's text with explicit lengths, so a zero byte survives.
 */
#include "platform/keys.h"

namespace qrv {

std::string Key::Text() const {
  if (!IsExtended()) return std::string(1, static_cast<char>(ascii));
  return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace qrv
