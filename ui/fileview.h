#pragma once
// FILEVIEW: a read-only view of a file of any size in a framed window, as
// text (ASCII mode) or as a hexadecimal dump (HEX mode), paged and scrolled
// with the keyboard, the key legend on the bottom border, the scroll bar on
// the right border and the mouse.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen_context.h"
#include "ui/view_source.h"

namespace qrv {

// The viewer's working state, kept from one viewing to the next until a
// call with the release request (context.viewRelease = -1) frees it. Its
// memory is the read cache and one position per screen row, whatever the
// size of the file.
class FileViewer {
 public:
  // The bytes an empty file name shows instead of a file.
  void SetMemory(std::span<const std::uint8_t> bytes) { memory_ = bytes; }
  bool allocated() const { return source_.IsOpen(); }
  // Frees the read cache and the row table.
  void Release();
  // Positions of the rows on screen at the last drawing.
  const std::vector<std::uint64_t>& rowPositions() const { return rowPositions_; }
  std::uint64_t topPosition() const { return top_; }
  // The next viewing starts where this one ended instead of at the start
  // (the viewer left for help and shown again).
  void ResumeNextView() { resume_ = true; }

 private:
  friend class FileViewSession;
  ViewSource source_;
  std::span<const std::uint8_t> memory_;
  std::vector<std::uint64_t> rowPositions_;
  std::uint64_t top_ = 0;
  bool resume_ = false;
};

// Shows fileName (or the viewer's memory block when it is empty) until a
// key of exitKeys (key texts: one byte, or a 0 byte and the scan code), a
// right click (reported as context.rightClickScan / rightClickChar) or,
// with context.clickOutsideExits, a click outside the window. The ending
// key is left in context.eventScan / eventChar. When the file cannot be
// opened, context.resultCode and the service error code hold the cause and
// nothing is shown. With context.viewRelease = -1 the buffers are freed and
// the call returns at once.
void FILEVIEW(Console& console, FileViewer& viewer, ScreenContext& context,
              const std::string& fileName, const std::vector<std::string>& exitKeys);

}  // namespace qrv
