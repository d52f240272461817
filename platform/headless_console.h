#pragma once
// A console for tests: input comes from a script, the screen is read back
// from the buffer. Waiting on an exhausted script throws ScriptExhausted, so
// a screen that wants more keys than the test gave fails at once instead of
// hanging; so does a routine that keeps polling an empty script.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace qrv {

class ScriptExhausted : public std::logic_error {
 public:
  ScriptExhausted() : std::logic_error("the key script is exhausted") {}
};

class HeadlessConsole : public Console {
 public:
  explicit HeadlessConsole(bool colors = true, bool mouse = true);

  // Script building: keys, text typed as keys, mouse reports.
  HeadlessConsole& Keys(std::initializer_list<Key> keys);
  HeadlessConsole& Type(const std::string& text);
  HeadlessConsole& MouseAt(int row, int column, bool left, bool right = false);
  HeadlessConsole& Click(int row, int column);       // left press then release
  HeadlessConsole& RightClick(int row, int column);  // right press then release

  std::size_t ScriptLeft() const { return script_.size(); }
  int beeps() const { return beeps_; }
  int suspends() const { return suspends_; }
  int presents() const { return presents_; }
  // Whether mouse reporting was on as each scripted event was read: '1' or
  // '0' per event, in the order of the script.
  const std::string& mouseReportingAtInput() const { return reportingAtInput_; }

  void Beep() override { ++beeps_; }
  void Sleep(int) override {}
  bool HasColors() const override { return colors_; }
  void Suspend() override { ++suspends_; }
  void Resume() override {}
  void PrepareExec() override {}

 protected:
  void Present() override { ++presents_; }
  void Pump(int timeoutMs) override;

 private:
  std::deque<InputEvent> script_;
  bool colors_;
  int beeps_ = 0;
  int suspends_ = 0;
  int presents_ = 0;
  int idlePolls_ = 0;
  std::string reportingAtInput_;
};

}  // namespace qrv
