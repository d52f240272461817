/*
 * Tests the current folder against the effective user's rights; a failed test counts as read-only.
 */
#include "qrv/league_folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace qrv {

bool FolderIsReadOnly() { return ::faccessat(AT_FDCWD, ".", W_OK, AT_EACCESS) != 0; }

}  // namespace qrv
