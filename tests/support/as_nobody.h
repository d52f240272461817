#pragma once
// What a user who is not root sees: permissions do not stop root, so a test
// run by root does the work in a child that has dropped to the user nobody,
// and gets back the text the work returns.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace qrv::test {

inline std::string AsNobody(const std::function<std::string()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    const std::string text = work();
    if (::write(fds[1], text.data(), text.size()) < 0) _exit(4);
    _exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the child failed: " + std::to_string(status);
  }
  return text;
}

}  // namespace qrv::test
