// The editor's text under any settings, starting text and keys (as
// TEXTEDIT hands them over: never code 255, the paragraph mark), with
// mouse moves and scroll-bar jumps between them. After every step: the
// number of lines never changes, the used lines stay within it and nothing
// is written below the last used one, the cursor and the window stay on
// the text, every line holds its paragraph mark at its end only, and with
// word wrap no line outgrows the width; both hand-back forms give one
// element per line.

#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "ui/text_editor_model.h"

using namespace qrv;

namespace {

void CheckText(const EditText& text, int lines, const EditSettings& settings, bool wrapHolds) {
  QRV_CHECK(text.maxLines() == lines);
  QRV_CHECK(text.lastUsed() >= 0 && text.lastUsed() <= text.maxLines());
  QRV_CHECK(text.line() >= 1 && text.line() <= text.maxLines());
  QRV_CHECK(text.column() >= 1);
  const int rows = std::max(1, settings.textRows);
  const int columns = std::max(1, settings.textColumns);
  QRV_CHECK(text.topLine() >= 1 && text.topLine() <= text.line() &&
            text.line() <= text.topLine() + rows - 1);
  QRV_CHECK(text.firstColumn() >= 1 && text.firstColumn() <= text.column() &&
            text.column() <= text.firstColumn() + columns - 1);
  const int width = std::abs(settings.lineWidth);
  for (int n = 1; n <= text.maxLines(); ++n) {
    const std::string& stored = text.Line(n);
    const std::string plain = text.Text(n);
    QRV_CHECK(plain.find(kEndMark) == std::string::npos);
    QRV_CHECK(stored == plain || stored == plain + kEndMark);
    // Lines below the last used one hold nothing: the editor takes them as
    // free and would push their text off the end.
    if (n > text.lastUsed()) QRV_CHECK(plain.empty());
    if (wrapHolds && width > 0) QRV_CHECK(static_cast<int>(plain.size()) <= width);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  EditSettings settings;
  settings.lineWidth = input.ConsumeIntegralInRange(-80, 80);
  settings.tabWidth = input.ConsumeIntegralInRange(0, 12);
  settings.textRows = input.ConsumeIntegralInRange(0, 30);
  settings.textColumns = input.ConsumeIntegralInRange(0, 90);
  settings.insertMode = input.ConsumeBool();

  // The text handed in: code 255 is the editor's own mark, which a file
  // read for it never carries in its lines.
  std::vector<std::string> lines(input.ConsumeIntegralInRange<std::size_t>(0, 40));
  for (std::string& line : lines) {
    line = input.ConsumeRandomLengthString(100);
    std::erase(line, kEndMark);
  }
  const int maxLines = std::max<int>(1, static_cast<int>(lines.size()));
  EditText text(lines, settings);
  // The text handed in may hold lines longer than the width; the first
  // re-flow breaks them, unless the text runs out of lines first. Once every
  // line fits, each key's re-flow must keep it so.
  CheckText(text, maxLines, settings, false);
  const int width = std::abs(settings.lineWidth);
  bool fits = true;
  for (int n = 1; n <= text.maxLines(); ++n) fits &= static_cast<int>(text.Text(n).size()) <= width;

  while (input.remaining_bytes() > 0) {
    const std::uint8_t what = input.ConsumeIntegral<std::uint8_t>();
    if (what == 0) {
      text.MoveCursorBy(input.ConsumeIntegralInRange(-30, 30), input.ConsumeIntegralInRange(-90, 90));
    } else if (what == 1) {
      text.JumpToLine(input.ConsumeIntegralInRange(-5, 60));
    } else {
      const Key key{input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>()};
      if (key.ascii == static_cast<std::uint8_t>(kEndMark)) continue;
      text.HandleKey(key);
    }
    CheckText(text, maxLines, settings, fits);
    (void)text.TakeBeeps();
  }
  for (const bool asDisplayed : {false, true}) {
    const std::vector<std::string> back = text.HandBack(asDisplayed);
    QRV_CHECK(static_cast<int>(back.size()) == maxLines);
    for (const std::string& line : back) QRV_CHECK(line.find(kEndMark) == std::string::npos);
  }
  return 0;
}
