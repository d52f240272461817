/*
 * Draws a scroll bar along one edge of the context's window and lets the left mouse button move
 * it. PlaceOf turns the edge into a BarPlace, which lets the drawing and the mouse regions share
 * one set of cell numbers for both directions. SCROLLBAR limits the position, draws once, then
 * loops while the button is down, changing the caller's position in place.
 */
#include "ui/scrollbar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/numeric_text.h"
#include "platform/window_services.h"

namespace qrv {

namespace {

constexpr std::uint8_t kTrackChar = 176;
constexpr std::uint8_t kThumbChar = 178;

// Where the bar lies: cell p (1 .. length - 1) is at `start + p` along it.
struct BarPlace {
  // The window's corner cells are left out. For columns 10 to 30 the length is 20: arrows at 11
  // and 29, and a track of 17 cells from 12 to 28.
  bool horizontal;
  int line;    // the row of a horizontal bar, the column of a vertical one
  int start;   // the window's first column or row
  int length;  // S
  int TrackCells() const { return length - 3; }
  int RowOf(int p) const { return horizontal ? line : start + p; }
  int ColumnOf(int p) const { return horizontal ? start + p : line; }
};

BarPlace PlaceOf(const ScreenContext& c, int kind) {
  switch (kind) {
    case scrollbar_kind::kTop:
      return {true, c.windowTop, c.windowLeft, c.windowRight - c.windowLeft};
    case scrollbar_kind::kBottom:
      return {true, c.windowBottom, c.windowLeft, c.windowRight - c.windowLeft};
    case scrollbar_kind::kLeft:
      return {false, c.windowLeft, c.windowTop, c.windowBottom - c.windowTop};
    default:
      return {false, c.windowRight, c.windowTop, c.windowBottom - c.windowTop};
  }
}

// Positions per track cell. trackCells must not be 0; both callers return before this when the
// track has no cells.
double Scale(int total, int trackCells) {
  const double k = static_cast<double>(total) / trackCells;
  return k == 0 ? 1 : k;
}

// A thumbCell of 0 matches no cell, so a bar without a track is just its two arrows.
void DrawBar(ScreenBuffer& screen, const ScreenContext& c, const BarPlace& bar, int thumbCell) {
  const auto track = static_cast<std::uint8_t>(c.trackAttr);
  screen.Put(bar.RowOf(1), bar.ColumnOf(1),
             {static_cast<std::uint8_t>(bar.horizontal ? 27 : 24), track});
  for (int i = 1; i <= bar.TrackCells(); ++i) {
    const bool thumb = i == thumbCell;
    screen.Put(
        bar.RowOf(i + 1), bar.ColumnOf(i + 1),
        {thumb ? kThumbChar : kTrackChar, thumb ? static_cast<std::uint8_t>(c.thumbAttr) : track});
  }
  screen.Put(bar.RowOf(bar.length - 1), bar.ColumnOf(bar.length - 1),
             {static_cast<std::uint8_t>(bar.horizontal ? 26 : 25), track});
}

// Hot regions: 1 the track across the whole screen, 2 and 3 the arrows.
std::vector<MouseRegion> RegionsOf(const BarPlace& bar) {
  // The track's region spans the screen crosswise, so a drag goes on when the pointer strays off
  // the bar.
  const int first = bar.start + 2;
  const int last = bar.start + bar.length - 2;
  const int arrow1 = bar.start + 1;
  const int arrow2 = bar.start + bar.length - 1;
  if (bar.horizontal) {
    return {{1, kScreenRows, first, last},
            {bar.line, bar.line, arrow1, arrow1},
            {bar.line, bar.line, arrow2, arrow2}};
  }
  return {{first, last, 1, kScreenColumns},
          {arrow1, arrow1, bar.line, bar.line},
          {arrow2, arrow2, bar.line, bar.line}};
}

}  // namespace

int ScrollThumbCell(int total, int position, int trackCells) {
  if (trackCells < 1) return 0;
  total = std::max(total, 1);
  // Position 1 is fixed to the first cell because scaling could put it elsewhere: with a total of
  // 2 on 17 cells it would land near the middle.
  if (std::abs(position) == 1) return 1;
  // With a total of 100 on 17 cells, position 40 gives 40 / 5.88 = 6.8, cell 7.
  const long t = RoundHalfEven(std::abs(position) / Scale(total, trackCells));
  return static_cast<int>(std::clamp<long>(t, 1, trackCells));
}

void SCROLLBAR(Console& console, ScreenContext& context, int kind, int total, int& position) {
  const BarPlace bar = PlaceOf(context, kind);
  // Two arrows need a length of at least 3; below that nothing is drawn and position is left as it
  // came.
  if (bar.length - 1 < 2) return;
  ScreenBuffer& screen = console.Screen();
  total = std::max(total, 1);
  // The sign is kept, since a position of 0 or less means draw the bar without following the
  // mouse.
  if (std::abs(position) > total) position = position < 0 ? -total : total;
  const int cells = bar.TrackCells();
  DrawBar(screen, context, bar, ScrollThumbCell(total, position, cells));
  if (cells < 1 || position <= 0 || context.mousePresent == 0) return;

  const std::vector<MouseRegion> regions = RegionsOf(bar);
  const double k = Scale(total, cells);
  MouseCurrentState(console, context);
  while (context.leftButton != 0) {
    // The limits of the hit test go into a copy, so the context keeps its own.
    ScreenContext probe = context;
    probe.firstRegion = 1;
    probe.lastLine = 3;
    const int region = MouseHitTest(regions, probe);
    int thumb = ScrollThumbCell(total, position, cells);
    if (region == 1) {
      const int along = bar.horizontal ? context.mouseColumn : context.mouseRow;
      thumb = along - (bar.start + 1);
      // The end cells are set to the ends of the range. With 100 on 17 cells, cell 1 would
      // otherwise give 6 and position 1 could not be reached by dragging; cell 2 gives 12.
      position = thumb == 1 ? 1
                 : thumb == cells
                     ? total
                     : static_cast<int>(std::clamp<long>(RoundHalfEven(thumb * k), 1, total));
    } else if (region == 2 || region == 3) {
      position = std::clamp(position + (region == 2 ? -1 : 1), 1, total);
      context.mouseButtons = static_cast<std::int16_t>(region == 2 ? -1 : 1);
      thumb = ScrollThumbCell(total, position, cells);
    }
    // On the track the thumb is drawn in the pointer's cell, not recomputed from the rounded
    // position.
    DrawBar(screen, context, bar, thumb);
    // On an arrow the step repeats while the button stays down; elsewhere
    // only the pointer's next report changes anything.
    console.WaitForInput(region == 2 || region == 3 ? kScrollRepeatMs : -1);
    if (console.PeekKey()) break;  // applies the pointer's next report, if any
    MouseCurrentState(console, context);
  }
}

}  // namespace qrv
