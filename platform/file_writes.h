#pragma once
// The one way the file layer's writers put bytes into a file, and the test
// seam it consults: a process-wide fault that makes a write fail after a
// number of bytes (or an fsync, rename or unlink fail) with a chosen errno,
// or the program killed at one of those steps. A real full disk, a failing
// device or a kill between two renames cannot be had on demand in a unit
// test; the seam makes every such failure reachable by any test, the same
// way.
//
// The seam is compiled into every program and does nothing until a test
// sets a fault. A test that drives a real program sets it from outside with
// QRV_FILE_HOLD=STEP:COUNT:MARKER (STEP write, sync, rename or unlink; COUNT the
// bytes of a file, or the steps, that go through first): the program holds
// there, creates the file MARKER and waits until a signal ends it, so that
// a kill lands at that moment of the work whatever the machine's speed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/open_files.h"

namespace qrv {

struct FileFault {
  enum class Step {
    kWrite,   // a write, once `afterBytes` bytes of the file have gone through
    kSync,    // the fsync of a new file
    kRename,  // the rename of a new file over the old name
    kUnlink,  // a removal that is part of a step over several files
  };
  Step step = Step::kWrite;
  std::int64_t afterBytes = 0;
  int error = 0;  // the errno the failing call reports
  // kSync, kRename, kUnlink: how many such steps go through before the one
  // that fails, for work that replaces several files one after the other.
  int passes = 0;
  // The program is killed (SIGKILL) just before that step instead of the
  // step failing: what a power cut or kill -9 leaves, made at a chosen
  // point rather than at a moment.
  bool kill = false;
};

// A fault's step that, instead of failing, holds the process until a signal
// ends it, after creating the file `marker` to say so.
struct FileHold {
  FileFault at;
  std::string marker;
};

// The hold that QRV_FILE_HOLD's text describes, or nothing when the text is
// not of its form.
std::optional<FileHold> ParseFileHold(std::string_view text);
void SetFileHold(const FileHold& hold);

void SetFileFault(std::optional<FileFault> fault);

// Sets a fault for its lifetime.
class ScopedFileFault {
 public:
  explicit ScopedFileFault(FileFault fault) { SetFileFault(fault); }
  ~ScopedFileFault() { SetFileFault(std::nullopt); }
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

// The errno a fault set for `step` (other than kWrite) makes the step fail
// with, or 0; each call counts as one step taken. A fault that kills does
// not return.
int InjectedFailure(FileFault::Step step);

// Writes all of `bytes` at `offset`, or at the file position when offset is
// negative. 0, or the errno of the failure; a write that fails part-way has
// put the bytes before the failure into the file, as a full disk does.
int WriteToFile(OpenFileHandle& file, std::string_view bytes, std::int64_t offset = -1);
// The same, throwing the RunError of the failure on `name`.
void WriteToFileOrThrow(OpenFileHandle& file, std::string_view bytes, std::int64_t offset,
                        const std::string& name);

}  // namespace qrv
