#pragma once
// A CSV file read by the names of its columns: the nflverse files carry
// some 370 columns that move between seasons, so a column is found by its
// header name once and read by place from then on. Columns not asked for
// are passed over; fields are handed out as written (quotes removed).
//
// The records come from the record reader (which reads ahead, and so
// decompresses, on a thread of its own; a quoted field may hold line ends)
// and are split by the fast C++ CSV parser's column splitter. A row the
// caller can judge by a few early fields (a play of another week) is not
// split at all: only those fields are looked at. The file's last row, when
// no line end closes it, is counted even then, so that a file cut short is
// still found.

#include <libfccp/csv.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nflverse/input_source.h"
#include "nflverse/record_reader.h"
#include "nflverse/stats_error.h"

namespace qrv::stats {

// The message for a failure of the CSV reader, naming the file and line.
StatsError CsvFailure(const std::string& path, unsigned line, const io::error::base& failure);
// The message for a header without the columns named.
StatsError MissingColumns(const std::string& path, std::string_view what,
                          const std::vector<std::string>& missing);

// The number of fields of a record, quotes respected; throws
// io::error::escaped_string_not_closed for an open quote.
std::size_t FieldCount(std::string_view record);

// The first `count` fields of a record into `fields`, without changing it
// (a quoted field without its outer quotes); fewer when the record has
// fewer. A NUL ends the record, as it does for the column splitter.
void LeadingFields(std::string_view record, std::size_t count,
                   std::vector<std::string_view>& fields);

template <std::size_t N>
class CsvTable {
 public:
  using Trim = io::trim_chars<>;
  using Quote = io::double_quote_escape<',', '"'>;

  // Opens the file and reads its header. Every column named must be there,
  // except those whose `optional` flag is set; `what` names the kind of
  // file in the message that lists the missing ones.
  CsvTable(const std::string& path, const std::array<const char*, N>& names, std::string_view what,
           const std::array<bool, N>& optional = {},
           std::shared_ptr<ReadProgress> progress = nullptr)
      : path_(path) {
    for (std::size_t i = 0; i < N; ++i) names_[i] = names[i];
    try {
      in_ = std::make_unique<RecordReader>(OpenInput(path, std::move(progress)));
      char* header = in_->Next();
      if (header == nullptr) throw io::error::header_missing();
      io::detail::parse_header_line<static_cast<unsigned>(N), Trim, Quote>(
          header, order_, names_.data(), io::ignore_extra_column | io::ignore_missing_column);
    } catch (const io::error::base& failure) {
      throw CsvFailure(path, in_ ? in_->line() : 0, failure);
    }
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < N; ++i) {
      for (std::size_t place = 0; place < order_.size(); ++place)
        if (order_[place] == static_cast<int>(i)) place_[i] = place;
      if (place_[i] == kAbsent && !optional[i]) missing.push_back(names[i]);
    }
    if (!missing.empty()) throw MissingColumns(path, what, missing);
  }

  // Reads the next row; false at the end of the file.
  bool Next() { return NextWhere({}, {}); }

  // Reads the next row that `keep`, shown the fields of `columns`, does
  // not pass over.
  using Keep = std::function<bool(const std::vector<std::string_view>&)>;
  bool NextWhere(const std::vector<std::size_t>& columns, const Keep& keep) {
    try {
      for (char* record; (record = in_->Next()) != nullptr;) {
        if (keep && !keep(Fields({record, in_->size()}, columns))) {
          if (!in_->closedByLineEnd()) CheckFieldCount(record);
          continue;
        }
        row_.fill(nullptr);
        io::detail::parse_line<Trim, Quote>(record, row_.data(), order_);
        return true;
      }
      return false;
    } catch (const io::error::base& failure) {
      throw CsvFailure(path_, in_->line(), failure);
    }
  }

  // A field of the row read last; empty for a column the file lacks.
  std::string_view Field(std::size_t column) const {
    return row_[column] == nullptr ? std::string_view() : std::string_view(row_[column]);
  }
  bool Has(std::size_t column) const { return place_[column] != kAbsent; }
  // The file's line where the row read last begins (the header is line 1).
  unsigned Line() const { return in_->line(); }
  const std::string& path() const { return path_; }

 private:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  // Up to a NUL in the record, as the column splitter counts.
  void CheckFieldCount(const char* record) const {
    const std::size_t count = FieldCount(record);
    if (count < order_.size()) throw io::error::too_few_columns();
    if (count > order_.size()) throw io::error::too_many_columns();
  }

  // The vectors are kept from row to row: most rows are looked at only here.
  const std::vector<std::string_view>& Fields(std::string_view record,
                                              const std::vector<std::size_t>& columns) {
    std::size_t last = 0;
    for (const std::size_t column : columns) last = std::max(last, place_[column] + 1);
    LeadingFields(record, last, leading_);
    fields_.clear();
    for (const std::size_t column : columns)
      fields_.push_back(place_[column] < leading_.size() ? leading_[place_[column]]
                                                         : std::string_view());
    return fields_;
  }

  std::string path_;
  std::unique_ptr<RecordReader> in_;
  std::array<std::string, N> names_;
  std::vector<int> order_;  // for each field of a line, the column asked for, or -1
  std::array<std::size_t, N> place_ = [] {
    std::array<std::size_t, N> places;
    places.fill(kAbsent);
    return places;
  }();
  std::array<char*, N> row_{};
  std::vector<std::string_view> leading_, fields_;
};

}  // namespace qrv::stats
