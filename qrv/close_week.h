#pragma once
// The Close the week item of QRV's menu: the question, the close
// (qrv/closing.h) and its results on the screen.

#include "qrv/main_program.h"

namespace qrv {

void CloseWeekScreen(MainProgram& program);

}  // namespace qrv
