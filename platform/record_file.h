#pragma once
// Direct-access files of fixed-length records, numbered from 1: record n lies
// at byte (n - 1) x length. Reading a record that lies past the end of the
// file, or the missing part of a short last record, gives NUL bytes, which
// the record views read as blanks and zeros. Writing past the end extends
// the file. Failures throw RunError with the error number of their cause.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/open_files.h"

namespace qrv {

class RecordFile {
 public:
  RecordFile() = default;

  // Opens the file for reading and writing; creates it empty when it is
  // missing. The name is looked up without regard to case first. A link, a
  // pipe or a device of that name is refused (RunError 54) without waiting
  // on it and without writing through it.
  static RecordFile Open(std::string_view path, int recordLength);
  // Opens the file emptied (created when missing); refused as Open refuses.
  static RecordFile Create(std::string_view path, int recordLength);
  // Opens an existing file for reading only; anything but an ordinary file
  // is refused (RunError 54) without waiting on it.
  static RecordFile OpenForReading(std::string_view path, int recordLength);
  // Records over a file already open, such as the new file of a
  // FileReplacement (platform/replace_file.h); `name` is the name failures
  // give.
  static RecordFile Over(std::shared_ptr<OpenFileHandle> handle, std::string name,
                         int recordLength);

  bool IsOpen() const { return handle_ && handle_->open(); }
  const std::string& name() const { return name_; }
  int recordLength() const { return recordLength_; }
  // The open file, shared by every copy of this RecordFile.
  const std::shared_ptr<OpenFileHandle>& handle() const { return handle_; }
  // Records in the file, a short last record counting as one.
  std::int64_t RecordCount() const;
  // The file's length in bytes, and all of its bytes.
  std::int64_t Size() const;
  std::string ReadAll() const;

  // Fills `record` (recordLength bytes) with record n; returns whether the
  // record lay wholly inside the file. n < 1 throws RunError 63.
  bool Read(std::int64_t n, std::span<char> record) const;
  // The bytes of `count` records from record `first` on, in one read;
  // shorter where the file ends. first < 1 throws RunError 63.
  std::string ReadRecords(std::int64_t first, std::int64_t count) const;
  // Writes recordLength bytes as record n.
  void Write(std::int64_t n, std::span<const char> record);
  // Writes whole records (a multiple of recordLength bytes) from record
  // `first` on, in one write.
  void WriteRecords(std::int64_t first, std::string_view records);
  // Cuts the file after `records` records.
  void Truncate(std::int64_t records);
  void Close();

 private:
  static RecordFile OpenWith(std::string_view path, int recordLength, int flags);
  std::int64_t Offset(std::int64_t n) const;
  // Reads at the offset until `into` is full or the file ends; the bytes read.
  std::size_t ReadAt(std::int64_t offset, std::span<char> into) const;

  std::shared_ptr<OpenFileHandle> handle_;
  std::string name_;
  int recordLength_ = 0;
};

}  // namespace qrv
