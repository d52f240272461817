#pragma once
// QRVLOG.DAT, the transaction log QRV keeps: 128-byte records. Record 1
// holds in bytes 1-5 the number of the last record to read ("00002" in a new
// log); records 2 on hold one transaction each.

#include <array>
#include <string>
#include <string_view>

#include "data/record_fields.h"
#include "platform/record_file.h"

namespace qrv {

inline constexpr char kTransactionLogName[] = "QRVLOG.DAT";
inline constexpr int kTransactionRecordLength = 128;

class TransactionRecord : public FieldView {
 public:
  static constexpr NumberField kLastRecord{0, 5};  // header record only
  static constexpr NumberField kTeam{0, 2};        // 0: no team's
  static constexpr NumberField kWeek{2, 2};
  static constexpr TextField kDescription1{4, 50};
  static constexpr NumberField kAmount{54, 5};  // money with two decimals
  static constexpr CharField kPaid{59};         // "Y" paid
  static constexpr TextField kDescription2{60, 50};

  TransactionRecord();
  TransactionRecord(const TransactionRecord& other) : FieldView(image_), image_(other.image_) {}
  TransactionRecord& operator=(const TransactionRecord& other) {
    image_ = other.image_;
    return *this;
  }
  std::array<char, kTransactionRecordLength>& image() { return image_; }

  int team() const { return static_cast<int>(Get(kTeam)); }
  int week() const { return static_cast<int>(Get(kWeek)); }
  // The amount in hundredths ("12.50" -> 1250).
  long amountCents() const;
  bool paid() const { return Get(kPaid) == 'Y'; }

 private:
  std::array<char, kTransactionRecordLength> image_{};
};

struct TransactionLog {
  RecordFile file;
};

// Opens the log under the error label "QRVLOG"; a log that did not exist is
// created holding its header record alone ("00002", then blanks).
TransactionLog OpenTransactionLog(std::string_view name = kTransactionLogName);
// Record n; a record past the end reads as empty (team 0).
TransactionRecord ReadTransaction(const TransactionLog& log, int n);
// The header's number of the last record to read.
int LastTransactionRecord(const TransactionLog& log);

}  // namespace qrv
