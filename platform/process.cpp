/*
 * Replaces the running program through execv, or runs a child to its end and gathers what it
 * prints. Both go through ExecProgram, which comes back only with an errno, so whatever follows a
 * call to it is failure handling. StartMainProgram tries its places in turn on that basis; when
 * none starts, it hands the console back and keeps the reasons in a static string that is printed
 * at exit.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"

namespace qrv {

namespace {

constexpr char kMainProgram[] = "QRV";

// StartMainProgram calls this before it registers the exit handler, so the string is built first
// and destroyed only after the handler has run.
std::string& DeferredMessage() {
  static std::string message;
  return message;
}

void PrintDeferredMessage() {
  if (!DeferredMessage().empty()) std::fprintf(stderr, "%s\n", DeferredMessage().c_str());
}

}  // namespace

int ExecProgram(const std::string& path, const std::vector<std::string>& arguments) {
  // execv wants a null-terminated array of mutable pointers; these point into `arguments`, which
  // must outlive the call.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return errno;
}

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& arguments) {
  ProgramRun run;
  int out[2];
  // O_CLOEXEC closes both pipe ends at the exec; the copies dup2 puts on standard output and error
  // lack that flag and stay open.
  if (::pipe2(out, O_CLOEXEC) != 0) {
    run.output = std::strerror(errno);
    return run;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int none = ::open("/dev/null", O_RDONLY);
    if (none >= 0) ::dup2(none, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    const int err = ExecProgram(path, arguments);
    const std::string message = path + ": " + std::strerror(err) + "\n";
    // Standard error is the pipe by now, so the reason ends up in run.output. _exit skips the exit
    // handlers and stdio buffers inherited from the parent.
    if (::write(STDERR_FILENO, message.data(), message.size()) < 0) _exit(127);
    _exit(127);
  }
  ::close(out[1]);
  if (child < 0) {
    run.output = std::strerror(errno);
    ::close(out[0]);
    return run;
  }
  char buffer[4096];
  for (;;) {
    // End of file comes only when no write end is left, hence the parent closes its own first.
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      run.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  pid_t waited = 0;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // A child ended by a signal keeps the status -1.
  if (waited == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

std::string RunningProgramDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts silently, so a full buffer may hold half a path and is doubled, from 4096 up
    // to 131072 bytes.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      std::string path(buffer.data(), static_cast<std::size_t>(length));
      const auto slash = path.rfind('/');
      return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    if (buffer.size() > (1u << 16)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> MainProgramPlaces() {
  // The installed programs come first: a league folder may have come from
  // someone else, and a QRV inside it must not take the place of ours.
  std::vector<std::string> places;
  const std::string beside = RunningProgramDirectory();
  if (!beside.empty()) places.push_back(beside + kMainProgram);
  const std::string here = CurrentDirectory();
  if (!here.empty()) places.push_back(ResolveFileName(here + kMainProgram));
  return places;
}

int StartMainProgram(const std::vector<std::string>& places, Console* console) {
  if (console) console->PrepareExec();
  std::string reasons;
  for (const auto& place : places) {
    const int err = ExecProgram(place, {kMainProgram});
    reasons += "\n  " + place + ": " + std::strerror(err);
  }
  if (console) console->Resume();

  std::string message = "The main program QRV could not be started:" + reasons;
  if (places.empty()) message += " no place to look for it";
  if (console) {
    // Said once the terminal is given back, so the screen does not hide it.
    if (DeferredMessage().empty()) std::atexit(PrintDeferredMessage);
    DeferredMessage() = message;
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  return 127;
}

}  // namespace qrv
