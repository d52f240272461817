#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/run_error.h"

namespace qrv {

TextReader TextReader::Open(std::string_view path) {
  TextReader reader;
  const std::string resolved = ResolveFileName(path);
  reader.handle_ = OpenRegisteredFile(resolved, O_RDONLY);
  struct stat st {};
  if (::fstat(reader.handle_->fd(), &st) != 0) ThrowErrno(resolved);
  if (S_ISDIR(st.st_mode)) {
    reader.handle_->Close();
    throw RunError(error::kBadFileMode, resolved + ": is a directory");
  }
  return reader;
}

bool TextReader::Fill() {
  if (ended_ || !IsOpen()) return false;
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::read(handle_->fd(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno(handle_->name());
    if (got == 0) {
      ended_ = true;
      return false;
    }
    buffer_.erase(0, position_);
    position_ = 0;
    buffer_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
}

bool TextReader::AtEnd() {
  while (position_ >= buffer_.size()) {
    if (!Fill()) return true;
  }
  return false;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  std::size_t searchFrom = position_;
  for (;;) {
    const std::size_t lf = buffer_.find('\n', searchFrom);
    if (lf != std::string::npos) {
      line.assign(buffer_, position_, lf - position_);
      position_ = lf + 1;
      break;
    }
    searchFrom = buffer_.size();
    const std::size_t keep = searchFrom - position_;
    if (!Fill()) {
      line.assign(buffer_, position_, std::string::npos);
      position_ = buffer_.size();
      break;
    }
    searchFrom = position_ + keep;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void TextReader::Close() {
  if (handle_ && !handle_->Close()) ThrowErrno(handle_->name());
  handle_.reset();
}

TextWriter TextWriter::Open(std::string_view path, Mode mode) {
  TextWriter writer;
  const int flags = O_WRONLY | O_CREAT | (mode == Mode::Append ? O_APPEND : O_TRUNC);
  writer.handle_ = OpenRegisteredFile(ResolveFileName(path), flags);
  return writer;
}

void TextWriter::Write(std::string_view bytes) {
  if (!IsOpen()) throw RunError(error::kBadFileMode, "write to a closed file");
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t w = ::write(handle_->fd(), bytes.data() + put, bytes.size() - put);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) ThrowErrno(handle_->name());
    put += static_cast<std::size_t>(w);
  }
}

void TextWriter::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Write(line);
}

void TextWriter::Close() {
  if (handle_ && !handle_->Close()) ThrowErrno(handle_->name());
  handle_.reset();
}

std::vector<std::string> ReadAllLines(std::string_view path) {
  TextReader reader = TextReader::Open(path);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  reader.Close();
  return lines;
}

}  // namespace qrv
