#pragma once
// Builds a week detail file (QRVWEEK.DAT or its backup) from readable
// records, for tests of the reports and the restore:
//
//   WeekFileBuilder()
//       .Player("Joe Thrower", 's', "Q", "DAL", 21)
//       .Player("Dallas Defense", 'r', "D", "DAL", 6)
//           .With(WeekRecord::kDefSacks, 3)
//       .WriteTo(dir);
//
// Records come in the order given from record 1; the rest of the 352 are
// unused (blank, points and miscPoints "  0").

#include <filesystem>
#include <string_view>
#include <vector>

#include "data/week_file.h"

namespace qrv::test {

class WeekFileBuilder {
 public:
  WeekFileBuilder& Player(std::string_view name, char lineupStatus, std::string_view position,
                          std::string_view nflTeam, long points, long miscPoints = 0);
  // Sets a field of the record added last.
  WeekFileBuilder& With(NumberField field, long value);
  WeekFileBuilder& With(CharField field, char value);
  // Adds a scoreDetail entry to the record added last.
  WeekFileBuilder& Detail(char type, long value);

  const std::vector<WeekRecord>& records() const { return records_; }
  // Writes QRVWEEK.DAT into the folder, or a file by path.
  void WriteTo(const std::filesystem::path& folder) const;
  void WriteFile(const std::filesystem::path& file) const;

 private:
  WeekRecord& Last();
  std::vector<WeekRecord> records_;
};

}  // namespace qrv::test
