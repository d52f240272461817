/*
 * Holds one week record's numbers and detail entries in binary, so that a statistics line costs
 * arithmetic rather than another reading of text. The constructor parses the record; AddDetail
 * changes an entry and has Changed drop only the notes that entry spoils, so DistancePoints works
 * out just what is missing. WriteInto comes last and turns the written values back into text. The
 * notes don't record which settings they came from, so one record needs the same settings
 * throughout.
 */
#include "import/carried_record.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "import/fantasy_points.h"
#include "import/statistics_line.h"

namespace qrv {

namespace {

int ValueAt(const WeekImage& image, int offset) {
  return FieldValue(std::string_view(image.data() + offset, 3));
}

}  // namespace

CarriedRecord::CarriedRecord(const WeekRecord& record) : position_(record.position()) {
  const WeekImage& image = record.image();
  for (std::size_t slot = 0; slot < kFields; ++slot) {
    stored_[slot] = static_cast<std::int16_t>(
        ValueAt(image, WeekRecord::kPoints.offset + 3 * static_cast<int>(slot)));
  }
  for (int k = 1; k <= kScoreDetailEntries; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    types_[at] = image[static_cast<std::size_t>(WeekRecord::DetailType(k).offset)];
    details_[at] = static_cast<std::int16_t>(ValueAt(image, WeekRecord::DetailValue(k).offset));
  }
  while (free_ < kScoreDetailEntries && !Free(types_[free_])) ++free_;
}

// Totals up to the entry stay good: with known_ at 5, a change to entry 2 leaves known_ at 2, the
// total of entries 0 and 1. The old share must leave sum_ before its counted_ bit is cleared, or
// WholeSum would add the new share on top of it.
void CarriedRecord::Changed(std::size_t entry) {
  const auto bit = static_cast<std::uint16_t>(1u << entry);
  detailsWritten_ |= bit;
  levelsKnown_ &= static_cast<std::uint16_t>(~bit);
  known_ = std::min(known_, entry);
  if ((counted_ & bit) != 0) sum_ -= shares_[entry];
  counted_ &= static_cast<std::uint16_t>(~bit);
}

void CarriedRecord::AddDetail(char type, int value, bool kickerLine) {
  if (type == '1' && kickerLine) {
    for (std::size_t k = 0; k < free_; ++k) {
      if (types_[k] != '1') continue;
      // Adds to the value as read back, as a line working on the text would.
      detailsStored_[k] = static_cast<std::int16_t>(AddWhole(details_[k], value));
      details_[k] = static_cast<std::int16_t>(ReadBack(detailsStored_[k]));
      Changed(k);
      return;
    }
  }
  if (free_ == kScoreDetailEntries) return;  // an eleventh entry is dropped
  types_[free_] = type;
  detailsStored_[free_] = static_cast<std::int16_t>(value);
  details_[free_] = static_cast<std::int16_t>(ReadBack(value));
  // Needs the index just filled, so it runs before free_ moves. The loop then steps over entries
  // held past a gap: with types 1, 2, blank, 3, filling entry 2 takes free_ from 2 to 4.
  Changed(free_);
  while (free_ < kScoreDetailEntries && !Free(types_[free_])) ++free_;
}

int CarriedRecord::DistancePoints(const ImportSettings& settings, bool kicker, int misc) {
  // An entry earns differently on a kicker line, so no note survives the switch.
  if (kicker != kicker_) {
    kicker_ = kicker;
    known_ = 0;
    levelsKnown_ = 0;
    counted_ = 0;
    sum_ = 0;
  }
  if (settings.wholePoints) return AddWhole(WholeSum(settings), misc);
  // totals_[0] is never written and stays 0, so a full recount starts from nothing.
  int total = totals_[known_];
  for (std::size_t k = known_; k < free_; ++k) {
    const char type = types_[k];
    const int kind = kicker ? 4 : type - '0';
    if (kicker && type == '1') {
      total = AddWhole(total, details_[k]);
    } else if (kind >= 1 && kind <= 4) {  // other type bytes earn nothing
      const auto scoring = static_cast<ScoringKind>(kind);
      const auto bit = static_cast<std::uint16_t>(1u << k);
      if ((levelsKnown_ & bit) == 0) {
        levels_[k] = static_cast<std::int8_t>(settings.DistanceLevelOf(scoring, details_[k]));
        levelsKnown_ |= bit;
      }
      total = settings.AddDistanceBase(total, scoring);
      total = settings.AddDistanceLevel(total, scoring, levels_[k]);
    }
    totals_[k + 1] = total;
  }
  known_ = free_;
  return AddWhole(total, misc);
}

int CarriedRecord::WholeSum(const ImportSettings& settings) {
  // With free_ at 4 and counted_ at binary 0101, pending is 1010: the loop visits entry 1, then 3.
  // free_ never goes down, so no counted entry drops out of the sum.
  const auto leading = static_cast<std::uint16_t>((1u << free_) - 1);
  for (auto pending = static_cast<std::uint16_t>(leading & ~counted_); pending != 0;
       pending = static_cast<std::uint16_t>(pending & (pending - 1))) {
    const auto k = static_cast<std::size_t>(std::countr_zero(pending));
    const char type = types_[k];
    const int kind = kicker_ ? 4 : type - '0';
    int share = 0;
    if (kicker_ && type == '1') {
      share = details_[k];
    } else if (kind >= 1 && kind <= 4) {
      const auto scoring = static_cast<ScoringKind>(kind);
      const auto table = static_cast<std::size_t>(kind - 1);
      const int level = settings.DistanceLevelOf(scoring, details_[k]);
      share = settings.distanceBaseWhole[table] +
              (level < 0 ? 0 : settings.distanceLevelWhole[table][static_cast<std::size_t>(level)]);
    }
    shares_[k] = static_cast<std::int16_t>(share);
    sum_ += share;
  }
  counted_ |= leading;
  return sum_;
}

int CarriedRecord::PerformancePoints() const {
  RunningValues values;
  // As the line put them: the sums it added, before any read-back.
  values.misc = stored_[Slot(WeekRecord::kMiscPoints)];
  values.passYards = stored_[Slot(WeekRecord::kPassYards)];
  values.recvYards = stored_[Slot(WeekRecord::kRecvYards)];
  values.rushYards = stored_[Slot(WeekRecord::kRushYards)];
  return qrv::PerformancePoints(values, *pointsFrom_);
}

void CarriedRecord::WriteInto(WeekRecord& record) {
  // stored_ may still hold older points, so the loop below passes over this slot.
  if (pointsFrom_ != nullptr) StoreNumber(record, WeekRecord::kPoints, Points());
  for (std::size_t slot = 0; slot < kFields; ++slot) {
    if ((written_ >> slot & 1u) == 0 || (slot == kPointsSlot && pointsFrom_ != nullptr)) continue;
    const int offset = WeekRecord::kPoints.offset + 3 * static_cast<int>(slot);
    StoreNumber(record, NumberField{offset, 3}, stored_[slot]);
  }
  for (int k = 1; k <= kScoreDetailEntries; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    // detailsStored_ is filled only for changed entries; an untouched one would be written as 0.
    if ((detailsWritten_ >> at & 1u) == 0) continue;
    record.Set(WeekRecord::DetailType(k), types_[at]);
    StoreNumber(record, WeekRecord::DetailValue(k), detailsStored_[at]);
  }
}

}  // namespace qrv
