#pragma once
// What the fuzz targets share. A broken invariant aborts, so libFuzzer keeps
// the input that broke it just as it keeps one that crashed. Readers that
// only take a file name get the input through a file in a folder of this
// process's own: nobody else can have put a link or a FIFO under that name.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/open_files.h"

namespace qrv::fuzz {

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "\n*** invariant broken at %s:%d: %s\n", file, line, what);
  std::abort();
}

}  // namespace qrv::fuzz

#define QRV_CHECK(condition) \
  ((condition) ? (void)0 : ::qrv::fuzz::Broken(#condition, __FILE__, __LINE__))

namespace qrv::fuzz {

// Made on first use, removed when the process ends normally. A crash leaves
// it behind (named qrvfuzz.*), which is what one wants when looking at it.
// The name is never destroyed, so the removal at exit can still read it.
inline const std::string& PrivateFolder() {
  static const std::string& folder = *[] {
    const char* tmp = std::getenv("TMPDIR");
    auto* pattern = new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/qrvfuzz.XXXXXX");
    if (::mkdtemp(pattern->data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(PrivateFolder(), ec);
    });
    return pattern;
  }();
  return folder;
}

inline void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put <= 0) {
      std::perror("write");
      std::abort();
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

// A new file holding `bytes` (made by mkstemp in the private folder), gone
// again with the object.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view bytes) {
    path_ = PrivateFolder() + "/QRVXXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) {
      std::perror("mkstemp");
      std::abort();
    }
    WriteAll(fd, bytes);
    ::close(fd);
  }
  // No file at all: a name in the private folder that nothing holds yet.
  static ScratchFile Missing() {
    ScratchFile file{std::string_view()};
    ::unlink(file.path_.c_str());
    return file;
  }
  ScratchFile(ScratchFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Works in the private folder for its lifetime: readers that take their
// files from the league's (current) folder. The way back is kept as an open
// folder, as libFuzzer writes its corpus through relative names.
class InPrivateFolder {
 public:
  InPrivateFolder() : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (back_ < 0 || ::chdir(PrivateFolder().c_str()) != 0) {
      std::perror("chdir");
      std::abort();
    }
  }
  ~InPrivateFolder() {
    if (::fchdir(back_) != 0) std::abort();
    ::close(back_);
  }
  InPrivateFolder(const InPrivateFolder&) = delete;
  InPrivateFolder& operator=(const InPrivateFolder&) = delete;

 private:
  int back_;
};

// A reader that left a file open would run the program out of handles over
// a season; every target checks it after each input.
inline void CheckNoFileLeftOpen() { QRV_CHECK(OpenFileCount() == 0); }

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A text file's lines found the plain way, for checking a reader against:
// each ends at LF, a CR before it dropped; a last line without a line end
// still counts, and loses a CR at its end as well.
inline std::vector<std::string> PlainTextLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace qrv::fuzz
