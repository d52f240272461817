// The nflverse CSV reader (CsvTable) on a table made from the input and
// written as a CSV file would be (its columns a, b and c among others, in
// any order, fields quoted where they must be and sometimes where they
// need not, line ends inside quoted fields, CR LF or LF line ends), or on
// the input's bytes as they are.
//
// A made table reads back field for field (a quoted field across the lines
// it holds), each row at the line it begins on; a table
// without its required column is refused naming it. Any file reads the
// same, rows or refusal, plain and gzipped (also as two gzip members one
// after the other); a gzip file cut short is refused, never read as a
// shorter table; and a filter that passes rows over never refuses a file
// that reads whole, the rows kept being those the filter keeps.

#include "nflverse/csv_table.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"

using namespace qrv;
using namespace qrv::stats;

namespace {

using Row = std::array<std::string, 3>;

struct Outcome {
  std::vector<Row> rows;
  std::vector<unsigned> lines;
  std::optional<std::string> refusal;
  bool operator==(const Outcome&) const = default;
};

constexpr std::array<const char*, 3> kNames{"a", "b", "c"};

// The filter: an even number of 1s in column a. The filter sees a field
// with its quotes (inner ones doubled) and blanks around it, which the row
// read has not: this does not depend on them.
bool Kept(std::string_view field) { return std::count(field.begin(), field.end(), '1') % 2 == 0; }

// The rows as the reader gives them; `keep` filters on column a.
Outcome Read(const std::string& path, bool filtered) {
  Outcome outcome;
  try {
    CsvTable<3> table(path, kNames, "test", {false, true, true});
    const auto keep = [](const std::vector<std::string_view>& fields) { return Kept(fields[0]); };
    while (filtered ? table.NextWhere({0}, keep) : table.Next()) {
      outcome.rows.push_back(
          {std::string(table.Field(0)), std::string(table.Field(1)), std::string(table.Field(2))});
      outcome.lines.push_back(table.Line());
    }
  } catch (const StatsError& refused) {
    // The message names the file: each reading has a file of its own.
    std::string message = refused.what();
    for (std::size_t at; (at = message.find(path)) != std::string::npos;) {
      message.replace(at, path.size(), "FILE");
    }
    outcome.refusal = message;
  }
  return outcome;
}

// Equal outcomes; what differs is shown before the check fails.
bool Same(const Outcome& a, const Outcome& b) {
  if (a == b) return true;
  std::fprintf(stderr, "rows %zu / %zu; refusals: [%s] / [%s]\n", a.rows.size(), b.rows.size(),
               a.refusal.value_or("none").c_str(), b.refusal.value_or("none").c_str());
  return false;
}

std::string Gzip(std::string_view bytes) {
  z_stream z{};
  QRV_CHECK(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) ==
            Z_OK);
  std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  QRV_CHECK(deflate(&z, Z_FINISH) == Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

Outcome ReadBytes(std::string_view bytes, bool filtered = false) {
  const fuzz::ScratchFile file(bytes);
  return Read(file.path(), filtered);
}

bool NeedsQuotes(const std::string& field) {
  return field.find_first_of(",\"\r\n") != std::string::npos ||
         (!field.empty() && (field.front() == ' ' || field.front() == '\t' || field.back() == ' ' ||
                             field.back() == '\t'));
}

// A quoted field's line ends as the reader hands them out: LF, the CR of
// a CR LF dropped with the line end it is part of; a CR alone is text, also
// right before a CR LF.
std::string AsRead(std::string field) {
  for (std::size_t at = 0; (at = field.find("\r\n", at)) != std::string::npos; ++at)
    field.erase(at, 1);
  return field;
}

std::string Written(const std::string& field, bool quoted) {
  if (!quoted && !NeedsQuotes(field)) return field;
  std::string text = "\"";
  for (const char c : field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

struct MadeTable {
  std::string text;
  Outcome expected;
};

// Columns a, b, c (c at times left out) among up to three others; rows of
// fields of any bytes but NUL, which no file line holds; a field with line
// ends is read across them.
MadeTable MakeTable(FuzzedDataProvider& input, bool& withoutA) {
  std::vector<int> columns = {0, 1};
  if (input.ConsumeBool()) columns.push_back(2);
  const int others = input.ConsumeIntegralInRange(0, 3);
  for (int o = 0; o < others; ++o) columns.push_back(3 + o);
  for (std::size_t i = columns.size(); i > 1; --i) {
    std::swap(columns[i - 1], columns[input.ConsumeIntegralInRange<std::size_t>(0, i - 1)]);
  }
  withoutA = input.ConsumeIntegralInRange(0, 15) == 0;
  const std::string lineEnd = input.ConsumeBool() ? "\r\n" : "\n";
  MadeTable made;
  std::string header;
  for (const int column : columns) {
    if (!header.empty()) header += ',';
    header += column == 0 && withoutA ? "z"
              : column < 3            ? kNames[column]
                                      : "x" + std::to_string(column);
  }
  made.text = header + lineEnd;
  const int rows = input.ConsumeIntegralInRange(0, 24);
  unsigned lineNumber = 2;
  for (int r = 0; r < rows; ++r) {
    Row row;
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string field = input.ConsumeRandomLengthString(24);
      std::erase(field, '\0');
      // A line holding nothing would be no row at all.
      const bool quoted = input.ConsumeBool() || (columns.size() == 1 && field.empty());
      if (i > 0) line += ',';
      line += Written(field, quoted);
      if (columns[i] < 3) row[static_cast<std::size_t>(columns[i])] = AsRead(field);
    }
    made.text += line + lineEnd;
    made.expected.rows.push_back(row);
    made.expected.lines.push_back(lineNumber);
    lineNumber += 1 + static_cast<unsigned>(std::count(line.begin(), line.end(), '\n'));
  }
  return made;
}

void CheckMadeTable(FuzzedDataProvider& input) {
  bool withoutA = false;
  const MadeTable made = MakeTable(input, withoutA);
  const Outcome read = ReadBytes(made.text);
  if (withoutA) {
    QRV_CHECK(read.refusal && read.refusal->ends_with("lacks the column a") && read.rows.empty());
  } else {
    QRV_CHECK(Same(read, made.expected));
  }
  const std::string gzip = Gzip(made.text);
  QRV_CHECK(Same(ReadBytes(gzip), read));
  const std::size_t cut = input.ConsumeIntegralInRange<std::size_t>(1, gzip.size());
  QRV_CHECK(ReadBytes(gzip.substr(0, gzip.size() - cut)).refusal.has_value());
}

void CheckAnyBytes(std::string_view bytes) {
  const Outcome plain = ReadBytes(bytes);
  QRV_CHECK(Same(ReadBytes(Gzip(bytes)), plain));
  const std::size_t half = bytes.size() / 2;
  QRV_CHECK(Same(ReadBytes(Gzip(bytes.substr(0, half)) + Gzip(bytes.substr(half))), plain));
  // Passing rows over refuses the file where reading them does, and keeps
  // exactly the rows the filter keeps.
  const Outcome filtered = ReadBytes(bytes, true);
  if (!plain.refusal) {
    QRV_CHECK(!filtered.refusal);
    Outcome kept;
    for (std::size_t r = 0; r < plain.rows.size(); ++r) {
      if (!Kept(plain.rows[r][0])) continue;
      kept.rows.push_back(plain.rows[r]);
      kept.lines.push_back(plain.lines[r]);
    }
    QRV_CHECK(Same(filtered, kept));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    CheckMadeTable(input);
  } else {
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    CheckAnyBytes(bytes);
  }
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
