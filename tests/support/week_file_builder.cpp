/*
 * Collects week records in memory and writes them as one file of fixed size. Player appends a
 * record; With and Detail change the newest one, so they must follow a Player call. Writing leaves
 * the builder as it is, so it can be written again or extended.
 */
#include "support/week_file_builder.h"

#include <fstream>
#include <stdexcept>

namespace qrv::test {

WeekFileBuilder& WeekFileBuilder::Player(std::string_view name, char lineupStatus,
                                         std::string_view position, std::string_view nflTeam,
                                         long points, long miscPoints) {
  if (records_.size() == kWeekRecordCount) throw std::out_of_range("week file full");
  WeekRecord& record = records_.emplace_back();
  record.Set(WeekRecord::kPlayerName, name);
  record.Set(WeekRecord::kLineupStatus, lineupStatus);
  // The field holds one character: only the first of the text is kept, and an empty text gives a
  // blank.
  record.Set(WeekRecord::kPosition, position.empty() ? ' ' : position[0]);
  record.Set(WeekRecord::kNflTeam, nflTeam);
  record.Set(WeekRecord::kPoints, points);
  record.Set(WeekRecord::kMiscPoints, miscPoints);
  return *this;
}

WeekRecord& WeekFileBuilder::Last() {
  if (records_.empty()) throw std::logic_error("no record yet");
  return records_.back();
}

WeekFileBuilder& WeekFileBuilder::With(NumberField field, long value) {
  Last().Set(field, value);
  return *this;
}

WeekFileBuilder& WeekFileBuilder::With(CharField field, char value) {
  Last().Set(field, value);
  return *this;
}

WeekFileBuilder& WeekFileBuilder::Detail(char type, long value) {
  WeekRecord& record = Last();
  // Entries are numbered from 1, which leaves 0 to mean that none is free.
  const int k = record.FirstFreeDetail();
  if (k == 0) throw std::out_of_range("score detail full");
  record.Set(WeekRecord::DetailType(k), type);
  record.Set(WeekRecord::DetailValue(k), value);
  return *this;
}

void WeekFileBuilder::WriteFile(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Pads the file to its full length: with 2 records added, indexes 2 to 351 are written from this
  // one.
  const WeekRecord unused;
  for (std::size_t n = 0; n < kWeekRecordCount; ++n) {
    const WeekRecord& record = n < records_.size() ? records_[n] : unused;
    out.write(record.image().data(), kWeekRecordLength);
  }
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WeekFileBuilder::WriteTo(const std::filesystem::path& folder) const {
  WriteFile(folder / kWeekFileName);
}

}  // namespace qrv::test
