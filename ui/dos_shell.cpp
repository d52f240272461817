/*
 * Runs an interactive shell as a child process and puts the screen, cursor and working directory
 * back when it ends. DosShell saves the screen, then calls the session's own runner if one is set,
 * or else suspends the console and goes through RunInteractiveShell to RunShell. RunShell builds a
 * ShellStartup before it forks: the child reads that object's file through Exec, while the parent
 * waits and deletes the file when the object goes out of scope.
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

#include "platform/ascii_case.h"
#include "platform/window_services.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr const char* kShellNotice = "Type 'EXIT' to return to QRV.";

// Partial writes continue from where they stopped and interrupted ones are retried; after any
// other failure the rest of the text is dropped.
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
  if (shell != nullptr && *shell != '\0' && ::access(shell, X_OK) == 0) return shell;
  return "/bin/sh";
}

// Shared by parent and child, so a failed fork, dup2 or exec gives the caller the same result.
constexpr int kNotStarted = 127;

// EXIT in every case but the shell's own "exit", as aliases of it.
std::string ExitAliases() {
  std::string aliases = "alias";
  // Each bit of the counter capitalises one letter: 5 (bits 0 and 2) gives "ExIt". Starting at 1
  // leaves out plain "exit", and the + 1 below skips the leading space.
  for (int letters = 1; letters < 16; ++letters) {
    std::string word = " exit";
    for (int i = 0; i < 4; ++i) {
      if (letters & (1 << i))
        word[static_cast<std::size_t>(i) + 1] = AsciiUpper(word[static_cast<std::size_t>(i) + 1]);
    }
    aliases += word + "=exit";
  }
  return aliases + "\n";
}

// The notice says "Type 'EXIT'", as DOS took it in any case, but a Linux
// shell knows only "exit": a start-up file of our own teaches it the other
// spellings, after reading the user's own. bash takes it as its rc file;
// the POSIX shells (dash, ksh) through ENV. Removed when the shell ends.
class ShellStartup {
 public:
  explicit ShellStartup(const std::string& shell) {
    const std::string name = std::filesystem::path(shell).filename().string();
    bash_ = name == "bash";
    std::error_code noTemp;
    std::filesystem::path folder = std::filesystem::temp_directory_path(noTemp);
    if (noTemp) folder = "/tmp";
    std::string pattern = (folder / "qrv-shell-XXXXXX").string();
    // Fills in the X's of the pattern in place. path_ is set only on success, and an empty path_
    // makes Exec start the shell without the aliases.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    path_ = pattern;
    const char* userEnv = std::getenv("ENV");
    userEnv_ = userEnv != nullptr ? userEnv : "";
    std::string text;
    if (bash_) {
      text = "[ -f \"$HOME/.bashrc\" ] && . \"$HOME/.bashrc\"\n";
    } else if (!userEnv_.empty()) {
      // The path goes through a variable set in Exec, because ENV itself will point at this file
      // by then and quotes in the path need no escaping.
      text = "[ -f \"$QRV_USER_ENV\" ] && . \"$QRV_USER_ENV\"\n";
    }
    text += ExitAliases();
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    // A partly written file is dropped rather than handed to the shell.
    if (!written) Remove();
  }
  ~ShellStartup() { Remove(); }
  // A copy would delete the file while the other object still relies on it.
  ShellStartup(const ShellStartup&) = delete;
  ShellStartup& operator=(const ShellStartup&) = delete;

  // In the child: the arguments and environment that read the file.
  [[noreturn]] void Exec(const std::string& shell) const {
    const std::string name = std::filesystem::path(shell).filename().string();
    // execl returns only on failure, so control then falls through to the plain start and at last
    // to _exit, which skips the destructor and leaves the file's removal to the parent.
    if (!path_.empty() && bash_) {
      ::execl(shell.c_str(), name.c_str(), "--rcfile", path_.c_str(), "-i",
              static_cast<char*>(nullptr));
    }
    if (!path_.empty()) {
      ::setenv("QRV_USER_ENV", userEnv_.c_str(), 1);
      ::setenv("ENV", path_.c_str(), 1);
    }
    ::execl(shell.c_str(), name.c_str(), "-i", static_cast<char*>(nullptr));
    ::_exit(kNotStarted);
  }

 private:
  void Remove() {
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
  }
  std::string path_;
  std::string userEnv_;
  bool bash_ = false;
};

}  // namespace

int RunShell(const std::string& shell, int input) {
  const ShellStartup startup(shell);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt {
  }, oldQuit{};
  // Set before the fork so that Ctrl+C cannot end the parent at any moment while the child exists.
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);

  const pid_t child = ::fork();
  if (child == 0) {
    // Ignored signals stay ignored across exec, so the child must reset them or the shell would
    // inherit that.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGINT, &byDefault, nullptr);
    sigaction(SIGQUIT, &byDefault, nullptr);
    if (input != STDIN_FILENO && ::dup2(input, STDIN_FILENO) < 0) ::_exit(kNotStarted);
    startup.Exec(shell);
  }
  int result = kNotStarted;
  if (child > 0) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal follows the shell convention: signal 9 gives 137.
    result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

bool RunInteractiveShell() { return RunShell(ShellPath(), STDIN_FILENO) != kNotStarted; }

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
  // Nothing has been changed yet, so a failed save can simply return.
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
  // The error_code form does not throw, so a directory that has since vanished leaves the program
  // running where it is.
  if (rememberedDirectory) std::filesystem::current_path(directory, error);
}

}  // namespace qrv
