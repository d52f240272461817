// FILEVIEW over any bytes in any window, driven by any keys and mouse
// reports and left with Esc. It must leave on that Esc (or earlier, on a
// right click or a click outside when asked to), put the screen back as it
// found it when it saved it, and keep its row table in order: the rows on
// screen start at increasing places from the top, the rest past the end.
// The rows it drew are those a fresh view finds from the top (and, without
// wrapping, the line starts of a plain reading of the bytes), or the rows
// of the dump. The bytes may be repeated, so that lines pass the read
// buffer's length and are cut there.
// Releasing it frees its buffers.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "tests/support/plain_line_starts.h"
#include "platform/headless_console.h"
#include "platform/keys.h"
#include "platform/screen_context.h"
#include "ui/fileview.h"
#include "ui/view_source.h"

using namespace qrv;
using qrv::test::PlainLineStarts;

namespace {

const Key kKeys[] = {
    ExtKey(scan::kUp),       ExtKey(scan::kDown),         ExtKey(scan::kPgUp),
    ExtKey(scan::kPgDn),     ExtKey(scan::kHome),         ExtKey(scan::kEnd),
    ExtKey(scan::kLeft),     ExtKey(scan::kRight),        ExtKey(scan::kCtrlHome),
    ExtKey(scan::kCtrlEnd),  CharKey('1', scan::kDigit1), CharKey('2', scan::kDigit2),
    EnterKey(),              ExtKey(scan::kCtrlPgDn),     ExtKey(scan::kCtrlPgUp),
};

// Whether the rows drawn are the dump's rows from the top.
bool DumpRows(const std::vector<std::uint64_t>& rows, std::uint64_t top, std::uint64_t size,
              int width) {
  const auto perRow = static_cast<std::uint64_t>(HexBytesPerRow(width, size));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] != std::min(size, top + perRow * i)) return false;
  }
  return true;
}

// Whether the rows drawn are the text rows a view that has found nothing
// yet gives from the top, and without wrapping the plain line starts.
bool TextRows(const std::vector<std::uint64_t>& rows, std::uint64_t top, std::string_view bytes,
              int width, int tabWidth, bool wrap) {
  ViewSource source;
  source.OpenMemory(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ViewText view(source);
  view.SetLayout(width, tabWidth, wrap);
  std::uint64_t row = top;
  for (const std::uint64_t drawn : rows) {
    if (drawn != row) return false;
    row = view.NextRowStart(row);
  }
  if (wrap) return true;
  const std::vector<std::uint64_t> starts = PlainLineStarts(bytes);
  auto at = std::lower_bound(starts.begin(), starts.end(), top);
  for (const std::uint64_t drawn : rows) {
    const std::uint64_t expected = at == starts.end() ? bytes.size() : *at++;
    if (drawn != expected) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ScreenContext context;
  context.windowTop = input.ConsumeIntegralInRange<std::int16_t>(1, 22);
  context.windowBottom = input.ConsumeIntegralInRange<std::int16_t>(
      static_cast<std::int16_t>(context.windowTop + 2), 25);
  context.windowLeft = input.ConsumeIntegralInRange<std::int16_t>(1, 60);
  context.windowRight = input.ConsumeIntegralInRange<std::int16_t>(
      static_cast<std::int16_t>(context.windowLeft + 10), 80);
  context.viewMode = input.ConsumeIntegralInRange<std::int16_t>(0, 2);
  context.lineWidth = input.ConsumeBool() ? 1 : 0;
  context.tabWidth = input.ConsumeIntegralInRange<std::int16_t>(0, 12);
  context.sidewaysStep = input.ConsumeIntegralInRange<std::int16_t>(-20, 20);
  context.clickOutsideExits = input.ConsumeBool() ? 1 : 0;
  context.screenSaved = input.ConsumeBool() ? -1 : 0;

  HeadlessConsole console;
  bool mouse = false;
  for (int n = input.ConsumeIntegralInRange(0, 40); n > 0; --n) {
    const int what = input.ConsumeIntegralInRange(0, 19);
    if (what < 15) {
      console.Keys({kKeys[what]});
    } else if (what < 18) {
      console.Keys({Key{input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>()}});
    } else {
      mouse = true;
      console.MouseAt(input.ConsumeIntegralInRange(1, 25), input.ConsumeIntegralInRange(1, 80),
                      input.ConsumeBool(), input.ConsumeIntegralInRange(0, 7) == 0);
    }
  }
  // Buttons up, then the key that ends the viewing.
  if (mouse) console.MouseAt(1, 1, false, false);
  console.Keys({EscKey()});

  const int times = input.ConsumeIntegralInRange(1, 64);
  const std::string piece = input.ConsumeRemainingBytesAsString();
  std::string bytes;
  for (int i = 0; i < times && bytes.size() < 120000; ++i) bytes += piece;
  for (int row = 1; row <= kScreenRows; ++row) {
    console.Screen().Write(row, 1, std::string(kScreenColumns, static_cast<char>('a' + row)),
                           static_cast<std::uint8_t>(row * 5));
  }
  const ScreenBuffer before = console.Screen();

  FileViewer viewer;
  viewer.SetMemory(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  FILEVIEW(console, viewer, context, "", {EscKey().Text()});
  QRV_CHECK(context.resultCode == 0);
  QRV_CHECK(viewer.allocated());

  const std::vector<std::uint64_t>& rows = viewer.rowPositions();
  QRV_CHECK(!rows.empty());
  QRV_CHECK(viewer.topPosition() <= bytes.size());
  if (viewer.topPosition() < bytes.size()) QRV_CHECK(rows[0] == viewer.topPosition());
  for (std::size_t i = 1; i < rows.size(); ++i) {
    QRV_CHECK(rows[i] == bytes.size() || rows[i] > rows[i - 1]);
    QRV_CHECK(rows[i] <= bytes.size());
    if (rows[i - 1] == bytes.size()) QRV_CHECK(rows[i] == bytes.size());
  }
  // The text area as the viewer lays it out.
  const bool framed = context.frameStyle != 0;
  const int width = std::max(1, framed ? context.windowRight - context.windowLeft - 3
                                       : context.windowRight - context.windowLeft + 1);
  const std::uint64_t top = viewer.topPosition();
  QRV_CHECK(DumpRows(rows, top, bytes.size(), width) ||
            TextRows(rows, top, bytes, width, context.tabWidth, context.lineWidth != 0));
  if (context.screenSaved == 0) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        QRV_CHECK(console.Screen().At(row, column) == before.At(row, column));
      }
    }
  }

  context.viewRelease = -1;
  FILEVIEW(console, viewer, context, "", {});
  QRV_CHECK(!viewer.allocated() && viewer.rowPositions().empty());
  return 0;
}
