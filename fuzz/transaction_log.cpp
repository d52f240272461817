// QRVLOG.DAT as any bytes (or missing). Records read as their bytes with
// every field surviving a rewrite; a money amount in the usual form reads
// as the exact number of hundredths it says; the report takes records 2 to
// the header's number and none past the end of the file; and a total in
// hundredths prints as text that reads back as the same total.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/transaction_log.h"
#include "fuzz/field_checks.h"
#include "fuzz/fuzz_support.h"
#include "reports/transactions.h"

using namespace qrv;
using fuzz::CheckField;

namespace {

using Image = std::array<char, kTransactionRecordLength>;

Image RecordOf(std::string_view file, int n) {
  Image image{};
  const std::size_t start = static_cast<std::size_t>(n - 1) * kTransactionRecordLength;
  if (start < file.size()) {
    std::memcpy(image.data(), file.data() + start,
                std::min<std::size_t>(kTransactionRecordLength, file.size() - start));
  }
  return image;
}

// "12.50", " 3.5 ", "  -.05", "   7": blanks around, an optional minus, digits and at most two
// decimals, worked out in whole hundredths without any floating point.
std::optional<long> PlainCents(std::string_view field) {
  std::size_t i = 0, end = field.size();
  while (i < end && field[i] == ' ') ++i;
  while (end > i && field[end - 1] == ' ') --end;
  const bool negative = i < end && field[i] == '-';
  if (negative) ++i;
  long whole = 0, cents = 0;
  int decimals = -1;  // -1: no point yet
  bool digits = false;
  for (; i < end; ++i) {
    const char c = field[i];
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9' && decimals < 2) {
      digits = true;
      if (decimals < 0) {
        whole = whole * 10 + (c - '0');
      } else {
        cents = cents * 10 + (c - '0');
        ++decimals;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  if (decimals == 1) cents *= 10;
  const long value = whole * 100 + cents;
  return negative ? -value : value;
}

// MoneyText's form read back: blanks, an optional minus, digits, ".", two
// digits.
long ReadMoneyText(const std::string& text) {
  const std::optional<long> cents = PlainCents(text);
  QRV_CHECK(cents.has_value());
  return *cents;
}

void CheckRecord(const Image& image, bool header) {
  const ConstBytes bytes(image);
  using T = TransactionRecord;
  for (const NumberField f : {T::kTeam, T::kWeek, T::kAmount}) CheckField(bytes, f);
  if (header) CheckField(bytes, T::kLastRecord);
  CheckField(bytes, T::kDescription1);
  CheckField(bytes, T::kDescription2);
  CheckField(bytes, T::kPaid);

  TransactionRecord record;
  record.image() = image;
  QRV_CHECK(record.team() >= -9 && record.team() <= 99);
  QRV_CHECK(record.week() >= -9 && record.week() <= 99);
  QRV_CHECK(record.paid() == (image[static_cast<std::size_t>(T::kPaid.offset)] == 'Y'));
  const std::string_view amount(image.data() + T::kAmount.offset, T::kAmount.width);
  if (const std::optional<long> cents = PlainCents(amount)) {
    QRV_CHECK(record.amountCents() == *cents);
  }
  const long cents = record.amountCents();
  QRV_CHECK(ReadMoneyText(MoneyText(cents)) == cents);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::AsText(data, size);
  const bool missing = size == 1 && bytes[0] == 'M';
  fuzz::ScratchFile path = missing ? fuzz::ScratchFile::Missing() : fuzz::ScratchFile(bytes);
  {
    const TransactionLog log = OpenTransactionLog(path.path());
    const std::int64_t count = log.file.RecordCount();
    const int last = LastTransactionRecord(log);
    if (missing) {
      // A new log holds its header alone, pointing past itself.
      QRV_CHECK(count == 1 && last == 2);
    } else {
      QRV_CHECK(count == static_cast<std::int64_t>((size + kTransactionRecordLength - 1) /
                                                   kTransactionRecordLength));
      QRV_CHECK(last == Get(ConstBytes(RecordOf(bytes, 1)), TransactionRecord::kLastRecord));
    }
    QRV_CHECK(last >= -9999 && last <= 99999);

    const std::vector<TransactionRecord> records = ReadTransactionRecords(log);
    QRV_CHECK(static_cast<std::int64_t>(records.size()) ==
              std::max<std::int64_t>(0, std::min<std::int64_t>(last, count) - 1));
    for (std::size_t i = 0; i < records.size(); ++i) {
      TransactionRecord copy = records[i];
      const Image expected = missing ? Image{} : RecordOf(bytes, static_cast<int>(i) + 2);
      QRV_CHECK(copy.image() == expected);
    }
    const int shown = static_cast<int>(std::min<std::int64_t>(count + 1, 200));
    for (int n = 1; n <= shown; ++n) {
      TransactionRecord record = ReadTransaction(log, n);
      if (!missing) QRV_CHECK(record.image() == RecordOf(bytes, n));
      CheckRecord(record.image(), n == 1);
    }
  }
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
