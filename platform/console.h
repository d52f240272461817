#pragma once
// The console every screen talks to: one screen buffer, a queue of keyboard
// and mouse input, the bell, and the hand-over of the terminal to a shell or
// to the next program. Backends: TerminalConsole (ncursesw) and
// HeadlessConsole (scripted, for tests).

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>

#include "platform/keys.h"
#include "platform/screen_buffer.h"

namespace qrv {

struct MouseState {
  bool left = false;
  bool right = false;
  int row = 1;  // text cell of the pointer, 1-based
  int column = 1;
  friend bool operator==(const MouseState&, const MouseState&) = default;
};

struct KeyInput {
  Key key;
  std::uint8_t shiftState = 0;
};
// A mouse report: the pointer's cell and which buttons are down after it.
struct MouseInput {
  MouseState state;
};
using InputEvent = std::variant<KeyInput, MouseInput>;

class Console {
 public:
  virtual ~Console() = default;
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ScreenBuffer& Screen() { return screen_; }
  const ScreenBuffer& Screen() const { return screen_; }

  // Shows the buffer and waits until input is pending, at most timeoutMs
  // milliseconds (negative: without limit). Returns whether input is pending.
  bool WaitForInput(int timeoutMs = -1);

  // Non-blocking look at the input. A pending mouse report is applied to the
  // mouse state (one report per call, so a click is seen down, then up).
  // Returns the key that is waiting, without taking it.
  std::optional<KeyInput> PeekKey();
  // Takes the waiting key out of the queue, if any (non-blocking).
  std::optional<KeyInput> TakeKey();
  // Waits for a key and takes it; mouse reports on the way are applied.
  KeyInput ReadKey();
  // Empties the keyboard queue (pending mouse reports are applied).
  void ClearKeys();

  const MouseState& Mouse() const { return mouse_; }
  bool MousePresent() const { return mousePresent_; }

  // Whether the terminal reports the mouse to the program. It is on only
  // while a screen that acts on the mouse is showing: meanwhile the
  // terminal's own selection with the mouse (to copy text) is lost, and
  // everywhere else the user keeps it. Switching forgets the buttons: a
  // release the terminal no longer reports must not leave one held down.
  bool MouseReporting() const { return mouseReporting_; }
  void SetMouseReporting(bool on);

  virtual void Beep() = 0;
  // Pauses for a while, showing the screen first (sounds take their time).
  virtual void Sleep(int milliseconds) = 0;

  // Colour ability of the display: false for a monochrome terminal.
  virtual bool HasColors() const = 0;

  // The keyboard lock states the field and list routines switch.
  bool NumLock() const { return numLock_; }
  void SetNumLock(bool on) { numLock_ = on; }
  bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool on) { insertMode_ = on; }

  // The sound switch: off when a program starts; while off, every sound
  // service is silent (but still takes its time).
  bool SoundOn() const { return soundOn_; }
  void SetSoundOn(bool on) { soundOn_ = on; }

  // Gives the terminal to a child process (the shell) and takes it back.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Readies the terminal for exec of the next program in the chain; when the
  // exec fails the caller resumes.
  virtual void PrepareExec() = 0;

 protected:
  // Backend hooks: present the buffer; move raw input into the queue,
  // waiting at most timeoutMs (negative: without limit).
  virtual void Present() = 0;
  virtual void Pump(int timeoutMs) = 0;
  // The backend's part of SetMouseReporting; called on a change only.
  virtual void MouseReportingChanged(bool /*on*/) {}
  void Push(const InputEvent& event) { queue_.push_back(event); }
  bool QueueEmpty() const { return queue_.empty(); }
  void SetMousePresent(bool present) { mousePresent_ = present; }

 private:
  void ApplyLeadingMouseReport();

  ScreenBuffer screen_;
  std::deque<InputEvent> queue_;
  MouseState mouse_;
  bool mousePresent_ = false;
  bool mouseReporting_ = false;
  bool numLock_ = false;
  // A terminal has no Insert lock to start from; typing inserts until the
  // user presses Ins.
  bool insertMode_ = true;
  bool soundOn_ = false;
};

// Mouse reporting as a screen wants it while the scope lasts, then as it
// was before (screens nest: the scroll bar inside the viewer).
class MouseReportingScope {
 public:
  MouseReportingScope(Console& console, bool on)
      : console_(console), before_(console.MouseReporting()) {
    console.SetMouseReporting(on);
  }
  ~MouseReportingScope() { console_.SetMouseReporting(before_); }
  MouseReportingScope(const MouseReportingScope&) = delete;
  MouseReportingScope& operator=(const MouseReportingScope&) = delete;

 private:
  Console& console_;
  bool before_;
};

}  // namespace qrv
