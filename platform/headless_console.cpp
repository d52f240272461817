/*
 * Queues scripted keys and mouse reports and passes them on one per Pump call. The building
 * methods append in call order and return the console, so calls can be chained into one script.
 */
#include "platform/headless_console.h"

namespace qrv {

namespace {
// A poll loop that sees nothing this many times in a row is waiting for
// input the script will never give.
constexpr int kIdlePollLimit = 100000;

std::uint8_t ScanOfChar(char c) {
  switch (c) {
    case '\r':
      return scan::kEnter;
    case '\t':
      return scan::kTab;
    case '\b':
      return scan::kBackspace;
    case ascii::kEsc:
      return scan::kEsc;
    default:
      return 0;
  }
}
}  // namespace

HeadlessConsole::HeadlessConsole(bool colors, bool mouse) : colors_(colors) {
  SetMousePresent(mouse);
}

HeadlessConsole& HeadlessConsole::Keys(std::initializer_list<Key> keys) {
  for (const Key& key : keys) script_.push_back(KeyInput{key, 0});
  return *this;
}

HeadlessConsole& HeadlessConsole::Type(const std::string& text) {
  for (char c : text) script_.push_back(KeyInput{CharKey(c, ScanOfChar(c)), 0});
  return *this;
}

HeadlessConsole& HeadlessConsole::MouseAt(int row, int column, bool left, bool right) {
  script_.push_back(MouseInput{MouseState{left, right, row, column}});
  return *this;
}

HeadlessConsole& HeadlessConsole::Click(int row, int column) {
  return MouseAt(row, column, true).MouseAt(row, column, false);
}

HeadlessConsole& HeadlessConsole::RightClick(int row, int column) {
  return MouseAt(row, column, false, true).MouseAt(row, column, false, false);
}

void HeadlessConsole::Pump(int timeoutMs) {
  if (script_.empty()) {
    // A negative timeout is a wait without end, so it throws at the first empty pump. Other pumps
    // are counted: 100000 in a row pass and the next one throws.
    if (timeoutMs < 0 || ++idlePolls_ > kIdlePollLimit) throw ScriptExhausted();
    return;
  }
  idlePolls_ = 0;
  // Noted before the push, with one character per event, so its positions line up with the
  // script's.
  reportingAtInput_ += MouseReporting() ? '1' : '0';
  Push(script_.front());
  script_.pop_front();
}

}  // namespace qrv
