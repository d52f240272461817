/*
 * Turns failures of the CSV reader and missing header columns into StatsError messages; both
 * functions return the error and leave the throwing to the caller.
 */
#include "stats/csv_table.h"

namespace qrv::stats {

StatsError CsvFailure(const std::string& path, const io::error::base& failure) {
  // Zero stands for an unknown line, which leaves the number out of the message.
  unsigned line = 0;
  if (const auto* at = dynamic_cast<const io::error::with_file_line*>(&failure);
      at != nullptr && at->file_line > 0)
    line = static_cast<unsigned>(at->file_line);
  const std::string where = path + (line > 0 ? " line " + std::to_string(line) : "") + ": ";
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
  if (dynamic_cast<const io::error::duplicated_column_in_header*>(&failure))
    return StatsError(path + ": the header names a column twice: " + failure.what());
  // A failure of a kind not tested above keeps the reader's own text.
  return StatsError(where + failure.what());
}

StatsError MissingColumns(const std::string& path, std::string_view what,
                          const std::vector<std::string>& missing) {
  std::string list;
  // The comma goes before each name but the first: "week" and "desc" give "columns week, desc".
  for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
  return StatsError(path + " is not an nflverse " + std::string(what) +
                    " file: it lacks the column" + (missing.size() > 1 ? "s " : " ") + list);
}

}  // namespace qrv::stats
