#pragma once
// Gives the terminal back however the program ends. While armed, a fatal
// signal (INT, TERM, HUP, QUIT, SEGV, BUS, FPE, ILL, ABRT) or exit() writes
// the precomputed reset bytes, restores the saved tty modes and lets the
// signal go on to its default action. SIGWINCH wakes the input loop through
// a pipe. One terminal per process.

#include <termios.h>

#include <string>

namespace qrv::terminal_signals {

// Installs the handlers (keeping any signal the parent left ignored) and
// the exit hook, remembering the dispositions and mask they replace.
void Install();
// Puts back the dispositions and the mask Install found (before exec).
void Uninstall();

// From now on a fatal signal or exit() restores this terminal: the reset
// bytes go to outFd, the saved modes to modesFd.
void Arm(int outFd, int modesFd, const termios& saved, const std::string& resetBytes);
// The terminal was given back in an orderly way; nothing left to restore.
void Disarm();

// Read end of the pipe that becomes readable on a window size change;
// Drain empties it and tells whether anything came.
int WakeFd();
bool Drain();

}  // namespace qrv::terminal_signals
