#pragma once
// What QRV asks of the league folder itself before it writes there.

namespace qrv {

// Whether this program may create and replace files in the league folder.
// Asked of the system for the program's own rights, so a folder that root
// may write (whatever its mode) is not called read-only, and one on a
// read-only mount is, for root too.
bool FolderIsReadOnly();

}  // namespace qrv
