#include "utilities/scoring.h"

#include "data/numeric_text.h"
#include "utilities/utility_program.h"

namespace qrv {

Verdict CheckBonusYards(const PerformanceKind& kind, int level, std::string_view typed) {
  if (level < 3 || level > 4) return Verdict::Accept();
  const long yards = ReadWholeNumber(typed);
  if (yards > 0 && yards <= ReadWholeNumber(kind.yards[level - 2])) {
    return Verdict::Error("Bonus yardage must be greater than prior level!");
  }
  return Verdict::Accept();
}

namespace {

Verdict CheckYardage(std::string_view typed) {
  const long yards = ReadWholeNumber(typed);
  if (yards < 1 || yards > 100) {
    return Verdict::Error("Tsk! Tsk!  Yardage must be > 0 and < 100!");
  }
  return Verdict::Accept();
}

}  // namespace

Verdict CheckDistanceFrom(const DistanceKind& kind, int level, std::string_view typed) {
  Verdict verdict = CheckYardage(typed);
  if (!verdict.accepted()) return verdict;
  if (level >= 2 && level <= 10 &&
      ReadWholeNumber(typed) <= ReadWholeNumber(kind.levels[level - 2].to)) {
    return Verdict::Error("Wake up! Yardage already accounted for in previous level!");
  }
  return Verdict::Accept();
}

Verdict CheckDistanceTo(const DistanceKind& kind, int level, std::string_view typed) {
  Verdict verdict = CheckYardage(typed);
  if (!verdict.accepted()) return verdict;
  if (level >= 1 && level <= 10 &&
      ReadWholeNumber(typed) < ReadWholeNumber(kind.levels[level - 1].from)) {
    return Verdict::Error("C'mon now, what kind of From-To range is that?!");
  }
  return Verdict::Accept();
}

long DistanceYardsCovered(const DistanceKind& kind) {
  long total = 0;
  for (const DistanceLevel& level : kind.levels) {
    const long from = ReadWholeNumber(level.from);
    if (from == 0) break;
    total += ReadWholeNumber(level.to) - from + 1;
  }
  return total;
}

std::optional<int> FirstDistanceGap(const std::array<DistanceKind, 4>& distance) {
  for (int k = 0; k < 4; ++k) {
    if (DistanceYardsCovered(distance[k]) != 100) return k;
  }
  return std::nullopt;
}

}  // namespace qrv
