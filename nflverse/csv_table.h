#pragma once
// A CSV file read by the names of its columns: the nflverse files carry
// some 370 columns that move between seasons, so a column is found by its
// header name once and read by place from then on. Columns not asked for
// are passed over; fields are handed out as written (quotes removed).
//
// The lines come from the fast C++ CSV parser's line reader (which reads
// ahead, and so decompresses, on a thread of its own) and are split by its
// column splitter. A quoted field may hold line ends (the play
// descriptions of real files do): its lines are joined into one record. A row the caller can judge
// by a few early fields (a play of another week) need not be split at all: it is only counted, so
// that a row cut short is still found.

#include <libfccp/csv.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nflverse/input_source.h"
#include "nflverse/stats_error.h"

namespace qrv::stats {

// The message for a failure of the CSV reader, naming the file and line.
StatsError CsvFailure(const std::string& path, unsigned line, const io::error::base& failure);
// The message for a header without the columns named.
StatsError MissingColumns(const std::string& path, std::string_view what,
                          const std::vector<std::string>& missing);

// The number of fields of a line, quotes respected; throws
// io::error::escaped_string_not_closed for an open quote.
std::size_t FieldCount(const char* line);
// Whether a line leaves a quoted field open: an odd number of quotes (a
// doubled quote inside a field counts two).
bool QuoteLeftOpen(const char* line);
// The longest record of several lines: past it a quote is taken as never
// closed rather than reading on to the end of the file.
inline constexpr std::size_t kLongestRecord = 1 << 20;

// The first `count` fields of a line, without changing it (a quoted field
// without its outer quotes); fewer when the line has fewer.
std::vector<std::string_view> LeadingFields(const char* line, std::size_t count);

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
      in_ = std::make_unique<io::LineReader>(path.c_str(), OpenInput(path, std::move(progress)));
      char* header = in_->next_line();
      if (header == nullptr) throw io::error::header_missing();
      io::detail::parse_header_line<static_cast<unsigned>(N), Trim, Quote>(
          header, order_, names_.data(), io::ignore_extra_column | io::ignore_missing_column);
    } catch (const io::error::base& failure) {
      throw CsvFailure(path, in_ ? in_->get_file_line() : 0, failure);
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
  // not pass over; the rows passed over are only counted.
  using Keep = std::function<bool(const std::vector<std::string_view>&)>;
  bool NextWhere(const std::vector<std::size_t>& columns, const Keep& keep) {
    try {
      for (char* line; (line = NextLine()) != nullptr;) {
        if (keep && !keep(Fields(line, columns))) {
          const std::size_t count = CountFields(line);
          if (count < order_.size()) throw io::error::too_few_columns();
          if (count > order_.size()) throw io::error::too_many_columns();
          continue;
        }
        if (QuoteLeftOpen(line)) line = JoinRecord(line);
        row_.fill(nullptr);
        io::detail::parse_line<Trim, Quote>(line, row_.data(), order_);
        return true;
      }
      return false;
    } catch (const io::error::base& failure) {
      throw CsvFailure(path_, recordLine_, failure);
    }
  }

  // A field of the row read last; empty for a column the file lacks.
  std::string_view Field(std::size_t column) const {
    return row_[column] == nullptr ? std::string_view() : std::string_view(row_[column]);
  }
  bool Has(std::size_t column) const { return place_[column] != kAbsent; }
  // The file's line where the row read last begins (the header is line 1).
  unsigned Line() const { return recordLine_; }
  const std::string& path() const { return path_; }

 private:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  char* NextLine() {
    recordLine_ = in_->get_file_line() + 1;
    return in_->next_line();
  }

  // The line joined with the lines after it until its open quoted field
  // closes. Checking every line for that would cost a search of its own,
  // so the searches a row gets anyway find it: the field count of a row
  // passed over, the leading fields, and the check before a kept row is
  // split.
  char* JoinRecord(const char* line) {
    record_ = line;
    for (bool open = true; open;) {
      const char* more = in_->next_line();
      if (more == nullptr || record_.size() > kLongestRecord)
        throw io::error::escaped_string_not_closed();
      (record_ += '\n') += more;
      open = open != QuoteLeftOpen(more);
    }
    return record_.data();
  }

  std::size_t CountFields(char*& line) {
    try {
      return FieldCount(line);
    } catch (const io::error::escaped_string_not_closed&) {
      line = JoinRecord(line);
      return FieldCount(line);
    }
  }

  std::vector<std::string_view> Fields(char*& line, const std::vector<std::size_t>& columns) {
    std::size_t last = 0;
    for (const std::size_t column : columns) last = std::max(last, place_[column] + 1);
    std::vector<std::string_view> leading;
    try {
      leading = LeadingFields(line, last);
    } catch (const io::error::escaped_string_not_closed&) {
      line = JoinRecord(line);
      leading = LeadingFields(line, last);
    }
    std::vector<std::string_view> fields;
    for (const std::size_t column : columns)
      fields.push_back(place_[column] < leading.size() ? leading[place_[column]]
                                                       : std::string_view());
    return fields;
  }

  std::string path_;
  std::unique_ptr<io::LineReader> in_;
  std::array<std::string, N> names_;
  std::vector<int> order_;  // for each field of a line, the column asked for, or -1
  std::array<std::size_t, N> place_ = [] {
    std::array<std::size_t, N> places;
    places.fill(kAbsent);
    return places;
  }();
  std::array<char*, N> row_{};
  std::string record_;  // a record of several lines
  unsigned recordLine_ = 1;
};

}  // namespace qrv::stats
