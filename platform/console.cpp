/*
 * Backends fill one queue through Pump and callers take from its front; a mouse report there is
 * folded into mouse_ before the key behind it can be seen.
 */
#include "platform/console.h"

namespace qrv {

bool Console::WaitForInput(int timeoutMs) {
  Present();
  if (queue_.empty()) Pump(timeoutMs);
  return !queue_.empty();
}

void Console::ApplyLeadingMouseReport() {
  if (!queue_.empty()) {
    if (const auto* mouse = std::get_if<MouseInput>(&queue_.front())) {
      mouse_ = mouse->state;
      queue_.pop_front();
    }
  }
}

std::optional<KeyInput> Console::PeekKey() {
  if (queue_.empty()) Pump(0);
  ApplyLeadingMouseReport();
  if (queue_.empty()) return std::nullopt;
  if (const auto* key = std::get_if<KeyInput>(&queue_.front())) return *key;
  // A second mouse report in a row is still at the front; it waits for the next call.
  return std::nullopt;
}

std::optional<KeyInput> Console::TakeKey() {
  auto key = PeekKey();
  if (key) queue_.pop_front();
  return key;
}

KeyInput Console::ReadKey() {
  for (;;) {
    if (auto key = TakeKey()) return *key;
    // Waking may bring only a mouse report, hence the loop.
    WaitForInput();
  }
}

void Console::SetMouseReporting(bool on) {
  if (on == mouseReporting_) return;
  mouseReporting_ = on;
  mouse_.left = false;
  mouse_.right = false;
  MouseReportingChanged(on);
}

void Console::ClearKeys() {
  while (TakeKey()) {
  }
}

}  // namespace qrv
