#pragma once
// What QRV asks of the league folder itself before it writes there.

namespace qrv {

// What every screen of QRV that needs the league's files says in a folder
// that holds none.
inline constexpr char kNoLeagueHere[] = "No league in this folder yet - Utilities, League Options";

// Whether this program may create and replace files in the league folder.
// Asked of the system for the program's own rights, so a folder that root
// may write (whatever its mode) is not called read-only, and one on a
// read-only mount is, for root too.
bool FolderIsReadOnly();

}  // namespace qrv
