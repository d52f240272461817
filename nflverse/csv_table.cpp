#include "nflverse/csv_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "nflverse/byte_mask.h"

namespace qrv::stats {

StatsError CsvFailure(const std::string& path, unsigned line, const io::error::base& failure) {
  const std::string where = path + (line > 1 ? " line " + std::to_string(line) : "") + ": ";
  if (dynamic_cast<const io::error::header_missing*>(&failure))
    return StatsError(path + " is empty");
  if (dynamic_cast<const io::error::too_few_columns*>(&failure))
    return StatsError(where + "too few fields (is the file cut short?)");
  if (dynamic_cast<const io::error::too_many_columns*>(&failure))
    return StatsError(where + "more fields than the header has columns");
  if (dynamic_cast<const io::error::escaped_string_not_closed*>(&failure))
    return StatsError(where + "a quoted field is not closed");
  if (dynamic_cast<const io::error::line_length_limit_exceeded*>(&failure))
    return StatsError(where + "the line is too long");
  if (const auto* twice = dynamic_cast<const io::error::duplicated_column_in_header*>(&failure))
    return StatsError(path + ": the header names the column " + twice->column_name + " twice");
  return StatsError(where + failure.what());
}

StatsError MissingColumns(const std::string& path, std::string_view what,
                          const std::vector<std::string>& missing) {
  std::string list;
  for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
  return StatsError(path + " is not an nflverse " + std::string(what) +
                    " file: it lacks the column" + (missing.size() > 1 ? "s " : " ") + list);
}

namespace {

// The end of a quoted field that begins at `quote`: past its closing quote
// (a doubled quote inside stands for one).
const char* PastQuoted(const char* quote, const char* end) {
  for (const char* p = quote + 1;;) {
    p = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
    if (p == nullptr) throw io::error::escaped_string_not_closed();
    if (p + 1 < end && p[1] == '"') {
      p += 2;
      continue;
    }
    return p + 1;
  }
}

}  // namespace

// Commas are counted a stretch between quotes at a time, which the library
// and the compiler do many bytes at once: most of a play row has no quotes.
std::size_t FieldCount(std::string_view record) {
  const char* p = record.data();
  const char* const end = p + record.size();
  std::size_t fields = 1;
  while (p < end) {
    const auto* quote =
        static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
    const char* stop = quote == nullptr ? end : quote;
    fields += static_cast<std::size_t>(std::count(p, stop, ','));
    if (quote == nullptr) break;
    p = PastQuoted(quote, end);
  }
  return fields;
}

// The fields asked for are a few dozen short ones at the start of a long
// row: their commas are found sixteen bytes at a time, up to a quote, which
// is passed over to its closing one.
void LeadingFields(std::string_view record, std::size_t count,
                   std::vector<std::string_view>& fields) {
  fields.clear();
  if (count == 0) return;
  const char* end = record.data() + record.size();
  const char* start = record.data();  // of the field read
  // True when the field ending at `at` was the last asked for.
  auto endField = [&](const char* at) {
    std::string_view field(start, static_cast<std::size_t>(at - start));
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
      field = field.substr(1, field.size() - 2);
    fields.push_back(field);
    start = at + 1;
    return fields.size() == count;
  };
  const char* p = start;
  while (end - p >= static_cast<std::ptrdiff_t>(kMaskWidth)) {
    if (const unsigned nul = ByteMask(p, '\0'); nul != 0) {
      end = p + std::countr_zero(nul);
      break;
    }
    const unsigned quotes = ByteMask(p, '"');
    // A quote opens a quoted stretch wherever it stands in the field, as
    // the column splitter (and FieldCount) take it.
    const unsigned beforeQuote = quotes == 0 ? ~0u : (quotes & -quotes) - 1;
    for (unsigned commas = ByteMask(p, ',') & beforeQuote; commas != 0; commas &= commas - 1)
      if (endField(p + std::countr_zero(commas))) return;
    p = quotes == 0 ? p + kMaskWidth : PastQuoted(p + std::countr_zero(quotes), end);
  }
  for (;; ++p) {
    if (p == end || *p == '\0') {
      endField(p);
      return;
    }
    if (*p == ',' && endField(p)) return;
    if (*p == '"') p = PastQuoted(p, end) - 1;
  }
}

}  // namespace qrv::stats
