/*
 * Lends the terminal to a child shell and puts the program's screen back when the shell ends.
 * DosShell saves the whole screen, the cursor and the directory, suspends the console around the
 * shell, then restores what it saved. RunInteractiveShell does the process work; DosShell ignores
 * its result, so a failed start just leads back to the restored screen.
 */
#include "ui/dos_shell.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/window_services.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr const char* kShellNotice = "Type 'EXIT' to return to QRV.";

// A write may take only part of the text, so the loop continues from done; an error other than
// EINTR drops the rest silently.
void WriteToTerminal(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string ShellPath() {
  const char* shell = std::getenv("SHELL");
  // An unset, empty or non-executable SHELL falls through to /bin/sh.
  if (shell != nullptr && *shell != '\0' && ::access(shell, X_OK) == 0) return shell;
  return "/bin/sh";
}

}  // namespace

bool RunInteractiveShell() {
  const std::string shell = ShellPath();
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt {
  }, oldQuit{};
  // Set before the fork, so that Ctrl+C cannot end this program while the shell runs.
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  const pid_t child = ::fork();
  if (child == 0) {
    // Ignored signals stay ignored across exec; without this reset the shell would start with both
    // still ignored.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGINT, &byDefault, nullptr);
    sigaction(SIGQUIT, &byDefault, nullptr);
    const std::string name = std::filesystem::path(shell).filename().string();
    ::execl(shell.c_str(), name.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool started = child > 0;
  if (started) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // 127 is the child's own code for a failed exec; any other exit code, or death by a signal,
    // counts as started.
    started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return started;
}

void DosShell(UiSession& session) {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::current_path(error);
  const bool rememberedDirectory = !error;

  ScreenBuffer& screen = session.Screen();
  ScreenContext whole = session.context;
  whole.windowTop = 1;
  whole.windowLeft = 1;
  whole.windowBottom = kScreenRows;
  whole.windowRight = kScreenColumns;
  whole.restoreRow = 0;
  whole.restoreColumn = 0;
  whole.keepRegion = 0;
  if (SaveRegion(screen, whole) == -1) {
    ShowError(session, "Error trying to shell to DOS. ");
    return;
  }
  const int cursorRow = screen.cursorRow;
  const int cursorColumn = screen.cursorColumn;
  const bool cursorVisible = screen.cursorVisible;

  session.pen = kWorkAreaAttr;
  screen.Clear(kWorkAreaAttr);
  screen.Write(1, 1, kShellNotice, kWorkAreaAttr);
  screen.cursorRow = 2;
  screen.cursorColumn = 1;

  // A shellRunner, when set, takes the shell's place, and the console is not suspended here.
  if (session.shellRunner) {
    session.shellRunner(session);
  } else {
    session.console.Suspend();
    // The shell starts on a cleared screen, as the program's own screen was
    // cleared for it, rather than below the terminal's earlier output.
    WriteToTerminal(std::string("\033[H\033[2J") + kShellNotice + "\n");
    RunInteractiveShell();
    session.console.Resume();
  }

  RestoreRegion(screen, whole);
  screen.cursorRow = cursorRow;
  screen.cursorColumn = cursorColumn;
  screen.cursorVisible = cursorVisible;
  session.pen = kValueAttr;
  // The error_code overload keeps a directory that has since vanished from throwing.
  if (rememberedDirectory) std::filesystem::current_path(directory, error);
}

}  // namespace qrv
