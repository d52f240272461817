#pragma once
// What the maintenance screens draw before asking anything: their title,
// key line and labels, given as data.

#include <span>
#include <string_view>

#include "ui/ui_session.h"

namespace qrv {

struct ScreenLabel {
  int row;
  int column;
  std::string_view text;
};

struct ScreenLayout {
  // Frame: the whole frame drawn anew; WorkArea: only the work area
  // cleared, the frame kept as the menu left it.
  enum class Base { Frame, WorkArea };
  Base base;
  std::string_view title;
  std::string_view keyLine;
  std::span<const ScreenLabel> labels;
};

void DrawScreen(UiSession& ui, const ScreenLayout& layout);
void PrintLabel(UiSession& ui, const ScreenLabel& label);

}  // namespace qrv
