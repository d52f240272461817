#pragma once
// Writing a whole file so that a full disk, an I/O error part-way or a
// killed program never leaves it half-written, and no name placed in the
// league folder can turn the write elsewhere:
//
// - FileReplacement writes the new version into a file of its own beside
//   the old one (created exclusively, so never through a link, a pipe or a
//   device) and swaps it in on Commit: flush, fsync, rename over the old
//   name, fsync the folder. Until the rename the old file is untouched; a
//   failure, or leaving without Commit, removes the new file and leaves the
//   old one exactly as it was. Whatever held the name (a file, a link, a
//   pipe) is replaced as a directory entry, never written through.
// - ScratchFile is a private working file of a fixed name (the help text on
//   its way to the viewer): created exclusively, removed afterwards, and
//   refused, untouched, when something that is not an ordinary file holds
//   the name.
//
// Failures of FileReplacement throw RunError whose message names the file
// being replaced; ScratchFile is a service in the DOS manner and leaves the
// cause in the service error code instead. Both write through the fault
// seam of platform/file_writes.h.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_writes.h"
#include "platform/open_files.h"

namespace qrv {

class FileReplacement {
 public:
  FileReplacement() = default;
  // Begins the replacement of `path` (looked up without regard to case, as
  // every league file is). Throws RunError: the folder cannot take a new
  // file, or `path` is a folder or a read-only file.
  explicit FileReplacement(std::string_view path);
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The name that Commit replaces, and the new file's own name beside it.
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }
  bool IsOpen() const { return handle_ && handle_->open(); }
  // The new file, for writers that place their own writes (records by
  // number through RecordFile::Over).
  const std::shared_ptr<OpenFileHandle>& handle() const { return handle_; }

  // Appends the bytes after the furthest byte Write and WriteAt have put.
  void Write(std::string_view bytes);
  // Writes the bytes at `offset` of the new file.
  void WriteAt(std::int64_t offset, std::string_view bytes);
  // Appends what it can of the bytes and, unlike Write, keeps the new file
  // when the rest fails, for a writer whose user may free the disk and go
  // on (a file standing in for a printer). 0, or the errno of the failure;
  // `written` is how many of the bytes went in.
  int Append(std::string_view bytes, std::size_t& written);
  // Puts the new file's bytes on the disk (fsync) ahead of Commit, which
  // then has only the rename left: work that replaces several files makes
  // them all durable before it renames any. A failure throws and drops the
  // new file.
  void Sync();
  // Asks the disk to start writing the new file's bytes without waiting
  // for them, so that work replacing several files has all their writes
  // under way before the first Sync waits: the waits overlap.
  void StartWriteback() noexcept;
  // Makes the new file the file of that name. A failure throws and leaves
  // the old file as it was (only a failing fsync of the folder after the
  // rename, reported as well, leaves the new one in place).
  void Commit();
  // Commit for a file the program keeps open for its whole run: `open` (a
  // handle on the old file, shared by whoever holds it) goes on as a handle
  // on the new file. Refused before anything is renamed (RunError 53, see
  // CheckStillNamedBy) when `open` is no longer the file of that name, so
  // that a league file deleted or put back by hand while the program ran is
  // neither brought back from the program's memory nor overwritten.
  void CommitOver(OpenFileHandle& open);
  // Commit without the fsync of the folder, for work that replaces several
  // files of a folder and syncs it once after the last (ReplaceFilesWith).
  void Rename();
  // Drops the new file; the old one stays. Done by the destructor too.
  void Discard() noexcept;
  // Sync, then gives the new file up, still under temporary(), to a step
  // that renames it itself (platform/file_step.h): from here nothing drops
  // it. Returns the handle on it.
  std::shared_ptr<OpenFileHandle> Release();

 private:
  [[noreturn]] void Fail(const std::string& step, int err);
  void SyncAndRename(bool close);

  std::string target_;
  std::string temporary_;
  std::shared_ptr<OpenFileHandle> handle_;
  std::int64_t appendAt_ = 0;
  mode_t mode_ = 0666;
  bool keepMode_ = false;  // the old file's permissions carry over
  // What the new file held at its last fsync: its bytes written through
  // the one write path, and its length (a truncation writes nothing).
  std::int64_t syncedBytes_ = -1;
  std::int64_t syncedSize_ = -1;
};

// The whole file anew with exactly these bytes.
void ReplaceFileWith(std::string_view path, std::string_view bytes);

// Several whole files anew, each with its bytes, as one piece of work:
// every new file is written and made durable before any is renamed in, so
// a failure until then leaves all of them as they were; then each is
// renamed in and their folders are synced once, not after each file. A
// file that already holds exactly its bytes (a regular file, not a link)
// is left as it is: writing it again would change nothing but cost a sync.
// A failure throws (RunError naming its file).
void ReplaceFilesWith(const std::vector<std::pair<std::string, std::string>>& files);

// Throws RunError 53 (file not found) unless `open` is still the file that
// `path` names: linked into a folder, and of the same device and inode as
// the entry of that name. A deleted file stays readable through its handle,
// and writes into it would vanish when the program ends.
void CheckStillNamedBy(const OpenFileHandle& open, const std::string& path);

// Makes a rename or removal in the folder of `path` durable; throws RunError
// naming `path` when the folder cannot be synced.
void SyncFolderOf(const std::string& path);

// Whether the program of that process id still runs and may be in the
// middle of a save. This program, started afresh, is not: whatever it left
// under its id before (an exec keeps the id) is stale.
bool ProgramRuns(pid_t pid);

// Removes from `folder` what a killed program left of its replacements: the
// hidden new files FileReplacement names (".NAME-pid-n-r.tmp"), when they
// are regular files and the process that made them is gone (or is this one,
// which has started afresh and has none open yet); with a `target`, only
// those of the file of that name (any case). Anything else, a link or a
// folder of such a name included, stays. Returns how many were removed.
int RemoveLeftoverReplacements(const std::string& folder = ".", std::string_view target = {});

class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile() { Remove(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Creates `name` for writing. A regular file of that name (left by a
  // program that was killed) is removed first; anything else that holds the
  // name is left as it is, and Create fails with access denied (261). false
  // with the service error code set on any failure.
  bool Create(std::string_view name);
  // Appends the bytes; false with the service error code set.
  bool Write(std::string_view bytes);
  // Ends the writing; the file stays, to be read by name, until Remove.
  bool Close();
  // Removes the file if it is still the one Create made.
  void Remove() noexcept;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::shared_ptr<OpenFileHandle> handle_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool created_ = false;
};

}  // namespace qrv
