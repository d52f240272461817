#pragma once
// The program-wide state every side program holds from its start to its
// return to QRV; each program's own state adds what its screens share.

#include "data/handoff.h"
#include "platform/console.h"
#include "shell/program_rows.h"
#include "ui/screen_form.h"
#include "ui/ui_session.h"

namespace qrv {

struct ProgramState {
  ProgramState(Console& console, ProgramKind program) : ui(console), kind(program) {
    UseProgram(ui, kind);
  }
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  UiSession ui;
  ProgramKind kind;
  HandOff handOff;
  // What the stored forms keep between displays (monochrome switch, last
  // window).
  FormConsoleState forms;
};

}  // namespace qrv
