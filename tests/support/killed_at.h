#pragma once
// A program killed at a chosen step of its file work, by construction: the
// work runs in a child process with the fault seam (platform/file_writes.h)
// set to kill it just before the n-th rename or removal, which leaves the
// folder exactly as a kill -9 or a power cut at that point would. The test
// then looks at what is left, as the next start of a program would.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <functional>

#include "platform/file_writes.h"

namespace qrv::test {

// Runs `work` in a child killed just before step `step` number `pass` (0
// the first). true when the kill came; false when the work ended before
// reaching it, or failed the test (an exception, an exit code).
inline bool KilledAt(FileFault::Step step, int pass, const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 0;
    try {
      SetFileFault(FileFault{step, 0, 0, pass, true});
      work();
    } catch (const std::exception&) {
      code = 2;
    }
    ::_exit(code);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    return true;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the work failed, status " << status;
  return false;
}

}  // namespace qrv::test
