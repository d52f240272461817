#include "terminal/terminal_signals.h"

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
termios rawModes;
char resetBuffer[512];
std::size_t resetLength = 0;
char enterBuffer[512];
std::size_t enterLength = 0;

struct sigaction previous[kSignalCount];
struct sigaction previousWinch, previousStop, previousContinue;
sigset_t previousMask;
bool installed = false;
bool exitHookRegistered = false;
int wakePipe[2] = {-1, -1};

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

void Wake(char why) {
  if (wakePipe[1] >= 0) [[maybe_unused]]
    const ssize_t n = write(wakePipe[1], &why, 1);
}

void OnWindowChange(int) {
  const int savedErrno = errno;
  Wake('w');
  errno = savedErrno;
}

// Stopped from outside (kill -TSTP): the shell gets its terminal back as
// it was while we are stopped.
void OnStop(int) {
  const int savedErrno = errno;
  if (armed) {
    WriteAll(terminalFd, resetBuffer, resetLength);
    tcsetattr(modesFd, TCSANOW, &savedModes);
  }
  raise(SIGSTOP);
  errno = savedErrno;
}

// Continued: take the terminal again and have everything drawn anew.
void OnContinue(int) {
  const int savedErrno = errno;
  if (armed) {
    tcsetattr(modesFd, TCSANOW, &rawModes);
    WriteAll(terminalFd, enterBuffer, enterLength);
    Wake('c');
  }
  errno = savedErrno;
}

void OpenWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
    return;
  }
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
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
  struct sigaction other {};
  other.sa_flags = SA_RESTART;
  sigemptyset(&other.sa_mask);
  other.sa_handler = OnWindowChange;
  sigaction(SIGWINCH, &other, &previousWinch);
  other.sa_handler = OnContinue;
  sigaction(SIGCONT, &other, &previousContinue);
  sigaction(SIGTSTP, nullptr, &previousStop);
  if (previousStop.sa_handler != SIG_IGN) {
    other.sa_handler = OnStop;
    sigaction(SIGTSTP, &other, nullptr);
  }
  // The fatal signals must reach us even when the parent blocked them.
  sigset_t unblock;
  sigemptyset(&unblock);
  for (int signal : kFatalSignals) sigaddset(&unblock, signal);
  sigaddset(&unblock, SIGWINCH);
  sigaddset(&unblock, SIGCONT);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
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
  sigaction(SIGCONT, &previousContinue, nullptr);
  sigaction(SIGTSTP, &previousStop, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  installed = false;
}

void Arm(const Terminal& terminal) {
  armed = 0;
  terminalFd = terminal.outFd;
  modesFd = terminal.modesFd;
  savedModes = terminal.saved;
  rawModes = terminal.raw;
  resetLength = std::min(terminal.resetBytes.size(), sizeof(resetBuffer));
  std::memcpy(resetBuffer, terminal.resetBytes.data(), resetLength);
  enterLength = std::min(terminal.enterBytes.size(), sizeof(enterBuffer));
  std::memcpy(enterBuffer, terminal.enterBytes.data(), enterLength);
  armed = 1;
}

void Disarm() { armed = 0; }

int WakeFd() { return wakePipe[0]; }

int Drain() {
  int why = 0;
  char buffer[64];
  ssize_t n;
  while (wakePipe[0] >= 0 && (n = read(wakePipe[0], buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < n; ++i) why |= buffer[i] == 'c' ? kContinued : kResized;
  }
  return why;
}

}  // namespace qrv::terminal_signals
