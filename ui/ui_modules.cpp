/*
 * Fills the screen context with start-up defaults and turns console input into key texts and event
 * codes. UIINIT has to succeed before the context is used for drawing or editing; MOUSEKEY then
 * rewrites the context's event fields on each call, while KEYIN and KBCLEAR touch only the
 * keyboard queue.
 */
#include "ui/ui_modules.h"

#include "platform/files.h"
#include "platform/window_services.h"

namespace qrv {

namespace {

constexpr std::int32_t kReserveBytes = 17000;

struct ColourSet {
  std::int16_t frame, shadow, text, track, thumb, extra, title, highlight;
};
// The values follow the field order of ColourSet; reordering its fields would swap colours without
// a compile error.
constexpr ColourSet kMonochromeSet{7, 8, 7, 112, 15, 7, 15, 112};
constexpr ColourSet kColourSet{52, 8, 48, 79, 49, 23, 31, 71};

}  // namespace

bool UIINIT(Console& console, ScreenContext& context) {
  context.reserveBytes = kReserveBytes;
  // On failure the defaults below are left unset.
  if (!InitScreenContext(console, context)) return false;
  context.screenSaved = 0;
  context.frameStyle = 1;
  context.shadowKind = 0;
  context.shadowWidth = 2;
  context.shadowHeight = 1;
  context.lineWidth = 0;
  context.tabWidth = 8;
  context.rightClickChar = 27;
  context.rightClickScan = 1;

  const bool monochrome =
      context.videoSegment == static_cast<std::int16_t>(0xB000) || context.displayType == 2;
  const ColourSet& set = monochrome ? kMonochromeSet : kColourSet;
  context.frameAttr = set.frame;
  context.shadowAttr = set.shadow;
  context.textAttr = set.text;
  context.trackAttr = set.track;
  context.thumbAttr = set.thumb;
  context.extraAttr = set.extra;
  context.titleAttr = set.title;
  context.highlightAttr = set.highlight;

  // Cursor shapes follow the segment alone, so display type 2 at 0xB800 gets monochrome colours
  // with the lower cursor lines.
  if (context.videoSegment == static_cast<std::int16_t>(0xB800)) {
    context.cursorNormalTop = 6;
    context.cursorNormalBottom = 7;
    context.cursorInsertTop = 4;
    context.cursorInsertBottom = 7;
  } else {
    context.cursorNormalTop = 12;
    context.cursorNormalBottom = 13;
    context.cursorInsertTop = 5;
    context.cursorInsertBottom = 13;
  }

  if (context.mousePresent != 0) {
    // The window must be set before the call that limits the pointer to it.
    context.windowTop = 1;
    context.windowLeft = 1;
    context.windowBottom = context.screenRows;
    context.windowRight = context.screenColumns;
    MouseLimitToWindow(context);
  }
  return true;
}

std::string MOUSEKEY(Console& console, ScreenContext& context) {
  // Cleared first, so that a poll without an event leaves no earlier click or key behind.
  context.leftButton = 0;
  context.rightButton = 0;
  context.shiftState = 0;
  context.eventScan = 0;
  context.eventChar = 0;
  std::string key;
  const int event = ReadEvent(console, context);
  // A key is taken from the queue only when no button is reported.
  if (event == 2 && context.leftButton == 0 && context.rightButton == 0) {
    if (auto taken = console.TakeKey()) key = taken->key.Text();
  }
  context.shiftState &= 0x0F;
  if (context.eventScan == scan::kKeypadEnter && context.eventChar == 13) {
    context.eventScan = scan::kEnter;
  }
  if (event == 2 && context.eventChar == 0 && context.eventScan >= scan::kAlt1 &&
      context.eventScan <= scan::kAlt1 + 9) {
    // The first Alt digit becomes 2 and the tenth 11. The key text is rebuilt to agree with
    // eventScan.
    context.eventScan = static_cast<std::int16_t>(context.eventScan - scan::kAlt1 + 2);
    key = std::string{'\0', static_cast<char>(context.eventScan)};
  }
  return key;
}

std::string KEYIN(Console& console) {
  if (auto key = console.TakeKey()) return key->key.Text();
  return "";
}

void KBCLEAR(Console& console) { console.ClearKeys(); }

std::int16_t EXIST(std::string_view fileName) {
  if (fileName.empty()) return 0;
  std::int16_t attributes = file_attr::kAll;
  std::string name;
  // Any non-zero FindFile result, whatever its cause, reads as no match.
  return FindFile(fileName, attributes, name, 1) == 0 ? -1 : 0;
}

}  // namespace qrv
