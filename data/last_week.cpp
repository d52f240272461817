/*
 * Streams an optional text file to a sink, checking first that it exists.
 */
#include "data/last_week.h"

#include "platform/files.h"

namespace qrv {

bool CopyLastWeekLines(const LinePieceSink& sink, std::string_view name) {
  if (!FilePresent(name)) return false;
  CopyLines(name, sink);
  return true;
}

}  // namespace qrv
