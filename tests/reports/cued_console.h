#pragma once
// A console that acts while the program waits for a key: each cue, in
// turn, runs its action once the screen first shows its text (a printer
// switched on while the user is asked to correct it).

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/headless_console.h"

namespace qrv::test {

class CuedConsole : public HeadlessConsole {
 public:
  // `action` is given the screen as it is when the cue is seen.
  CuedConsole& When(std::string text, std::function<void(const ScreenBuffer&)> action) {
    cues_.push_back({std::move(text), std::move(action)});
    return *this;
  }
  std::size_t CuesLeft() const { return cues_.size(); }

 protected:
  void Pump(int timeoutMs) override {
    if (!cues_.empty() && Shows(cues_.front().text)) {
      const auto action = std::move(cues_.front().action);
      cues_.pop_front();
      action(Screen());
    }
    HeadlessConsole::Pump(timeoutMs);
  }

 private:
  struct Cue {
    std::string text;
    std::function<void(const ScreenBuffer&)> action;
  };
  bool Shows(const std::string& text) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (Screen().RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::deque<Cue> cues_;
};

}  // namespace qrv::test
