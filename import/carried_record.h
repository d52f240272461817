#pragma once
// A matched player's week record while the statistics lines are scored: its
// numbers held in binary from the first matched line on, and their text
// written into the record once, when the lines are done. Reading a week
// record's numbers back from their text on every line cost more than all
// the scoring.

#include <algorithm>
#include <array>
#include <cstdint>

#include "data/week_file.h"
#include "import/import_settings.h"
#include "import/running_values.h"

namespace qrv {

// Bytes 33-72 of a week record hold the defence counts or the Performance
// yardage (Counts), or the Distance detail entries (Details).
enum class Overlay : std::uint8_t { None = 0, Counts = 1, Details = 2, Both = 3 };
constexpr Overlay operator|(Overlay a, Overlay b) {
  return static_cast<Overlay>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class CarriedRecord {
 public:
  CarriedRecord() = default;
  // Takes the numbers and entries as the record's text reads.
  explicit CarriedRecord(const WeekRecord& record);

  // Whether a line using that part of bytes 33-72 can be scored here: the
  // binary numbers stand for one reading of those bytes only. A line that
  // reads them the other way is scored on the record's text instead (after
  // WriteInto), as the overlapping fields then read each other's text.
  bool Accepts(Overlay overlay) {
    const Overlay used = used_ | overlay;
    if (used == Overlay::Both) return false;
    used_ = used;
    return true;
  }

  char Position() const { return position_; }
  // The points, misc points, and the counts or yardage: what the text
  // written last would read back as. A line's values are 16-bit.
  int Value(NumberField field) const {
    const std::size_t slot = Slot(field);
    // Points left to work out are worked out on a copy: the Distance points
    // keep notes for the next time.
    if (slot == kPointsSlot && pointsFrom_ != nullptr) {
      return ReadBack(CarriedRecord(*this).Points());
    }
    return ReadBack(stored_[slot]);
  }
  void Put(NumberField field, long value) {
    const std::size_t slot = Slot(field);
    stored_[slot] = static_cast<std::int16_t>(value);
    written_ |= static_cast<std::uint8_t>(1u << slot);
    if (slot == kPointsSlot) pointsFrom_ = nullptr;
  }
  // A Performance player line's yardage: each running yardage (as its text
  // reads back) plus the line's, not below 0. What a record holds and what
  // a line gains are 3-character fields, -99 to 999 each: their sum cannot
  // reach the 16-bit edge.
  void AddYardage(int passing, int receiving, int rushing) {
    AddYards(Slot(WeekRecord::kPassYards), passing);
    AddYards(Slot(WeekRecord::kRecvYards), receiving);
    AddYards(Slot(WeekRecord::kRushYards), rushing);
  }
  // The points of a Performance player line follow from the misc points and
  // yardage it leaves, and no later line reads them back (a kicker or
  // defence line puts its own): they are worked out when asked for or
  // written, from what the numbers hold then. Every line that changes those
  // numbers otherwise (a defence line) puts its own points.
  void PutPerformancePoints(const ImportSettings& settings) {
    pointsFrom_ = &settings;
    distance_ = false;
    written_ |= 1u << kPointsSlot;
  }
  // The same for a Distance line or a Distance-scored kicker line: its
  // points follow from the detail entries, which only such lines change
  // (each putting its points again), and the misc points it adds them to.
  void PutDistancePoints(const ImportSettings& settings, bool kicker, int misc) {
    pointsFrom_ = &settings;
    distance_ = true;
    distanceKicker_ = kicker;
    distanceMisc_ = misc;
    written_ |= 1u << kPointsSlot;
  }

  // As AddDetail and DistancePoints of the record's text.
  void AddDetail(char type, int value, bool kickerLine);
  int DistancePoints(const ImportSettings& settings, bool kicker, int misc);

  // Writes the text of every number and entry the lines have written.
  void WriteInto(WeekRecord& record);

 private:
  static constexpr int kFields = 7;  // points, misc, five counts: 3 characters from byte 27 on
  static constexpr std::size_t kPointsSlot = 0;
  static std::size_t Slot(NumberField field) {
    return static_cast<std::size_t>((field.offset - WeekRecord::kPoints.offset) / 3);
  }
  static bool Free(char type) { return type == ' ' || type == '\0'; }
  void Changed(std::size_t entry);
  int PerformancePoints() const;
  // The points the last line left to work out.
  int Points() {
    return distance_ ? DistancePoints(*pointsFrom_, distanceKicker_, distanceMisc_)
                     : PerformancePoints();
  }
  void AddYards(std::size_t slot, int gained) {
    stored_[slot] = static_cast<std::int16_t>(std::max(ReadBack(stored_[slot]) + gained, 0));
    written_ |= static_cast<std::uint8_t>(1u << slot);
  }

  // What was written last, or (not yet written) what the record's text
  // reads as, which reads back as itself.
  std::array<std::int16_t, kFields> stored_{};
  std::uint8_t written_ = 0;
  // Set: the points are to be worked out, as Performance or Distance points.
  const ImportSettings* pointsFrom_ = nullptr;
  bool distance_ = false;
  bool distanceKicker_ = false;
  int distanceMisc_ = 0;
  char position_ = ' ';
  Overlay used_ = Overlay::None;

  std::array<char, kScoreDetailEntries> types_{};
  std::array<std::int16_t, kScoreDetailEntries> details_{};  // as read back
  std::array<std::int16_t, kScoreDetailEntries> detailsStored_{};
  std::uint16_t detailsWritten_ = 0;
  std::size_t free_ = 0;  // the first free entry; kScoreDetailEntries: none
  // The Distance total after each leading entry, and each entry's level,
  // as last worked out for `kicker_`: entries keep their place, so a later
  // line adds only its own, and an extra-points entry that grows is worked
  // out again from there on, its neighbours' levels kept.
  bool kicker_ = false;
  std::size_t known_ = 0;  // entries `totals_` covers
  std::array<int, kScoreDetailEntries + 1> totals_{};
  std::array<std::int8_t, kScoreDetailEntries> levels_{};
  std::uint16_t levelsKnown_ = 0;
  // With whole points no addition rounds, and ten entries of at most 999 +
  // 999 points cannot reach the 16-bit edge: the total is a plain sum, and
  // an entry that changes only changes its own share of it.
  int WholeSum(const ImportSettings& settings);
  std::array<std::int16_t, kScoreDetailEntries> shares_{};
  std::uint16_t counted_ = 0;  // entries whose share `sum_` holds
  int sum_ = 0;
};

}  // namespace qrv
