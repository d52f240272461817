#pragma once
// Sequential text files: lines end in CR LF when written; a line read ends
// at LF with a CR before it dropped (so files written on Linux read too).
// Failures throw RunError with the error number of their cause (53 for a
// missing file).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/open_files.h"

namespace qrv {

class TextReader {
 public:
  TextReader() = default;
  // Opens an existing file for reading (case-insensitive lookup).
  static TextReader Open(std::string_view path);

  bool IsOpen() const { return handle_ && handle_->open(); }
  // Reads the next line without its line end; false at the end of the file.
  // A last line without a line end still counts as a line. A line longer
  // than kLongestLine is cut there and the rest of it passed over, so a
  // file without line ends cannot fill the memory.
  static constexpr std::size_t kLongestLine = 32767;
  bool ReadLine(std::string& line);
  // The same, as a view of the reader's own buffer, which the caller may
  // change in place; valid until the next read.
  bool ReadLine(std::span<char>& line);
  bool AtEnd();
  void Close();

 private:
  bool Fill();
  void PassOverCutTail();

  std::shared_ptr<OpenFileHandle> handle_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;  // where the next line starts
  std::size_t end_ = 0;       // the end of the bytes read
  bool ended_ = false;
  bool inCutLine_ = false;  // the last line returned was cut short
};

class TextWriter {
 public:
  enum class Mode { Replace, Append };
  TextWriter() = default;
  // Creates the file (replacing any file of that name) or appends to it.
  static TextWriter Open(std::string_view path, Mode mode = Mode::Replace);

  bool IsOpen() const { return handle_ && handle_->open(); }
  // Writes the text and CR LF.
  void WriteLine(std::string_view text);
  // Writes the bytes as they are.
  void Write(std::string_view bytes);
  void Close();

 private:
  std::shared_ptr<OpenFileHandle> handle_;
};

// All lines of a text file.
std::vector<std::string> ReadAllLines(std::string_view path);

}  // namespace qrv
