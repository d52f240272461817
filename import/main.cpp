// QRVIMPRT: imports a week's statistics file into QRVWEEK.DAT. Started by
// QRV with the file's path in the hand-off; returns to QRV when done.

#include <iostream>

#include "import/import_run.h"

#if __has_include("platform/terminal_console.h")
#include "platform/terminal_console.h"
#define QRV_HAVE_TERMINAL 1
#endif

int main() {
  if (qrv::RefuseWithoutHandOff(std::cout)) return 1;
#ifdef QRV_HAVE_TERMINAL
  auto console = qrv::OpenTerminalConsole();
  qrv::ImportProgram program(*console);
  qrv::RunImport(program);
  return qrv::ReturnFromImport(program);
#else
  std::cerr << "QRVIMPRT: no terminal console in this build\n";
  return 1;
#endif
}
