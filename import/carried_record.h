#pragma once
// A matched player's week record while the statistics lines are scored: its
// numbers held in binary from the first matched line on, and their text
// written into the record once, when the lines are done. Reading a week
// record's numbers back from their text on every line cost more than all
// the scoring.
//
// The record's points, where they follow from other numbers (Performance
// yardage, Distance detail entries), are worked out when they are asked for
// or written, not on every line: nothing in between reads them.

#include <array>
#include <cstdint>

#include "data/week_file.h"
#include "import/import_settings.h"
#include "import/running_values.h"

namespace qrv {

// Bytes 33-72 of a week record hold the defence counts or the Performance
// yardage (Counts), or the Distance detail entries (Details).
enum class Overlay : std::uint8_t { None = 0, Counts = 1, Details = 2 };

class CarriedRecord {
 public:
  // Takes the numbers and entries as the record's text reads.
  explicit CarriedRecord(const WeekRecord& record);

  // A line about to use that part of bytes 33-72. The binary numbers stand
  // for one reading of those bytes: when the line reads them the other way
  // from the lines before, the numbers are written as text and read back
  // the other way, as the overlapping fields then read each other's text.
  // Inline, as is what follows: they run for every line.
  void Use(Overlay overlay) {
    if (overlay == Overlay::None || overlay == used_) return;
    if (used_ != Overlay::None) Reread();
    used_ = overlay;
  }

  char Position() const { return position_; }
  // The points, misc points, and the counts or yardage: what the text
  // written last would read back as.
  int Value(NumberField field) const {
    const std::size_t slot = Slot(field);
    if (slot == kPointsSlot && deferred_ != Deferred::None) return ReadBack(Points());
    return ReadBack(stored_[slot]);
  }
  // A line's values are 16-bit.
  void Put(NumberField field, int value) {
    const std::size_t slot = Slot(field);
    stored_[slot] = value;
    written_ |= static_cast<std::uint8_t>(1u << slot);
    if (slot == kPointsSlot) deferred_ = Deferred::None;
  }
  // The points of a Performance player line follow from the misc points and
  // yardage it leaves; those of a Distance line or a Distance-scored kicker
  // line from the detail entries and the misc points it adds them to. Only
  // such lines change those numbers (each putting its points again), or a
  // defence line, which puts its own points.
  void PutPerformancePoints(const ImportSettings& settings) {
    deferred_ = Deferred::Performance;
    pointsFrom_ = &settings;
  }
  void PutDistancePoints(const ImportSettings& settings, bool kicker, int misc) {
    deferred_ = Deferred::Distance;
    pointsFrom_ = &settings;
    distanceKicker_ = kicker;
    distanceMisc_ = misc;
  }

  // Puts one detail entry (a touchdown or field goal length, a kicker's
  // extra points) into the first free entry; a kicker line's extra points
  // join an entry of extra points already there. An eleventh entry is
  // dropped.
  void AddDetail(char type, int value, bool kickerLine);

  // The record as the lines so far leave it.
  const WeekRecord& Record();

 private:
  // The points to work out when asked for: none, Performance or Distance.
  enum class Deferred : std::uint8_t { None, Performance, Distance };
  static constexpr int kFields = 7;  // points, misc, five counts: 3 characters from byte 27 on
  static constexpr std::size_t kPointsSlot = 0;
  static std::size_t Slot(NumberField field) {
    return static_cast<std::size_t>((field.offset - WeekRecord::kPoints.offset) / 3);
  }
  static NumberField FieldOf(std::size_t slot) {
    return {WeekRecord::kPoints.offset + 3 * static_cast<int>(slot), 3};
  }
  void Read();
  void WriteText();
  void Reread() {
    WriteText();
    Read();
  }
  int Points() const;
  int PerformancePoints() const;
  int DistancePoints() const;

  WeekRecord record_;  // the text, as written last
  char position_;
  Overlay used_ = Overlay::None;

  // What was put last (a 16-bit value, which a 3-character field may not
  // hold), or what the record's text reads as.
  std::array<int, kFields> stored_{};
  std::uint8_t written_ = 0;  // slots put since the text was written
  Deferred deferred_ = Deferred::None;
  const ImportSettings* pointsFrom_ = nullptr;
  bool distanceKicker_ = false;
  int distanceMisc_ = 0;

  // The detail entries: type, value as put and as its text reads back.
  std::array<char, kScoreDetailEntries> types_{};
  std::array<int, kScoreDetailEntries> details_{};
  std::array<int, kScoreDetailEntries> detailsStored_{};
  std::uint16_t detailsWritten_ = 0;
  std::size_t free_ = 0;  // the first free entry; kScoreDetailEntries: none
};

}  // namespace qrv
