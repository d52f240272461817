/*
 * Replaces files by writing the new contents under a hidden name in the same folder and renaming
 * it over the target, so the target name leads to either the old file or the finished new one. A
 * FileReplacement collects writes, then syncs and renames; a failure in Write, Sync or the rename
 * discards the hidden file before it is thrown. While temporary_ is non-empty, the object has a
 * file to clean up. Leftovers of programs that no longer run are recognised by the process id in
 * their names. ScratchFile instead creates its file directly under the given name and reports
 * service error numbers.
 */
#include "platform/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <utility>

#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/service_error.h"

namespace qrv {

namespace {

constexpr int kNewFileFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY;

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A hidden name beside the target, so that directory searches for league
// files (which pass over hidden entries) never meet a new file half-way.
std::string TemporaryNameFor(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  static std::mt19937 random{std::random_device{}()};
  const auto slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // For data/A-B.DAT this gives a name such as data/.A-B.DAT-412-0-7731.tmp: process id, counter,
  // random number. ReplacementOwner reads these fields back and accepts at most six digits in the
  // last, which the modulus guarantees, so the two must change together.
  return FolderOf(target) + "." + base + "-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + "-" + std::to_string(random() % 1000000) + ".tmp";
}

[[noreturn]] void ThrowFor(const std::string& target, const std::string& step, int err) {
  throw RunError(ErrorNumberFromErrno(err), target + ": " + step + ": " + std::strerror(err));
}

}  // namespace

FileReplacement::FileReplacement(std::string_view path) : target_(ResolveFileName(path)) {
  struct stat st {};
  // lstat does not follow a link: one found here is neither folder nor regular file, passes on no
  // mode, and is itself replaced by the rename.
  if (::lstat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw RunError(error::kBadFileMode, target_ + ": is a directory");
    if (S_ISREG(st.st_mode)) {
      // A read-only file stays read-only, as an open for writing would
      // have kept it.
      if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        ThrowFor(target_, "cannot be written", errno);
      }
      mode_ = st.st_mode & 0777;
      keepMode_ = true;
    }
  } else if (errno != ENOENT) {
    ThrowFor(target_, "cannot be looked up", errno);
  }
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts && !handle_; ++attempt) {
    std::string name = TemporaryNameFor(target_);
    handle_ = TryOpenRegisteredFile(name, kNewFileFlags, 0666);
    if (handle_) {
      temporary_ = std::move(name);
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (!handle_) ThrowFor(target_, "no new file can be made beside it", errno);
  // The umask applies to the 0666 of the open, so the old file's permission bits are set
  // explicitly; a failure here is ignored.
  if (keepMode_) (void)::fchmod(handle_->fd(), mode_);
}

FileReplacement::~FileReplacement() { Discard(); }

// temporary_ is exchanged for an empty string, not just moved from, since a moved-from string may
// keep its text and the destructor of `other` would then unlink the file now owned here.
FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      handle_(std::move(other.handle_)),
      appendAt_(other.appendAt_),
      mode_(other.mode_),
      keepMode_(other.keepMode_),
      syncedBytes_(other.syncedBytes_),
      syncedSize_(other.syncedSize_) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, std::string());
    handle_ = std::move(other.handle_);
    appendAt_ = other.appendAt_;
    mode_ = other.mode_;
    keepMode_ = other.keepMode_;
    syncedBytes_ = other.syncedBytes_;
    syncedSize_ = other.syncedSize_;
  }
  return *this;
}

void FileReplacement::Fail(const std::string& step, int err) {
  Discard();
  ThrowFor(target_, step, err);
}

void FileReplacement::Write(std::string_view bytes) { WriteAt(appendAt_, bytes); }

void FileReplacement::WriteAt(std::int64_t offset, std::string_view bytes) {
  if (!IsOpen()) throw RunError(error::kBadFileMode, target_ + ": file not open");
  if (const int err = WriteToFile(*handle_, bytes, offset); err != 0) Fail("write", err);
  // The append position only moves forward: at 100, writing 20 bytes at 10 leaves it alone, and 30
  // bytes at 90 move it to 120.
  if (offset + static_cast<std::int64_t>(bytes.size()) > appendAt_) {
    appendAt_ = offset + static_cast<std::int64_t>(bytes.size());
  }
}

// Unlike Write, this reports a failure without discarding the file. The bytes that did go out are
// measured by the handle's counter: if 50 of 80 were written, `written` is 50 and the append
// position moves by 50, so a caller can go on with the other 30.
int FileReplacement::Append(std::string_view bytes, std::size_t& written) {
  written = 0;
  if (!IsOpen()) return EBADF;
  const std::int64_t before = handle_->bytesWritten();
  const int err = WriteToFile(*handle_, bytes, appendAt_);
  const std::int64_t put = handle_->bytesWritten() - before;
  written = static_cast<std::size_t>(put);
  appendAt_ += put;
  return err;
}

void FileReplacement::Sync() {
  if (!IsOpen()) {
    Discard();
    throw RunError(error::kBadFileMode, target_ + ": file not open");
  }
  struct stat st {};
  if (::fstat(handle_->fd(), &st) != 0) Fail("fsync", errno);
  // Nothing changed since the last fsync, so Rename can call this again cheaply after a batch has
  // been synced. The size is compared too because a truncation changes the file without adding to
  // the bytes written.
  if (syncedBytes_ == handle_->bytesWritten() && syncedSize_ == st.st_size) return;
  if (const int err = InjectedFailure(FileFault::Step::kSync); err != 0) Fail("fsync", err);
  if (::fsync(handle_->fd()) != 0) Fail("fsync", errno);
  syncedBytes_ = handle_->bytesWritten();
  syncedSize_ = st.st_size;
}

// The data must reach the disk before the rename; otherwise a power cut could leave the target
// name on an incomplete file.
void FileReplacement::SyncAndRename(bool close) {
  Sync();
  if (close && !handle_->Close()) Fail("close", errno);
  if (const int err = InjectedFailure(FileFault::Step::kRename); err != 0) Fail("rename", err);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("rename", errno);
  temporary_.clear();
}

// Without this the rename itself may not survive a power cut.
void SyncFolderOf(const std::string& target) {
  const std::string folder = FolderOf(target);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) ThrowFor(target, "replaced, but its folder cannot be synced", errno);
  const int synced = ::fsync(dir);
  const int err = errno;
  ::close(dir);
  // Some file systems cannot sync a folder at all; that is no failure.
  if (synced != 0 && err != EINVAL) {
    ThrowFor(target, "replaced, but its folder cannot be synced", err);
  }
}

void FileReplacement::Commit() {
  Rename();
  SyncFolderOf(target_);
}

void FileReplacement::Rename() {
  SyncAndRename(true);
  handle_.reset();
}

void FileReplacement::CommitOver(OpenFileHandle& open) {
  if (!IsOpen()) {
    Discard();
    throw RunError(error::kBadFileMode, target_ + ": file not open");
  }
  try {
    // The open handle must still be the file of that name, or the rename would overwrite a file
    // somebody else put there.
    CheckStillNamedBy(open, target_);
  } catch (...) {
    Discard();
    throw;
  }
  // The new descriptor stays open across the rename because dup3 needs it below.
  SyncAndRename(false);
  // The descriptor number stays, so every copy of the handle, and the
  // registry that closes them all, now reach the new file.
  int moved;
  do {
    moved = ::dup3(handle_->fd(), open.fd(), O_CLOEXEC);
  } while (moved < 0 && errno == EINTR);
  const int err = errno;
  handle_->Close();
  handle_.reset();
  if (moved < 0) ThrowFor(target_, "replaced, but cannot be opened again", err);
  SyncFolderOf(target_);
}

void FileReplacement::Discard() noexcept {
  if (handle_) handle_->Close();
  handle_.reset();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

// After this the destructor neither closes the handle nor unlinks the file; both are the caller's
// to look after.
std::shared_ptr<OpenFileHandle> FileReplacement::Release() {
  Sync();
  temporary_.clear();
  return std::exchange(handle_, nullptr);
}

void ReplaceFileWith(std::string_view path, std::string_view bytes) {
  FileReplacement replacement(path);
  replacement.Write(bytes);
  replacement.Commit();
}

namespace {

// Whether the file of that name (looked up as FileReplacement does) is a
// regular file, not a link, that holds exactly `bytes`.
bool HoldsExactly(std::string_view path, std::string_view bytes) {
  const std::string name = ResolveFileName(path);
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Sizes are compared first, so a file of another length is never read. A failure counts as
  // different and leads to an ordinary replacement, which reports errors itself.
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uint64_t>(st.st_size) == bytes.size();
  char chunk[65536];
  for (std::size_t at = 0; same && at < bytes.size();) {
    const ssize_t got =
        ::pread(fd, chunk, std::min(sizeof chunk, bytes.size() - at), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    same = got > 0 && bytes.compare(at, static_cast<std::size_t>(got),
                                    std::string_view(chunk, static_cast<std::size_t>(got))) == 0;
    at += got > 0 ? static_cast<std::size_t>(got) : 0;
  }
  ::close(fd);
  return same;
}

}  // namespace

void FileReplacement::StartWriteback() noexcept {
  // Only a request: whatever fails here fails again, and is reported, in
  // the fsync of Sync.
  if (IsOpen()) (void)::sync_file_range(handle_->fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void ReplaceFilesWith(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<FileReplacement> replacements;
  replacements.reserve(files.size());
  for (const auto& [path, bytes] : files) {
    // A file that already has these bytes keeps its inode and modification time and costs no
    // fsync.
    if (HoldsExactly(path, bytes)) continue;
    replacements.emplace_back(path);
    replacements.back().Write(bytes);
    replacements.back().StartWriteback();
  }
  // Every new file is synced before the first rename, so a failed write or fsync leaves all the
  // old ones in place and the destructors remove the temporaries. The renames are separate steps:
  // if one fails, those before it stand.
  for (FileReplacement& replacement : replacements) replacement.Sync();
  for (FileReplacement& replacement : replacements) replacement.Rename();
  std::vector<std::string> syncedFolders;
  // Several files in one folder need a single sync: a/x, a/y and b/z take two.
  for (const FileReplacement& replacement : replacements) {
    const std::string folder = FolderOf(replacement.target());
    if (std::find(syncedFolders.begin(), syncedFolders.end(), folder) != syncedFolders.end()) {
      continue;
    }
    syncedFolders.push_back(folder);
    SyncFolderOf(replacement.target());
  }
}

// Device and inode number together identify a file, whatever its name. lstat makes a link at the
// path count as another file even when it leads to the open one.
void CheckStillNamedBy(const OpenFileHandle& open, const std::string& path) {
  struct stat held {};
  if (::fstat(open.fd(), &held) != 0) ThrowErrno(path);
  if (held.st_nlink == 0) {
    throw RunError(error::kFileNotFound, path + ": deleted while the program had it open");
  }
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) {
      throw RunError(error::kFileNotFound, path + ": no longer found under its name");
    }
    ThrowErrno(path);
  }
  if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    throw RunError(error::kFileNotFound,
                   path + ": replaced by another file while the program had it open");
  }
}

namespace {
bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id in a name TemporaryNameFor makes (".BASE-pid-n-r.tmp"),
// or 0 for any other name; `base` is then BASE.
pid_t ReplacementOwner(std::string_view name, std::string_view& base) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() < 2 + kEnd.size() || name.front() != '.' || !name.ends_with(kEnd)) return 0;
  std::string_view rest = name.substr(1, name.size() - 1 - kEnd.size());
  std::string_view fields[3];
  // Fields are taken from the right since BASE may hold dashes itself: A-B.DAT-412-0-7731 yields
  // 7731, 0 and 412 and leaves A-B.DAT.
  for (int i = 2; i >= 0; --i) {
    const auto dash = rest.rfind('-');
    if (dash == std::string_view::npos) return 0;
    fields[i] = rest.substr(dash + 1);
    rest = rest.substr(0, dash);
    if (!AllDigits(fields[i])) return 0;
  }
  if (rest.empty() || fields[2].size() > 6) return 0;
  base = rest;
  const long pid = std::stol(std::string(fields[0]));
  return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

bool ProgramRuns(pid_t pid) {
  // Our own id counts as not running, as an earlier program may have had the same one.
  // RemoveLeftoverReplacements would thus delete a matching replacement this process has in
  // progress, so it must run before one is begun in that folder.
  if (pid == ::getpid()) return false;
  // Signal 0 only tests for existence; EPERM means the process exists but belongs to another user.
  if (::kill(pid, 0) != 0 && errno != EPERM) return false;
  // A killed program stays a zombie until its parent waits for it; it
  // saves nothing any more.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The program name stands in parentheses and may contain some itself, so the last one counts: in
  // "412 (a) b) Z 1" the state letter Z is two places after it.
  const auto name = line.rfind(')');
  return name == std::string::npos || name + 2 >= line.size() ||
         (line[name + 2] != 'Z' && line[name + 2] != 'X');
}

int RemoveLeftoverReplacements(const std::string& folder, std::string_view target) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view base;
    const pid_t owner = ReplacementOwner(entry->d_name, base);
    if (owner == 0 || (!target.empty() && !SameIgnoringCase(base, target)) || ProgramRuns(owner))
      continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode)) {
      continue;
    }
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool ScratchFile::Create(std::string_view name) {
  Remove();
  SetServiceError(0);
  name_ = std::string(name);
  // The second try is for the case where the first met a plain leftover and unlinked it; if the
  // name is taken again by then, the result is access denied.
  for (int attempt = 0; attempt < 2; ++attempt) {
    handle_ =
        TryOpenRegisteredFile(name_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0600);
    if (handle_) break;
    if (errno != EEXIST) {
      SetServiceError(ServiceErrorFromErrno(errno));
      return false;
    }
    struct stat st {};
    // Only a plain file left by an earlier run gives way; a link, a pipe,
    // a device or a folder of this name is none of ours.
    if (attempt > 0 || ::lstat(name_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::unlink(name_.c_str()) != 0) {
      SetServiceError(service_error::kAccessDenied);
      return false;
    }
  }
  if (!handle_) {
    SetServiceError(service_error::kAccessDenied);
    return false;
  }
  struct stat st {};
  if (::fstat(handle_->fd(), &st) != 0) {
    SetServiceError(ServiceErrorFromErrno(errno));
    handle_->Close();
    ::unlink(name_.c_str());
    return false;
  }
  // Device and inode let Remove tell this file from another that has taken the name.
  device_ = st.st_dev;
  inode_ = st.st_ino;
  created_ = true;
  return true;
}

bool ScratchFile::Write(std::string_view bytes) {
  SetServiceError(0);
  if (!handle_ || !handle_->open()) {
    SetServiceError(service_error::kBadHandle);
    return false;
  }
  if (const int err = WriteToFile(*handle_, bytes); err != 0) {
    SetServiceError(ServiceErrorFromErrno(err));
    return false;
  }
  return true;
}

bool ScratchFile::Close() {
  SetServiceError(0);
  if (handle_ && !handle_->Close()) {
    SetServiceError(ServiceErrorFromErrno(errno));
    return false;
  }
  return true;
}

void ScratchFile::Remove() noexcept {
  if (handle_) handle_->Close();
  handle_.reset();
  // name_ is set even when Create refuses because of a foreign file; created_ keeps such a file
  // from being unlinked.
  if (!created_) return;
  created_ = false;
  // Whatever took the name since (it should be nothing) stays.
  struct stat st {};
  if (::lstat(name_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) {
    ::unlink(name_.c_str());
  }
}

}  // namespace qrv
