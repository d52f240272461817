#pragma once
// Sequential text files: lines end in CR LF when written; a line read ends
// at LF with a CR before it dropped (so files written on Linux read too).
// Failures throw RunError with the error number of their cause (53 for a
// missing file). Only ordinary files are read: a pipe or a device is
// refused at once (54).

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/open_files.h"
#include "platform/replace_file.h"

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
  // The next piece of a line, for copying lines whole however long they
  // are: the line itself when it is at most kLongestLine long, otherwise
  // its first kLongestLine bytes (one less when the last is a CR, which may
  // belong to the line end), with `lineGoesOn` set, and the rest in the
  // next calls. The pieces of a line put together are the line ReadLine
  // gives, uncut. false at the end of the file.
  bool ReadLinePiece(std::span<char>& piece, bool& lineGoesOn);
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
  bool inCutLine_ = false;   // the last line returned was cut short
  bool inLongLine_ = false;  // the last piece returned does not end its line
};

class TextWriter {
 public:
  enum class Mode { Replace, Append };
  TextWriter() = default;
  // Replace writes a new file beside any file of that name and swaps it in
  // at Close (platform/replace_file.h): until then, and for good when the
  // writer is dropped without Close or a write fails, the old file stays as
  // it was. Append adds to the file (creating it), and never through a
  // symbolic link or into anything but an ordinary file (RunError 54).
  static TextWriter Open(std::string_view path, Mode mode = Mode::Replace);

  bool IsOpen() const;
  // Writes the text and CR LF.
  void WriteLine(std::string_view text);
  // Writes the bytes as they are.
  void Write(std::string_view bytes);
  void Close();

 private:
  std::shared_ptr<OpenFileHandle> handle_;  // Append
  FileReplacement replacement_;             // Replace
  bool replacing_ = false;
};

// All lines of a text file.
std::vector<std::string> ReadAllLines(std::string_view path);

// Hands every line of a text file, whole however long, to `sink` piece by
// piece (TextReader::ReadLinePiece): `lineEnds` is true for the last piece
// of each line. Nothing is held but one piece.
using LinePieceSink = std::function<void(std::string_view piece, bool lineEnds)>;
void CopyLines(std::string_view path, const LinePieceSink& sink);

}  // namespace qrv
