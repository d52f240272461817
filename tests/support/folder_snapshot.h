#pragma once
// A league folder's every entry, hidden ones included, with its bytes (a
// link as its target, anything else but a file as its kind): what a test
// compares before and after an operation that must change nothing, or
// exactly its own files.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace qrv::test {

using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot Snapshot(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  FolderSnapshot entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path& path = entry.path();
    const std::string name = path.filename().string();
    const auto kind = fs::symlink_status(path).type();
    if (kind == fs::file_type::symlink) {
      entries[name] = "link to " + fs::read_symlink(path).string();
    } else if (kind == fs::file_type::regular) {
      std::ifstream in(path, std::ios::binary);
      entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
    } else {
      entries[name] = "kind " + std::to_string(static_cast<int>(kind));
    }
  }
  return entries;
}

// The names whose entry differs between two snapshots: changed, made or
// gone, in name order.
inline std::vector<std::string> Changed(const FolderSnapshot& before, const FolderSnapshot& after) {
  std::vector<std::string> names;
  for (auto b = before.begin(), a = after.begin(); b != before.end() || a != after.end();) {
    if (a == after.end() || (b != before.end() && b->first < a->first)) {
      names.push_back((b++)->first);
    } else if (b == before.end() || a->first < b->first) {
      names.push_back((a++)->first);
    } else {
      if (a->second != b->second) names.push_back(a->first);
      ++a;
      ++b;
    }
  }
  return names;
}

}  // namespace qrv::test
