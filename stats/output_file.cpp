/*
 * Replaces a file whole once its name proves to be free or an ordinary file, and turns write
 * failures into StatsError.
 */
#include "stats/output_file.h"

#include <sys/stat.h>

#include "nflverse/stats_error.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv::stats {

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveFileName(path);
  struct stat st {};
  // lstat does not follow a symbolic link, so the link itself is seen and refused.
  if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    throw StatsError("will not replace " + path + ": it is not an ordinary file");
  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  // Without a slash, npos + 1 wraps to 0 and the whole target is the name.
  RemoveLeftoverReplacements(folder, target.substr(slash + 1));
  try {
    ReplaceFileWith(target, bytes);
  } catch (const RunError& failure) {
    throw StatsError(std::string("cannot write ") + failure.what());
  }
}

}  // namespace qrv::stats
