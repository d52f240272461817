/*
 * Keeps a ready-made recipe for giving the terminal back, the reset bytes and the saved modes, in
 * static data that a signal handler can use at any moment. Arm fills it in and raises the flag
 * that the handlers and the exit hook test; Disarm lowers it. Fatal signals take that path once
 * Install has run, while a window change merely puts a byte into a pipe, which the input loop sees
 * through WakeFd and empties with Drain.
 */
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qrv::terminal_signals {

namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

// Everything the handlers touch is plain static data: nothing is allocated
// or locked inside a handler.
volatile sig_atomic_t armed = 0;
int terminalFd = -1;
int modesFd = -1;
termios savedModes;
char resetBuffer[512];
std::size_t resetLength = 0;

// Entry i belongs to kFatalSignals[i]; Install and Uninstall rely on the two arrays keeping the
// same order.
struct sigaction previous[kSignalCount];
struct sigaction previousWinch;
sigset_t previousMask;
bool installed = false;
bool exitHookRegistered = false;
int wakePipe[2] = {-1, -1};

// Carries on after a short write and retries one broken off by a signal. Any other error ends it
// silently, since a handler has nobody to report to.
void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void RestoreIfArmed() {
  if (!armed) return;
  // The flag drops before the work starts, so a second fatal signal or the exit hook does not send
  // the reset again.
  armed = 0;
  WriteAll(terminalFd, resetBuffer, resetLength);
  tcsetattr(modesFd, TCSANOW, &savedModes);
}

void OnFatalSignal(int signal) {
  const int savedErrno = errno;
  RestoreIfArmed();
  errno = savedErrno;
  // SA_RESETHAND gave the signal its default action back: raised again, it
  // ends the program as it would have without us once this handler returns.
  raise(signal);
}

void OnWindowChange(int) {
  const int savedErrno = errno;
  if (wakePipe[1] >= 0) {
    const char byte = 'w';
    // A full pipe makes this write fail, which loses nothing: the bytes already waiting will wake
    // the loop.
    [[maybe_unused]] const ssize_t n = write(wakePipe[1], &byte, 1);
  }
  // The interrupted code may be about to read errno from its own call.
  errno = savedErrno;
}

// The pipe is made once and outlives Uninstall, so WakeFd stays the same after another Install. If
// pipe() fails, both ends are -1, which the handler and Drain test for.
void OpenWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Without O_NONBLOCK, Drain would hang on the empty pipe and the handler on a full one.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
}

}  // namespace

void Install() {
  if (installed) return;
  OpenWakePipe();
  sigprocmask(SIG_SETMASK, nullptr, &previousMask);
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kFatalSignals[i], nullptr, &previous[i]);
    // A signal the parent ignored (nohup, a shell's background job) stays ignored.
    if (previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(kFatalSignals[i], &action, nullptr);
  }
  struct sigaction winch {};
  winch.sa_handler = OnWindowChange;
  // Restartable calls resume after the handler, so the news of a new size travels through the pipe
  // and not as an EINTR.
  winch.sa_flags = SA_RESTART;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &previousWinch);
  // The fatal signals must reach us even when the parent blocked them.
  sigset_t unblock;
  sigemptyset(&unblock);
  for (int signal : kFatalSignals) sigaddset(&unblock, signal);
  sigaddset(&unblock, SIGWINCH);
  // Unblocking comes after the handlers are in place, because a signal already pending is
  // delivered right here.
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  // atexit cannot be undone, so the hook is registered once even when Install runs again after
  // Uninstall.
  if (!exitHookRegistered) {
    std::atexit(RestoreIfArmed);
    exitHookRegistered = true;
  }
  installed = true;
}

void Uninstall() {
  if (!installed) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &previous[i], nullptr);
  sigaction(SIGWINCH, &previousWinch, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  installed = false;
}

// The flag is down while the data change, and a signal handled meanwhile skips the restore. Arming
// again replaces the earlier terminal; the buffer takes at most 512 reset bytes.
void Arm(int outFd, int modesFdIn, const termios& saved, const std::string& resetBytes) {
  armed = 0;
  terminalFd = outFd;
  modesFd = modesFdIn;
  savedModes = saved;
  resetLength = std::min(resetBytes.size(), sizeof(resetBuffer));
  std::memcpy(resetBuffer, resetBytes.data(), resetLength);
  armed = 1;
}

void Disarm() { armed = 0; }

int WakeFd() { return wakePipe[0]; }

// Several size changes since the last call count as one true. Without a pipe the answer is false.
bool Drain() {
  bool any = false;
  char buffer[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) any = true;
  return any;
}

}  // namespace qrv::terminal_signals
