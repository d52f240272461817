#pragma once
// The console on a real terminal: the screen buffer drawn through the
// screen writer (only changed cells), input read raw and decoded into PC
// keys and mouse reports, the cursor's place, visibility and shape, resizing,
// and the terminal always given back as it was found.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"
#include "terminal/key_decoder.h"
#include "terminal/screen_writer.h"

namespace qrv {

class TerminalConsole : public Console {
 public:
  ~TerminalConsole() override;

  void Beep() override;
  void Sleep(int milliseconds) override;
  bool HasColors() const override { return traits_.tier != ColorTier::Monochrome; }
  void Suspend() override;
  void Resume() override;
  void PrepareExec() override;

  // Bytes sent to the terminal so far (for the benchmarks).
  std::uint64_t BytesWritten() const { return bytesWritten_; }
  // The terminal is smaller than the screen and shows the size notice.
  bool TooSmall() const { return tooSmall_; }

 protected:
  void Present() override;
  void Pump(int timeoutMs) override;
  void MouseReportingChanged(bool on) override;

 private:
  friend std::unique_ptr<TerminalConsole> OpenTerminalConsoleOn(int, int, std::string&);
  TerminalConsole(int inFd, int outFd) : in_(inFd), out_(outFd) {}

  bool Start(std::string& error);
  void ReadDescription();
  // Raw modes, keypad and mouse; the alternate screen too when switchScreen.
  void TakeTerminal(bool switchScreen);
  void GiveBack(bool leaveScreen);
  // Follows the window's size; force: everything is drawn again even when
  // the size stayed. presentNow: draw at once (the program is waiting).
  void CheckSize(bool force, bool presentNow);
  void ShowSizeNotice();
  void Send(const std::string& bytes);
  void HandleInput(const std::vector<InputEvent>& events);
  bool ReadInput();  // false when nothing could be read

  int in_, out_;
  termios original_{};
  bool raw_ = false;          // our tty modes are in force
  bool onAltScreen_ = false;  // the alternate screen is ours
  bool tooSmall_ = false;
  int rows_ = kScreenRows, columns_ = kScreenColumns;
  int escDelayMs_ = 25;
  bool utf8_ = true;  // the user's locale: UTF-8 glyphs, else one byte a cell
  TerminalTraits traits_;
  ScreenWriter writer_;
  KeyDecoder decoder_;
  std::string enterScreen_, enterModes_, leaveScreen_, leaveModes_, bell_;
  std::uint64_t bytesWritten_ = 0;
};

// Opens the console on standard input and output. Returns null with a
// message in error when they are not a terminal or the terminal type is
// unknown. A locale that is not UTF-8 draws with the terminal's own
// line-drawing set and ASCII.
std::unique_ptr<Console> OpenTerminalConsole(std::string& error);
// The same on given descriptors (a pseudo-terminal in tests and benchmarks).
std::unique_ptr<TerminalConsole> OpenTerminalConsoleOn(int inFd, int outFd, std::string& error);

}  // namespace qrv
