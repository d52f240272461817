/*
 * Opens the transaction log, gives a newly created one its header in record 1, and reads records
 * back by number into copies the caller owns.
 */
#include "data/transaction_log.h"

#include "data/numeric_text.h"
#include "platform/error_label.h"
#include "platform/files.h"

namespace qrv {

TransactionRecord::TransactionRecord() : FieldView(image_) {}

long TransactionRecord::amountCents() const { return RoundHalfEven(GetDecimal(kAmount) * 100); }

TransactionLog OpenTransactionLog(std::string_view name) {
  ErrorLabelScope label("QRVLOG");
  // Asked before Open, which creates a missing file: asked afterwards, a new log would look old
  // and never get its header.
  const bool existed = FilePresent(name);
  TransactionLog log{RecordFile::Open(name, kTransactionRecordLength)};
  if (!existed) {
    TransactionRecord header;
    Blank(header.image());
    header.Set(TextField{0, 5}, "00002");
    log.file.Write(1, header.image());
  }
  return log;
}

TransactionRecord ReadTransaction(const TransactionLog& log, int n) {
  TransactionRecord record;
  log.file.Read(n, record.image());
  return record;
}

int LastTransactionRecord(const TransactionLog& log) {
  return static_cast<int>(ReadTransaction(log, 1).Get(TransactionRecord::kLastRecord));
}

}  // namespace qrv
