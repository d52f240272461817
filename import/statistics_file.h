#pragma once
// The statistics file as the import reads it: the lines TextReader would
// give, as views of the file's own bytes. A regular file is mapped into
// memory whole and its lines are cut where they stand, with no copy; a file
// the system will not map is read through TextReader.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/open_files.h"
#include "platform/text_file.h"

namespace qrv {

class StatisticsFile {
 public:
  StatisticsFile() = default;
  // Opens an existing file (case-insensitive lookup); failures as
  // TextReader::Open throws them.
  static StatisticsFile Open(std::string_view path);
  StatisticsFile(StatisticsFile&& other) noexcept;
  StatisticsFile& operator=(StatisticsFile&& other) noexcept;
  ~StatisticsFile();

  // The next line without its line end, as TextReader::ReadLine gives it;
  // valid while the file is open. Inline: it runs for every line.
  bool ReadLine(std::string_view& line) {
    if (!handle_) return ReadTextLine(line);
    if (next_ == end_) return false;
    const auto rest = static_cast<std::size_t>(end_ - next_);
    const auto* lf = static_cast<const char*>(std::memchr(next_, '\n', rest));
    const std::size_t length = lf != nullptr ? static_cast<std::size_t>(lf - next_) : rest;
    // A line past the longest is cut there and the rest of it passed over.
    line = std::string_view(next_, std::min(length, TextReader::kLongestLine));
    next_ = lf != nullptr ? lf + 1 : end_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }
  void Close();

 private:
  bool ReadTextLine(std::string_view& line);
  void Unmap();

  std::shared_ptr<OpenFileHandle> handle_;  // of the mapped file
  void* map_ = nullptr;
  std::size_t mapSize_ = 0;
  const char* next_ = nullptr;  // where the next line starts
  const char* end_ = nullptr;
  TextReader text_;  // when the file is not mapped
};

}  // namespace qrv
