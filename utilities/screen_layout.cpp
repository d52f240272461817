/*
 * Draws a screen from its layout data, with the frame or the cleared work area first so that
 * title, key line and labels stay on top.
 */
#include "utilities/screen_layout.h"

#include "ui/screen_frame.h"

namespace qrv {

void DrawScreen(UiSession& ui, const ScreenLayout& layout) {
  if (layout.base == ScreenLayout::Base::Frame) {
    DrawScreenFrame(ui);
  } else {
    ClearWorkArea(ui);
  }
  WriteTitle(ui, layout.title);
  WriteKeyLine(ui, layout.keyLine);
  for (const ScreenLabel& label : layout.labels) PrintLabel(ui, label);
}

void PrintLabel(UiSession& ui, const ScreenLabel& label) {
  PrintLabel(ui, label.row, label.column, label.text);
}

}  // namespace qrv
