#pragma once
// The league pages from QRV: the menu item that asks for the folder (the
// last one is remembered in the league folder) and whether the owners'
// addresses go on them, and `QRV --publish DIR [--with-owners]` for
// scripts. Both are thin over pages/.

#include <string>
#include <vector>

#include "qrv/main_program.h"

namespace qrv {

// The folder last published to (kept in QRVPAGES.DAT); "PAGES" before
// the first time.
std::string RememberedPagesFolder();

// The menu item.
void PublishPagesScreen(MainProgram& program);

// The command line after "--publish": the folder and "--with-owners" in
// either order. Returns the exit status: 0, or 1 with the reason on
// `error`.
int PublishCommand(const std::vector<std::string>& arguments, std::string& error);

}  // namespace qrv
