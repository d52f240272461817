/*
 * Turns record numbers counted from 1 into byte offsets and passes the offset with each read and
 * write, so copies that share one handle do not depend on a common file position. The functions
 * that open a file first go through Over, which refuses a length below 1 before the file is
 * touched. Offset then guards record access against a closed file and a number out of range.
 * ReadAt comes back short at the end of the file and leaves padding or trimming to its callers.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace qrv {

RecordFile RecordFile::Open(std::string_view path, int recordLength) {
  return OpenWith(path, recordLength, O_RDWR | O_CREAT);
}

RecordFile RecordFile::Create(std::string_view path, int recordLength) {
  return OpenWith(path, recordLength, O_RDWR | O_CREAT | O_TRUNC);
}

RecordFile RecordFile::OpenForReading(std::string_view path, int recordLength) {
  RecordFile file = Over(nullptr, ResolveFileName(path), recordLength);
  file.handle_ = OpenOrdinaryFileForReading(file.name_);
  return file;
}

RecordFile RecordFile::Over(std::shared_ptr<OpenFileHandle> handle, std::string name,
                            int recordLength) {
  if (recordLength <= 0) {
    throw RunError(error::kBadRecordNumber, "record length " + std::to_string(recordLength));
  }
  RecordFile file;
  file.name_ = std::move(name);
  file.handle_ = std::move(handle);
  file.recordLength_ = recordLength;
  return file;
}

RecordFile RecordFile::OpenWith(std::string_view path, int recordLength, int flags) {
  RecordFile file = Over(nullptr, ResolveFileName(path), recordLength);
  // O_NONBLOCK only for the open: a pipe or a device must not hold the
  // program before it can be told apart from a file.
  file.handle_ =
      TryOpenRegisteredFile(file.name_, flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
  if (!file.handle_) {
    if (errno == ELOOP) throw RunError(error::kBadFileMode, file.name_ + ": is a link");
    ThrowErrno(file.name_);
  }
  struct stat st {};
  if (::fstat(file.handle_->fd(), &st) != 0) ThrowErrno(file.name_);
  // Checked on the open descriptor, so the answer holds for the file that will be used, whatever
  // happens to the name.
  if (!S_ISREG(st.st_mode)) {
    file.handle_->Close();
    throw RunError(error::kBadFileMode, file.name_ + ": is not an ordinary file");
  }
  const int status = ::fcntl(file.handle_->fd(), F_GETFL);
  if (status >= 0) ::fcntl(file.handle_->fd(), F_SETFL, status & ~O_NONBLOCK);
  return file;
}

std::int64_t RecordFile::Offset(std::int64_t n) const {
  if (!IsOpen()) throw RunError(error::kBadFileMode, name_ + ": file not open");
  // Dividing the limit avoids overflow: if n times the length fits, so do the offset and the
  // record's end. With length 128, record 3 starts at 256.
  if (n < 1 || n > std::numeric_limits<std::int64_t>::max() / recordLength_) {
    throw RunError(error::kBadRecordNumber, name_ + ": record " + std::to_string(n));
  }
  return (n - 1) * recordLength_;
}

std::int64_t RecordFile::RecordCount() const {
  if (!IsOpen()) return 0;
  struct stat st {};
  if (::fstat(handle_->fd(), &st) != 0) ThrowErrno(name_);
  // Rounds up: 300 bytes at length 128 give (300 + 127) / 128 = 3 records.
  return (st.st_size + recordLength_ - 1) / recordLength_;
}

std::int64_t RecordFile::Size() const {
  if (!IsOpen()) throw RunError(error::kBadFileMode, name_ + ": file not open");
  struct stat st {};
  if (::fstat(handle_->fd(), &st) != 0) ThrowErrno(name_);
  return st.st_size;
}

std::size_t RecordFile::ReadAt(std::int64_t offset, std::span<char> into) const {
  std::size_t got = 0;
  while (got < into.size()) {
    const ssize_t r = ::pread(handle_->fd(), into.data() + got, into.size() - got,
                              static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ThrowErrno(name_);
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

std::string RecordFile::ReadAll() const {
  std::string bytes(static_cast<std::size_t>(Size()), '\0');
  // Trims the string if the file shrank after Size was taken.
  bytes.resize(ReadAt(0, bytes));
  return bytes;
}

std::string RecordFile::ReadRecords(std::int64_t first, std::int64_t count) const {
  // A negative count reads as 0. In a 300-byte file of length 128, first 2 and count 5 ask for 640
  // bytes at offset 128 and get 172.
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(count, 0) * recordLength_),
                    '\0');
  bytes.resize(ReadAt(Offset(first), bytes));
  return bytes;
}

bool RecordFile::Read(std::int64_t n, std::span<char> record) const {
  // A buffer shorter than the record gets only the first part and the result is false; in a longer
  // one the rest becomes NUL.
  const std::size_t want = std::min(record.size(), static_cast<std::size_t>(recordLength_));
  const std::size_t got = ReadAt(Offset(n), record.first(want));
  std::fill(record.begin() + static_cast<std::ptrdiff_t>(got), record.end(), '\0');
  return got == static_cast<std::size_t>(recordLength_);
}

void RecordFile::Write(std::int64_t n, std::span<const char> record) {
  const std::int64_t offset = Offset(n);
  // Always a whole record: a shorter image is completed with NUL bytes.
  std::string bytes(static_cast<std::size_t>(recordLength_), '\0');
  // A longer image is cut at recordLength_, so the next record stays untouched.
  std::copy_n(record.begin(), std::min(record.size(), bytes.size()), bytes.begin());
  WriteToFileOrThrow(*handle_, bytes, offset, name_);
}

void RecordFile::WriteRecords(std::int64_t first, std::string_view records) {
  WriteToFileOrThrow(*handle_, records, Offset(first), name_);
}

void RecordFile::Truncate(std::int64_t records) {
  // Offset also checks for an open file but is skipped for 0 or less, hence the check below. With
  // length 128, 3 records give 256 + 128 = 384 bytes.
  const std::int64_t size = records <= 0 ? 0 : Offset(records) + recordLength_;
  if (!IsOpen()) throw RunError(error::kBadFileMode, name_ + ": file not open");
  if (::ftruncate(handle_->fd(), static_cast<off_t>(size)) != 0) ThrowErrno(name_);
}

void RecordFile::Close() {
  // A failed close throws before the reset, so the handle is still held.
  if (handle_ && !handle_->Close()) ThrowErrno(name_);
  handle_.reset();
}

}  // namespace qrv
