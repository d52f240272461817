#include "import/carried_record.h"

#include <string_view>

#include "import/statistics_line.h"

namespace qrv {

namespace {

int ValueOf(const WeekRecord& record, NumberField field) {
  return FieldValue(std::string_view(record.image().data() + field.offset,
                                     static_cast<std::size_t>(field.width)));
}

bool Free(char type) { return type == ' ' || type == '\0'; }

}  // namespace

CarriedRecord::CarriedRecord(const WeekRecord& record)
    : record_(record), position_(record.position()) {
  Read();
}

void CarriedRecord::Read() {
  for (std::size_t slot = 0; slot < kFields; ++slot)
    stored_[slot] = ValueOf(record_, FieldOf(slot));
  for (int k = 1; k <= kScoreDetailEntries; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    types_[at] = record_.image()[static_cast<std::size_t>(WeekRecord::DetailType(k).offset)];
    details_[at] = ValueOf(record_, WeekRecord::DetailValue(k));
  }
  free_ = 0;
  while (free_ < kScoreDetailEntries && !Free(types_[free_])) ++free_;
  written_ = 0;
  detailsWritten_ = 0;
  deferred_ = Deferred::None;
}

void CarriedRecord::AddDetail(char type, int value, bool kickerLine) {
  auto put = [this](std::size_t k, int stored) {
    detailsStored_[k] = stored;
    details_[k] = ReadBack(stored);
    detailsWritten_ |= static_cast<std::uint16_t>(1u << k);
  };
  if (type == '1' && kickerLine) {
    for (std::size_t k = 0; k < free_; ++k) {
      if (types_[k] == '1') return put(k, AddWhole(details_[k], value));
    }
  }
  if (free_ == kScoreDetailEntries) return;
  types_[free_] = type;
  put(free_, value);
  while (free_ < kScoreDetailEntries && !Free(types_[free_])) ++free_;
}

int CarriedRecord::Points() const {
  return deferred_ == Deferred::Performance ? PerformancePoints() : DistancePoints();
}

// Bonus level 3, else 2, else 1 (none: 0 points), then the regular points
// for every whole step of yards; receiving takes the rushing yards when
// yards are combined.
int CarriedRecord::PerformancePoints() const {
  const ImportSettings& s = *pointsFrom_;
  int yards[3] = {stored_[Slot(WeekRecord::kPassYards)], stored_[Slot(WeekRecord::kRecvYards)],
                  stored_[Slot(WeekRecord::kRushYards)]};
  if (s.combineYards) {
    yards[1] = AddWhole(yards[1], yards[2]);
    yards[2] = 0;
  }
  int total = 0;
  for (std::size_t kind = 0; kind < 3; ++kind) {
    const int y = yards[kind];
    total = AddRounded(total, s.bonusPoints[kind][static_cast<std::size_t>(s.BonusLevel(kind, y))]);
    total = AddWhole(total, static_cast<long>(s.regularPoints[kind]) * (y / s.regularYards[kind]));
  }
  return AddWhole(total, stored_[Slot(WeekRecord::kMiscPoints)]);
}

// Each entry up to the first free one: a kicker's extra points one point
// each, anything else the base points of its kind (field goals for a
// kicker, else the entry's type) and the points of the first level that
// reaches its length; then the misc points.
int CarriedRecord::DistancePoints() const {
  const ImportSettings& s = *pointsFrom_;
  int total = 0;
  for (std::size_t k = 0; k < free_; ++k) {
    if (distanceKicker_ && types_[k] == '1') {
      total = AddWhole(total, details_[k]);
      continue;
    }
    const int kind = distanceKicker_ ? 4 : types_[k] - '0';
    if (kind < 1 || kind > 4) continue;  // a type byte no scoring wrote earns nothing
    const auto scoring = static_cast<ScoringKind>(kind);
    total = s.AddDistanceBase(total, scoring);
    total = s.AddDistanceLevel(total, scoring, s.DistanceLevelOf(scoring, details_[k]));
  }
  return AddWhole(total, distanceMisc_);
}

void CarriedRecord::WriteText() {
  if (deferred_ != Deferred::None) Put(WeekRecord::kPoints, Points());
  for (std::size_t slot = 0; slot < kFields; ++slot) {
    if ((written_ >> slot & 1u) != 0) record_.Set(FieldOf(slot), stored_[slot]);
  }
  for (int k = 1; k <= kScoreDetailEntries; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    if ((detailsWritten_ >> at & 1u) == 0) continue;
    record_.Set(WeekRecord::DetailType(k), types_[at]);
    record_.Set(WeekRecord::DetailValue(k), detailsStored_[at]);
  }
  written_ = 0;
  detailsWritten_ = 0;
}

const WeekRecord& CarriedRecord::Record() {
  WriteText();
  return record_;
}

}  // namespace qrv
