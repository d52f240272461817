#pragma once
// The programs QRV starts and QRV itself, one row each: the name a
// program goes by and what the toolkit does differently in it.

#include "data/handoff.h"
#include "ui/program_texts.h"
#include "ui/ui_session.h"

namespace qrv {

enum class ProgramKind { Utilities, Reports, Import, Main };

struct ProgramRow {
  ProgramKind kind;
  const char* name;  // in messages on standard error and the league step
  // The hand-off QRV writes for it (the import's names its file).
  HandOffLines handOffLines;
  // Its screen is readied (UIINIT) before the hand-off is read: the
  // programs with a menu.
  bool initialisesScreen;
  ProgramTexts texts;
};

const ProgramRow& RowOf(ProgramKind kind);
inline const ProgramTexts& TextsOf(ProgramKind kind) { return RowOf(kind).texts; }

// The session takes the program's texts.
inline void UseProgram(UiSession& ui, ProgramKind kind) { ui.texts = TextsOf(kind); }

}  // namespace qrv
