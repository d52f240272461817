#pragma once
// The file and directory services of the platform layer: DOS-style names in
// the league folder (the current directory) on a Linux file system.
//
// League files carry upper-case 8.3 names; a league copied from a DOS disk
// may hold them in another case, so every lookup of a name falls back to a
// case-insensitive match in its folder. Wildcard searches (* and ?) match
// DOS-style, case-insensitively.
//
// Services in the DOS manner (FileExists, FindFile, CurrentDirectory,
// OpenFile ...) never throw: they return their failure value and leave the
// cause in the service error code (platform/service_error.h). The helpers
// marked "throws" are the file layer of the programs and raise RunError.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

namespace qrv {

// DOS file attributes as FindFile reports and filters them.
namespace file_attr {
inline constexpr std::int16_t kReadOnly = 1;
inline constexpr std::int16_t kHidden = 2;  // a name starting with "."
inline constexpr std::int16_t kSystem = 4;
inline constexpr std::int16_t kVolumeLabel = 8;
inline constexpr std::int16_t kDirectory = 16;
inline constexpr std::int16_t kArchive = 32;
inline constexpr std::int16_t kAll = 63;
}  // namespace file_attr

// Whether `name` matches the DOS wildcard `pattern`: "?" one character, "*"
// any run of characters, letters without regard to case; "*.*" also takes
// names without an extension.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The path to use for `path`: itself when it exists, else the entry of its
// folder whose name differs only in case, else `path` unchanged (a file to
// be created keeps the name it was given).
std::string ResolveFileName(std::string_view path);

// Whether a regular file of that name (any case) exists; no wildcards.
bool FilePresent(std::string_view path);

// -1 when at least one file matches `spec` (wildcards allowed; ordinary,
// read-only and hidden files; directories do not count), else 0. An empty
// specification gives 0 and sets the service error code to -1.
std::int16_t FileExists(std::string_view spec);

// Directory search. mode 1 starts a search for `spec` with the search
// attributes in `attributes` (ordinary files always; hidden, system and
// directory entries only when their bit is asked for), mode 2 continues it.
// On a match returns 0, sets `name` to the entry's name (as long as the
// file system has it) and `attributes` to its attributes; entries come in
// order of their names. Otherwise returns 258 (nothing matches), 274 (no more
// entries), or 1 for a mode other than 1 or 2. The search state is the
// service's own, so other file operations between calls do not disturb it.
std::int16_t FindFile(std::string_view spec, std::int16_t& attributes, std::string& name,
                      std::int16_t mode);

// The current directory as a full path ending in "/" ("/" for the root).
// drive is kept for the callers' sake: there is one file tree.
std::string CurrentDirectory(std::int16_t drive = 0);
// Changes the current directory: 0, or -1 with the service error code set.
// An empty path is the root ("/" less its final slash).
std::int16_t ChangeDirectory(std::string_view path);

// A file shipped with the system (help text, schedule templates): looked for
// in the current directory first, then in the installed data folder; only
// an ordinary file counts.
std::optional<std::string> FindShippedFile(std::string_view name);
// The installed data folder: share/quorvin beside the program's bin folder
// when there is one, else the build's QRV_DATA_DIR.
std::string InstalledDataDirectory();

// Deletes the file; throws RunError 53 when it does not exist.
void DeleteFile(std::string_view path);
// Deletes the file when it exists; returns whether it did. Other failures
// (permissions) throw RunError.
bool DeleteFileIfExists(std::string_view path);

// Byte access to an existing file by handle, for the file viewer. Handles
// are small positive numbers; failures give -1 with the service error code
// (anything but an ordinary file: 261, at once).
std::int16_t OpenFile(std::int16_t sharing, std::string_view path);
std::int16_t CloseFile(std::int16_t handle);
// The file's length (the read position is kept), or -1.
std::int32_t FileSize(std::int16_t handle);
std::int16_t SeekFile(std::int32_t position, std::int16_t handle);
// Reads up to buffer.size() bytes from the read position; the count read
// (0 at the end), or -1. Handle 0 sets the service error code to 6.
std::int32_t ReadFileBytes(std::int16_t handle, std::span<char> buffer);

}  // namespace qrv
