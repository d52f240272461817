/*
 * Reads the optional file whole or deletes it, reporting an absent file as nullopt rather than as
 * an error.
 */
#include "data/last_week.h"

#include "platform/files.h"
#include "platform/text_file.h"

namespace qrv {

std::optional<std::vector<std::string>> ReadLastWeekLines(std::string_view name) {
  if (!FilePresent(name)) return std::nullopt;
  return ReadAllLines(name);
}

bool DeleteLastWeekFile(std::string_view name) { return DeleteFileIfExists(name); }

}  // namespace qrv
