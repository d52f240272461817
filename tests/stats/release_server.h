#pragma once
// The stand-in for the data releases (tests/support/release_server.py),
// started for one test on a free port of 127.0.0.1 and stopped with it. It
// serves the files of a folder; its first line of output is its port, read
// before the test goes on, so no request can come before it listens.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qrv::stats::test {

class ReleaseServer {
 public:
  explicit ReleaseServer(const std::filesystem::path& folder) {
    const std::string script = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                "support" / "release_server.py")
                                   .string();
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execlp("python3", "python3", script.c_str(), folder.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    FILE* from = ::fdopen(out[0], "r");
    int port = 0;
    if (from != nullptr && std::fscanf(from, "%d", &port) == 1) port_ = port;
    if (from != nullptr) std::fclose(from);
    EXPECT_NE(port_, 0) << "the release server did not start";
  }
  ~ReleaseServer() { Stop(); }
  ReleaseServer(const ReleaseServer&) = delete;
  ReleaseServer& operator=(const ReleaseServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Stops the server; its port then refuses connections.
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace qrv::stats::test
