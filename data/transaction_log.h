#pragma once
// QRVLOG.DAT, the transaction log QRV keeps: 128-byte records. Record 1
// holds in bytes 1-5 the number of the last record to read ("00002" in a new
// log); records 2 on hold one transaction each.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_fields.h"
#include "platform/record_file.h"

namespace qrv {

inline constexpr char kTransactionLogName[] = "QRVLOG.DAT";
inline constexpr int kTransactionRecordLength = 128;
// The header's number has five digits: no log holds a record past this.
inline constexpr int kMaxTransactionRecord = 99999;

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
  const std::array<char, kTransactionRecordLength>& image() const { return image_; }

  int team() const { return SmallNumber(kTeam); }
  int week() const { return SmallNumber(kWeek); }
  // The amount in hundredths ("12.50" -> 1250).
  long amountCents() const;
  bool paid() const { return Get(kPaid) == 'Y'; }

 private:
  // A 2-digit field as numeric text reads it; digits and blanks (the
  // fields as written) read here, anything else as the general reader
  // does. Asked of every record for every team a report lists.
  int SmallNumber(NumberField field) const;

  std::array<char, kTransactionRecordLength> image_{};
};

struct TransactionLog {
  RecordFile file;
};

// Opens the log under the error label "QRVLOG"; a log that did not exist is
// created holding its header record alone ("00002", then blanks), put in
// whole so that a kill never leaves an empty log behind.
TransactionLog OpenTransactionLog(std::string_view name = kTransactionLogName);
// Record n; a record past the end reads as empty (team 0).
TransactionRecord ReadTransaction(const TransactionLog& log, int n);
// The header's number of the last record to read.
int LastTransactionRecord(const TransactionLog& log);
// How many records the readers below take: records 2 to the header's
// number, none past the file's end.
int TransactionRecordsToRead(const TransactionLog& log);
// The transaction records as every reader takes them: records 2 to the
// header's number, none past the file's end, each handed to `visit` in
// turn as the log is read in blocks, so that a long log is never held
// whole.
void ForEachTransactionRecord(const TransactionLog& log,
                              const std::function<void(const TransactionRecord&)>& visit);
// The same records, all of them.
std::vector<TransactionRecord> ReadTransactionRecords(const TransactionLog& log);

// A new entry: the team, the week, the first description line, the amount
// as its five characters ("10.00"), paid "N", the second line blank unless
// given. Texts are cut to their fields.
TransactionRecord MakeTransaction(int team, int week, std::string_view description1,
                                  std::string_view amount, std::string_view description2 = {});
// The header record saying that records 2 to `last` are to be read, its
// unused bytes those of `header`.
TransactionRecord HeaderWithLast(TransactionRecord header, int last);

// An amount as the log and the options record store it, from the text of
// a right-aligned 5-character field: two decimals ("10" gives "10.00",
// "7.5" gives " 7.50"). Nothing when the value cannot be written so: a "."
// in place 1 or 2 of the field, a second ".", or digits that the 5 places
// cannot hold.
std::optional<std::string> FormatTransactionAmount(std::string_view typed);

// Log records by their number; record 1 is the header.
using LogRecords = std::map<int, TransactionRecord>;
// The records that append `entries` after the log's last record (the
// header's number, or the file's last record when the file is shorter, as
// a new log is): the entries numbered on from it and the header naming
// the last of them. Refused with
// RunError 6 (overflow), and nothing to write, when the header's number
// would pass 99,999.
LogRecords AppendedTransactions(const TransactionLog& log,
                                const std::vector<TransactionRecord>& entries);
// The log's bytes with the records placed at their numbers; a record past
// the end is preceded by blank records (no team's).
std::string PlaceTransactions(std::string bytes, const LogRecords& records);

}  // namespace qrv
