#pragma once
// A CSV file read by the names of its columns: the nflverse files carry
// some 370 columns that move between seasons, so a column is found by its
// header name once and read by place from then on. Columns not asked for
// are passed over; fields are handed out as written (quotes removed).

#include <libfccp/csv.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "stats/input_source.h"
#include "stats/stats_error.h"

namespace qrv::stats {

// The message for a failure of the CSV reader, naming the file and line.
StatsError CsvFailure(const std::string& path, const io::error::base& failure);
// The message for a header without the columns named.
StatsError MissingColumns(const std::string& path, std::string_view what,
                          const std::vector<std::string>& missing);

template <std::size_t N>
class CsvTable {
 public:
  using Reader =
      io::CSVReader<static_cast<unsigned>(N), io::trim_chars<>, io::double_quote_escape<',', '"'>>;

  // Opens the file and reads its header. Every column named must be there,
  // except those whose `optional` flag is set; `what` names the kind of
  // file in the message that lists the missing ones.
  CsvTable(const std::string& path, const std::array<const char*, N>& names, std::string_view what,
           const std::array<bool, N>& optional = {},
           std::shared_ptr<ReadProgress> progress = nullptr)
      : path_(path) {
    try {
      reader_ = std::make_unique<Reader>(path.c_str(), OpenInput(path, std::move(progress)));
      std::apply(
          [this](auto... name) {
            reader_->read_header(io::ignore_extra_column | io::ignore_missing_column, name...);
          },
          names);
    } catch (const io::error::base& failure) {
      throw CsvFailure(path, failure);
    }
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < N; ++i) {
      present_[i] = reader_->has_column(names[i]);
      if (!present_[i] && !optional[i]) missing.push_back(names[i]);
    }
    if (!missing.empty()) throw MissingColumns(path, what, missing);
  }

  // Reads the next row; false at the end of the file.
  bool Next() {
    try {
      return std::apply([this](auto&... field) { return reader_->read_row(field...); }, row_);
    } catch (const io::error::base& failure) {
      throw CsvFailure(path_, failure);
    }
  }

  // A field of the row read last; empty for a column the file lacks.
  std::string_view Field(std::size_t column) const {
    return row_[column] == nullptr ? std::string_view() : std::string_view(row_[column]);
  }
  bool Has(std::size_t column) const { return present_[column]; }
  // The file's line of the row read last (the header is line 1).
  unsigned Line() const { return reader_->get_file_line(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<Reader> reader_;
  std::array<char*, N> row_{};
  std::array<bool, N> present_{};
};

}  // namespace qrv::stats
