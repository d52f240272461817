/*
 * Carries out DOS-style file calls with POSIX ones. Single names pass through ResolveFileName
 * before they are opened, checked or unlinked, while wildcard specifications go through
 * MatchingEntries, which FileExists and FindFile share. Two function-local statics keep state
 * between calls: the running directory search and the table of numbered handles. OpenFile fills
 * that table, and the other handle calls look their number up through HandleFor. Most services
 * clear the service error code on entry and set it on failure; FindFile reports through its return
 * value alone, and the delete helpers throw.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/open_files.h"
#include "platform/process.h"
#include "platform/run_error.h"
#include "platform/service_error.h"

#ifndef QRV_DATA_DIR
#define QRV_DATA_DIR ""
#endif

namespace qrv {

namespace {

// On a mismatch the last "*" takes one more character and matching resumes after it. "A*C" against
// "ABCAC" first pairs C with the third character, finds name left over, and retries until the
// final C fits. Earlier stars need no second try, because the last one can absorb whatever they
// would have taken.
bool GlobMatch(std::string_view pattern, std::string_view name) {
  // Iterative matching with one back-track point for the last "*".
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so that a "*" in the name cannot use up the pattern's
    // star as an ordinary character.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars may match nothing, but a leftover "?" or letter still needs a character, so the
  // match fails.
  return p == pattern.size();
}

struct SplitPath {
  std::string folder;  // "" for the current directory, else ending in "/"
  std::string base;
};

// folder + base always gives the path back: "DATA/X.DAT" becomes "DATA/" and "X.DAT", and "DATA/"
// leaves an empty base.
SplitPath Split(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

bool HasWildcards(std::string_view spec) {
  return spec.find_first_of("*?") != std::string_view::npos;
}

struct DirEntry {
  std::string name;
  std::int16_t attributes;
};

std::int16_t AttributesOf(const std::string& name, const struct stat& st) {
  std::int16_t attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= file_attr::kDirectory;
  // Pipes, sockets and devices are no ordinary files: a search for those
  // passes them over, as DOS passes over its system entries.
  if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) attr |= file_attr::kSystem;
  // Looks at the owner's write bit alone, not at whether this process may write the file.
  if ((st.st_mode & S_IWUSR) == 0) attr |= file_attr::kReadOnly;
  if (!name.empty() && name[0] == '.') attr |= file_attr::kHidden;
  return attr;
}

// The entries of `folder` whose names match the wildcard pattern, sorted by
// name; "." and ".." are left out. false when the folder cannot be read.
bool MatchingEntries(const std::string& folder, std::string_view pattern,
                     std::vector<DirEntry>& out, int& err) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) {
    err = errno;
    return false;
  }
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    // Copied because the next readdir may overwrite the entry.
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!WildcardMatch(pattern, name)) continue;
    struct stat st {};
    // Looked up relative to the open folder, and links are followed, so a link to a directory is
    // listed as a directory. dirFd belongs to `dir` and ends with closedir.
    if (::fstatat(dirFd, name.c_str(), &st, 0) != 0) continue;  // a dangling link
    out.push_back({name, AttributesOf(name, st)});
  }
  ::closedir(dir);
  // readdir has no fixed order. This compares bytes, so upper-case names come before lower-case
  // ones.
  std::sort(out.begin(), out.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return true;
}

// `entries` is already filtered when stored, and `next` is the index of the entry to hand out.
// `active` stays false until a mode 1 call has read its folder.
struct FindState {
  std::vector<DirEntry> entries;
  std::size_t next = 0;
  bool active = false;
};
FindState& Search() {
  static FindState state;
  return state;
}

bool Wanted(std::int16_t entryAttributes, std::int16_t searchAttributes) {
  const std::int16_t special = file_attr::kHidden | file_attr::kSystem | file_attr::kDirectory;
  // An entry is refused if it has a special bit that the search lacks. A hidden directory (18)
  // searched with 16 leaves 2, so it is passed over; the read-only bit never matters.
  return (entryAttributes & special & ~searchAttributes) == 0;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (GlobMatch(pattern, name)) return true;
  // DOS reads "NAME.*" as any extension, none included.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    // "*.*" fails on "README" above for want of a dot; without its last two characters it is "*",
    // which matches.
    return GlobMatch(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

std::string ResolveFileName(std::string_view path) {
  const std::string whole(path);
  struct stat st {};
  // lstat, not stat, so a dangling link with this exact name counts as existing and keeps its
  // name.
  if (path.empty() || ::lstat(whole.c_str(), &st) == 0) return whole;
  const SplitPath split = Split(path);
  if (split.base.empty()) return whole;
  DIR* dir = ::opendir(split.folder.empty() ? "." : split.folder.c_str());
  if (!dir) return whole;
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    // Only the last component is compared without case; the folder must be spelled as it is on
    // disk. If several entries differ only in case, the first that readdir returns wins.
    if (SameIgnoringCase(entry->d_name, split.base)) {
      found = split.folder + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found.empty() ? whole : found;
}

bool FilePresent(std::string_view path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(ResolveFileName(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::int16_t FileExists(std::string_view spec) {
  SetServiceError(0);
  if (spec.empty()) {
    SetServiceError(-1);
    return 0;
  }
  // A plain name that is not found returns 0 and leaves the service error code at 0.
  if (!HasWildcards(spec)) return FilePresent(spec) ? -1 : 0;
  const SplitPath split = Split(spec);
  std::vector<DirEntry> entries;
  int err = 0;
  if (!MatchingEntries(split.folder, split.base, entries, err)) {
    SetServiceError(ServiceErrorFromErrno(err));
    return 0;
  }
  for (const auto& entry : entries) {
    if ((entry.attributes & file_attr::kDirectory) == 0) return -1;
  }
  return 0;
}

std::int16_t FindFile(std::string_view spec, std::int16_t& attributes, std::string& name,
                      std::int16_t mode) {
  FindState& search = Search();
  if (mode == 1) {
    // The old search is dropped before `spec` is examined, so after a failed start mode 2 returns
    // kNoMoreFiles instead of old entries.
    search = FindState{};
    const SplitPath split = Split(spec);
    std::vector<DirEntry> entries;
    int err = 0;
    if (split.base.empty() || !MatchingEntries(split.folder, split.base, entries, err)) {
      return service_error::kFileNotFound;
    }
    for (auto& entry : entries) {
      // `attributes` is the filter here and is overwritten with the result below. Mode 2 therefore
      // reads neither it nor `spec`, and the filter of mode 1 holds for the whole search.
      if (Wanted(entry.attributes, attributes)) search.entries.push_back(std::move(entry));
    }
    search.active = true;
    if (search.entries.empty()) return service_error::kFileNotFound;
  } else if (mode != 2) {
    return 1;
  }
  // Mode 1 falls through to here, so the call that starts a search also delivers its first entry.
  if (!search.active || search.next >= search.entries.size()) return service_error::kNoMoreFiles;
  const DirEntry& entry = search.entries[search.next++];
  name = entry.name;
  attributes = entry.attributes;
  return 0;
}

std::string CurrentDirectory(std::int16_t /*drive*/) {
  SetServiceError(0);
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer was too small. It doubles from 4096 bytes, and a buffer already
    // above 1 MiB ends the attempts.
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      SetServiceError(ServiceErrorFromErrno(errno));
      return {};
    }
    buffer.resize(buffer.size() * 2);
  }
  std::string path = buffer.data();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::int16_t ChangeDirectory(std::string_view path) {
  SetServiceError(0);
  const std::string target(path.empty() ? "/" : path);
  if (::chdir(target.c_str()) != 0) {
    SetServiceError(ServiceErrorFromErrno(errno));
    return -1;
  }
  return 0;
}

std::string InstalledDataDirectory() {
  // An installed program (cmake --install) finds the shipped files in
  // share/quorvin beside its bin folder; one run where it was built, in the
  // folder the build names.
  const std::string programs = RunningProgramDirectory();  // ends in "/"
  if (!programs.empty()) {
    // The first parent_path only strips the final slash: "/opt/q/bin/" becomes "/opt/q/bin", then
    // "/opt/q".
    const std::filesystem::path prefix =
        std::filesystem::path(programs).parent_path().parent_path();
    const std::string installed = (prefix / "share" / "quorvin").string();
    struct stat st {};
    if (::stat(installed.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return installed;
  }
  return QRV_DATA_DIR;
}

std::optional<std::string> FindShippedFile(std::string_view name) {
  // Only an ordinary file can stand for a shipped one: a pipe or a device
  // of that name in the league folder is passed over for the installed
  // file.
  const auto ordinary = [](std::string_view path) -> std::optional<std::string> {
    const std::string resolved = ResolveFileName(path);
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return resolved;
  };
  // A copy in the current directory takes precedence over the installed one.
  if (auto here = ordinary(name)) return here;
  std::string folder = InstalledDataDirectory();
  // Stops here because adding a slash to an empty folder would search the root directory.
  if (folder.empty()) return std::nullopt;
  if (folder.back() != '/') folder += '/';
  return ordinary(folder + std::string(name));
}

void DeleteFile(std::string_view path) {
  const std::string resolved = ResolveFileName(path);
  if (::unlink(resolved.c_str()) != 0) ThrowErrno(resolved);
}

bool DeleteFileIfExists(std::string_view path) {
  if (!FilePresent(path)) return false;
  const std::string resolved = ResolveFileName(path);
  if (::unlink(resolved.c_str()) == 0) return true;
  // The file may vanish between the check and the unlink; that counts as not having existed.
  if (errno == ENOENT) return false;
  ThrowErrno(resolved);
}

// Handle services of the file viewer.
namespace {
std::map<std::int16_t, std::shared_ptr<OpenFileHandle>>& Handles() {
  static std::map<std::int16_t, std::shared_ptr<OpenFileHandle>> handles;
  return handles;
}

// The table keeps ownership: the pointer is valid only until the entry is erased. A handle that is
// still listed but already closed is refused like an unknown number.
OpenFileHandle* HandleFor(std::int16_t handle) {
  const auto it = Handles().find(handle);
  if (it == Handles().end() || !it->second->open()) {
    SetServiceError(service_error::kBadHandle);
    return nullptr;
  }
  return it->second.get();
}
}  // namespace

std::int16_t OpenFile(std::int16_t /*sharing*/, std::string_view path) {
  SetServiceError(0);
  const std::string resolved = ResolveFileName(path);
  // Non-blocking, so a pipe of that name cannot hold the open; only an
  // ordinary file is handed out.
  auto handle = TryOpenRegisteredFile(resolved, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (!handle) {
    SetServiceError(ServiceErrorFromErrno(errno));
    return -1;
  }
  struct stat st {};
  // Checks the opened descriptor rather than the path, so the answer concerns the very file that
  // will be read.
  if (::fstat(handle->fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
    handle->Close();
    SetServiceError(service_error::kAccessDenied);
    return -1;
  }
  // O_NONBLOCK was needed only for the open; the other status flags are kept.
  const int flags = ::fcntl(handle->fd(), F_GETFL);
  if (flags >= 0) ::fcntl(handle->fd(), F_SETFL, flags & ~O_NONBLOCK);
  auto& handles = Handles();
  std::int16_t number = 1;
  // Once closed entries are swept out, the lowest free number is taken: with 1 and 3 open, the new
  // file gets 2.
  for (auto it = handles.begin(); it != handles.end();) {  // reuse closed numbers
    if (!it->second->open()) {
      it = handles.erase(it);
    } else {
      ++it;
    }
  }
  while (handles.count(number) != 0) ++number;
  handles[number] = std::move(handle);
  return number;
}

std::int16_t CloseFile(std::int16_t handle) {
  SetServiceError(0);
  OpenFileHandle* file = HandleFor(handle);
  if (!file) return -1;
  // Closed before the erase, which may destroy the object `file` points to. The number is given up
  // even when closing fails.
  const bool closed = file->Close();
  Handles().erase(handle);
  if (!closed) {
    SetServiceError(ServiceErrorFromErrno(errno));
    return -1;
  }
  return 0;
}

std::int32_t FileSize(std::int16_t handle) {
  SetServiceError(0);
  OpenFileHandle* file = HandleFor(handle);
  if (!file) return -1;
  struct stat st {};
  if (::fstat(file->fd(), &st) != 0) {
    SetServiceError(ServiceErrorFromErrno(errno));
    return -1;
  }
  // Larger files report 2147483647, since a plain cast could turn negative and look like a
  // failure.
  return st.st_size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(st.st_size);
}

std::int16_t SeekFile(std::int32_t position, std::int16_t handle) {
  SetServiceError(0);
  OpenFileHandle* file = HandleFor(handle);
  if (!file) return -1;
  // A negative position never reaches lseek, so errno says nothing about it and the fixed code 281
  // is used. Seeking past the end succeeds, and the next read then returns 0.
  if (position < 0 || ::lseek(file->fd(), position, SEEK_SET) < 0) {
    SetServiceError(position < 0 ? static_cast<std::int16_t>(256 + 25)
                                 : ServiceErrorFromErrno(errno));
    return -1;
  }
  return 0;
}

std::int32_t ReadFileBytes(std::int16_t handle, std::span<char> buffer) {
  SetServiceError(0);
  if (handle == 0) {
    SetServiceError(6);
    return -1;
  }
  OpenFileHandle* file = HandleFor(handle);
  if (!file) return -1;
  std::size_t total = 0;
  // read may deliver less than asked, so the loop goes on until the buffer is full or the file
  // ends. An error part-way returns -1, although earlier bytes are in the buffer and the read
  // position has moved.
  while (total < buffer.size()) {
    const ssize_t got = ::read(file->fd(), buffer.data() + total, buffer.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SetServiceError(ServiceErrorFromErrno(errno));
      return -1;
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int32_t>(total);
}

}  // namespace qrv
