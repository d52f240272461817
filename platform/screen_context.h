#pragma once
// The record that describes the screen to the window services, the editor,
// the viewer and the help window: the current window with its frame and
// colours, cursor shapes, editor and viewer settings and the last keyboard
// or mouse event. One per program, filled once at start-up.

#include <cstdint>

namespace qrv {

struct ScreenContext {
  // Last event (MOUSEKEY).
  std::int16_t shiftState = 0;
  std::int16_t eventScan = 0;  // scan code, or the pointer's column on a mouse event
  std::int16_t eventChar = 0;  // character code, or the pointer's row on a mouse event
  std::int16_t leftButton = 0;
  std::int16_t rightButton = 0;
  std::int16_t rightClickChar = 0;
  std::int16_t rightClickScan = 0;

  std::int16_t cursorNormalTop = 0;
  std::int16_t cursorNormalBottom = 0;
  std::int16_t cursorInsertTop = 0;
  std::int16_t cursorInsertBottom = 0;

  // Filled by the platform.
  std::int16_t videoSegment = 0;
  std::int16_t screenRows = 0;
  std::int16_t screenColumns = 0;
  std::int16_t displayType = 0;  // 2 selects the monochrome colour set
  std::int16_t mousePresent = 0;
  std::int16_t retraceWait = 0;
  std::int16_t dosMajor = 0;
  std::int16_t dosMinor = 0;
  std::int16_t mouseButtons = 0;  // after a scroll-bar arrow click: -1 or +1

  // The mouse switches and the pointer as the mouse services last read it.
  std::int16_t mouseEnabled = 0;
  std::int16_t mouseShown = 0;
  std::int16_t mouseRow = 1;
  std::int16_t mouseColumn = 1;
  std::int16_t mouseLimitTop = 1;
  std::int16_t mouseLimitLeft = 1;
  std::int16_t mouseLimitBottom = 25;
  std::int16_t mouseLimitRight = 80;

  std::int16_t screenSaved = 0;  // -1: the caller saved the screen already
  std::int16_t windowTop = 1;
  std::int16_t windowLeft = 1;
  std::int16_t windowBottom = 25;
  std::int16_t windowRight = 80;
  std::int16_t frameStyle = 1;
  std::int16_t frameAttr = 0;
  std::int16_t fillChar = ' ';
  std::int16_t fillAttr = 0;
  std::int16_t shadowAttr = 8;
  std::int16_t shadowKind = 0;
  std::int16_t shadowWidth = 2;
  std::int16_t shadowHeight = 1;
  std::int16_t textAttr = 0;
  std::int16_t highlightAttr = 0;  // the viewer's highlight (found text, legend keys)
  std::int16_t trackAttr = 0;
  std::int16_t thumbAttr = 0;
  std::int16_t extraAttr = 0;
  std::int16_t titleAttr = 0;
  std::int16_t scrollCount = 1;

  std::int16_t lineWidth = 0;  // editor line width and hand-back form; viewer: wrap
  std::int16_t lastLine = 0;
  std::int16_t tabWidth = 8;
  std::int16_t viewMode = 1;     // 1 ASCII, 2 HEX
  std::int16_t viewRelease = 0;  // -1 asks the viewer to free its buffers
  std::int16_t firstRegion = 0;
  std::int16_t sidewaysStep = 0;  // 0 means 15
  std::int16_t clickOutsideExits = 0;
  std::int16_t resultCode = 0;

  std::int16_t saveHandle = 0;  // the region saved by SaveRegion
  std::int16_t restoreRow = 0;  // 0: restore a region at its own place
  std::int16_t restoreColumn = 0;
  std::int16_t keepRegion = 0;  // not 0: RestoreRegion keeps the saved block

  // ReadWindowText: how many cells, and what of them (0 both, 1 characters,
  // 2 attributes).
  std::int16_t cellCount = 0;
  std::int16_t readMode = 0;

  std::int32_t reserveBytes = 0;
};

}  // namespace qrv
