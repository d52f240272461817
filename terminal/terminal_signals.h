#pragma once
// Gives the terminal back however the program ends. While armed, a fatal
// signal (INT, TERM, HUP, QUIT, SEGV, BUS, FPE, ILL, ABRT) or exit() writes
// the precomputed reset bytes, restores the saved tty modes and lets the
// signal go on to its default action. SIGWINCH wakes the input loop through
// a pipe. A stop from outside (SIGTSTP) gives the terminal back while
// stopped; SIGCONT takes it again. One terminal per process.

#include <termios.h>

#include <string>

namespace qrv::terminal_signals {

// Installs the handlers (keeping any signal the parent left ignored) and
// the exit hook, remembering the dispositions and mask they replace.
void Install();
// Puts back the dispositions and the mask Install found (before exec).
void Uninstall();

struct Terminal {
  int outFd;           // where the reset and enter bytes go
  int modesFd;         // whose tty modes are set
  termios saved, raw;  // the modes found, the modes the program runs in
  std::string resetBytes, enterBytes;
};
// From now on a fatal signal or exit() restores this terminal.
void Arm(const Terminal& terminal);
// The terminal was given back in an orderly way; nothing left to restore.
void Disarm();

// Read end of the pipe that becomes readable on a window size change or a
// continue after a stop; Drain empties it and tells which came.
inline constexpr int kResized = 1;
inline constexpr int kContinued = 2;
int WakeFd();
int Drain();

}  // namespace qrv::terminal_signals
