// FILEVIEW over any bytes in any window, driven by any keys and mouse
// reports and left with Esc. It must leave on that Esc (or earlier, on a
// right click or a click outside when asked to), put the screen back as it
// found it when it saved it, and keep its row table in order: the rows on
// screen start at increasing places from the top, the rest past the end.
// Releasing it frees its buffers.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "platform/headless_console.h"
#include "platform/keys.h"
#include "platform/screen_context.h"
#include "ui/fileview.h"

using namespace qrv;

namespace {

const Key kKeys[] = {
    ExtKey(scan::kUp),       ExtKey(scan::kDown),         ExtKey(scan::kPgUp),
    ExtKey(scan::kPgDn),     ExtKey(scan::kHome),         ExtKey(scan::kEnd),
    ExtKey(scan::kLeft),     ExtKey(scan::kRight),        ExtKey(scan::kCtrlHome),
    ExtKey(scan::kCtrlEnd),  CharKey('1', scan::kDigit1), CharKey('2', scan::kDigit2),
    EnterKey(),              ExtKey(scan::kCtrlPgDn),     ExtKey(scan::kCtrlPgUp),
};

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

  const std::string bytes = input.ConsumeRemainingBytesAsString();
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
