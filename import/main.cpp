// QRVIMPRT: imports a week's statistics file into QRVWEEK.DAT. Started by
// QRV with the file's path in the hand-off; returns to QRV when done.

#include <iostream>

#include "import/import_run.h"
#include "shell/lifecycle.h"

int main() {
  if (qrv::RefuseWithoutHandOff(std::cout)) return 1;
  return qrv::SideProgramMain(qrv::ProgramKind::Import, [](qrv::Console& console) {
    qrv::ImportProgram program(console);
    qrv::RunImport(program);
    return qrv::ReturnToQrv(program);
  });
}
