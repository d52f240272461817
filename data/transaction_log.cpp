#include "data/transaction_log.h"

#include <algorithm>

#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"

namespace qrv {

TransactionRecord::TransactionRecord() : FieldView(image_) {}

int TransactionRecord::SmallNumber(NumberField field) const {
  int value = 0;
  for (int i = 0; i < field.width; ++i) {
    const char c = image_[static_cast<std::size_t>(field.offset + i)];
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    } else if (c != ' ' && c != '\0') {
      return static_cast<int>(Get(field));
    }
  }
  return value;
}

long TransactionRecord::amountCents() const { return RoundHalfEven(GetDecimal(kAmount) * 100); }

TransactionLog OpenTransactionLog(std::string_view name) {
  ErrorLabelScope label("QRVLOG");
  if (!FilePresent(name)) {
    TransactionRecord blank;
    Blank(blank.image());
    const TransactionRecord header = HeaderWithLast(blank, 2);
    ReplaceFileWith(name, std::string_view(header.image().data(), header.image().size()));
  }
  return TransactionLog{RecordFile::Open(name, kTransactionRecordLength)};
}

TransactionRecord ReadTransaction(const TransactionLog& log, int n) {
  TransactionRecord record;
  log.file.Read(n, record.image());
  return record;
}

int LastTransactionRecord(const TransactionLog& log) {
  return static_cast<int>(ReadTransaction(log, 1).Get(TransactionRecord::kLastRecord));
}

int TransactionRecordsToRead(const TransactionLog& log) {
  ErrorLabelScope label("QRVLOG");
  // Records past the file's end belong to no team: a header number larger
  // than the file adds nothing to read.
  const long long last = std::min<long long>(LastTransactionRecord(log), log.file.RecordCount());
  return static_cast<int>(std::max(last - 1, 0LL));
}

void ForEachTransactionRecord(const TransactionLog& log,
                              const std::function<void(const TransactionRecord&)>& visit) {
  ErrorLabelScope label("QRVLOG");
  const long long last = TransactionRecordsToRead(log) + 1LL;
  // In blocks: a read a record made the system calls most of a long
  // report's cost.
  constexpr long long kBlockRecords = 512;
  TransactionRecord record;
  for (long long first = 2; first <= last; first += kBlockRecords) {
    const std::string bytes =
        log.file.ReadRecords(first, std::min(kBlockRecords, last - first + 1));
    // A record cut short by the file's end reads as far as it goes, the
    // rest NUL bytes (blanks to every field), as a record read alone does.
    for (std::size_t at = 0; at < bytes.size(); at += kTransactionRecordLength) {
      const std::size_t length = std::min<std::size_t>(kTransactionRecordLength, bytes.size() - at);
      std::fill(std::copy_n(bytes.data() + at, length, record.image().begin()),
                record.image().end(), '\0');
      visit(record);
    }
  }
}

std::vector<TransactionRecord> ReadTransactionRecords(const TransactionLog& log) {
  std::vector<TransactionRecord> records;
  ForEachTransactionRecord(log, [&records](const TransactionRecord& r) { records.push_back(r); });
  return records;
}

TransactionRecord MakeTransaction(int team, int week, std::string_view description1,
                                  std::string_view amount, std::string_view description2) {
  TransactionRecord record;
  Blank(record.image());
  record.Set(TransactionRecord::kTeam, team);
  record.Set(TransactionRecord::kWeek, week);
  record.Set(TransactionRecord::kDescription1, description1);
  record.Set(TextField{TransactionRecord::kAmount.offset, TransactionRecord::kAmount.width},
             RightAligned(WithoutBlanksAround(amount), TransactionRecord::kAmount.width));
  record.Set(TransactionRecord::kPaid, 'N');
  record.Set(TransactionRecord::kDescription2, description2);
  return record;
}

TransactionRecord HeaderWithLast(TransactionRecord header, int last) {
  std::string digits = std::to_string(last);
  digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
  header.Set(TextField{0, 5}, digits);
  return header;
}

std::optional<std::string> FormatTransactionAmount(std::string_view typed) {
  if (std::count(typed.begin(), typed.end(), '.') > 1) return std::nullopt;
  const std::size_t width = typed.size();
  std::string text(typed);
  const std::size_t dot = text.find('.');
  const std::size_t place = dot == std::string::npos ? 0 : dot + 1;
  if (place == 0) {
    text += ".00";
  } else if (place + 3 <= width) {
    // A "." in place 1 or 2 of the 5 leaves more than two decimals.
    return std::nullopt;
  } else {
    text.append(place + 2 - width, '0');
  }
  const std::size_t cut = text.size() - width;
  if (text.find_first_not_of(' ') < cut) return std::nullopt;
  return text.substr(cut);
}

LogRecords AppendedTransactions(const TransactionLog& log,
                                const std::vector<TransactionRecord>& entries) {
  ErrorLabelScope label("QRVLOG");
  // A new log's header says "00002" before record 2 exists: the entries
  // go on after the last record that both the header and the file hold (a
  // log cut to nothing still has its header, record 1).
  const int last = static_cast<int>(std::max<long long>(
      std::min<long long>(LastTransactionRecord(log), log.file.RecordCount()), 1));
  if (static_cast<long long>(last) + static_cast<long long>(entries.size()) >
      kMaxTransactionRecord) {
    throw RunError(error::kOverflow, log.file.name() + ": the log holds 99,999 records");
  }
  LogRecords records;
  int n = last;
  for (const TransactionRecord& entry : entries) records[++n] = entry;
  records[1] = HeaderWithLast(ReadTransaction(log, 1), n);
  return records;
}

std::string PlaceTransactions(std::string bytes, const LogRecords& records) {
  constexpr auto kLength = static_cast<std::size_t>(kTransactionRecordLength);
  for (const auto& [n, record] : records) {
    const std::size_t start = static_cast<std::size_t>(n - 1) * kLength;
    if (bytes.size() < start + kLength) bytes.resize(start + kLength, ' ');
    std::copy(record.image().begin(), record.image().end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(start));
  }
  return bytes;
}

}  // namespace qrv
