#pragma once
// A fresh folder that a test works in as the league folder: created empty,
// made the current directory, and removed (with the old current directory
// back) when the test ends.

#include <filesystem>
#include <string>
#include <string_view>

namespace qrv::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Whole-file helpers for checking bytes written by the code under test.
  void WriteFile(std::string_view name, std::string_view bytes) const;
  std::string ReadFile(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace qrv::test
