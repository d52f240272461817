/*
 * Reads text files line by line through one growing buffer, and writes them either as a
 * replacement or by appending. Fill brings in bytes, ReadLinePiece cuts them into lines or pieces
 * of at most kLongestLine bytes, and the other reading calls build on it. The spans handed out
 * point into the buffer and hold until the next call that reads. A writer in Replace mode changes
 * the named file at Close, while an appending one writes to it directly.
 */
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace qrv {

TextReader TextReader::Open(std::string_view path) {
  TextReader reader;
  reader.handle_ = OpenOrdinaryFileForReading(ResolveFileName(path));
  return reader;
}

// False means that no bytes were added, because the file has ended or is closed; a read error
// throws. Since bytes move and the buffer may be reallocated, offsets and pointers taken before
// the call are stale after it.
bool TextReader::Fill() {
  if (ended_ || !IsOpen()) return false;
  // The unread bytes move to the front and the read goes after them, in
  // large pieces: a statistics file may run to a million lines.
  constexpr std::size_t kChunk = 64 * 1024;
  if (position_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + position_, end_ - position_);
    end_ -= position_;
    position_ = 0;
  }
  // Keeps at least 32 KB free for the read. With 40000 unread bytes in a 65536-byte buffer, 25536
  // are free, so it grows to 131072.
  if (buffer_.size() - end_ < kChunk / 2) buffer_.resize(buffer_.size() + kChunk);
  for (;;) {
    const ssize_t got = ::read(handle_->fd(), buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno(handle_->name());
    if (got == 0) {
      ended_ = true;
      return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
  }
}

// Skips what ReadLine left of an overlong line. Used-up bytes are dropped before the next Fill, so
// even a huge tail does not make the buffer grow.
void TextReader::PassOverCutTail() {
  while (inCutLine_) {
    const void* lf = std::memchr(buffer_.data() + position_, '\n', end_ - position_);
    if (lf != nullptr) {
      position_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data()) + 1;
      inCutLine_ = false;
    } else {
      position_ = end_;
      if (!Fill()) inCutLine_ = false;
    }
  }
}

// May read from the file to find out. The cut tail is passed over first, or the rest of an
// overlong last line would count as another line.
bool TextReader::AtEnd() {
  PassOverCutTail();
  while (position_ >= end_) {
    if (!Fill()) return true;
  }
  return false;
}

bool TextReader::ReadLinePiece(std::span<char>& piece, bool& lineGoesOn) {
  if (inLongLine_) {
    // The rest of a long line, even when nothing of it is left: the file
    // ended right after its last piece.
    inLongLine_ = false;
    if (position_ >= end_) Fill();
  } else if (AtEnd()) {
    return false;
  }
  lineGoesOn = false;
  std::size_t searchFrom = position_;
  for (;;) {
    const void* lf = std::memchr(buffer_.data() + searchFrom, '\n', end_ - searchFrom);
    if (lf != nullptr) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data());
      // A line end found beyond the limit does not count yet; the code below cuts a piece off
      // first.
      if (at - position_ <= kLongestLine) {
        piece = {buffer_.data() + position_, at - position_};
        position_ = at + 1;
        // The CR of the line end goes with it.
        if (!piece.empty() && piece.back() == '\r') piece = piece.first(piece.size() - 1);
        return true;
      }
    }
    const std::size_t scanned = end_ - position_;
    // Exactly kLongestLine bytes without a line end are not cut yet: the next byte may be the LF.
    if (scanned > kLongestLine) {
      // A CR at the cut may belong to the line end: it waits for the next
      // piece.
      std::size_t size = kLongestLine;
      if (buffer_[position_ + size - 1] == '\r') --size;
      piece = {buffer_.data() + position_, size};
      position_ += size;
      lineGoesOn = inLongLine_ = true;
      return true;
    }
    // At the end of the file the remaining bytes form the last line, even without an LF.
    if (!Fill()) {
      piece = {buffer_.data() + position_, end_ - position_};
      position_ = end_;
      if (!piece.empty() && piece.back() == '\r') piece = piece.first(piece.size() - 1);
      return true;
    }
    // Bytes already searched are not searched again. With position_ 100 and end_ 150, scanned is
    // 50; Fill moves position_ to 0, so the search resumes at 50.
    searchFrom = position_ + scanned;
  }
}

bool TextReader::ReadLine(std::span<char>& line) {
  bool goesOn = false;
  if (!ReadLinePiece(line, goesOn)) return false;
  // Turns the long line into a cut one, so the next read starts at the following line instead of
  // returning the rest of this one.
  inLongLine_ = false;
  inCutLine_ = goesOn;
  return true;
}

bool TextReader::ReadLine(std::string& line) {
  std::span<char> view;
  if (!ReadLine(view)) {
    line.clear();
    return false;
  }
  line.assign(view.data(), view.size());
  return true;
}

void TextReader::Close() {
  if (handle_ && !handle_->Close()) ThrowErrno(handle_->name());
  handle_.reset();
}

TextWriter TextWriter::Open(std::string_view path, Mode mode) {
  TextWriter writer;
  if (mode == Mode::Replace) {
    writer.replacement_ = FileReplacement(path);
    writer.replacing_ = true;
    return writer;
  }
  const std::string resolved = ResolveFileName(path);
  // O_NOFOLLOW makes a link as the last part of the name fail with ELOOP, and O_NONBLOCK keeps the
  // open from waiting on a pipe without a reader.
  writer.handle_ = TryOpenRegisteredFile(
      resolved, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (!writer.handle_ && errno == ELOOP) {
    throw RunError(error::kBadFileMode, resolved + ": is a symbolic link");
  }
  if (!writer.handle_) ThrowErrno(resolved);
  struct stat st {};
  // The check is made on the opened file, not on the name, which could point elsewhere by now.
  if (::fstat(writer.handle_->fd(), &st) != 0) ThrowErrno(resolved);
  if (!S_ISREG(st.st_mode)) {
    writer.handle_->Close();
    throw RunError(error::kBadFileMode, resolved + ": is not an ordinary file");
  }
  // Non-blocking mode served the open alone; the writes are to wait as usual.
  const int flags = ::fcntl(writer.handle_->fd(), F_GETFL);
  if (flags >= 0) ::fcntl(writer.handle_->fd(), F_SETFL, flags & ~O_NONBLOCK);
  return writer;
}

bool TextWriter::IsOpen() const {
  return replacing_ ? replacement_.IsOpen() : handle_ && handle_->open();
}

void TextWriter::Write(std::string_view bytes) {
  if (!IsOpen()) throw RunError(error::kBadFileMode, "write to a closed file");
  if (replacing_) {
    replacement_.Write(bytes);
    return;
  }
  WriteToFileOrThrow(*handle_, bytes, -1, handle_->name());
}

void TextWriter::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Write(line);
}

void TextWriter::Close() {
  if (replacing_) {
    // Cleared before Commit, so that the writer counts as closed even when Commit throws.
    replacing_ = false;
    replacement_.Commit();
    return;
  }
  if (handle_ && !handle_->Close()) ThrowErrno(handle_->name());
  handle_.reset();
}

// Lines over kLongestLine arrive shortened, because ReadLine drops their tails.
std::vector<std::string> ReadAllLines(std::string_view path) {
  TextReader reader = TextReader::Open(path);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  reader.Close();
  return lines;
}

// Passes long lines on in full, in pieces, with true marking the last piece of a line. A line of
// two and a half times the limit, with no CR at a cut, gives false, false, true. The sink must use
// or copy a piece before it returns.
void CopyLines(std::string_view path, const LinePieceSink& sink) {
  TextReader reader = TextReader::Open(path);
  std::span<char> piece;
  bool goesOn = false;
  while (reader.ReadLinePiece(piece, goesOn)) sink({piece.data(), piece.size()}, !goesOn);
  reader.Close();
}

}  // namespace qrv
