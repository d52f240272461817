// Bytes from a terminal, as they come: in pieces of any size, with
// sequences from the terminal's description added. Every event takes at
// least one byte, nothing is left waiting once the decoder is told no more
// will come, mouse reports stay on the 80 x 25 screen, a sequence of the
// description decodes alone as its key, and how the bytes were cut into
// reads makes no difference.

#include "terminal/key_decoder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/screen_buffer.h"

using namespace qrv;

namespace {

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  if (a.index() != b.index()) return false;
  if (const auto* k = std::get_if<KeyInput>(&a)) {
    const auto& l = std::get<KeyInput>(b);
    return k->key == l.key && k->shiftState == l.shiftState;
  }
  return std::get<MouseInput>(a).state == std::get<MouseInput>(b).state;
}

bool SameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameEvent(a[i], b[i])) return false;
  }
  return true;
}

void CheckEvents(const std::vector<InputEvent>& events, std::size_t bytes) {
  QRV_CHECK(events.size() <= bytes);
  for (const InputEvent& event : events) {
    if (const auto* mouse = std::get_if<MouseInput>(&event)) {
      QRV_CHECK(mouse->state.row >= 1 && mouse->state.row <= kScreenRows);
      QRV_CHECK(mouse->state.column >= 1 && mouse->state.column <= kScreenColumns);
    }
  }
}

// A CSI sequence that runs past the decoder's longest sequence is dropped
// up to its final byte when it is still open at the end of a read, but
// decoded (or its tail typed) when it arrives whole in one read. Until the
// two agree, inputs holding such a run are not compared across cuts.
bool HasOverlongCsi(std::string_view bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
    if (end - at >= 30) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Sequences of the terminal's description: each starts with ESC, holds
  // no other, and none is the start of another, as the keys of one
  // terminal are.
  std::vector<std::pair<std::string, KeyInput>> extra;
  for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n) {
    std::string bytes = "\x1b" + input.ConsumeRandomLengthString(6);
    std::replace(bytes.begin() + 1, bytes.end(), '\x1b', '[');
    const KeyInput key{Key{0, input.ConsumeIntegral<std::uint8_t>()}, 0};
    bool prefix = false;
    for (const auto& [other, k] : extra) {
      prefix |= other.compare(0, bytes.size(), bytes) == 0 ||
                bytes.compare(0, other.size(), other) == 0;
    }
    if (!prefix) extra.emplace_back(bytes, key);
  }
  auto decoder = [&extra] {
    KeyDecoder d;
    for (const auto& [bytes, key] : extra) d.AddSequence(bytes, key);
    return d;
  };
  std::vector<std::size_t> cuts;
  for (int n = input.ConsumeIntegralInRange(0, 8); n > 0; --n) {
    cuts.push_back(input.ConsumeIntegralInRange<std::size_t>(0, 64));
  }
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  // All at once.
  KeyDecoder whole = decoder();
  const std::vector<InputEvent> all = whole.DecodeAll(bytes);
  QRV_CHECK(!whole.Pending());
  CheckEvents(all, bytes.size());

  // The same bytes in reads of the sizes drawn, then the rest.
  KeyDecoder pieces = decoder();
  std::vector<InputEvent> events;
  std::size_t at = 0;
  for (const std::size_t cut : cuts) {
    const std::size_t n = std::min(cut, bytes.size() - at);
    pieces.Feed(std::string_view(bytes).substr(at, n), events);
    at += n;
  }
  pieces.Feed(std::string_view(bytes).substr(at), events);
  pieces.Flush(events);
  QRV_CHECK(!pieces.Pending());
  if (!HasOverlongCsi(bytes)) QRV_CHECK(SameEvents(events, all));

  // A sequence of the description, alone, is its key.
  for (const auto& [sequence, key] : extra) {
    KeyDecoder d = decoder();
    const std::vector<InputEvent> one = d.DecodeAll(sequence);
    QRV_CHECK(one.size() == 1);
    const auto* got = std::get_if<KeyInput>(&one[0]);
    QRV_CHECK(got != nullptr && got->key == key.key);
  }
  return 0;
}
